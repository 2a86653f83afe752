/*
 * Draws the shown sprite into the mesh, proposes layout sizes from its proportions, and tells
 * whether a point touches it. ShownSprite picks the sprite for all of this; without one the sizes
 * are zero and the mesh gets nothing. The hit mask is built by the first hit test that needs it
 * and dropped when either sprite changes.
 */
#include "engine/ui/graphics/image.h"

#include <algorithm>

#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas_tree.h"

namespace tsr::engine {
namespace {

constexpr float kHitMaskSide = 256;

}  // namespace

void Image::SetNativeSize() {
    if (const SpritePtr& shown = ShownSprite()) {
        GetTransform().SetSize(shown->Size());
    }
}

float Image::PreferredWidth() {
    const SpritePtr& shown = ShownSprite();
    if (!shown) {
        return 0;
    }
    const Vec2 natural = shown->Size();
    const float height = GetTransform().OwnSize().y;
    // The width follows the transform's own height: a 200 by 100 sprite at height 50 asks for 100,
    // and with no height yet for its natural 200.
    return height > 0 && natural.y > 0 ? natural.x * height / natural.y : natural.x;
}

float Image::PreferredHeightAt(float width) {
    const SpritePtr& shown = ShownSprite();
    if (!shown || shown->Size().x <= 0) {
        return 0;
    }
    // Being stretched across a column does not make a picture taller.
    const Vec2 natural = shown->Size();
    // Offered a width of 400, a 200 by 100 sprite asks for height 200 if the transform has a width
    // of its own, else for 100.
    return natural.y * (GetTransform().OwnSize().x > 0 ? width : std::min(width, natural.x)) / natural.x;
}

bool Image::TakesHitAt(Vec2 localPoint) {
    const SpritePtr& shown = ShownSprite();
    if (alphaHitThreshold <= 0 || !shown) {
        return true;
    }
    const Vec2 natural = shown->Size();
    if (!hitMask) {
        // Its longer side is kHitMaskSide; a smaller bitmap is taken as it is.
        const float width = kHitMaskSide * natural.x / std::max({natural.x, natural.y, 1.0f});
        hitMask = std::make_unique<Bitmap>(shown->Rasterize(std::max(1, static_cast<int>(width))));
    }
    const Rect rect = GetTransform().LocalRect();
    Vec2 size = rect.Size();
    if (preserveAspect && !IsSliced()) {
        const float x = size.x / natural.x;
        const float y = size.y / natural.y;
        // In a 300 by 100 rectangle a 200 by 200 sprite takes 100 by 100, or 300 by 300 when it
        // covers.
        size = natural * (cover ? std::max(x, y) : std::min(x, y));
    }
    const Vec2 share = (localPoint - rect.Center()) / size;
    // Floored, because a cast would turn -0.2 into column 0 and accept a point just left of the
    // picture.
    const int x = FloorToInt((0.5f + share.x) * static_cast<float>(hitMask->width));
    // Local y grows upward while the mask's rows run downward, hence the minus.
    const int y = FloorToInt((0.5f - share.y) * static_cast<float>(hitMask->height));
    return x >= 0 && x < hitMask->width && y >= 0 && y < hitMask->height &&
           hitMask->At(x, y).a >= alphaHitThreshold * 255;
}

void Image::BuildMesh(Mesh& mesh, const Rect& rect) {
    if (const SpritePtr& shown = ShownSprite()) {
        mesh.AddSprite(shown, rect,
                       {.paint = GetColor(),
                        .sliced = IsSliced(),
                        .borderScale = borderScale,
                        .preserveAspect = preserveAspect && !IsSliced(),
                        .cover = cover,
                        .cornerRadius = cornerRadius,
                        .fill = GetFill()});
    }
}

void Image::Join(CanvasNode& node) {
    Graphic::Join(node);
    // Content that is already there stays, so a label on the same node wins in whichever order the
    // two join.
    node.content = node.content ? node.content : this;
}

void Image::AssignSprite(SpritePtr& field, const SpritePtr& value) {
    if (Assign(field, value)) {
        hitMask.reset();
        InvalidateMesh();
        InvalidateLayout();
    }
}

// Needs a shown sprite, which callers check first.
bool Image::IsSliced() const {
    return ShownSprite()->border != SpriteBorder{};
}

}  // namespace tsr::engine
