/*
 * Binds the player's XP state and its pending level-up popup to their data keys.
 */
#include "battle/characters/progress/player_xp_state.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(PlayerLevelUpDisplayInfo) {
    TSR_FIELD(orixReward);
    TSR_FIELD(unlocks);
}

TSR_TYPE(PlayerXPState) {
    TSR_FIELD(playerXPTotal).Key("PlayerXPTotal");
    TSR_FIELD(playerLevel).Key("PlayerLevel");
    TSR_FIELD(playerDaysAtLastLevelUp).Key("PlayerDaysAtLastLevelUp");
    TSR_FIELD(awardedXPEvents).Key("AwardedXPEvents").With(EnumConverter());
    // The enum is the dictionary's key type, so its converter is wrapped in Dict, while the plain
    // list takes it bare.
    TSR_FIELD(accumulatedXPAnalyticsInfo).Key("AccumulatedXPAnalyticsInfo").With(Dict(EnumConverter()));
    TSR_FIELD(pendingLevelUpDisplay).Key("PendingLevelUpDisplay");
}

}  // namespace tsr
