/*
 * Records boxes, pictures, quads and glyphs as a list of parts in drawing order, with no
 * rasterising. Each addition goes through Edit, which creates the data on first use, gives it a
 * fresh revision and widens its bounds. Corners and glyphs lie in shared arrays, and parts refer
 * to runs of them.
 */
#include "engine/render/mesh.h"

#include "engine/render/mesh_data.h"

namespace tsr::engine {
namespace {

// One counter serves all meshes, so two different meshes never carry the same revision by chance.
uint64_t NextRevision() {
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

Paint Paint::Vertical(Color top, Color bottom) {
    Paint paint(bottom);
    paint.topLeft = paint.topRight = top;
    return paint;
}

Paint Paint::Horizontal(Color left, Color right) {
    Paint paint(left);
    paint.bottomRight = paint.topRight = right;
    return paint;
}

void Mesh::Clear() {
    // An empty mesh keeps its revision, so clearing it again does not make it look changed.
    if (!IsEmpty()) {
        data->revision = NextRevision();
        data->parts.clear();
        data->corners.clear();
        data->glyphs.clear();
        data->bounds = Edges::None();
    }
}

bool Mesh::IsEmpty() const {
    return !data || data->parts.empty();
}

void Mesh::AddBox(const Rect& rect, const BoxStyle& style) {
    const Edges edges = Edges::Of(rect);
    if (edges.IsEmpty()) {
        return;
    }
    // A box from 0 to 100 whose shadow is moved by 10, with spread 2 and blur 4, has a shadow from
    // 4 to 116 and so reaches from 0 to 116.
    const Edges shadow = edges.Moved(style.shadow.offset).Grown(style.shadow.spread + style.shadow.blur);
    Edit(edges.Union(shadow)).parts.emplace_back(MeshData::Box{rect, style});
}

void Mesh::AddSprite(const SpritePtr& sprite, const Rect& rect, const SpriteStyle& style) {
    if (!sprite) {
        BoxStyle box;
        box.paint = style.paint;
        box.radii = style.cornerRadius;
        box.fill = style.fill;
        AddBox(rect, box);
    } else if (!Edges::Of(rect).IsEmpty() && sprite->Size().x > 0 && sprite->Size().y > 0) {
        Edit(Edges::Of(rect)).parts.emplace_back(MeshData::Picture{sprite, rect, style});
    }
}

void Mesh::AddQuads(const SpritePtr& sprite, std::span<const MeshVertex> corners) {
    // Leftover corners that make no full quad are dropped: 10 become 8.
    corners = corners.first(corners.size() / 4 * 4);
    if (corners.empty()) {
        return;
    }
    Edges reach = Edges::None();
    for (const MeshVertex& corner : corners) {
        reach = reach.Union(Edges::At(corner.position));
    }
    MeshData& mesh = Edit(reach);
    // Only the last part may be extended; joining an earlier one would change the drawing order.
    auto* last = mesh.parts.empty() ? nullptr : std::get_if<MeshData::Quads>(&mesh.parts.back());
    if (last && last->sprite == sprite) {
        last->cornerCount += corners.size();
    } else {
        // The run starts at the array's present size, so the part must be recorded before the
        // corners are appended.
        mesh.parts.emplace_back(MeshData::Quads{sprite, mesh.corners.size(), corners.size()});
    }
    mesh.corners.insert(mesh.corners.end(), corners.begin(), corners.end());
}

void Mesh::AddGlyph(const MeshGlyph& glyph) {
    // The true outline is unknown until the glyph is rasterised, so the reach is a generous
    // estimate: size 20, grow 1 and blur 3 give 44 each way from the pen.
    MeshData& mesh = Edit(Edges::At(glyph.pen).Grown(2 * glyph.size + glyph.grow + glyph.blur));
    if (auto* last = mesh.parts.empty() ? nullptr : std::get_if<MeshData::Glyphs>(&mesh.parts.back())) {
        ++last->count;
    } else {
        mesh.parts.emplace_back(MeshData::Glyphs{mesh.glyphs.size(), 1});
    }
    mesh.glyphs.push_back(glyph);
}

MeshData& Mesh::Edit(const Edges& reach) {
    if (!data) {
        data = std::make_shared<MeshData>();
    }
    data->revision = NextRevision();
    data->bounds = data->bounds.Union(reach);
    return *data;
}

}  // namespace tsr::engine
