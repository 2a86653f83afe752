#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/files/folders.h"

namespace tsr::engine {

class Json;

// What the start does with a key whose value is not `size` bytes written as hex digits.
enum class DamagedKey {
    Refuse,    // Files or a peer hold to it: the start is refused, naming the file, and nothing is written.
    MakeAnew,  // Nothing kept depends on it: a new one is stored in its place, with a warning.
};

// A key that the start reads, with the files that it enciphers. While one of them is there, a missing key was lost
// rather than never made: a new one would leave them unreadable for good.
struct KeyedFiles {
    std::string key;
    std::vector<Path> files;
    size_t size = 32;
    DamagedKey whenDamaged = DamagedKey::Refuse;
    // Whether the key is not the one that enciphered the file (not merely damage); such a file refuses the start too.
    std::function<bool(const Path& file, Bytes content, ByteView key)> isSealedWithAnotherKey = {};
};

// Addresses, keys and tokens: the player's `settings.json` over the one that ships in `data/`.
class Settings {
public:
    // Reads both files whole and makes the save key if there is none. The host calls it before anything else and
    // stops when it throws; the message names the file and the fault. A file that cannot be read is never written
    // over. The other calls do this on first use. Every setting must be a text, a number or a truth value. Each key of
    // `keyed` is read, and made if it is missing; one that is damaged is made anew or throws as its `whenDamaged`
    // says. A key that is missing while one of its files is there throws, now and whenever it is asked for, and
    // nothing is written; so does one of the files that is not a file, and one that its key does not open.
    static void Load(std::vector<KeyedFiles> keyed = {});

    // The value as written, or null when neither file has it. Do not keep the pointer.
    static const Json* Find(std::string_view name);
    static std::string GetString(std::string_view name, std::string_view fallback = {});

    // A secret of `size` bytes, written as hex digits. One that has no value yet is made now and stored in the
    // player's file, which only the player can read.
    static Bytes Key(std::string_view name, size_t size = 32);
    static Bytes SaveKey() { return Key("saveKey"); }
};

}  // namespace tsr::engine
