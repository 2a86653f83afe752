#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "core/controls/visuals/visual_state_data.h"
#include "engine/templates/template_component.h"

namespace tsr {

// Gives its graphics the look of a state in a theme.
class VisualTransitioner : public OssaBehaviour {
public:
    // The action runs a frame after the owner is first found active and enabled, and never once it is destroyed.
    static RoutineHandle DoActionWhenActiveAndEnabled(const Component& owner, Action action);
    static Routine WaitUntilActiveAndEnabled(Ref<const Component> owner);

    // The theme's case does not count.
    void DoStateTransition(std::string_view theme, VisualStateFlagType state, bool instant);
    virtual void Apply(const Graphics& graphics, VisualStateFlagType state, int themeHash, bool instant) = 0;

    Graphics Targets;
};

// Switches graphics and objects on and off.
class ActiveTransitioner : public VisualTransitioner {
public:
    void Apply(const Graphics& graphics, VisualStateFlagType state, int themeHash, bool instant) override;

    std::vector<Ref<SceneObject>> SceneObjectTargets;
    VisualStateThemeActiveData Components;
};

// Colours graphics: in a template, those beside it unless others are set.
class ColorTransitioner : public VisualTransitioner, public ITemplateComponent {
public:
    void Apply(const Graphics& graphics, VisualStateFlagType state, int themeHash, bool instant) override;
    void OnTemplateBuilt() override;

    // Used in place of `Colors` when set.
    SOVisualStateThemeColorData* PersistentColors = nullptr;
    VisualStateThemeColorData Colors;
};

// Swaps the sprites of images: in a template, those beside it unless others are set. A change lands in a later frame,
// once this is active and enabled, and a newer one replaces it.
class SpriteTransitioner : public VisualTransitioner, public ITemplateComponent {
public:
    void Apply(const Graphics& graphics, VisualStateFlagType state, int themeHash, bool instant) override;
    void OnTemplateBuilt() override;

    VisualStateThemeSpriteData Sprites;

private:
    RoutineHandle pendingChange;
};

// Drives a list of transitioners: in a template, all those below it unless others are set.
class VisualTransitionerGroup : public OssaBehaviour, public ITemplateComponent {
public:
    void OnTemplateBuilt() override;

    std::vector<Ref<VisualTransitioner>> Targets;

protected:
    void TransitionTargets(const std::string& theme, VisualStateFlagType state, bool instant);
};

// Switches transitioners between themes, with no control behind them.
class ThemedVisualTransitioner : public VisualTransitionerGroup {
public:
    const std::string& CurrentTheme() const { return ThemeId; }
    void SetVisualTheme(std::string_view mode, bool instant, VisualStateFlagType state = VisualStateFlagType::None);
    void ResetVisualTheme(bool instant) { SetVisualTheme({}, instant); }
    void DoThemeTransitionToTargets(bool instant, VisualStateFlagType state) {
        TransitionTargets(ThemeId, state, instant);
    }

    std::string ThemeId;

protected:
    void OnEnable() override { DoThemeTransitionToTargets(true, VisualStateFlagType::None); }
};

}  // namespace tsr
