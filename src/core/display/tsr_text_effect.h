#pragma once

#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace tsr::engine {
struct TextEffect;
}  // namespace tsr::engine

namespace tsr {

// A dressing for rich text. HTML asks for one by its asset's name, in a font element's "effect".
struct TsrTextEffect {
    // The default, unless the list has exactly four values, or two.
    static Color GetColor(const std::vector<float>& values, Color defaultValue);
    static Vec2 GetVector(const std::vector<float>& values, Vec2 defaultValue);

    // A key that the text lacks keeps its value.
    void OverrideFromJson(std::string_view json);
    // Fills the colours and offsets from the lists that they are stored as.
    void Derive();
    TextEffect ToTextEffect() const;

    std::vector<float> colorData, colorTopData, colorBottomData;
    Color color = Color::White();
    bool useGradient = false;
    Color colorTop = Color::White();
    Color colorBottom = Color::White();

    bool extraOutlineEnable = false;
    float extraOutlineBlur = 0;
    std::vector<float> extraOutlineColorData, extraOutlineOffsetData;
    Color extraOutlineColor = Color::Clear();
    Vec2 extraOutlineOffset{};
    float extraOutlineWidth = 0;

    bool shadowEnable = false;
    float shadowBlur = 0;
    std::vector<float> shadowColorData, shadowOffsetData;
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset{};
    float shadowOutlineWidth = 0;
};

}  // namespace tsr
