/*
 * Shapes a text, fits it to the rectangle and measures it for layout, repeating a step only when
 * what it depends on has changed. Setters just mark the text stale. The next measurement,
 * arrangement or mesh build then shapes it through ShapeIfStale, which also forgets the cached
 * wrapped height and arranged rectangle.
 */
#include "engine/ui/graphics/label.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas/canvas_tree.h"
#include "engine/ui/canvas/rectangles.h"

namespace tsr::engine {

void Label::SetText(std::string_view value) {
    if (text != value) {
        text = value;
        // Alphas are kept by character index, which means nothing in another text.
        characterAlpha.clear();
        InvalidateText();
    }
}

void Label::SetCharacterAlpha(int index, float alpha) {
    // The list stays empty until a character is first faded, then grows to the whole text with the
    // others at 1.
    if (index >= std::ssize(characterAlpha) && index < CharacterCount()) {
        characterAlpha.resize(CharacterCount(), 1);
    }
    AssignForMesh(At(characterAlpha, index), alpha);
}

float Label::CharacterAlpha(int index) const {
    return index >= 0 && index < std::ssize(characterAlpha) ? characterAlpha[index] : 1;
}

const TextLayout& Label::Arranged() {
    // Must come first: it sets the unwrapped width used below and clears arrangedIn, so that new
    // text is arranged even in an unchanged rectangle.
    ShapeIfStale();
    const Rect outer = GetTransform().LocalRect();
    Rect inner{outer.x + margin.left, outer.y + margin.bottom, outer.width - margin.Total().x,
               outer.height - margin.Total().y};
    // A label that no layout has sized yet is measured as it will be.
    if (outer.width == 0) {
        inner.width = unwrappedSize.x;
    }
    if (arrangedIn != inner) {
        arrangedIn = inner;
        layout.Arrange(inner);
    }
    return layout;
}

const std::string* Label::LinkAt(Vec2 screenPoint) {
    return Arranged().LinkAt(ScreenToLocalPoint(GetTransform(), screenPoint));
}

float Label::PreferredWidth() {
    ShapeIfStale();
    return unwrappedSize.x + margin.Total().x;
}

float Label::PreferredHeightAt(float width) {
    ShapeIfStale();
    const float inner = width - margin.Total().x;
    // Text measuring 180.2 is kept as 181, so with 20 of side margins a width of 201 needs no
    // wrapping and 200 does.
    if (!style.wrap || inner >= unwrappedSize.x) {
        return unwrappedSize.y + margin.Total().y;
    }
    if (!wrappedSize || wrappedSize->x != inner) {
        wrappedSize = Vec2(inner, std::ceil(layout.PreferredSize(inner).y));
    }
    return wrappedSize->y + margin.Total().y;
}

void Label::BuildMesh(Mesh& mesh, const Rect&) {
    // The rectangle passed in is not used, as Arranged reads the transform's own.
    Arranged().AddTo(mesh, {GetColor(), effect, maxVisibleCharacters}, characterAlpha);
}

void Label::Join(CanvasNode& node) {
    Graphic::Join(node);
    node.content = this;
}

void Label::InvalidateText() {
    textIsStale = true;
    InvalidateMesh();
    InvalidateLayout();
}

void Label::ShapeIfStale() {
    if (!textIsStale) {
        return;
    }
    layout.SetText(text, style);
    textIsStale = false;
    // Rounded up, so that the arithmetic of layout can never leave the text a hair too little room.
    const Vec2 size = layout.PreferredSize();
    unwrappedSize = {size.x > 0 ? std::ceil(size.x + 0.5f) : 0, std::ceil(size.y)};
    wrappedSize.reset();
    arrangedIn.reset();
}

float Label::WidthToWrapAt() const {
    const float width = GetTransform().Size().x;
    // Without a width yet, the height is that of the unwrapped text.
    return width > 0 ? width : kUnbounded;
}

}  // namespace tsr::engine
