/*
 * Turns a box style, the graphic's colour and the fill into either one box or a polygon with a
 * feathered edge. BuildMesh works on a copy of the style, so the tint never builds up from one
 * mesh to the next.
 */
#include "engine/ui/graphics/shape.h"

#include <algorithm>

namespace tsr::engine {

bool Shape::IsOpaque() const {
    const Paint& paint = style.paint;
    const bool solid =
        std::min({paint.bottomLeft.a, paint.bottomRight.a, paint.topRight.a, paint.topLeft.a}) >= kOpaqueAlpha;
    // The fill amount counts only with a fill method: an amount of 0.3 with None still passes.
    const bool whole = ringWidth <= 0 && (GetFill().method == FillMethod::None || GetFill().amount >= 1);
    return solid && whole && Graphic::IsOpaque();
}

void Shape::BuildMesh(Mesh& mesh, const Rect& rect) {
    // White with the colour's alpha, so the outline and shadow fade but keep their own hue.
    const Color fade = Color::White().WithAlpha(GetColor().a);
    if (fade.a <= 0 || rect.IsEmpty()) {
        return;
    }
    BoxStyle box = style;
    box.paint = style.paint * GetColor();
    box.outline = style.outline * fade;
    box.shadow.color = style.shadow.color * fade;
    box.fill = GetFill();
    // A ring is drawn as an outline that wears the paint. This follows the tinting, so the ring
    // gets the tinted paint, and precedes the polygon branch, so hexagons and stars can be rings
    // too.
    if (ringWidth > 0) {
        box.outlineWidth = ringWidth;
        box.outline = box.paint;
        box.paint = Color::Clear();
    }
    if (outlineShape != ShapeOutline::Box) {
        // About a pixel of a phone's screen, over which the edge fades.
        constexpr float kFeather = 1.5f;
        const std::vector<Vec2> corners =
            outlineShape == ShapeOutline::Hexagon ? HexagonCorners(rect) : StarCorners(rect);
        AddPolygon(mesh, rect, corners, box.paint, box.outlineWidth, box.outline, kFeather);
        return;
    }
    mesh.AddBox(rect, box);
}

}  // namespace tsr::engine
