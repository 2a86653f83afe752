#pragma once

#include <string>

#include "engine/base/bytes.h"
#include "engine/base/result.h"
#include "engine/files/folders.h"
#include "engine/routines/future.h"

namespace tsr::engine {

// Whole files, read and written.
class Files {
public:
    // These block, and may be called from any thread.
    static Result<Bytes> Read(const Path& path);
    static Result<std::string> ReadText(const Path& path);

    // Makes the folders above, then replaces the file in one step: after a crash or a power cut it holds either all
    // of the old content or all of the new. Only the player can read it.
    static Result<> Write(const Path& path, ByteView content);
    static Result<> WriteText(const Path& path, std::string_view text) { return Write(path, AsBytes(text)); }

    // A file that is not there counts as removed.
    static Result<> Remove(const Path& path);
    static bool Exists(const Path& path);
    // Whether something that is no file is there: a pipe, a folder, a device, a link that leads nowhere or round in a
    // circle. Reads and writes refuse it.
    static bool IsSomethingElse(const Path& path);
    // Whether it names what a write in progress, or one cut short, leaves beside its file.
    static bool IsDraft(const Path& path);

    // The same in the background, one at a time and in the order asked, so a read sees every earlier write.
    // Quitting finishes them. A future fails with the reason.
    static Future<Bytes> ReadAsync(Path path);
    static Future<> WriteAsync(Path path, Bytes content);
    static Future<> RemoveAsync(Path path);

    // Blocks until the background work is on disk. Its futures still end in the next frame.
    static void Flush();
};

}  // namespace tsr::engine
