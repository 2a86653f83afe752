/*
 * Adapts objects to the window's orientation. The listener base subscribes while its component is
 * enabled and passes each mode on to OnModeChanged, where one subclass sets scroll positions and
 * another plays a label. Sizes and places change separately, through the two swap methods, which
 * feed one orientation's values to Rearrange. The controller swapper stands apart from the
 * window's mode and acts on an index.
 */
#include "core/display/window_mode_swappers.h"

#include "core/clips/simple_animator.h"
#include "core/values/current_window_mode.h"
#include "engine/animation/animator.h"
#include "engine/reflect/describe.h"
#include "engine/ui/controls/scroll_view.h"

namespace tsr {
namespace {

// Two coordinates, either of which may be absent.
struct Override {
    NullableValue<float> x, y;

    bool IsSet() const { return x.HasValue || y.HasValue; }
    // Each axis falls back by itself: an absent x and a y of 40 over (100, 20) give (100, 40).
    Vec2 Over(Vec2 value) const { return {x.HasValue ? x.Value : value.x, y.HasValue ? y.Value : value.y}; }
};

// The content is touched only when a coordinate is set, so an entry that serves only to scroll can
// leave it out.
void Rearrange(Transform* content, const Override& size, const Override& position) {
    if (size.IsSet()) {
        Deref(content).SetSizeDelta(size.Over(Deref(content).SizeDelta()));
    }
    if (position.IsSet()) {
        // Setting either coordinate also puts the local z at 0.
        Deref(content).SetLocalPosition({position.Over(Deref(content).LocalPosition()), 0});
    }
}

}  // namespace

TSR_TYPE(AnimationAffectedObject) {
    TSR_FIELD(content).Optional();
    TSR_FIELD(rec).Optional();
    TSR_FIELD(verticalNormalizedPosition);
    TSR_FIELD(horizontalNormalizedPosition);
    TSR_FIELD(sizeLandscapeX);
    TSR_FIELD(sizeLandscapeY);
    TSR_FIELD(sizePortraitX);
    TSR_FIELD(sizePortraitY);
    TSR_FIELD(positionLandscapeX);
    TSR_FIELD(positionLandscapeY);
    TSR_FIELD(positionPortraitX);
    TSR_FIELD(positionPortraitY);
}

TSR_TYPE(AnimationEvents, Component) {
    TSR_FIELD(animObj);
    TSR_METHOD(SwapToLandscape);
    TSR_METHOD(SwapToPortrait);
}

TSR_TYPE(AnimatorWindowModeSwapper, Component) {
    TSR_FIELD(animator);
    TSR_FIELD(portrait);
    TSR_FIELD(landscape);
}

TSR_TYPE(AnimationControllerSwapperEvent, Component) {
    TSR_FIELD(animator);
    TSR_FIELD(animationControllers);
    TSR_METHOD(OnEvent);
}

void WindowModeListener::OnEnable() {
    CurrentWindowMode().AddListener({this, &WindowModeListener::OnModeChanged}, true);
}

void WindowModeListener::OnDisable() {
    // Must name the same object and method as OnEnable, since that pair identifies the listener to
    // remove.
    CurrentWindowMode().RemoveListener({this, &WindowModeListener::OnModeChanged});
}

void AnimationEvents::SwapToLandscape() {
    for (const AnimationAffectedObject& o : animObj) {
        Rearrange(o.content, {o.sizeLandscapeX, o.sizeLandscapeY}, {o.positionLandscapeX, o.positionLandscapeY});
    }
}

void AnimationEvents::SwapToPortrait() {
    for (const AnimationAffectedObject& o : animObj) {
        Rearrange(o.content, {o.sizePortraitX, o.sizePortraitY}, {o.positionPortraitX, o.positionPortraitY});
    }
}

// The mode itself is not used: the same scroll positions serve both orientations. Entries without
// a scroll view, or with an enabled one, are passed over.
void AnimationEvents::OnModeChanged(WindowMode) {
    for (const AnimationAffectedObject& o : animObj) {
        if (o.rec && !o.rec->IsEnabled()) {
            // The horizontal position is x and so comes first, although the fields are declared
            // the other way round.
            o.rec->SetNormalizedPosition({o.horizontalNormalizedPosition, o.verticalNormalizedPosition});
        }
    }
}

void AnimatorWindowModeSwapper::OnModeChanged(WindowMode mode) {
    // Any mode other than landscape plays the portrait label. It comes before the event, so
    // handlers run once the new label has been started.
    animator->GotoAndPlayByLabel(mode == WindowMode::Landscape ? landscape : portrait);
    action();
}

void AnimationControllerSwapperEvent::OnEvent(int index) {
    // The chosen entry is dereferenced, so it must be set, and it only lends its controller to the
    // animator here.
    animator->UseControllerOf(*At(animationControllers, index));
}

}  // namespace tsr
