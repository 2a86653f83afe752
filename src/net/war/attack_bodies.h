#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ordered_map.h"

namespace tsr {

class AVABattle;
class PlayerTeamDescriptionFromGameStateData;

// What is sent to start an attack.
struct AttackRequestBody {
    AttackRequestBody() = default;
    AttackRequestBody(const PlayerTeamDescriptionFromGameStateData& team, std::string_view battleId);

    OrderedMap<std::string, int>
        characters;  // Current health by war identifier. Of two with the same one, the first counts.
    std::vector<std::string> supportIds;
    std::string id;  // The battle id.
};

// What is sent when an attack has ended.
struct ResolveAttackRequestBody {
    ResolveAttackRequestBody() = default;
    // Every defender starts with no health left.
    ResolveAttackRequestBody(const AVABattle& battle, bool actionTaken);

    void AddDefenderCharacterHealth(std::string_view characterID, int health) {
        defenderHealth.Set(characterID, health);
    }
    void AddAttackerCharacterHealth(std::string_view characterID, int health) {
        attackerHealth.Set(characterID, health);
    }

    std::string id;  // The battle id.
    int frontIndex = 0;
    int objectiveId = 0;
    std::string resolutionTime;
    OrderedMap<std::string, int> defenderHealth;
    OrderedMap<std::string, int> attackerHealth;
    bool actionTaken = false;
};

}  // namespace tsr
