/*
 * Resolves a team-up token's character and ability slot to an ability name, and checks the token
 * against that character's definition.
 */
#include "content/records/team_up_token.h"

#include <string>

#include "engine/base/checked.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"

namespace tsr {

std::string TeamUpToken::GetAbilityLocName() const {
    return Deref(CharacterManager::GetData(characterID)).GetNthAbilitySlotDefaultLocName(abilitySlot);
}

bool TeamUpToken::IsValidTeamUp() const {
    const CharacterBaseData* character = CharacterManager::TryGetData(characterID);
    // An unknown character fails before its definition is read. Ability levels count from 1 up to
    // and including the slot's maximum.
    return character && character->IsNthAbilitySlotTeamUpEligible(abilitySlot) && effectiveLevel > 0 &&
           abilityLevel >= 1 && abilityLevel <= character->GetNthAbilitySlotAbilityMaxUpgradeLevels(abilitySlot, 0);
}

}  // namespace tsr
