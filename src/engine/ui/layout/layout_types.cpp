// What templates can set, and copies keep, of the layout components.

#include "engine/reflect/describe.h"
#include "engine/ui/layout/layout.h"

namespace tsr::engine {

// Lists by name the enums and fields of the layout styles, then ties the components to them,
// through accessors or directly.
TSR_ENUM(LayoutKind, Row, Column, Grid, Stack);
TSR_ENUM(Align, Stretch, Start, Center, End);
TSR_ENUM(Justify, Start, Center, End, SpaceBetween, SpaceAround, SpaceEvenly);

TSR_TYPE(Insets) {
    TSR_FIELD(top);
    TSR_FIELD(right);
    TSR_FIELD(bottom);
    TSR_FIELD(left);
}

TSR_TYPE(FlowStyle) {
    TSR_FIELD(kind);
    TSR_FIELD(gap);
    // Absent and 0 differ: with a `gap` of 8, an absent value spaces lines by 8, while 0 leaves no
    // space between them.
    TSR_FIELD(lineGap);
    TSR_FIELD(padding);
    TSR_FIELD(align);
    TSR_FIELD(justify);
    TSR_FIELD(wrap);
    TSR_FIELD(reverse);
    TSR_FIELD(columns);
    TSR_FIELD(cell);
}

TSR_TYPE(ItemStyle) {
    TSR_FIELD(size);
    TSR_FIELD(min);
    TSR_FIELD(max);
    TSR_FIELD(grow);
    TSR_FIELD(alignSelf);
}

// `style` is bound to its accessors, so setting it runs `SetStyle`.
TSR_TYPE(LayoutGroup, CanvasComponent) {
    type.Property<&LayoutGroup::Style, &LayoutGroup::SetStyle>("style");
}

TSR_TYPE(LayoutElement, CanvasComponent) {
    type.Property<&LayoutElement::Style, &LayoutElement::SetStyle>("style");
    type.Property<&LayoutElement::IgnoresLayout, &LayoutElement::SetIgnoreLayout>("ignoreLayout");
}

// These are bound as plain fields, so no setter runs when they are written.
TSR_TYPE(SizeFitter, CanvasComponent) {
    TSR_FIELD(fitWidth);
    TSR_FIELD(fitHeight);
}

}  // namespace tsr::engine
