#pragma once

#include <vector>

#include "content/progression/player_xp_types.h"
#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

// What the next level-up popup has to show.
struct PlayerLevelUpDisplayInfo {
    bool IsEmpty() const { return orixReward == 0 && unlocks.empty(); }
    void Reset() { *this = {}; }

    int orixReward = 0;
    std::vector<PlayerXPUnlockInfo> unlocks;
};

// The player's own level and XP.
class PlayerXPState {
public:
    static constexpr char kPlayerXPUpdatedEvent[] = "PlayerXPUpdated";
    static constexpr char kPlayerLevelUpdatedEvent[] = "PlayerLevelUpdated";

    int CalculateXPToAwardForEvent(PlayerXPEvent event, int tier, int times) const;
    // Answers the amount.
    int AwardXPForEvent(PlayerXPEvent event, int tier, int times = 1);
    void AwardConstantXPForEvent(PlayerXPEvent event, int amount) { InternalAwardXP(event, amount, true, true); }
    void InternalAwardXP(PlayerXPEvent event, int amount, bool showNotification, bool sendAnalytics);
    // Never lowers the level.
    void UpdatePlayerLevel(bool sendAnalytics);

    int GetPlayerLevel() const { return playerLevel; }
    int GetPlayerXPTotal() const { return playerXPTotal; }
    int GetXPTowardNextLevel() const { return GetXPTowardNextLevel(playerXPTotal, playerLevel); }
    static int GetXPTowardNextLevel(int xpTotal, int level);
    // The whole number that analytics reports, not a fraction.
    int GetProgressTowardNextLevel() const { return GetProgressTowardNextLevel(playerXPTotal, playerLevel); }
    static int GetProgressTowardNextLevel(int xpTotal, int level);
    int GetPlayerDaysInCurrentLevel() const;

    bool HasPendingLevelUpDisplay() const { return !pendingLevelUpDisplay.IsEmpty(); }
    // Null when there is none.
    const PlayerLevelUpDisplayInfo* GetPendingLevelUpDisplay() const;
    void OnClaimedLevelUp();

#if TSR_DEVELOPER
    void ClearAwardedXPEvents() { awardedXPEvents.clear(); }
    void DebugUpdatePlayerLevel(int level);
#endif

    int playerXPTotal = 0;
    int playerLevel = 0;
    int playerDaysAtLastLevelUp = 0;  // In days signed in.
    std::vector<PlayerXPEvent> awardedXPEvents;
    SerializableDictionary<PlayerXPEvent, int> accumulatedXPAnalyticsInfo;
    PlayerLevelUpDisplayInfo pendingLevelUpDisplay;

private:
    bool HasAwarded(PlayerXPEvent event) const;
    void HandleLevelUp(bool sendAnalytics);
    void AnnounceXP(PlayerXPEvent event, int amount, int oldLevel) const;
};

// The window that shows XP as it is earned.
class IPlayerXPNotification {
public:
    virtual ~IPlayerXPNotification() = default;
    virtual void ShowXPGain(int amount, int level, int xpTowardNextLevel, bool leveledUp,
                            const std::string& unlockMessageToken, PlayerXPEvent event) = 0;
};

}  // namespace tsr
