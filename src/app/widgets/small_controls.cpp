/*
 * Adds small behaviours to stock controls: a button that records whether it is held, a slider tied
 * both ways to a scroll view, and an alpha threshold for the touches of an image. In the slider,
 * the change event of each side drives the other, and a flag breaks the loop.
 */
#include "app/widgets/small_controls.h"

#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"

namespace tsr {

TSR_TYPE(ButtonWithState, TSRButton) {}

void ButtonWithState::OnPointerDown(PointerEvent& event) {
    clicking = true;
    TSRButton::OnPointerDown(event);
}

void ButtonWithState::OnPointerUp(PointerEvent& event) {
    clicking = false;
    TSRButton::OnPointerUp(event);
}

// A hidden button hears of no release.
void ButtonWithState::OnDisable() {
    clicking = false;
    TSRButton::OnDisable();
}

TSR_TYPE(CustomSlider, Component) {
    TSR_FIELD(rect);
    TSR_FIELD(scrollSlider);
    TSR_FIELD(horizontal);
    TSR_FIELD(Vertical);
}

void CustomSlider::OnCreate() {
    scrollSlider->onValueChanged += {this, &CustomSlider::OnSlid};
    rect->onValueChanged += {this, &CustomSlider::OnScrolled};
}

void CustomSlider::OnScrolled(Vec2 position) {
    const bool fits = rect->content->Size().x < rect->Viewport().Size().x;
    if (fits || horizontal || Vertical) {
        // Content narrower than the viewport rests the slider at its minimum. Otherwise the
        // position is held to 0..1 and mapped to the slider's range: from 0 to 10, a position of
        // 0.25 gives 2.5 and an overstretched 1.2 gives 10. Vertical wins when both directions are
        // set.
        const float share = fits ? 0 : Clamp01(Vertical ? position.y : position.x);
        following = true;
        scrollSlider->SetValue(Lerp(scrollSlider->minValue, scrollSlider->maxValue, share));
        following = false;
    }
}

void CustomSlider::OnSlid(float /*value*/) {
    if (following) {
        return;
    }
    if (horizontal) {
        rect->SetHorizontalNormalizedPosition(scrollSlider->NormalizedValue());
    }
    if (Vertical) {
        rect->SetVerticalNormalizedPosition(scrollSlider->NormalizedValue());
    }
}

TSR_TYPE(AlphaRaycasterMask, Component) {
    TSR_FIELD(threshold);
}

void AlphaRaycasterMask::OnStart() {
    // Copied once at the start, so a later change to `threshold` does not reach the image.
    Deref(GetComponent<Image>()).alphaHitThreshold = threshold;
}

}  // namespace tsr
