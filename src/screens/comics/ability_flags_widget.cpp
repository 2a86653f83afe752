/*
 * Shows a hero's ability levels on a row of coloured flags. AbilityFlagsWidget walks the slots and
 * passes each flag its colour and level, and AbilityFlagWidget decides whether the flag can be
 * seen.
 */
#include "screens/comics/ability_flags_widget.h"
#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"

namespace tsr {

TSR_TYPE(AbilityFlagWidget, OssaBehaviour) {
    TSR_FIELD(wrapper);
    TSR_FIELD(flag);
    TSR_FIELD(txtLevelLabel);
}

TSR_TYPE(AbilityFlagsWidget, OssaBehaviour) {
    TSR_FIELD(abilityFlags);
}

void AbilityFlagWidget::UpdateAbility(ColorType color, int level, bool showAbilityNumber) {
    txtLevelLabel->Object().SetActive(showAbilityNumber);
    // The number is written even for a flag that ends up hidden, so only visibility depends on the
    // level.
    txtLevelLabel->SetText(LocalizationManager::FormatNumber(level));
    SetVisible(level > 0 && color != ColorType::None);
    // The animator's labels are the names of the colours, and None is not played.
    if (color != ColorType::None) {
        flag->GotoAndPlayByLabel(EnumName(color));
    }
}

void AbilityFlagsWidget::UpdateAbilities(const ComicWidgetSmallConfig& config, bool showAbilityNumber) {
    Object().SetActive(true);
    for (size_t slot = 0; slot < abilityFlags.size() && slot < config.abilities.size(); ++slot) {
        if (abilityFlags[slot]) {
            abilityFlags[slot]->UpdateAbility(config.abilities[slot], showAbilityNumber);
        }
    }
}

void AbilityFlagsWidget::SetLevelsAndColors(std::span<const int> levels, std::span<const ColorType> colors) {
    Object().SetActive(true);
    for (size_t slot = 0; slot < abilityFlags.size(); ++slot) {
        if (abilityFlags[slot]) {
            // With 3 levels and 2 colours, the third flag gets None and 0, which UpdateAbility
            // hides.
            const bool listed = slot < levels.size() && slot < colors.size();
            abilityFlags[slot]->UpdateAbility(listed ? colors[slot] : ColorType::None, listed ? levels[slot] : 0);
        }
    }
}

void AbilityFlagsWidget::HideAbilityLevels() {
    Object().SetActive(false);
    // Each flag is hidden as well as the parent, so turning the parent on again does not bring
    // back old flags.
    for (const auto& flag : abilityFlags) {
        if (flag) {
            flag->SetVisible(false);
        }
    }
}

}  // namespace tsr
