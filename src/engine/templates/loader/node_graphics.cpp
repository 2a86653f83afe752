/*
 * Turns the keys of an expanded template node into Shape, Image and Label components on its
 * object. AddGraphics chooses them by the keys that are present, and GraphicOn fetches or adds
 * each one and settles whether it takes hits before a setter fills it in. Text goes through
 * StyleLabel, which works on a merged copy of the theme's "text" style and the keys it is given,
 * and can be called for a label on its own.
 */
#include "engine/templates/loader/node_graphics.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/templates/loader/template_node.h"
#include "engine/templates/loader/template_values.h"
#include "engine/templates/text_tokens.h"
#include "engine/templates/theme.h"
#include "engine/typography/fonts.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/shape.h"

namespace tsr::engine {
namespace {

using namespace TemplateSource;

// Large enough to make a pill or a circle of any box.
constexpr float kFullRadius = 10'000;
// Of the font's size: how small `shrink: true` lets a text become, if the smallest readable size allows.
constexpr float kShrinkShare = 0.5f;
constexpr float kSmallestText = 24;

constexpr Choice<BlendMode> kBlends[] = {{"normal", BlendMode::Normal}, {"add", BlendMode::Additive}};
constexpr Choice<TextAlign> kTextAligns[] = {
    {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
constexpr Choice<TextVerticalAlign> kVerticalAligns[] = {
    {"top", TextVerticalAlign::Top}, {"middle", TextVerticalAlign::Middle}, {"bottom", TextVerticalAlign::Bottom}};

float ReadRadius(const Json& value) {
    return value == Json("full") ? kFullRadius : ValueOr(value, 0.0f);
}

// One value rounds all four corners alike, while a list is read by position, so "full" and numbers
// can be mixed in it.
CornerRadii ReadRadii(const Json& value) {
    if (!value.IsArray()) {
        return ReadRadius(value);
    }
    return {ReadRadius(value.At(0)), ReadRadius(value.At(1)), ReadRadius(value.At(2)), ReadRadius(value.At(3))};
}

constexpr Choice<ShapeOutline> kOutlines[] = {
    {"box", ShapeOutline::Box}, {"hexagon", ShapeOutline::Hexagon}, {"star", ShapeOutline::Star}};

void SetBox(Shape& shape, const Json& box) {
    AllowKeys(box, "color horizontal radius outline outlineWidth shadow ring fill blend shape");
    const bool horizontal = ValueOr(box["horizontal"], false);
    // A box without a colour counts as one clear colour and takes the first branch below: the
    // graphic stays opaque and its paint has no alpha.
    const std::vector<Color> colors =
        box["color"].IsNull() ? std::vector{Color::Clear()} : Theme::ReadColors(box["color"]);
    if (colors.size() == 1) {
        // As the graphic's own colour, so that a state or code replaces it. Its alpha would fade the outline too.
        shape.SetColor(colors[0].WithAlpha(1));
        // The alpha goes here: red at alpha 0.4 becomes opaque red on the shape and white at 0.4
        // in its paint.
        shape.SetPaint(Color::White().WithAlpha(colors[0].a));
    } else {
        shape.SetPaint(ReadPaint(box["color"], horizontal));
    }
    shape.SetRadii(ReadRadii(box["radius"]));
    if (!box["outline"].IsNull()) {
        shape.SetOutline(ReadPaint(box["outline"], horizontal));
        shape.SetOutlineWidth(ValueOr(box["outlineWidth"], 3.0f));
    }
    shape.SetShadow(ReadShadow(box["shadow"]));
    shape.SetRingWidth(ValueOr(box["ring"], 0.0f));
    shape.SetFill(ReadFill(box["fill"]));
    shape.blendMode = ReadChoice(box["blend"], kBlends, BlendMode::Normal);
    shape.SetOutlineShape(ReadChoice(box["shape"], kOutlines, ShapeOutline::Box));
}

void SetImage(Image& image, const Json& keys) {
    AllowKeys(keys, "sprite color stretch cover borderScale radius fill blend");
    image.SetSprite(Theme::ReadSprite(keys["sprite"]));
    image.SetColor(keys["color"].IsNull() ? Color::White() : Theme::ReadColor(keys["color"]));
    // The key is the reverse of the setting: unless `stretch` is true, the picture keeps its
    // proportions.
    image.SetPreserveAspect(!ValueOr(keys["stretch"], false));
    image.SetCover(ValueOr(keys["cover"], false));
    image.SetBorderScale(ValueOr(keys["borderScale"], 1.0f));
    image.SetCornerRadius(ReadRadius(keys["radius"]));
    image.SetFill(ReadFill(keys["fill"]));
    image.blendMode = ReadChoice(keys["blend"], kBlends, BlendMode::Normal);
}

const Font* ReadFont(const Json& name) {
    const Font* font = Fonts::Find(name.AsText());
    if (!font) {
        FailUnknown(name, "font", name.AsText(), {});
    }
    return font;
}

// Expects keys that already hold the theme's "text" style, so `font` and `fontSize` are read
// without a fallback, while the others have one.
TextStyle ReadTextStyle(const Json& keys) {
    TextStyle style;
    style.font = ReadFont(keys["font"]);
    style.size = keys["fontSize"].AsFloat();
    style.bold = ValueOr(keys["bold"], false);
    style.italic = ValueOr(keys["italic"], false);
    style.richText = !ValueOr(keys["literal"], false);
    // "start" is the side where each paragraph's first strong letter reads from: the left, or the right in Hebrew.
    style.alignByDirection = keys["align"].IsText() && keys["align"].AsText() == "start";
    // "start" is not among kTextAligns, so it has to be caught before ReadChoice sees it. The
    // style then holds Left beside the flag.
    style.align = style.alignByDirection ? TextAlign::Left : ReadChoice(keys["align"], kTextAligns, TextAlign::Left);
    style.verticalAlign = ReadChoice(keys["valign"], kVerticalAligns, TextVerticalAlign::Middle);
    style.wrap = ValueOr(keys["wrap"], false);
    const Json& shrink = keys["shrink"];
    style.shrinkToFit = shrink.IsNumber() || ValueOr(shrink, false);
    // A number is itself the smallest size. With `shrink: true`, size 80 may fall to 40, size 30
    // to 24, since half of it is below the floor, and size 20 stays at 20, because the outer min
    // keeps the result from exceeding the size.
    style.minSize =
        shrink.IsNumber() ? shrink.AsFloat() : std::min(style.size, std::max(kSmallestText, style.size * kShrinkShare));
    style.overflow = ValueOr(keys["ellipsis"], false) ? TextOverflow::Ellipsis : TextOverflow::Overflow;
    style.lineSpacing = ValueOr(keys["lineSpacing"], 1.0f);
    style.letterSpacing = ValueOr(keys["letterSpacing"], 0.0f);
    return style;
}

// Reuses a graphic of this type if the object has one. `hit` overrides the default for each
// graphic of the node, so on a node with a box and a text, `hit: false` applies to both.
template <class T>
T& GraphicOn(const TemplateNode& node, bool takesHits) {
    T& graphic = node.object->GetOrAddComponent<T>();
    graphic.raycastTarget = ValueOr(node.keys["hit"], takesHits);
    return graphic;
}

}  // namespace

void AddGraphics(const TemplateNode& node) {
    if (const Json& box = node.keys["box"]; !box.IsNull()) {
        InKey("box", box, [&] { SetBox(GraphicOn<Shape>(node, true), box); });
    }
    if (const Json& image = node.keys["image"]; !image.IsNull()) {
        InKey("image", image, [&] { SetImage(GraphicOn<Image>(node, false), image); });
    }
    // Any of the three keys makes a label, so a node can set just a font size and take the rest
    // from the theme. The return skips the check below, since StyleLabel reads those keys.
    if (node.Has("text") || node.Has("font") || node.Has("fontSize")) {
        StyleLabel(GraphicOn<Label>(node, false), node.keys);
        return;
    }
    for (const std::string_view key : {"color", "align", "padding", "wrap"}) {
        if (node.Has(key)) {
            node.keys[key].Fail(std::string(key) + " is for a text here. A box, an image and a layout have their own.");
        }
    }
}

void StyleLabel(Label& label, const Json& own) {
    Json keys = Theme::Style("text");
    for (const auto& [key, value] : own.Members()) {
        // A null leaves the theme's value in place, so `color: null` means the style's colour.
        if (!value.IsNull()) {
            keys.Set(key, value);
        }
    }
    label.SetStyle(ReadTextStyle(keys));
    label.SetMargin(ReadInsets(keys["padding"]));

    TextEffect effect;
    const std::vector<Color> colors = Theme::ReadColors(keys["color"]);
    if (colors.size() > 1) {
        effect.gradient = TextGradient{colors[0], colors[1]};
    }
    label.SetColor(effect.gradient ? Color::White() : colors[0]);
    if (const Json& outline = keys["textOutline"]; !outline.IsNull()) {
        AllowKeys(outline, "color width");
        effect.outlineColor = Theme::ReadColor(outline.At("color"));
        effect.outlineWidth = ValueOr(outline["width"], 3.0f);
    }
    effect.shadow = ReadShadow(keys["textShadow"]);
    // Set even when no effect was asked for, so styling a label again also replaces its earlier
    // outline, shadow and gradient.
    label.SetEffect(effect);

    if (const AuthoredText text = ReadText(keys["text"]); text.isToken) {
        TextTokens::Get().Show(label, text.text);
    } else {
        label.SetText(text.text);
    }
}

}  // namespace tsr::engine
