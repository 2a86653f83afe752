// What templates can set, and copies keep, of the graphics and their styles.

#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/typography/fonts.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/shape.h"

namespace tsr::engine {

// Normal keeps the blend passed down to Graphic::Draw; each other mode replaces it before the
// material is applied.
TSR_ENUM(BlendMode, Normal, Additive, InvSrcAlphaOne, InvSrcColorOne, Lighten, InvertedAlpha, OneSrcColor, CrispyAlpha,
         SrcAlphaInvSrcColor, AdditivewCrispyAlpha, SrcAlphaSrcAlpha, Vibrant, SrcColorInvSrcColor, AdditiveVibrant,
         Darken, Tint);
TSR_ENUM(FillMethod, None, Horizontal, Vertical, Radial);
TSR_ENUM(ShapeOutline, Box, Hexagon, Star);
TSR_ENUM(TextAlign, Left, Center, Right);
TSR_ENUM(TextVerticalAlign, Top, Middle, Bottom);
TSR_ENUM(TextOverflow, Overflow, Ellipsis);

TSR_TYPE(ColorEffect) {
    TSR_FIELD(multiply);
    TSR_FIELD(add);
    TSR_FIELD(fadeColor);
    TSR_FIELD(fadeAmount);
}

// Corners run counter-clockwise from the bottom left here, but clockwise from the top left in
// CornerRadii, so values cannot be carried over by order.
TSR_TYPE(Paint) {
    TSR_FIELD(bottomLeft);
    TSR_FIELD(bottomRight);
    TSR_FIELD(topRight);
    TSR_FIELD(topLeft);
}

TSR_TYPE(CornerRadii) {
    TSR_FIELD(topLeft);
    TSR_FIELD(topRight);
    TSR_FIELD(bottomRight);
    TSR_FIELD(bottomLeft);
}

// Reached through the fill property of FilledGraphic, which Image and Shape both inherit.
TSR_TYPE(Fill) {
    TSR_FIELD(method);
    TSR_FIELD(amount);
    TSR_FIELD(reversed);
    TSR_FIELD(startAngle);
}

TSR_TYPE(Shadow) {
    TSR_FIELD(color);
    TSR_FIELD(offset);
    TSR_FIELD(blur);
    TSR_FIELD(spread);
}

TSR_TYPE(TextGradient) {
    TSR_FIELD(top);
    TSR_FIELD(bottom);
}

TSR_TYPE(TextEffect) {
    TSR_FIELD(gradient);
    TSR_FIELD(outlineWidth);
    TSR_FIELD(outlineColor);
    TSR_FIELD(outlineBlur);
    TSR_FIELD(outlineOffset);
    TSR_FIELD(shadow);
}

// A label takes its style as a whole through SetStyle, so these parts are not properties of Label
// itself.
TSR_TYPE(TextStyle) {
    TSR_FIELD(font).Optional();
    TSR_FIELD(size);
    TSR_FIELD(bold);
    TSR_FIELD(italic);
    TSR_FIELD(richText);
    TSR_FIELD(align);
    TSR_FIELD(alignByDirection).Optional();
    TSR_FIELD(verticalAlign);
    TSR_FIELD(wrap);
    TSR_FIELD(shrinkToFit);
    TSR_FIELD(minSize);
    TSR_FIELD(overflow);
    TSR_FIELD(lineSpacing);
    TSR_FIELD(letterSpacing);
}

// The property block is not described here, unlike the material it is laid over.
TSR_TYPE(Graphic, CanvasComponent) {
    TSR_FIELD(raycastTarget);
    TSR_FIELD(blendMode);
    TSR_FIELD(colorEffect);
    TSR_FIELD(material).Optional();
    // Goes through the setter because the mesh is built with the colour in it: writing the field
    // alone would leave the old colour on the screen.
    type.Property<&Graphic::GetColor, &Graphic::SetColor>("color");
    // Reading gives the tint of the moment, even halfway through a cross-fade, and setting starts
    // a fade of zero seconds in place of the running one.
    type.Property<&Graphic::Tint, &Graphic::SetTint>("tint");
}

// Adds nothing of its own, but ties the type to Graphic. Its constructor turns raycastTarget off,
// and the inherited field can still turn it on.
TSR_TYPE(MeshGraphic, Graphic) {}

TSR_TYPE(FilledGraphic, Graphic) {
    type.Property<&FilledGraphic::GetFill, &FilledGraphic::SetFill>("fill");
}

// The hit threshold is a plain field; the other properties go through their setters.
TSR_TYPE(Image, FilledGraphic) {
    TSR_FIELD(alphaHitThreshold);
    type.Property<&Image::GetSprite, &Image::SetSprite>("sprite").Optional();
    type.Property<&Image::OverrideSprite, &Image::SetOverrideSprite>("overrideSprite").Optional();
    type.Property<&Image::PreservesAspect, &Image::SetPreserveAspect>("preserveAspect");
    type.Property<&Image::Covers, &Image::SetCover>("cover");
    type.Property<&Image::BorderScale, &Image::SetBorderScale>("borderScale");
    type.Property<&Image::CornerRadius, &Image::SetCornerRadius>("cornerRadius");
}

// The paint comes in addition to the single colour inherited from Graphic, so a shape has both to
// set.
TSR_TYPE(Shape, FilledGraphic) {
    type.Property<&Shape::GetPaint, &Shape::SetPaint>("paint");
    type.Property<&Shape::Radii, &Shape::SetRadii>("radii");
    type.Property<&Shape::OutlineWidth, &Shape::SetOutlineWidth>("outlineWidth");
    type.Property<&Shape::Outline, &Shape::SetOutline>("outline");
    type.Property<&Shape::GetShadow, &Shape::SetShadow>("shadow");
    type.Property<&Shape::RingWidth, &Shape::SetRingWidth>("ringWidth");
    type.Property<&Shape::OutlineShape, &Shape::SetOutlineShape>("outlineShape");
}

TSR_TYPE(Label, Graphic) {
    type.Property<&Label::Text, &Label::SetText>("text");
    type.Property<&Label::Style, &Label::SetStyle>("style");
    type.Property<&Label::Margin, &Label::SetMargin>("margin");
    type.Property<&Label::Effect, &Label::SetEffect>("effect");
    type.Property<&Label::MaxVisibleCharacters, &Label::SetMaxVisibleCharacters>("maxVisibleCharacters");
}

}  // namespace tsr::engine
