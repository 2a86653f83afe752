#pragma once

#include <cstdint>

#include "engine/render/bitmap.h"

namespace tsr::engine {

// A glyph to be rasterised. All lengths are pixels.
struct GlyphRequest {
    uint32_t index = 0;
    float size = 0;
    // How far the pen stands to the right of a pixel's edge.
    float shift = 0;
    float grow = 0;
    float blur = 0;
};

// A white glyph, whose top left corner lies `left` pixels to the right of the pen and `top` pixels above it.
struct GlyphImage {
    Bitmap bitmap;
    int left = 0;
    int top = 0;
};

// All that the renderer needs of a typeface. It must outlive the meshes that name it.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual GlyphImage Rasterize(const GlyphRequest& request) const = 0;
};

}  // namespace tsr::engine
