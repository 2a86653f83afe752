#include "core/controls/visuals/selectable_visual_controller.h"

#include "engine/reflect/describe.h"
#include "engine/ui/controls/selectable.h"

namespace tsr {

TSR_TYPE(SelectableVisualController, VisualTransitionerGroup) {
    TSR_FIELD(Source).Optional();
    TSR_FIELD(CurrentThemeId);
}

void SelectableVisualController::DoStateTransition(VisualStateFlagType state, bool instant) {
    CurrentNaturalState = state;
    DoStateTransition(instant);
}

void SelectableVisualController::DoStateTransition(bool instant) {
    const bool overridden = OverrideVisualState != VisualStateFlagType::None;
    DoStateTransitionToTargets((overridden ? OverrideVisualState : CurrentNaturalState) | SecondaryVisualStates,
                               instant);
}

void SelectableVisualController::DoStateTransitionToTargets(VisualStateFlagType state, bool instant) {
    TransitionTargets(CurrentThemeId, state, instant);
}

void SelectableVisualController::SetCustomVisualState(VisualStateFlagType state, bool instant) {
    OverrideVisualState = state;
    DoStateTransition(instant);
}

void SelectableVisualController::SetSecondaryVisualStateFlag(VisualStateFlagType state, bool active, bool instant) {
    SecondaryVisualStates = active ? SecondaryVisualStates | state : Without(SecondaryVisualStates, state);
    DoStateTransition(instant);
}

void SelectableVisualController::SetVisualTheme(std::string_view mode, bool instant) {
    CurrentThemeId = mode;
    if (auto* source = As<ISelectableTransitionerSource>(Source)) {
        source->RefreshVisuals(instant);
    }
}

void SelectableVisualController::SetVisualThemeOnTargets(std::string_view mode, bool instant) {
    CurrentThemeId = mode;
    DoStateTransition(instant);
}

void SelectableVisualController::ChangeSource(Selectable* source) {
    if (Source == source) {
        return;
    }
    LeaveSource();
    Source = source;
    if (auto* newSource = As<ISelectableTransitionerSource>(source)) {
        newSource->RegisterSelectableVisualController(this);
        newSource->RefreshVisuals(false);
    }
}

void SelectableVisualController::OnTemplateBuilt() {
    VisualTransitionerGroup::OnTemplateBuilt();
    if (!Source) {
        Source = GetComponent<Selectable>();
    }
}

void SelectableVisualController::OnEnable() {
    if (auto* source = As<ISelectableTransitionerSource>(Source)) {
        source->RegisterSelectableVisualController(this);
    }
    DoStateTransition(true);
}

void SelectableVisualController::OnDisable() {
    LeaveSource();
}

void SelectableVisualController::LeaveSource() {
    if (auto* source = As<ISelectableTransitionerSource>(Source)) {
        source->UnregisterSelectableVisualController(this);
    }
}

}  // namespace tsr
