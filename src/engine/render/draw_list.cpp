/*
 * Folds colour effects into a draw state and collects the meshes to be drawn.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace tsr::engine {

void DrawState::Apply(const ColorEffect& effect) {
    const auto rgb = [](const Color& color) { return Vec3{color.r, color.g, color.b}; };
    const float fade = std::clamp(effect.fadeAmount, 0.0f, 1.0f);
    const Vec3 kept = rgb(effect.multiply) * (1 - fade);
    tint = {tint.r * kept.x, tint.g * kept.y, tint.b * kept.z, tint.a * effect.multiply.a};
    // The earlier `add` is scaled too, since the effect acts on the colour already produced.
    // Fading 0.8 by 0.25 towards 1 gives 0.6 + 0.25 = 0.85.
    add = add * kept + rgb(effect.add) * (1 - fade) + rgb(effect.fadeColor) * fade;
}

void DrawList::Add(const Mesh& mesh, const DrawState& state) {
    if (!mesh.IsEmpty()) {
        items.push_back({mesh.data, state});
    }
}

}  // namespace tsr::engine
