#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/controls/interactable_group.h"
#include "core/controls/visuals/selectable_visual_controller.h"
#include "engine/ui/controls/selectable.h"

namespace tsr {

// A button that reports every pointer and selection event, can repeat its click while held, and drives visual
// controllers. One that registers late is brought up to date, except for secondary flags.
class OssaButton : public Button, public ISelectableEventHandler, public ISelectableTransitionerSource {
public:
    Event<> onEnter, onExit, onDown, onUp, onSelected, onDeselected;

    // In seconds. There is at most one repeat in a frame.
    bool RepeatOnClickWhileHeld = false;
    float RepeatOnClickWhileHeldDelay = 0.75f;
    float RepeatOnClickWhileHeldDelayBetweenCalls = 0.2f;
    float RepeatOnClickWhileHeldDelayBeforeCalledSuperSpeed = 3;
    float RepeatOnClickWhileHeldDelayBetweenCallsSuperSpeed = 0.05f;

    Event<>& OnSelectedUiEvent() override { return onSelected; }

    void RegisterSelectableVisualController(SelectableVisualController* controller) override;
    void UnregisterSelectableVisualController(SelectableVisualController* controller) override;
    // Always at once.
    void RefreshVisuals(bool /*instant*/) override { DoStateTransition(CurrentState(), true); }
    void SetVisualTheme(std::string_view newTheme, bool instant) override;
    void SetCustomVisualState(VisualStateFlagType state, bool instant) override;
    void SetSecondaryVisualStateFlag(VisualStateFlagType state, bool active, bool instant);
    void ClearVisualState() { InstantClearState(); }

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    Routine RepeatWhileHeld();
    void ForEachController(const auto& visit) const;

    RoutineHandle RepeatOnClickHandle;
    std::vector<Ref<SelectableVisualController>> SelectableVisualControllers;
    std::optional<VisualStateFlagType> LastKnownVisualState;
    std::optional<std::string> LastKnownTheme;
    std::optional<VisualStateFlagType> CustomVisualState;
};

}  // namespace tsr
