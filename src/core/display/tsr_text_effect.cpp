/*
 * Reads a text effect from data and turns it into the form that the text engine draws. Colours and
 * offsets arrive as lists of numbers, which Derive converts into typed values after a read, and
 * ToTextEffect uses only the converted ones. Code that changes a list by hand must call Derive
 * before ToTextEffect, or the old colours stay in use.
 */
#include "core/display/tsr_text_effect.h"

#include "engine/json/json.h"
#include "engine/json/serializer.h"
#include "engine/reflect/describe.h"
#include "engine/typography/text_style.h"

namespace tsr {

TSR_TYPE(TsrTextEffect) {
    TSR_FIELD(colorData).Key("Color");
    TSR_FIELD(colorTopData).Key("ColorTop");
    TSR_FIELD(colorBottomData).Key("ColorBottom");
    TSR_FIELD(extraOutlineEnable).Key("ExtraOutlineEnable");
    TSR_FIELD(extraOutlineBlur).Key("ExtraOutlineBlur");
    TSR_FIELD(extraOutlineColorData).Key("ExtraOutlineColor");
    TSR_FIELD(extraOutlineOffsetData).Key("ExtraOutlineOffset");
    TSR_FIELD(extraOutlineWidth).Key("ExtraOutlineWidth");
    TSR_FIELD(shadowEnable).Key("ShadowEnable");
    TSR_FIELD(shadowBlur).Key("ShadowBlur");
    TSR_FIELD(shadowColorData).Key("ShadowColor");
    TSR_FIELD(shadowOffsetData).Key("ShadowOffset");
    TSR_FIELD(shadowOutlineWidth).Key("ShadowOutlineWidth");
    // Tied to reading, so that loading an asset and overriding it from JSON both refresh the
    // converted values.
    type.AfterRead(&TsrTextEffect::Derive);
}

Color TsrTextEffect::GetColor(const std::vector<float>& values, Color defaultValue) {
    // The order is red, green, blue, alpha. A list of three, with no alpha, is not completed but
    // replaced by the default.
    return values.size() == 4 ? Color{values[0], values[1], values[2], values[3]} : defaultValue;
}

Vec2 TsrTextEffect::GetVector(const std::vector<float>& values, Vec2 defaultValue) {
    return values.size() == 2 ? Vec2(values[0], values[1]) : defaultValue;
}

void TsrTextEffect::OverrideFromJson(std::string_view json) {
    // Reads into the existing object rather than a new one, so overrides can be laid over a loaded
    // effect.
    ReadValue(Json::Parse(json), TypeOf<TsrTextEffect>(), this);
}

void TsrTextEffect::Derive() {
    color = GetColor(colorData, Color::White());
    // Both ends must be given, but only their presence counts. A top list of three values still
    // turns the gradient on, with white at the top.
    useGradient = !colorTopData.empty() && !colorBottomData.empty();
    colorTop = GetColor(colorTopData, Color::White());
    colorBottom = GetColor(colorBottomData, Color::White());
    // An outline or shadow without a usable colour falls back to a clear one, while the text
    // itself falls back to white.
    extraOutlineColor = GetColor(extraOutlineColorData, Color::Clear());
    extraOutlineOffset = GetVector(extraOutlineOffsetData, {});
    shadowColor = GetColor(shadowColorData, Color::Clear());
    shadowOffset = GetVector(shadowOffsetData, {});
}

TextEffect TsrTextEffect::ToTextEffect() const {
    TextEffect effect;
    // A plain colour is a gradient with equal ends, so the engine gets one form for both.
    effect.gradient = useGradient ? TextGradient{colorTop, colorBottom} : TextGradient{color, color};
    // When this is off, the outline's data is ignored and the new effect keeps its own defaults.
    // The shadow below works the same way.
    if (extraOutlineEnable) {
        effect.outlineWidth = extraOutlineWidth;
        effect.outlineColor = extraOutlineColor;
        effect.outlineBlur = extraOutlineBlur;
        effect.outlineOffset = extraOutlineOffset;
    }
    if (shadowEnable) {
        effect.shadow.color = shadowColor;
        effect.shadow.offset = shadowOffset;
        effect.shadow.blur = shadowBlur;
        effect.shadow.spread = shadowOutlineWidth;
    }
    return effect;
}

}  // namespace tsr
