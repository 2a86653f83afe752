#include "content/records/team_up_token.h"

#include "battle/abilities/definitions/ability_base_data.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"

namespace tsr {

TSR_TYPE(TeamUpToken) {
    TSR_FIELD(characterID).Key("CharacterIdentifier");
    TSR_FIELD(abilitySlot).Key("AbilitySlot");
    TSR_FIELD(abilityLevel).Key("AbilityLevel");
    TSR_FIELD(effectiveLevel).Key("EffectiveLevel");
    TSR_FIELD(giverName).Key("GiverName");
    TSR_FIELD(giverGuid).Key("GiverGuid");
    TSR_FIELD(abilityLevelHasBeenUnscaled).Key("AbilityLevelHasBeenUnscaled");
    TSR_FIELD(isChampion);
}

TeamUpToken::TeamUpToken(std::string_view characterID, int abilitySlot, int effectiveLevel, int abilityLevel,
                         std::string_view giverName, std::string_view giverGuid, bool isChampion)
    : characterID(characterID),
      abilitySlot(abilitySlot),
      abilityLevel(abilityLevel),
      effectiveLevel(effectiveLevel),
      giverName(giverName),
      giverGuid(giverGuid),
      isChampion(isChampion) {}

std::string TeamUpToken::GetAbilityLocName() const {
    return Deref(CharacterManager::GetData(characterID)).GetNthAbilitySlotDefaultLocName(abilitySlot);
}

bool TeamUpToken::IsValidTeamUp() const {
    const CharacterBaseData* character = CharacterManager::TryGetData(characterID);
    if (!character || !character->IsValidAbilitySlot(abilitySlot)) {
        return false;
    }
    const AbilityBaseData* ability = character->GetNthAbilitySlotBaseData(abilitySlot, 0);
    return ability && ability->IsTeamUpEligible() && effectiveLevel > 0 && abilityLevel >= 1 &&
           abilityLevel <= character->GetNthAbilitySlotAbilityMaxUpgradeLevels(abilitySlot, 0);
}

}  // namespace tsr
