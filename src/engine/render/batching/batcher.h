#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/batching/atlas.h"
#include "engine/render/batching/quad_writer.h"
#include "engine/render/draw_list.h"

namespace tsr::engine {

// Turns draw lists into quads and draw calls, with no GL. It keeps the last frame, and rewrites only the items that
// have changed or have been displaced.
class Batcher {
public:
    // One draw call.
    struct Batch {
        Blend blend;
        size_t firstQuad = 0, quadCount = 0;
    };
    enum class Quality {
        // What is being scaled is drawn roughly, and sharpened in the first frame in which it rests.
        Animated,
        Still,
    };

    // The atlas starts square at the first size, unless FitAtlasTo grows it for a screen. When it is too tight it
    // doubles, first in height and then in width, up to the largest square: a texture costs its whole area however
    // little of it is used.
    explicit Batcher(int largestAtlas = 8192, int firstAtlas = 2048);

    // Grows the atlas, one side at a time, until it holds what a screen of this many pixels is expected to show, so
    // that the first pictures need no second texture. Call it before the first Build.
    void FitAtlasTo(Vec2 screen);

    // False when the picture is the same as the last one.
    bool Build(const DrawList& list, Vec2 viewport, Quality quality = Quality::Animated);

    std::span<const Quad> Quads() const { return std::span(quads).first(quadCount); }
    std::span<const Batch> Batches() const { return batches; }
    // The quads that the last Build wrote lie from `first` up to `second`.
    std::pair<size_t, size_t> Rewritten() const { return rewritten; }
    Atlas& Pictures() { return atlas; }

private:
    // What was drawn at one place in the order.
    struct Record {
        uint64_t revision = 0;
        DrawState state;
        size_t begin = 0, end = 0;
        bool rough = false;
    };

    // The next size up: taller first, then wider, as a texture costs its whole area.
    std::pair<int, int> LargerAtlas(int wide, int high) const;
    void SortByOrder(const DrawList& list);
    bool WriteItems(Quality quality);
    void WriteItem(const DrawList::Item& item, Record& record, bool resting);
    void AddToBatches(const Record& record);

    Atlas atlas;
    int largestAtlas;
    // Builds since the atlas was cleared.
    int atlasAge = 0;

    Affine view;
    Vec2 viewport{0, 0};
    Color background;
    std::vector<const DrawList::Item*> sorted;
    std::vector<Record> records;
    std::vector<Quad> quads;
    size_t quadCount = 0;
    std::vector<Batch> batches;
    std::pair<size_t, size_t> rewritten;
};

}  // namespace tsr::engine
