#pragma once

#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout_style.h"

namespace tsr::engine {

// A graphic of which only a share may show: a bar, a ring, a timer.
class FilledGraphic : public Graphic {
public:
    const Fill& GetFill() const { return fill; }
    void SetFill(const Fill& value) { AssignForMesh(fill, value); }
    float FillAmount() const { return fill.amount; }
    // Limited to 0..1. It shows only with a fill method.
    void SetFillAmount(float value) { AssignForMesh(fill.amount, value > 0 ? Clamp01(value) : 0); }

private:
    Fill fill;
};

// Shows a sprite. With none it shows nothing, but still takes hits.
class Image : public FilledGraphic, public LayoutContent {
public:
    // Above 0, only pixels that are at least this opaque take hits.
    float alphaHitThreshold = 0;

    const SpritePtr& GetSprite() const { return sprite; }
    void SetSprite(const SpritePtr& value) { AssignSprite(sprite, value); }
    // Shown in place of the sprite while it is set.
    const SpritePtr& OverrideSprite() const { return overrideSprite; }
    void SetOverrideSprite(const SpritePtr& value) { AssignSprite(overrideSprite, value); }
    const SpritePtr& ShownSprite() const { return overrideSprite ? overrideSprite : sprite; }

    // On at first. A sprite with a border is sliced instead.
    bool PreservesAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { AssignForMesh(preserveAspect, value); }
    // While it keeps its aspect, the picture covers the whole rectangle, centred, and what overflows is cut off.
    bool Covers() const { return cover; }
    void SetCover(bool value) { AssignForMesh(cover, value); }
    float BorderScale() const { return borderScale; }
    void SetBorderScale(float value) { AssignForMesh(borderScale, value); }
    float CornerRadius() const { return cornerRadius; }
    void SetCornerRadius(float value) { AssignForMesh(cornerRadius, value); }

    // Makes the rectangle as large as the sprite.
    void SetNativeSize();

    float PreferredWidth() override;
    float PreferredHeightAt(float width) override;
    bool FitsOneAxis() const override { return false; }
    bool TakesHitAt(Vec2 localPoint) override;
    bool ShowsAnything() const override { return ShownSprite() && Graphic::ShowsAnything(); }

protected:
    void BuildMesh(Mesh& mesh, const Rect& rect) override;
    void Join(CanvasNode& node) override;

private:
    void AssignSprite(SpritePtr& field, const SpritePtr& value);
    bool IsSliced() const;

    SpritePtr sprite;
    SpritePtr overrideSprite;
    bool preserveAspect = true;
    bool cover = false;
    float borderScale = 1;
    float cornerRadius = 0;
    std::unique_ptr<Bitmap> hitMask;
};

}  // namespace tsr::engine
