/*
 * Keeps the player's XP curve as plain data, and puts static queries over it that read the shared
 * config on each call and store nothing themselves. The length of the step list sets the highest
 * level, so changing that list moves the limit for the queries that walk the levels.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/progression/player_xp_types.h"
#include "core/components/manager_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "engine/base/checked.h"

namespace tsr {

// The player's own level curve, with its rewards and unlocks.
struct PlayerXPConfig {
    void CopyFrom(const PlayerXPConfig& other);

    SerializableDictionary<PlayerXPEvent, std::vector<int>> recurringXPRewards;  // By tier.
    SerializableDictionary<PlayerXPEvent, int> firstTimeXPRewards;
    std::vector<int> xpToNextLevel;  // From level 1 on.
    // Keyed by the level that is reached, not the one that is left.
    SerializableDictionary<int, int> levelUpOrixRewards;
    int minGrandfatheredXPTotal = 0;
    int maxGrandfatheredXPTotal = 0;
    std::string xpNotificationLocToken;
    std::string unlockPlayerXPFeatureMissionID;
    SerializableDictionary<std::string, PlayerXPUnlockInfo> levelUnlocks;  // By the name of the unlock's type.
    SerializableDictionary<PlayerXPEvent, std::string> xpTypeDescriptions;
    std::string helpURL_PC, helpURL;
};

// Answers questions about that curve. The queries need no instance, and leave their out values alone when false.
class PlayerXPConfigManager : public ManagerBehaviour<PlayerXPConfigManager> {
public:
    // Gives the shared config itself rather than a copy, so a change made through it shows in
    // later queries.
    static PlayerXPConfig& config();

    // The last step still leads to one more level: three steps make 4 the highest, and an empty
    // list makes it 1.
    static int GetMaxLevel() { return Count(config().xpToNextLevel) + 1; }
    static bool GetXPToLevelFrom(int playerLevel, int& xp);
    static int GetLevelForTotalXP(int64_t totalXP);
    static int GetTotalXPNeededForLevel(int level);
    // With steps 100 and 200, a total of 250 at level 2 gives 150. The level has to fit the total,
    // since 50 at level 2 would give -50. At the highest level the surplus simply goes on growing.
    static int GetXPTowardNextLevel(int totalXP, int playerLevel) {
        return totalXP - GetTotalXPNeededForLevel(playerLevel);
    }

    static int GetXPRewardForFirstTimeEvent(PlayerXPEvent event) { return config().firstTimeXPRewards[event]; }
    static int GetXPRewardForRecurringEventAtLevel(PlayerXPEvent event, int tier);
    static int GetOrixRewardForLevelingUpTo(int newLevel) { return config().levelUpOrixRewards[newLevel]; }
    // Both out values are written together, and only when a reward is found.
    static bool FindNextOrixRewardAfterLevel(int playerLevel, int& level, int& reward);

    static std::vector<PlayerXPUnlockInfo> FindLevelUnlocksAtLevel(int playerLevel);
    static bool FindNextUnlockAfterLevel(int playerLevel, PlayerXPUnlockInfo& unlock);
    // Points into the config, so it must not be kept beyond the config's unlocks; null if the type
    // has no entry.
    static const PlayerXPUnlockInfo* GetUnlockInfo(PlayerXPUnlockType unlockType);

    static const std::string& GetXPEventTypeDescription(PlayerXPEvent event) {
        return config().xpTypeDescriptions[event];
    }
    static const std::string& GetXPNotificationLocToken() { return config().xpNotificationLocToken; }
    static const std::string& GetHelpURL() { return config().helpURL; }
    static const std::string& OldFTUEGetUnlockPlayerXPFeatureMissionID() {
        return config().unlockPlayerXPFeatureMissionID;
    }
};

}  // namespace tsr
