/*
 * Turns events into XP, XP into levels, and levels into rewards and unlocks that wait to be
 * claimed. InternalAwardXP records the event, adds the XP, raises the level step by step and then
 * may announce the gain, compared with the level from before the award. The amount has to be
 * worked out before the event is recorded, since the first-time bonus depends on that record.
 * Rewards pile up in the pending display until OnClaimedLevelUp empties it.
 */
#include "heroes/progress/player_xp_state.h"

#include <algorithm>

#include "content/progression/player_xp_config.h"
#include "content/records/script_events.h"
#include "content/ui_requests.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "heroes/hero_missions.h"
#include "heroes/hero_owner.h"
#include "heroes/hero_reports.h"

namespace tsr {
namespace {

// Holds back players who are still in the old tutorial, until the mission that unlocks player XP
// is completed. If that mission is not found, they stay held back.
bool IsHeldBackByOldTutorial() {
    if (!HeroOwner::Current().IsOldFTUEEnabled() || HeroOwner::Current().IsOldFTUEFinished()) {
        return false;
    }
    const HeroMissions& missions = Deref(HeroMissions::Find());
    const Mission* unlock = missions.GetMission(PlayerXPConfigManager::OldFTUEGetUnlockPlayerXPFeatureMissionID());
    return !unlock || !missions.IsCompleted(*unlock, false);
}

}  // namespace

TSR_TYPE(PlayerLevelUpDisplayInfo) {
    TSR_FIELD(orixReward);
    TSR_FIELD(unlocks);
}

// The level is saved beside the total because UpdatePlayerLevel grants rewards for each level
// between the two: without it, levels already passed would be rewarded again.
TSR_TYPE(PlayerXPState) {
    TSR_FIELD(playerXPTotal).Key("PlayerXPTotal");
    TSR_FIELD(playerLevel).Key("PlayerLevel");
    TSR_FIELD(playerDaysAtLastLevelUp).Key("PlayerDaysAtLastLevelUp");
    TSR_FIELD(awardedXPEvents).Key("AwardedXPEvents").With(EnumConverter());
    TSR_FIELD(accumulatedXPAnalyticsInfo).Key("AccumulatedXPAnalyticsInfo").With(Dict(EnumConverter()));
    TSR_FIELD(pendingLevelUpDisplay).Key("PendingLevelUpDisplay");
}

// The first-time bonus is added once, whatever `times` is. With 10 per recurrence and 50 for the
// first time, three times give 3 * 10 + 50 = 80 at first and 30 later.
int PlayerXPState::CalculateXPToAwardForEvent(PlayerXPEvent event, int tier, int times) const {
    return times * PlayerXPConfigManager::GetXPRewardForRecurringEventAtLevel(event, tier) +
           (HasAwarded(event) ? 0 : PlayerXPConfigManager::GetXPRewardForFirstTimeEvent(event));
}

int PlayerXPState::AwardXPForEvent(PlayerXPEvent event, int tier, int times) {
    const int amount = CalculateXPToAwardForEvent(event, tier, times);
    AwardConstantXPForEvent(event, amount);
    return amount;
}

void PlayerXPState::InternalAwardXP(PlayerXPEvent event, int amount, bool showNotification, bool sendAnalytics) {
    // Leaves before anything is recorded, so an event met while held back still counts as a first
    // time later.
    if (IsHeldBackByOldTutorial()) {
        return;
    }
    // An event counts as awarded from its first pass through here, even with an amount of 0, and
    // the first-battle reports go out on that pass.
    if (!HasAwarded(event)) {
        if (event == PlayerXPEvent::CompletePVPMission) {
            HeroReports::Get().OnPlayerFirstPVPBattle();
        } else if (event == PlayerXPEvent::CompletePVEMission) {
            HeroReports::Get().OnPlayerFirstPVEBattle();
        }
        awardedXPEvents.push_back(event);
    }
    // Has to come before the level update, which hands these sums to the level-up report.
    accumulatedXPAnalyticsInfo.Overwrite(event, accumulatedXPAnalyticsInfo[event] + amount);

    const int oldLevel = playerLevel;
    playerXPTotal += amount;
    UpdatePlayerLevel(sendAnalytics);
    if (amount > 0 && showNotification) {
        AnnounceXP(event, amount, oldLevel);
    }
}

void PlayerXPState::AnnounceXP(PlayerXPEvent event, int amount, int oldLevel) const {
    const bool leveledUp = playerLevel > oldLevel;
    // Judged by the level before the award: a gain that reaches the maximum level is still shown,
    // while later ones are not.
    if (oldLevel < PlayerXPConfigManager::GetMaxLevel()) {
        const auto& unlocks = pendingLevelUpDisplay.unlocks;
        const bool hasNewUnlock = leveledUp && !unlocks.empty() && unlocks[0].unlockedAtLevel > oldLevel;
        if (auto* notification = FindInScene<IPlayerXPNotification>()) {
            notification->ShowXPGain(amount, playerLevel, GetXPTowardNextLevel(), leveledUp,
                                     hasNewUnlock ? unlocks[0].messageToken : "", event);
        }
        ui_requests::BroadcastEvent(kPlayerXPUpdatedEvent);
    }
    if (leveledUp) {
        ui_requests::BroadcastEvent(kPlayerLevelUpdatedEvent);
    }
}

void PlayerXPState::UpdatePlayerLevel(bool sendAnalytics) {
    // Climbs one level at a time so that a large award skips no reward: from level 3 with XP
    // enough for 6, HandleLevelUp runs for 4, 5 and 6.
    while (playerLevel < PlayerXPConfigManager::GetLevelForTotalXP(playerXPTotal)) {
        ++playerLevel;
        HandleLevelUp(sendAnalytics);
    }
}

void PlayerXPState::HandleLevelUp(bool sendAnalytics) {
    const int reward = PlayerXPConfigManager::GetOrixRewardForLevelingUpTo(playerLevel);
    // Adds to what is still unclaimed: two levels worth 10 and 15 show as 25 in one popup.
    pendingLevelUpDisplay.orixReward += reward;
    std::ranges::copy(PlayerXPConfigManager::FindLevelUnlocksAtLevel(playerLevel),
                      std::back_inserter(pendingLevelUpDisplay.unlocks));
    if (sendAnalytics) {
        HeroReports::Get().OnPlayerLevelUp(playerLevel, reward, accumulatedXPAnalyticsInfo,
                                           GetPlayerDaysInCurrentLevel());
    }
    // Set after the report, which needs the days spent in the level just left: 12 days signed in,
    // less 9 at the last level-up, gives 3.
    playerDaysAtLastLevelUp = HeroOwner::Current().GetTotalUniqueDaysSignedIn();
    ui_requests::BroadcastEvent(ScriptEventComparatorConstants::kOnPlayerLeveledUpScriptEvent, {playerLevel});
}

bool PlayerXPState::HasAwarded(PlayerXPEvent event) const {
    return std::ranges::count(awardedXPEvents, event) > 0;
}

int PlayerXPState::GetXPTowardNextLevel(int xpTotal, int level) {
    return PlayerXPConfigManager::GetXPTowardNextLevel(xpTotal, level);
}

int PlayerXPState::GetProgressTowardNextLevel(int xpTotal, int level) {
    if (level <= 1) {
        return 0;
    }
    const int start = PlayerXPConfigManager::GetTotalXPNeededForLevel(level - 1);
    const int span = PlayerXPConfigManager::GetTotalXPNeededForLevel(level) - start;
    // Two levels that need the same total give a span of 0, which must not be divided by.
    return span > 0 ? (xpTotal - start) / span : 0;
}

int PlayerXPState::GetPlayerDaysInCurrentLevel() const {
    return HeroOwner::Current().GetTotalUniqueDaysSignedIn() - playerDaysAtLastLevelUp;
}

const PlayerLevelUpDisplayInfo* PlayerXPState::GetPendingLevelUpDisplay() const {
    return HasPendingLevelUpDisplay() ? &pendingLevelUpDisplay : nullptr;
}

// The display is emptied in place, so a pointer taken earlier from GetPendingLevelUpDisplay now
// shows nothing to claim, and a new call answers null.
void PlayerXPState::OnClaimedLevelUp() {
    pendingLevelUpDisplay.Reset();
    ui_requests::BroadcastEvent(kPlayerXPUpdatedEvent);
}

#if TSR_DEVELOPER
// UpdatePlayerLevel grants what a climb brings but does not go down, so the last line sets the
// level directly for a target below the current one.
void PlayerXPState::DebugUpdatePlayerLevel(int level) {
    playerXPTotal = PlayerXPConfigManager::GetTotalXPNeededForLevel(level);
    UpdatePlayerLevel(false);
    playerLevel = PlayerXPConfigManager::GetLevelForTotalXP(playerXPTotal);
}
#endif

}  // namespace tsr
