/*
 * Passes a button's pointer and selection events on as its own events, repeats the click while it
 * is held, and keeps a list of visual controllers in step with it. The last theme, custom state
 * and visual state are stored as they pass through, so that a controller which registers later can
 * be given them. A press starts the repeat routine; release, exit or loss of interactability ends
 * it.
 */
#include "core/controls/ossa_button.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"

namespace tsr {

TSR_TYPE(OssaButton, Button) {
    TSR_FIELD(RepeatOnClickWhileHeld);
    TSR_FIELD(RepeatOnClickWhileHeldDelay);
    TSR_FIELD(RepeatOnClickWhileHeldDelayBetweenCalls);
    TSR_FIELD(RepeatOnClickWhileHeldDelayBeforeCalledSuperSpeed);
    TSR_FIELD(RepeatOnClickWhileHeldDelayBetweenCallsSuperSpeed);
}

void OssaButton::ForEachController(const auto& visit) const {
    // A transition may switch a controller off, and so take it from the list.
    for (SelectableVisualController* controller : std::vector(SelectableVisualControllers)) {
        // A controller that is unregistered during the loop is still visited in this pass, since
        // the loop runs over the copy.
        if (controller) {
            visit(*controller);
        }
    }
}

void OssaButton::RegisterSelectableVisualController(SelectableVisualController* controller) {
    if (!controller || std::ranges::count(SelectableVisualControllers, Ref(controller)) > 0) {
        return;
    }
    // The controller joins the list before the replay below, because RefreshVisuals reaches it
    // only through that list.
    SelectableVisualControllers.emplace_back(controller);
    if (LastKnownTheme) {
        controller->SetVisualTheme(*LastKnownTheme, true);
    }
    if (CustomVisualState) {
        controller->SetCustomVisualState(*CustomVisualState, true);
    }
    if (LastKnownVisualState) {
        controller->DoStateTransition(*LastKnownVisualState, true);
    } else {
        RefreshVisuals(true);
    }
}

void OssaButton::UnregisterSelectableVisualController(SelectableVisualController* controller) {
    std::erase(SelectableVisualControllers, Ref(controller));
}

void OssaButton::SetVisualTheme(std::string_view newTheme, bool instant) {
    if (LastKnownTheme != newTheme) {
        LastKnownTheme = newTheme;
        ForEachController([&](auto& controller) { controller.SetVisualTheme(newTheme, instant); });
    }
}

void OssaButton::SetCustomVisualState(VisualStateFlagType state, bool instant) {
    CustomVisualState = state;
    ForEachController([&](auto& controller) { controller.SetCustomVisualState(state, instant); });
}

void OssaButton::SetSecondaryVisualStateFlag(VisualStateFlagType state, bool active, bool instant) {
    ForEachController([&](auto& controller) { controller.SetSecondaryVisualStateFlag(state, active, instant); });
}

void OssaButton::OnPointerEnter(PointerEvent& event) {
    Button::OnPointerEnter(event);
    onEnter();
}

void OssaButton::OnPointerExit(PointerEvent& event) {
    Button::OnPointerExit(event);
    RepeatOnClickHandle.Stop();
    onExit();
}

void OssaButton::OnPointerDown(PointerEvent& event) {
    Button::OnPointerDown(event);
    onDown();
    if (RepeatOnClickWhileHeld) {
        RepeatOnClickHandle =
            Routines::RunSingleton(RepeatWhileHeld(), RepeatOnClickHandle, SingletonPolicy::Overwrite);
    }
}

void OssaButton::OnPointerUp(PointerEvent& event) {
    Button::OnPointerUp(event);
    RepeatOnClickHandle.Stop();
    onUp();
}

void OssaButton::OnSelect() {
    Button::OnSelect();
    onSelected();
}

void OssaButton::OnDeselect() {
    Button::OnDeselect();
    onDeselected();
}

void OssaButton::DoStateTransition(SelectionState state, bool instant) {
    // The flags are in the order of the states.
    const auto flag = static_cast<VisualStateFlagType>(1 << static_cast<int>(state));
    // Stored before the visit, so that a controller which registers during it is brought to the
    // new state. State 2, for example, becomes flag 1 << 2 = 4.
    LastKnownVisualState = flag;
    ForEachController([&](auto& controller) { controller.DoStateTransition(flag, instant); });
    Button::DoStateTransition(state, instant);
}

Routine OssaButton::RepeatWhileHeld() {
    float heldTime = 0;
    float nextExecuteTime = RepeatOnClickWhileHeldDelay;
    // Checked on every pass: once the button is inactive or not interactable the routine ends, and
    // only a new press starts another.
    while (Object().ActiveInHierarchy() && IsInteractable()) {
        heldTime += Clock::DeltaTime();
        if (heldTime >= nextExecuteTime) {
            onClick();
            // The due time advances from the last due time and not from heldTime, so a long frame
            // is caught up on later ones. With the defaults and short frames, clicks fall due at
            // 0.75, 0.95 and so on to 2.95, then at 3.15, and from there every 0.05 seconds.
            nextExecuteTime += heldTime >= RepeatOnClickWhileHeldDelayBeforeCalledSuperSpeed
                                   ? RepeatOnClickWhileHeldDelayBetweenCallsSuperSpeed
                                   : RepeatOnClickWhileHeldDelayBetweenCalls;
        }
        co_await NextFrame();
    }
}

}  // namespace tsr
