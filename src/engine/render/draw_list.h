#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/affine.h"
#include "engine/render/blend.h"
#include "engine/render/mesh.h"

namespace tsr::engine {

// Where and how a mesh is drawn. Changing any of this needs no new mesh.
struct DrawState {
    // From the mesh's space to the world.
    Affine transform;
    // Multiplies every colour; group alpha goes here.
    Color tint{1, 1, 1, 1};
    // Added after the tint, in proportion to each pixel's alpha.
    Vec3 add{0, 0, 0};
    // In the world.
    std::optional<Rect> clip;
    Blend blend;
    // A higher order is drawn over every lower one; equal orders are drawn as they were added.
    int order = 0;

    // Folds the effect into `tint` and `add`.
    void Apply(const ColorEffect& effect);

    bool operator==(const DrawState&) const = default;
};

// One frame's picture: meshes, back to front. Filling it needs no display, copies no geometry and, once it has
// grown, allocates nothing. Refill it each frame or keep it: the renderer redoes only the items that differ from
// the last frame's, and sees a mesh as it stands when the list is drawn.
class DrawList {
public:
    struct Item {
        std::shared_ptr<const MeshData> mesh;
        DrawState state;
    };

    // Keeps the view and the background.
    void Clear() { items.clear(); }
    // An empty mesh is left out.
    void Add(const Mesh& mesh, const DrawState& state = {});

    std::span<const Item> Items() const { return items; }

    // From the world to pixels, counted from the bottom left; see OrthoView. It may not rotate.
    Affine view;
    Color background{0, 0, 0, 1};

private:
    std::vector<Item> items;
};

}  // namespace tsr::engine
