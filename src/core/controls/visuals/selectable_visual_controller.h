#pragma once

#include "core/controls/visuals/visual_transitioners.h"

namespace tsr::engine {
class Selectable;
}  // namespace tsr::engine

namespace tsr {

class SelectableVisualController;

// A control that tells visual controllers of its state.
class ISelectableTransitionerSource {
public:
    virtual void RegisterSelectableVisualController(SelectableVisualController* controller) = 0;
    virtual void UnregisterSelectableVisualController(SelectableVisualController* controller) = 0;
    virtual void RefreshVisuals(bool instant) = 0;
    virtual void SetVisualTheme(std::string_view newTheme, bool instant) = 0;
    virtual void SetCustomVisualState(VisualStateFlagType state, bool instant) = 0;

protected:
    ~ISelectableTransitionerSource() = default;
};

// Shows a control's state through transitioners, for as long as it is enabled. In a template its source is the control
// beside it, unless another is set.
class SelectableVisualController : public VisualTransitionerGroup {
public:
    void DoStateTransition(VisualStateFlagType state, bool instant);
    void DoStateTransition(bool instant);
    void DoStateTransitionToTargets(VisualStateFlagType state, bool instant);

    void SetCustomVisualState(VisualStateFlagType state, bool instant);
    void ClearCustomVisualState(bool instant) { SetCustomVisualState(VisualStateFlagType::None, instant); }
    void SetSecondaryVisualStateFlag(VisualStateFlagType state, bool active, bool instant);

    // These two have the source refresh all its controllers.
    void SetVisualTheme(std::string_view mode, bool instant);
    void ResetVisualTheme(bool instant) { SetVisualTheme({}, instant); }
    void SetVisualThemeOnTargets(std::string_view mode, bool instant);

    void ChangeSource(Selectable* source);
    void OnTemplateBuilt() override;

    Ref<Selectable> Source;
    std::string CurrentThemeId;
    // Shown in place of the natural state, unless it is `None`.
    VisualStateFlagType OverrideVisualState = VisualStateFlagType::None;
    // Added to whatever is shown.
    VisualStateFlagType SecondaryVisualStates = VisualStateFlagType::None;
    VisualStateFlagType CurrentNaturalState = VisualStateFlagType::Normal;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LeaveSource();
};

}  // namespace tsr
