#include "engine/render/batching/batcher.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/base/log.h"
#include "engine/render/batching/mesh_painter.h"

namespace tsr::engine {
namespace {

// An atlas that fills up again within this many frames is too small for what is on screen.
constexpr int kShortAtlasLife = 600;
// Pictures are rasterised at the size shown, so what a screen needs grows with its pixels: a phone's first screens
// fit 2,048 texels square, eight times their area, while a desktop window's overflow four and a half times theirs.
constexpr double kScreensPerAtlas = 8;

Edges Rounded(const Edges& edges) {
    return {std::round(edges.left), std::round(edges.bottom), std::round(edges.right), std::round(edges.top)};
}

}  // namespace

Batcher::Batcher(int largestAtlas, int firstAtlas)
    : atlas(std::min(firstAtlas, largestAtlas), std::min(firstAtlas, largestAtlas)), largestAtlas(largestAtlas) {}

void Batcher::FitAtlasTo(Vec2 screen) {
    const double wanted = kScreensPerAtlas * screen.x * screen.y;
    auto [wide, high] = std::pair(atlas.Width(), atlas.Height());
    while (double(wide) * high < wanted && (wide < largestAtlas || high < largestAtlas)) {
        std::tie(wide, high) = LargerAtlas(wide, high);
    }
    if (wide != atlas.Width() || high != atlas.Height()) {
        atlas.Reset(wide, high);
        atlasAge = 0;
        records.clear();
    }
}

bool Batcher::Build(const DrawList& list, Vec2 newViewport, Quality quality) {
    const bool reframed = list.view != view || newViewport != viewport;
    bool changed = reframed || list.background != background;
    view = list.view;
    viewport = newViewport;
    background = list.background;
    if (reframed) {
        records.clear();
    }
    SortByOrder(list);

    // An atlas left full by a frame that cannot fit gets its next chance only after a while.
    const bool mayClear = !atlas.Overflowed() || atlasAge >= kShortAtlasLife;
    atlasAge = std::min(atlasAge + 1, kShortAtlasLife);
    changed |= WriteItems(quality);
    while (mayClear && atlas.Overflowed()) {
        const bool largest = atlas.Width() >= largestAtlas && atlas.Height() >= largestAtlas;
        if (atlasAge == 0 && largest) {
            Log::Warning("This frame's pictures do not all fit a texture of {} texels a side.", largestAtlas);
            break;
        }
        // Below a quarter of the largest area an atlas that fills up soon grows; above it, only one that a single
        // frame overflows.
        const bool roomy = int64_t{atlas.Width()} * atlas.Height() >= int64_t{largestAtlas} * largestAtlas / 4;
        const bool grow = !largest && (atlasAge == 0 || (atlasAge < kShortAtlasLife && !roomy));
        const auto [wide, high] =
            grow ? LargerAtlas(atlas.Width(), atlas.Height()) : std::pair(atlas.Width(), atlas.Height());
        atlas.Reset(wide, high);
        atlasAge = 0;
        records.clear();
        changed |= WriteItems(quality);
    }
    return changed;
}

std::pair<int, int> Batcher::LargerAtlas(int wide, int high) const {
    return high > wide ? std::pair(std::min(wide * 2, largestAtlas), high)
                       : std::pair(wide, std::min(high * 2, largestAtlas));
}

void Batcher::SortByOrder(const DrawList& list) {
    sorted.clear();
    for (const DrawList::Item& item : list.Items()) {
        sorted.push_back(&item);
    }
    // The addresses break ties, since a stable sort would allocate on every frame.
    const auto key = [](const DrawList::Item* item) { return std::pair(item->state.order, item); };
    if (!std::ranges::is_sorted(sorted, {}, key)) {
        std::ranges::sort(sorted, {}, key);
    }
}

bool Batcher::WriteItems(Quality quality) {
    bool changed = records.size() != sorted.size();
    records.resize(sorted.size());
    batches.clear();
    rewritten = {0, 0};
    quadCount = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const DrawList::Item& item = *sorted[i];
        Record& record = records[i];
        const bool resting = record.revision == item.mesh->revision && record.state == item.state;
        if (!resting || record.rough || record.begin != quadCount) {
            WriteItem(item, record, resting || quality == Quality::Still);
            rewritten = {rewritten.first == rewritten.second ? record.begin : rewritten.first, record.end};
            changed = true;
        }
        quadCount = record.end;
        AddToBatches(record);
    }
    return changed;
}

void Batcher::WriteItem(const DrawList::Item& item, Record& record, bool resting) {
    const MeshData& mesh = *item.mesh;
    const Affine toPixels = view * item.state.transform;
    const float scale = MeshPainter::ScaleOf(toPixels);
    const bool steady = resting || mesh.lastScale == 0 || std::abs(scale - mesh.lastScale) < scale * 1e-5f;
    mesh.lastScale = scale;
    record = {mesh.revision, item.state, quadCount, quadCount, !steady};

    Edges clip{0, 0, viewport.x, viewport.y};
    if (item.state.clip) {
        const Edges asked = Edges::Of(*item.state.clip);
        clip = asked.IsEmpty() ? Edges{} : clip.Intersection(Rounded(asked.Through(view)));
    }
    const bool shows = !mesh.parts.empty() && item.state.tint.a > 0 && scale > 0 && std::isfinite(scale) &&
                       !mesh.bounds.Through(toPixels).Grown(1).Intersection(clip).IsEmpty();
    if (shows) {
        QuadWriter writer(quads, quadCount, clip);
        MeshPainter(atlas, writer, item.state, toPixels, steady).Draw(mesh);
        record.end = writer.Position();
    }
}

void Batcher::AddToBatches(const Record& record) {
    if (record.begin == record.end) {
        return;
    }
    // Additive quads say so in their vertices, and need no call of their own.
    const bool additive = record.state.blend == Blend{BlendFactor::One, BlendFactor::One};
    const Blend blend = additive ? Blend{} : record.state.blend;
    if (batches.empty() || batches.back().blend != blend) {
        batches.push_back({blend, record.begin, 0});
    }
    batches.back().quadCount += record.end - record.begin;
}

}  // namespace tsr::engine
