/*
 * Turns the values of a template into the engine's own types, and fails on the value itself when
 * its shape is wrong. The larger readers are put together from `ReadPair`, `ReadChoice` and
 * `ValueOr`, which settle what null means. Null mostly gives a default, but a curve has none and
 * fails on it.
 */
#include "engine/templates/loader/template_values.h"

#include <fmt/format.h>

#include "engine/scene/curve.h"
#include "engine/templates/text_tokens.h"
#include "engine/templates/theme.h"

namespace tsr::engine {

Vec2 ReadPair(const Json& value, Vec2 fallback) {
    if (value.IsArray() && value.Size() == 2) {
        return {value.At(0).AsFloat(), value.At(1).AsFloat()};
    }
    // Lists of any other length and texts end here; only null reaches the fallback.
    if (!value.IsNull() && !value.IsNumber()) {
        value.FailExpecting("a number or [x, y]");
    }
    return value.IsNull() ? fallback : Vec2(value.AsFloat());
}

Insets ReadInsets(const Json& value) {
    if (value.IsArray() && value.Size() == 4) {
        return {value.At(0).AsFloat(), value.At(1).AsFloat(), value.At(2).AsFloat(), value.At(3).AsFloat()};
    }
    // Stopped here so that the message names the shapes of insets, not those of a pair.
    if (value.IsArray() && value.Size() != 2) {
        value.FailExpecting("a number, [vertical, horizontal] or [top, right, bottom, left]");
    }
    const Vec2 pair = ReadPair(value);
    // The order is top, right, bottom, left, so [4, 8] becomes 4, 8, 4, 8.
    return {pair[0], pair[1], pair[0], pair[1]};
}

Paint ReadPaint(const Json& value, bool horizontal) {
    const std::vector<Color> colors = Theme::ReadColors(value);
    // Only the first and the last colour count, so a single one serves as both ends.
    return (horizontal ? Paint::Horizontal : Paint::Vertical)(colors.front(), colors.back());
}

Shadow ReadShadow(const Json& value) {
    // Null is no shadow settings at all, whereas an empty map still takes the theme's "shadow"
    // colour.
    if (value.IsNull()) {
        return {};
    }
    TemplateSource::AllowKeys(value, "color blur spread offset");
    return {.color = Theme::ReadColor(value.Has("color") ? value["color"] : "shadow"),
            .offset = ReadPair(value["offset"]),
            .blur = ValueOr(value["blur"], 0.0f),
            .spread = ValueOr(value["spread"], 0.0f)};
}

Fill ReadFill(const Json& value) {
    constexpr Choice<FillMethod> kMethods[] = {
        {"horizontal", FillMethod::Horizontal}, {"vertical", FillMethod::Vertical}, {"radial", FillMethod::Radial}};
    if (!value.IsObject()) {
        // A bare word leaves the other fields at the defaults of `Fill`, and null means no fill
        // method. In a map, a missing method means horizontal instead.
        return {.method = ReadChoice(value, kMethods, FillMethod::None)};
    }
    TemplateSource::AllowKeys(value, "method amount reversed startAngle");
    return {.method = ReadChoice(value["method"], kMethods, FillMethod::Horizontal),
            .amount = ValueOr(value["amount"], 1.0f),
            .reversed = ValueOr(value["reversed"], false),
            .startAngle = ValueOr(value["startAngle"], 0.0f)};
}

Curve ReadCurve(const Json& value) {
    if (value.IsNumber()) {
        return Curve({{0, value.AsFloat()}});
    }
    if (!value.IsArray()) {
        struct Slopes {
            float start, end;
        };
        // The slopes at the two ends of a curve from (0, 0) to (1, 1): "easeIn" leaves flat and
        // arrives at slope 2.
        constexpr Choice<Slopes> kShapes[] = {
            {"linear", {1, 1}}, {"easeIn", {0, 2}}, {"easeOut", {2, 0}}, {"easeInOut", {0, 0}}};
        const auto [start, end] = ReadChoice(value, kShapes);
        return Curve({{0, 0, start, start}, {1, 1, end, end}});
    }
    std::vector<Keyframe> keys;
    for (const Json& key : value.Items()) {
        // Three items are refused, since a slope in without a slope out would be ambiguous.
        if (!key.IsArray() || (key.Size() != 2 && key.Size() != 4)) {
            key.FailExpecting("[time, value] or [time, value, in, out]");
        }
        // Slopes left out are 0, so [0.5, 1] becomes the key 0.5, 1, 0, 0, which is flat on both
        // sides.
        const auto part = [&key](size_t i) { return i < key.Size() ? key.At(i).AsFloat() : 0; };
        keys.push_back({part(0), part(1), part(2), part(3)});
    }
    return Curve(std::move(keys));
}

AuthoredText ReadText(const Json& value) {
    const std::string text = ValueOr(value, "");
    // One "@" is cut off in both cases: "@Play" is the token "Play", and "@@home" is the plain
    // text "@home".
    const AuthoredText authored =
        text.starts_with('@') ? AuthoredText{text.substr(1), !text.starts_with("@@")} : AuthoredText{text};
    // Both checks are optional hooks; while one is not set, its kind of text passes unchecked.
    if (const auto& exists = TextTokens::Get().exists; authored.isToken && exists && !exists(authored.text)) {
        value.Fail(fmt::format("Unknown text token \"{}\".", authored.text));
    }
    if (const auto& allows = TextTokens::Get().allowsLiteral; !authored.isToken && allows && !allows(authored.text)) {
        value.Fail(fmt::format("The text \"{}\" is not a text token.", authored.text));
    }
    return authored;
}

}  // namespace tsr::engine
