/*
 * Registers the slot's fields with the engine's reflection under their data keys, and localises
 * the slot's name.
 */
#include "heroes/definition/ability_slot.h"

#include <string>

#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(AbilitySlot) {
    TSR_FIELD(color).Key("Color");
    TSR_FIELD(abilityIDs).Key("AbilityIDs");
    TSR_FIELD(abilitySetUpgradeIDs).Key("AbilitySetUpgradeIDs");
    TSR_FIELD(showAbilitySets).Key("ShowAbilitySets");
    TSR_FIELD(rosterVisibleAbilitySets).Key("RosterVisibleAbilitySets");
    TSR_FIELD(useStartingAbilitySetOverrides).Key("UseStartingAbilitySetOverrides");
    // This key differs from the field's name, so existing data depends on the string and not on
    // the member.
    TSR_FIELD(name).Key("GenericName");
}

std::string AbilitySlot::GetLocName() const {
    return LocalizationManager::GetString(name);
}

}  // namespace tsr
