#pragma once

#include "content/progression/player_xp_types.h"
#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

// One operation for each event that the game reports.
class AnalyticsEvents {
public:
    static void OnFirstExperience();
    static void OnNewUser();
    static void OnPlayerFirstPVEBattle();
    static void OnPlayerFirstPVPBattle();
    static void OnPlayerLevelUp(int level, int orixReward, const SerializableDictionary<PlayerXPEvent, int>& xpBySource,
                                int daysInLastLevel);
    static void OnGameEnded();
};

}  // namespace tsr
