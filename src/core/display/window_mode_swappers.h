#pragma once

#include <string>
#include <vector>

#include "core/values/nullable_value.h"
#include "core/values/window_mode.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace tsr::engine {
class Animator;
class ScrollView;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;

// A component that hears of the window's mode when it is enabled, and of each change while it is.
class WindowModeListener : public Component {
protected:
    virtual void OnModeChanged(WindowMode mode) = 0;
    void OnEnable() override;
    void OnDisable() override;
};

// A rectangle's size and place in each orientation. What has no value is left alone.
struct AnimationAffectedObject {
    Ref<Transform> content;
    // While it is disabled, a change of mode scrolls it to these positions.
    Ref<ScrollView> rec;
    float verticalNormalizedPosition = 0;
    float horizontalNormalizedPosition = 0;
    NullableValue<float> sizeLandscapeX, sizeLandscapeY, sizePortraitX, sizePortraitY;
    NullableValue<float> positionLandscapeX, positionLandscapeY, positionPortraitX, positionPortraitY;
};

// Rearranges rectangles for an orientation when a clip or a handler asks.
class AnimationEvents : public WindowModeListener {
public:
    void SwapToLandscape();
    void SwapToPortrait();

    std::vector<AnimationAffectedObject> animObj;

private:
    void OnModeChanged(WindowMode mode) override;
};

// Plays one label in portrait and another in landscape.
class AnimatorWindowModeSwapper : public WindowModeListener {
public:
    Ref<SimpleAnimator> animator;
    std::string portrait;
    std::string landscape;
    // Raised after the label has been played.
    Event<> action;

private:
    void OnModeChanged(WindowMode mode) override;
};

// Gives an animator the states of one of several others.
class AnimationControllerSwapperEvent : public Component {
public:
    void OnEvent(int index);

    Ref<Animator> animator;
    std::vector<Ref<Animator>> animationControllers;
};

}  // namespace tsr
