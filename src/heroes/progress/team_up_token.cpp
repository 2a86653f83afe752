#include "content/records/team_up_token.h"

#include <string>

#include "battle/abilities/definitions/ability_base_data.h"
#include "engine/base/checked.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"

namespace tsr {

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
