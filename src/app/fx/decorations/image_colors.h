#pragma once

#include <optional>
#include <vector>

#include "engine/render/blend.h"
#include "engine/scene/component.h"

namespace tsr {

// Recolours the graphic beside it while it is enabled. A subclass's colours may be changed at any time.
class ImageColorModifier : public Component {
protected:
    virtual ColorEffect Effect() const = 0;
    void OnEnable() override { Apply(Effect()); }
    void OnDisable() override { Apply(std::nullopt); }

private:
    void LateUpdate() override { Apply(Effect()); }
    void Apply(const std::optional<ColorEffect>& effect) const;
};

// Multiplies by one colour and adds another.
class ImageCharacterColor : public ImageColorModifier {
public:
    Color baseColor = Color::White();
    Color addColor = Color::Clear();

private:
    ColorEffect Effect() const override { return {.multiply = baseColor, .add = addColor}; }
};

// Fades towards a colour.
class ImageFadeColor : public ImageColorModifier {
public:
    Color fadeColor = Color::White();
    float fadeAmount = 0;

private:
    ColorEffect Effect() const override { return {.fadeColor = fadeColor, .fadeAmount = fadeAmount}; }
};

// Lets the events of an animation switch the fading images below it between two looks.
class AnimationDimmer : public Component {
public:
    void SwapColor() { Show(colorToSwap, colorToSwapFadeAmount); }
    void ReturnToOriginal() { Show(originalColor, originalColorFadeAmount); }

    Color colorToSwap = Color::White();
    float colorToSwapFadeAmount = 0;
    Color originalColor = Color::White();
    float originalColorFadeAmount = 0;

private:
    void OnCreate() override;
    void Show(Color color, float amount) const;

    std::vector<Ref<ImageFadeColor>> images;
};

}  // namespace tsr
