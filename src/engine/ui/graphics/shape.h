#pragma once

#include "engine/render/polygon.h"
#include "engine/ui/graphics/image.h"

namespace tsr::engine {

// A rounded box, a pill, a circle, a frame, a ring or a bar, drawn with no art; or a hexagon or a star, which have
// a paint and an outline but neither corners, shadow nor fill. The graphic's colour multiplies its
// paint, and its alpha fades the outline and the shadow too.
class Shape : public FilledGraphic {
public:
    const Paint& GetPaint() const { return style.paint; }
    void SetPaint(const Paint& value) { AssignForMesh(style.paint, value); }
    const CornerRadii& Radii() const { return style.radii; }
    void SetRadii(const CornerRadii& value) { AssignForMesh(style.radii, value); }
    float OutlineWidth() const { return style.outlineWidth; }
    void SetOutlineWidth(float value) { AssignForMesh(style.outlineWidth, value); }
    const Paint& Outline() const { return style.outline; }
    void SetOutline(const Paint& value) { AssignForMesh(style.outline, value); }
    const Shadow& GetShadow() const { return style.shadow; }
    void SetShadow(const Shadow& value) { AssignForMesh(style.shadow, value); }

    // Above 0, the paint covers only a band of this width along the edge, and there is no other outline.
    float RingWidth() const { return ringWidth; }
    void SetRingWidth(float value) { AssignForMesh(ringWidth, value); }
    ShapeOutline OutlineShape() const { return outlineShape; }
    void SetOutlineShape(ShapeOutline value) { AssignForMesh(outlineShape, value); }

    // Its paint, solid at every corner, fills all of its rectangle.
    bool IsOpaque() const override;

protected:
    void BuildMesh(Mesh& mesh, const Rect& rect) override;

private:
    BoxStyle style;
    float ringWidth = 0;
    ShapeOutline outlineShape = ShapeOutline::Box;
};

}  // namespace tsr::engine
