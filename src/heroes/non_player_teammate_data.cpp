/*
 * Works out the levels of teammates that are not on the roster: heroes lent by a mission and lower
 * forms of the player's own heroes. Both look up their character's definition by identifier and
 * share EffectiveLevelAtXPLevel, but one stores an XP level and the other an effective level, so
 * their characterLevel fields must not be interchanged.
 */
#include "heroes/non_player_teammate_data.h"

#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {
namespace {

const CharacterBaseData& DefinitionOf(HString characterID) {
    return Deref(CharacterManager::GetData(characterID));
}

}  // namespace

TSR_TYPE(MissionLoanedTeammateData) {
    TSR_FIELD(characterID);
    TSR_FIELD(characterLevel);
    TSR_FIELD(effectiveLevelOverride);
    TSR_FIELD(characterAbilityLevels);
}

int64_t INonPlayerTeammateData::GetOriginComicId() const {
    const std::shared_ptr<CharacterProgressData> origin = OriginProgressData();
    return origin ? origin->comicInstanceID : 0;
}

MissionLoanedTeammateData::MissionLoanedTeammateData(HString characterID, int characterLevel,
                                                     int effectiveLevelOverride,
                                                     std::vector<int> characterAbilityLevels)
    : characterID(characterID),
      characterLevel(characterLevel),
      effectiveLevelOverride(effectiveLevelOverride),
      characterAbilityLevels(std::move(characterAbilityLevels)) {}

// From the teammate's own effective level: starting from the override alone would make a loan without one a level-0
// hero in every mission.
int MissionLoanedTeammateData::GetEffectiveLevelInMission(HString missionID, int team) const {
    return DefinitionOf(characterID)
        .GetEffectiveLevelModifiedForMission(missionID.ToString(), team, GetEffectiveLevel());
}

int MissionLoanedTeammateData::GetEffectiveLevel() const {
    // An override of 0 means none. With an override of 120 the XP level is ignored; with 0, an XP
    // level of 10 is converted through the definition.
    return effectiveLevelOverride != 0 ? effectiveLevelOverride
                                       : EffectiveLevelAtXPLevel(DefinitionOf(characterID), characterLevel);
}

PlayerDescendedTeammateData::PlayerDescendedTeammateData(std::shared_ptr<CharacterProgressData> origin,
                                                         const CharacterBaseData* target) {
    // If either is missing, all fields keep their defaults and originProgressData stays null,
    // which is what IsValid tests.
    if (origin && target) {
        characterID = target->identifier;
        // The level is the highest that the target form can reach, not the origin's own.
        characterLevel = target->GetMaxPossibleEffectiveChampionLevel();
        characterAbilityLevels = origin->abilitySlotUpgradeLevels;
        // Moved last, because the ability levels are read through origin just above and the move
        // leaves it null.
        originProgressData = std::move(origin);
    }
}

int PlayerDescendedTeammateData::GetEffectiveLevelInMission(HString missionID, int team) const {
    // Team 0 gets the plain level; only other teams go through the mission's modification.
    if (team == 0) {
        return GetEffectiveLevel();
    }
    return DefinitionOf(characterID).GetEffectiveLevelModifiedForMission(missionID.ToString(), team, characterLevel);
}

int PlayerDescendedTeammateData::GetEffectiveLevel() const {
    // A level of 0 or below counts as unset and yields the effective level at zero XP.
    return characterLevel > 0 ? characterLevel : EffectiveLevelAtXPLevel(DefinitionOf(characterID), 0);
}

int EffectiveLevelAtXPLevel(const CharacterBaseData& character, int xpLevel) {
    // Levels below 1 count as 0 XP without asking the definition for a total; from level 1 up, the
    // cumulative XP is looked up and turned into an effective level.
    const int xp = xpLevel < 1 ? 0 : character.GetCumulativeXPToReachLevel(xpLevel);
    return character.GetCurrentEffectiveLevelForXPTotal(CharacterBaseData::XPTotal(xp));
}

}  // namespace tsr
