/*
 * Holds one attack of the alliance war: `Initialize` copies in the values and settles whether it
 * can be fought, and the lookups and analytics texts then read what it stored.
 */
#include "alliance/ava_battle.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "heroes/character_manager.h"

namespace tsr {

bool AVABattle::Initialize(const Defenders* defenders, std::string_view enemyAllianceId,
                           std::string_view enemyAllianceName, std::string_view domainId, int frontId, int objectiveId,
                           std::string_view objectiveName, std::string_view buffId, std::string_view affiliationId,
                           int maxHeroRarity, int offensiveCount, int engagementCount) {
    bool valid = defenders && !defenders->empty() && !enemyAllianceId.empty();
    if (valid) {
        // Copied only when there are defenders and an enemy alliance. A bad buff, found below,
        // does not undo the copy.
        AssignedCharacters = *defenders;
    }
    if (buffId.empty() || !CharacterManager::IsCharacterIdentifierValid(buffId)) {
        Log::Error("\"{}\" is an invalid AvA buff", buffId);
        valid = false;
    }
    // The texts are copied from here on, so the caller's views need not outlive the call.
    EnemyAllianceName = enemyAllianceName;
    DomainId = domainId;
    LocalizedObjectiveName = objectiveName;
    FrontId = frontId;
    ObjectiveId = objectiveId;
    EngagementCount = engagementCount;
    OffensiveCount = offensiveCount;
    BuffId = buffId;
    AffiliationId = affiliationId;
    MaxHeroRarity = maxHeroRarity;
    isValidForBattle = valid;
    return isValidForBattle;
}

std::shared_ptr<SupportProgressData> AVABattle::GetCharactersSupport(std::string_view characterId) const {
    for (const std::shared_ptr<ObjectiveAssignedCharacterData>& defender : AssignedCharacters) {
        // The list may hold null entries, which are passed over.
        if (defender && defender->characterID == characterId) {
            return defender->GetSupportProgressData();
        }
    }
    return nullptr;
}

std::string AVABattle::GetAnalyticsBattleId(std::string_view missionId) const {
    // The front is padded to two digits, the objective is not: mission "M", domain "D", front 3
    // and objective 4 give "M_D_F03_O4".
    return fmt::format("{}_{}_F{:02}_O{}", missionId, DomainId, FrontId, ObjectiveId);
}

std::string AVABattle::GetAnalyticsEnemyList(std::string_view missionId) const {
    std::string list;
    for (const std::shared_ptr<ObjectiveAssignedCharacterData>& defender : AssignedCharacters) {
        if (defender) {
            // No separator is added between the defenders' texts.
            list += defender->GetAnalyticsCharacterString(missionId);
        }
    }
    return list;
}

}  // namespace tsr
