#pragma once

#include <cstddef>

#include "engine/base/math.h"
#include "engine/base/result.h"
#include "engine/render/batching/batcher.h"
#include "engine/render/bitmap.h"

namespace tsr::engine {

// Draws the batcher's quads with GLES 3: one program, one texture, one buffer. It needs a current context, and its
// GL objects go when that does.
class Renderer {
public:
    Renderer();
    Result<> Start();

    // Brings the texture and the buffer up to date. False when the picture is the same as the last one.
    bool Prepare(const DrawList& list, Vec2 size, Batcher::Quality quality);
    // Draws the prepared picture into the window.
    void Draw();
    // Draws the prepared picture into memory.
    Bitmap Capture();

    int DrawCalls() const { return static_cast<int>(batcher.Batches().size()); }

private:
    void UploadPictures();
    void UploadQuads();

    Batcher batcher;
    int width = 0;
    int height = 0;
    Color background;

    int unitsUniform = -1;
    int textureWidth = 0;
    int textureHeight = 0;
    size_t quadCapacity = 0;
};

}  // namespace tsr::engine
