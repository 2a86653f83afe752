/*
 * Works out levels, totals, rewards and unlocks from the config in the global cache. The curve is
 * a list of steps whose entry 0 leads from level 1 to 2. Both the level for a total and the total
 * for a level walk it through GetXPToLevelFrom, whose false ends the walk at the highest level.
 */
#include "content/progression/player_xp_config.h"

#include <cstdint>
#include <vector>

#include "content/global_cache.h"
#include "content/progression/player_xp_types.h"
#include "content/records/global_cache_manager_data.h"
#include "core/collections/lists.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component.h"

namespace tsr {

TSR_TYPE(PlayerXPConfig) {
    TSR_FIELD(recurringXPRewards).Key("RecurringXPRewards").With(Dict(EnumConverter()));
    TSR_FIELD(firstTimeXPRewards).Key("FirstTimeXPRewards").With(Dict(EnumConverter()));
    TSR_FIELD(xpToNextLevel).Key("XPToNextLevel");
    TSR_FIELD(levelUpOrixRewards).Key("LevelUpOrixRewards");
    TSR_FIELD(minGrandfatheredXPTotal).Key("MinGrandfatheredXPTotal");
    TSR_FIELD(maxGrandfatheredXPTotal).Key("MaxGrandfatheredXPTotal");
    TSR_FIELD(xpNotificationLocToken).Key("XPNotificationLocToken");
    TSR_FIELD(unlockPlayerXPFeatureMissionID).Key("UnlockPlayerXPFeatureMissionID");
    TSR_FIELD(levelUnlocks).Key("LevelUnlocks");
    TSR_FIELD(xpTypeDescriptions).Key("XPTypeDescriptions").With(Dict(EnumConverter()));
    TSR_FIELD(helpURL_PC).Key("HelpURL_PC");
    TSR_FIELD(helpURL).Key("HelpURL");
}

TSR_TYPE(PlayerXPConfigManager, Component) {}

// Copies field by field, so a field added to the struct needs a line here, or the target keeps its
// old value.
void PlayerXPConfig::CopyFrom(const PlayerXPConfig& other) {
    ICopyableExtensions::CopyFrom(levelUnlocks, other.levelUnlocks);
    recurringXPRewards = other.recurringXPRewards;
    firstTimeXPRewards = other.firstTimeXPRewards;
    xpToNextLevel = other.xpToNextLevel;
    levelUpOrixRewards = other.levelUpOrixRewards;
    minGrandfatheredXPTotal = other.minGrandfatheredXPTotal;
    maxGrandfatheredXPTotal = other.maxGrandfatheredXPTotal;
    xpNotificationLocToken = other.xpNotificationLocToken;
    unlockPlayerXPFeatureMissionID = other.unlockPlayerXPFeatureMissionID;
    xpTypeDescriptions = other.xpTypeDescriptions;
    helpURL_PC = other.helpURL_PC;
    helpURL = other.helpURL;
}

PlayerXPConfig& PlayerXPConfigManager::config() {
    return Deref(global_cache::Data().playerXPConfig);
}

bool PlayerXPConfigManager::GetXPToLevelFrom(int playerLevel, int& xp) {
    // With three steps the highest level is 4, so levels 1 to 3 pass and map to indices 0 to 2.
    if (playerLevel < 1 || playerLevel >= GetMaxLevel()) {
        return false;
    }
    xp = config().xpToNextLevel[playerLevel - 1];
    return true;
}

int PlayerXPConfigManager::GetLevelForTotalXP(int64_t totalXP) {
    int level = 1;
    // The call fills step before the comparison reads it. With steps 100 and 200, a total of 250
    // leaves 150 after the first step and gives level 2; 300 gives level 3, where the walk ends
    // whatever is left.
    for (int step = 0; GetXPToLevelFrom(level, step) && totalXP >= step; ++level) {
        totalXP -= step;
    }
    return level;
}

int PlayerXPConfigManager::GetTotalXPNeededForLevel(int level) {
    int total = 0;
    // With steps 100 and 200, level 3 needs 300. A level above the highest gives that same 300,
    // and level 1 or lower gives 0.
    for (int from = 1, step = 0; from < level && GetXPToLevelFrom(from, step); ++from) {
        total += step;
    }
    return total;
}

int PlayerXPConfigManager::GetXPRewardForRecurringEventAtLevel(PlayerXPEvent event, int tier) {
    return ListExtension::ClampedGet(config().recurringXPRewards[event], tier);
}

bool PlayerXPConfigManager::FindNextOrixRewardAfterLevel(int playerLevel, int& level, int& reward) {
    // Starts above the given level and includes the highest one; levels whose reward is below 1
    // are passed over.
    for (int next = playerLevel + 1; next <= GetMaxLevel(); ++next) {
        if (const int orix = GetOrixRewardForLevelingUpTo(next); orix >= 1) {
            level = next;
            reward = orix;
            return true;
        }
    }
    return false;
}

std::vector<PlayerXPUnlockInfo> PlayerXPConfigManager::FindLevelUnlocksAtLevel(int playerLevel) {
    std::vector<PlayerXPUnlockInfo> unlocks = config().levelUnlocks.Values().ToList();
    // Filters the local list, so the config keeps its unlocks.
    std::erase_if(unlocks, [=](const PlayerXPUnlockInfo& unlock) { return unlock.unlockedAtLevel != playerLevel; });
    return unlocks;
}

bool PlayerXPConfigManager::FindNextUnlockAfterLevel(int playerLevel, PlayerXPUnlockInfo& unlock) {
    bool found = false;
    for (const PlayerXPUnlockInfo& candidate : config().levelUnlocks.Values()) {
        // Looks at all the unlocks, since their order need not follow their levels: after level 4,
        // unlocks at 8 and 5 give the one at 5. The out value doubles as the best so far, and
        // found keeps the caller's old content out of the comparison. On a tie the first one met
        // stays.
        if (candidate.unlockedAtLevel > playerLevel && (!found || candidate.unlockedAtLevel < unlock.unlockedAtLevel)) {
            unlock = candidate;
            found = true;
        }
    }
    return found;
}

const PlayerXPUnlockInfo* PlayerXPConfigManager::GetUnlockInfo(PlayerXPUnlockType unlockType) {
    // The unlocks are keyed by text, so the type's name must match the key in the config exactly.
    return config().levelUnlocks.Lookup(EnumName(unlockType));
}

}  // namespace tsr
