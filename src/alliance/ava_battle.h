#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "alliance/war_map.h"

namespace tsr {

class AVADomainData;
class AVAMapNode;
class OperationSchedule;
class SupportProgressData;

// An attack in the alliance war, from the map to its end: the defenders, the enemy alliance, where the objective lies,
// the engagement and offensive, the operation's buff and the front's rarity limit. Shared by identity.
class AVABattle {
public:
    // Stores every value whatever comes of it; true when the record can be fought: it has defenders, an enemy
    // alliance and a buff that names a character.
    bool Initialize(const Defenders* defenders, std::string_view enemyAllianceId, std::string_view enemyAllianceName,
                    std::string_view domainId, int frontId, int objectiveId, std::string_view objectiveName,
                    std::string_view buffId, std::string_view affiliationId, int maxHeroRarity, int offensiveCount,
                    int engagementCount);
    // The same from the map: the objective's index from the node's id (-1 when it is not a number) and its name from
    // the node's object, the enemy from the front's controller and the schedule's opponent, the domain by its asset.
    bool Initialize(const Defenders* defenders, const OperationSchedule& schedule, const AVADomainData& domain,
                    const FrontData& front, const AVAMapNode& node, std::string_view buffId,
                    std::string_view affiliationId, int offensiveCount, int engagementCount);
    void SetBattleId(std::string_view battleId) { BattleId = battleId; }
    // With `checkBattleId`, also that the server has accepted the attack.
    bool Validate(bool checkBattleId) const { return isValidForBattle && (!checkBattleId || !BattleId.empty()); }

    // The first defender's of that character; null without one.
    std::shared_ptr<SupportProgressData> GetCharactersSupport(std::string_view characterId) const;
    // Of the attack on the mission of that identifier.
    std::string GetAnalyticsBattleId(std::string_view missionId) const;
    std::string GetAnalyticsEnemyList(std::string_view missionId) const;

    std::string BattleId;  // Empty until the server has accepted the attack.
    Defenders AssignedCharacters;
    std::string EnemyAllianceName;
    std::string LocalisedBattleName;  // Nothing sets it.
    std::string DomainId;
    int FrontId = 0;
    int ObjectiveId = 0;  // -1 when the node's id is not a number.
    std::string LocalizedObjectiveName;
    int EngagementCount = 0;  // From 1.
    int OffensiveCount = 0;   // From 1.
    std::string BuffId;       // A character of the catalogue.
    std::string AffiliationId;
    int MaxHeroRarity = 0;

private:
    bool isValidForBattle = false;
};

}  // namespace tsr
