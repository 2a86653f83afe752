/*
 * Pushes colour effects onto graphics and switches groups of fading images between two looks.
 * AnimationDimmer only writes the colour and amount into each ImageFadeColor; an enabled image
 * carries them to its graphic in its next LateUpdate.
 */
#include "app/fx/decorations/image_colors.h"

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/graphic.h"

namespace tsr {

TSR_TYPE(ImageCharacterColor, Component) {
    TSR_FIELD(baseColor);
    TSR_FIELD(addColor);
}

TSR_TYPE(ImageFadeColor, Component) {
    TSR_FIELD(fadeColor);
    TSR_FIELD(fadeAmount);
}

TSR_TYPE(AnimationDimmer, Component) {
    TSR_FIELD(colorToSwap);
    TSR_FIELD(colorToSwapFadeAmount);
    TSR_FIELD(originalColor);
    TSR_FIELD(originalColorFadeAmount);
    TSR_METHOD(SwapColor);
    TSR_METHOD(ReturnToOriginal);
}

void ImageColorModifier::Apply(const std::optional<ColorEffect>& effect) const {
    if (Graphic* graphic = GetComponent<Graphic>()) {
        graphic->colorEffect = effect;
    }
}

void AnimationDimmer::OnCreate() {
    // Collected once, so images added below later are not dimmed.
    for (ImageFadeColor* image : GetComponentsInChildren<ImageFadeColor>()) {
        images.push_back(image);
    }
}

void AnimationDimmer::Show(Color color, float amount) const {
    for (ImageFadeColor* image : images) {
        // An image may have been destroyed since the list was made.
        if (image) {
            image->fadeColor = color;
            image->fadeAmount = amount;
        }
    }
}

}  // namespace tsr
