#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "net/war/war_map.h"

namespace tsr {

class Mission;
class SupportProgressData;

// An attack in the alliance war, from the map to its end.
class AVABattle {
public:
    std::shared_ptr<SupportProgressData> GetCharactersSupport(std::string_view characterId) const;
    std::string GetAnalyticsBattleId(const Mission& mission) const;

    std::string BattleId;  // Empty until the server has accepted the attack.
    Defenders AssignedCharacters;
    std::string EnemyAllianceName;
    std::string LocalisedBattleName;
    std::string DomainId;
    int FrontId = 0;
    int ObjectiveId = 0;
    std::string LocalizedObjectiveName;
    int EngagementCount = 0;
    int OffensiveCount = 0;
    std::string BuffId;
    std::string AffiliationId;
    int MaxHeroRarity = 0;
};

}  // namespace tsr
