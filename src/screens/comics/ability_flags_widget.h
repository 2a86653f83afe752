#pragma once

#include <span>
#include <vector>
#include "comics/widget_configs.h"
#include "core/clips/simple_animator.h"
#include "core/components/ossa_behaviour.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

// An ability's level on a flag of its colour; its template is "comics/ability_flag".
class AbilityFlagWidget : public OssaBehaviour {
public:
    // Without a level or a colour the flag is hidden.
    void UpdateAbility(ColorType color, int level, bool showAbilityNumber = true);
    void UpdateAbility(const ComicWidgetSmallConfigAbility& data, bool showAbilityNumber) {
        UpdateAbility(data.color, data.level, showAbilityNumber);
    }
    void SetVisible(bool visible) { wrapper->SetActive(visible); }

    Ref<SceneObject> wrapper;
    Ref<SimpleAnimator> flag;
    Ref<Label> txtLevelLabel;
};

// The three flags of a hero; its template is "comics/ability_flags".
class AbilityFlagsWidget : public OssaBehaviour {
public:
    void UpdateAbilities(const ComicWidgetSmallConfig& config, bool showAbilityNumber);
    // Flags beyond either list are hidden.
    void SetLevelsAndColors(std::span<const int> levels, std::span<const ColorType> colors);
    void HideAbilityLevels();

    std::vector<Ref<AbilityFlagWidget>> abilityFlags;
};

}  // namespace tsr
