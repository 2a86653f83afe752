#include "engine/ui/graphics/shape.h"

namespace tsr::engine {

void Shape::BuildMesh(Mesh& mesh, const Rect& rect) {
    const Color fade = Color::White().WithAlpha(GetColor().a);
    if (fade.a <= 0 || rect.IsEmpty()) {
        return;
    }
    BoxStyle box = style;
    box.paint = style.paint * GetColor();
    box.outline = style.outline * fade;
    box.shadow.color = style.shadow.color * fade;
    box.fill = GetFill();
    if (ringWidth > 0) {
        box.outlineWidth = ringWidth;
        box.outline = box.paint;
        box.paint = Color::Clear();
    }
    mesh.AddBox(rect, box);
}

}  // namespace tsr::engine
