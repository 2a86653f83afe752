#pragma once

#include "core/controls/tsr_button.h"

namespace tsr::engine {
class ScrollView;
class Slider;
}  // namespace tsr::engine

namespace tsr {

// A button that tells whether it is being held.
class ButtonWithState : public TSRButton {
public:
    bool IsClicking() const { return clicking; }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    bool clicking = false;
};

// Keeps a slider and a scroll view in step, whichever of them moves.
class CustomSlider : public Component {
public:
    Ref<ScrollView> rect;
    Ref<Slider> scrollSlider;
    bool horizontal = true;
    bool Vertical = false;

protected:
    void OnCreate() override;

private:
    void OnScrolled(Vec2 position);
    void OnSlid(float value);

    // The slider is being set from the view. An echo would pull an overstretched view back to its edge.
    bool following = false;
};

// Lets the image beside it take touches only where it is opaque enough.
class AlphaRaycasterMask : public Component {
public:
    float threshold = 0.5f;

protected:
    void OnStart() override;
};

}  // namespace tsr
