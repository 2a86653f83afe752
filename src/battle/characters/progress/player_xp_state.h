#pragma once

#include <vector>

#include "content/progression/player_xp_types.h"
#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

// What the next level-up popup has to show.
struct PlayerLevelUpDisplayInfo {
    int orixReward = 0;
    std::vector<PlayerXPUnlockInfo> unlocks;
};

// The player's own level and XP.
class PlayerXPState {
public:
    int playerXPTotal = 0;
    int playerLevel = 0;
    int playerDaysAtLastLevelUp = 0;  // In days signed in.
    std::vector<PlayerXPEvent> awardedXPEvents;
    SerializableDictionary<PlayerXPEvent, int> accumulatedXPAnalyticsInfo;
    PlayerLevelUpDisplayInfo pendingLevelUpDisplay;
};

}  // namespace tsr
