#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "engine/render/edges.h"
#include "engine/render/mesh.h"

namespace tsr::engine {

// The contents of a Mesh, as the batcher reads them.
struct MeshData {
    struct Box {
        Rect rect;
        BoxStyle style;
    };
    struct Picture {
        SpritePtr sprite;
        Rect rect;
        SpriteStyle style;
    };
    struct Quads {
        SpritePtr sprite;
        size_t firstCorner = 0, cornerCount = 0;
    };
    struct Glyphs {
        size_t first = 0, count = 0;
    };

    // No two contents ever share one, whatever mesh they are in.
    uint64_t revision = 0;
    std::vector<std::variant<Box, Picture, Quads, Glyphs>> parts;
    std::vector<MeshVertex> corners;
    std::vector<MeshGlyph> glyphs;
    // Holds all that is drawn, generously.
    Edges bounds = Edges::None();
    // Pixels to a local unit when it was last drawn: tells the batcher that the object is being scaled.
    mutable float lastScale = 0;
};

}  // namespace tsr::engine
