/*
 * Runs the VIP mode, its daily comic rewards, the upsell, and the bonus for recent payers.
 * Beginning a mode sets the rewards left and copies a stretch of the shared reward list; each
 * claim then moves the list index up and the rewards left down. Rewards left above zero mean a
 * running mode, zero one that has been used up, and -1 none. UpdateSavedVIPStatus carries a change
 * of status over to the characters' recovery times, so it must follow changes to these fields.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "comics/comic.h"
#include "comics/comic_holders.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/comic_reports.h"
#include "comics/monetizer_bonus_config.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/character_stat_type.h"
#include "content/server_time.h"
#include "content/ui_requests.h"
#include "heroes/character_base_data.h"
#include "heroes/progress/character_progress_data.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_events.h"
#include "save/player_reports.h"

namespace tsr {
namespace {

constexpr char kVipUpsellTrigger[] = "VipUpsell";

std::vector<std::string> Texts(const std::vector<HString>& ids) {
    std::vector<std::string> texts;
    texts.reserve(ids.size());
    for (const HString& id : ids) {
        texts.push_back(id.ToString());
    }
    return texts;
}

GameStateData* GameStateOrNull() {
    return GameStateData::GetInstance();
}

// Queues a VIP comic for the player to claim, and reports it.
void QueueVipComic(std::string_view comicId, std::string_view details, bool isSupport) {
    // Without the pack manager the comic is neither queued nor reported.
    ComicPackManager* packs = ComicPackManager::GetInstance();
    if (!packs) {
        return;
    }
    const EarnedFromData earnedFrom(EarnedFrom::VipReward, details);
    packs->QueueComicReward(comicId, earnedFrom);
    const AwardedComicEvent event{.comicID = std::string(comicId), .earnedFrom = earnedFrom};
    // The flag picks the report alone; the comic is queued in the same way for both.
    if (isSupport) {
        ComicReports::Get().OnGetComicPackSupport(event);
    } else {
        ComicReports::Get().OnGetComicPackCharacter(event);
    }
}

}  // namespace

// The day of the last claim still counts.
bool PlayerData::IsVip() const {
    return vipModeRewardsLeft > 0 || (vipModeRewardsLeft == 0 && lastVipRewardClaimAge == CalculateAge());
}

bool PlayerData::HasPendingVipReward() const {
    // Until day zero is set there is no day to hold a claim against, so nothing is pending.
    return dayZeroTime != DateTime() && vipModeRewardsLeft >= 1 &&
           !vipRewardDays.Has(CalculateAge(), lastVipRewardClaimAge);
}

bool PlayerData::HasPendingVipResubscribeMessage() const {
    return dayZeroTime != DateTime() && vipModeRewardsLeft == 0 && CalculateAge() > 0;
}

void PlayerData::SawVipResubscribeMessage() {
    // Moving from 0 to -1 is what stops the resubscribe message from being pending again.
    if (vipModeRewardsLeft == 0) {
        vipModeRewardsLeft = -1;
    }
    if (GameStateData* state = GameStateOrNull()) {
        state->forceDisplayVIPPopup = false;
    }
}

int PlayerData::GetCurrentVipDay() const {
    if (vipModeRewardsLeft < 1) {
        return 0;
    }
    const int length = GameSettingsManager::settings().GetVipModeLength();
    // With a length of 30, both 30 and 29 rewards left give day 1, and 1 left gives day 29. The
    // inner max keeps the upper limit from falling below the lower one, which clamp does not
    // allow.
    return std::clamp(length - vipModeRewardsLeft, 1, std::max(length, 1));
}

bool PlayerData::GetVipRewardIndex(int& index) const {
    const auto count = static_cast<int>(expectedVipRewards.size());
    // The index into the shared list is folded into this mode's own list: with 30 expected
    // rewards, a last index of 29 gives 0 and one of 34 gives 5.
    index = count > 0 ? (lastVipRewardIndex + 1) % count : lastVipRewardIndex + 1;
    // Reached with an empty list or a negative remainder; the caller then gets -1 and false.
    if (index < 0 || index >= count) {
        index = -1;
        return false;
    }
    return true;
}

std::string PlayerData::GetNextVipReward() const {
    // A VIP sees the list fixed when the mode began. Others get a preview from the shared list,
    // which starts over at its front when the next place lies outside it.
    if (int index = -1; IsVip() && !expectedVipRewards.empty() && GetVipRewardIndex(index)) {
        return expectedVipRewards[static_cast<size_t>(index)];
    }
    const std::vector<HString> rewards = ComicManager::GetVipRewards();
    if (rewards.empty()) {
        return {};
    }
    const int next = lastVipRewardIndex + 1;
    return (next >= 0 && next < static_cast<int>(rewards.size()) ? rewards[static_cast<size_t>(next)] : rewards.front())
        .ToString();
}

bool PlayerData::ClaimVipReward() {
    if (!HasPendingVipReward() || expectedVipRewards.empty()) {
        return false;
    }
    int index = -1;
    // Must be read before the index goes up, since GetVipRewardIndex already looks one place
    // ahead.
    const bool valid = GetVipRewardIndex(index);
    ++lastVipRewardIndex;
    --vipModeRewardsLeft;
    // The day claimed is kept with those claimed before: one claimed while the clock stood ahead holds no day before
    // it back, and is not claimed again when it comes.
    const int today = CalculateAge();
    vipRewardDays.KeepFrom(lastVipRewardClaimAge, today);
    vipRewardDays.Add(today, today);
    lastVipRewardClaimAge = today;
    if (!valid) {
        return false;
    }
    // The detail is the place counted from 1; the comics given at the start of a mode use "0".
    QueueVipComic(expectedVipRewards[static_cast<size_t>(index)], std::to_string(index + 1), false);
    // The day counted claimed and its comic are saved together: a start after a kill on its cards pays the comic.
    SaveToSaveGame();
    // Everything below runs on the last claim of a mode.
    if (vipModeRewardsLeft > 0) {
        return true;
    }
    PlayerReports::Get().OnVipExpired();
    if (!ComicManager::GetVipLocalStreakRewards(GameSettingsManager::settings().GetVipIapId()).empty()) {
        // Fractions of a second are cut off: 2.5 days of 86400 seconds give 216000.
        const double windowSeconds = std::trunc(ComicManager::GetVipStreakRewardExpirationDays() *
                                                static_cast<double>(GameSettingsManager::settings().GetSecInDay()));
        // The window is counted from the next change of player day, so claiming late in the day
        // does not shorten it.
        vipStreakRewardExpirationTime = NextCalculateAgeChangeAt().AddSeconds(windowSeconds);
        if (GameStateData* state = GameStateOrNull()) {
            state->forceDisplayVIPPopup = true;
        }
    }
    return true;
}

// A new mode goes on from where the last one stopped in the shared list, unless a whole mode no longer fits.
bool PlayerData::BeginVipMode(bool awardStreakReward) {
    const GameSettingsData& settings = GameSettingsManager::settings();
    const int length = settings.GetVipModeLength();
    // Set before UpdateSavedVIPStatus below, which asks IsVip and would otherwise still see the
    // old state.
    vipModeRewardsLeft = length;
    // Counted before the streak reward is queued, so that reward carries the number of the new
    // purchase.
    ++vipPurchaseCount;
    if (awardStreakReward) {
        if (const auto streak = ComicManager::GetVipLocalStreakRewards(settings.GetVipIapId()); !streak.empty()) {
            if (PlayerEvents* events = PlayerEvents::Find()) {
                events->EnqueueVipStreakReward(vipPurchaseCount, Texts(streak));
            }
        }
    }
    const std::vector<HString> rewards = ComicManager::GetVipRewards();
    const auto listSize = static_cast<int64_t>(rewards.size());
    int start = lastVipRewardIndex;
    // With 60 rewards and a length of 30, a last index of 29 needs exactly 60 entries and goes on
    // at place 30. After 59 it would need 90, so the list starts over.
    if (start < 0 || listSize < int64_t{start} + vipModeRewardsLeft + 1) {
        start = -1;
        lastVipRewardIndex = -1;
    }
    expectedVipRewards.clear();
    // A list shorter than the mode gives fewer expected rewards, and GetVipRewardIndex then goes
    // round them again.
    for (int64_t index = int64_t{start} + 1; index < listSize && std::ssize(expectedVipRewards) < length; ++index) {
        expectedVipRewards.push_back(rewards[static_cast<size_t>(index)].ToString());
    }
    const std::vector<HString> initial = ComicManager::GetInitialVipRewards(settings.GetVipIapId());
    for (const HString& comicId : initial) {
        QueueVipComic(comicId.ToString(), "0", true);
    }
    // Cleared first so that the status update cannot turn an old claim into a pending VIP.
    claimedVIPComic = false;
    UpdateSavedVIPStatus();
    pendingVIP = false;
    vipStreakRewardExpirationTime = DateTime::MinValue();
    initiatedVIPPurchaseWhileStreakRewardOfferActive = false;
    SaveToSaveGame();
    if (GameStateData* state = GameStateOrNull()) {
        state->forceDisplayVIPPopup = false;
    }
    // Tells whether comics were listed for the start of the mode, not whether the mode began.
    return !initial.empty();
}

bool PlayerData::UpdateSavedVIPStatus() {
    const ComicManager* comics = ComicManager::GetInstance();
    // Returning before anything is stored leaves a change of status to be noticed by a later call.
    if (!comics) {
        return false;
    }
    const bool vip = IsVip();
    const bool changed = vip != wasVIPLastUpdate;
    // Recovery times are reset only when the status switches; doing it on each call would restart
    // them.
    if (changed) {
        wasVIPLastUpdate = vip;
        for (const std::shared_ptr<CharacterProgressData>& character : GetAllCharacterProgressData()) {
            character->SetWasVIPLastUpdate(vip);
            float minutes = character->GetCurrentTotalStat(CharacterStatType::MinutesForFullHealthRecovery);
            auto downedSeconds = static_cast<float>(
                character->BaseCharacterData() ? character->BaseCharacterData()->GetRosterDownedRecoverySeconds() : 0);
            if (vip) {
                // With a multiplier of 0.5, 120 minutes become 60, passed on below as 3600
                // seconds.
                minutes *= ComicManager::GetVipHealthRecoveryTimeMultiplier();
                downedSeconds *= ComicManager::GetVipDownedRecoveryTimeMultiplier();
            }
            character->ResetHealthAndDownedRegenSeconds(minutes * 60, downedSeconds);
        }
    }
    bool result = changed;
    if (vip) {
        // The exchange clears the flag and reports whether it was set, so the result also covers
        // this change.
        result |= std::exchange(pendingVIP, false);
    } else if (claimedVIPComic) {
        // A VIP comic claimed while the mode is not running yet becomes a pending VIP, once per
        // claim.
        claimedVIPComic = false;
        pendingVIP = true;
        result = true;
    }
    // Signs of a VIP mode with no purchase counted are given a count of one.
    if ((vip || lastVipRewardIndex >= 0) && vipPurchaseCount == 0) {
        vipPurchaseCount = 1;
        result = true;
    }
    return result;
}

bool PlayerData::TryShowVipUpsell() {
    const bool contentLoaded = ComicManager::GetInstance() != nullptr;
    const DateTime now = server_time::Now();
    // The manager is tested first, so its settings are not asked for without it. A last index of
    // zero or more means rewards were claimed before, and such a player gets no upsell.
    if (!contentLoaded || CalculateAge() < ComicManager::GetVipUpsellMinPlayerAgeDays() || IsVip() ||
        lastVipRewardIndex >= 0 || !IsFeatureUnlocked(KelmFeature::VIP) || vipDontShowUpsellTime >= now) {
        return false;
    }
    // The next allowed time is stored and saved before the popup opens, so closing the game on it
    // does not bring it back early.
    vipDontShowUpsellTime = now.AddSeconds(static_cast<double>(ComicManager::GetVipUpsellIntervalDays() * 86400));
    SaveToSaveGame();
    ui_requests::TriggerTransition(kVipUpsellTrigger);
    return true;
}

void PlayerData::ResetVipMode() {
    lastVipRewardIndex = -1;
    vipModeRewardsLeft = -1;
    lastVipRewardClaimAge = -1;
    vipRewardDays = {.allTo = -1};
    // The cleared fields end a running mode, and the characters must get their normal recovery
    // times back.
    UpdateSavedVIPStatus();
}

void PlayerData::OnClaimedVIPComic() {
    // Only a mark; the next UpdateSavedVIPStatus acts on it.
    claimedVIPComic = true;
}

bool PlayerData::MonetizerBonusOffersEnabled() const {
    return IsOldFTUEFinished() && MonetizerBonusConfig::Enabled();
}

// Only a player who paid within the window gets the bonus.
bool PlayerData::MonetizerBonusActive() const {
    const int64_t window = MonetizerBonusConfig::GetSecondsSinceLastPurchaseToGiveRewards();
    const auto sincePurchase = static_cast<int64_t>(TimeSinceLastPurchase().TotalSeconds());
    // A window of zero switches the bonus off, and a purchase exactly as old as the window no
    // longer counts.
    return window > 0 && sincePurchase < window &&
           CalculateAge() >= MonetizerBonusConfig::GetMinPlayerAgeToReceiveMonetizerBonus();
}

bool PlayerData::ShouldGiveMonetizerBonus() {
    if (!MonetizerBonusOffersEnabled() || !MonetizerBonusActive()) {
        return false;
    }
    // The count starts over only on a later day, so setting the clock back does not win a fresh
    // allowance.
    if (const int age = CalculateAge(); monetizerBonusDay < age) {
        monetizerBonusDay = age;
        monetizerBonusCountToday = 0;
        SaveToSaveGame();
    }
    return MonetizerBonusConfig::ShouldGiveOffer(monetizerBonusCountToday, everSpentMoney);
}

void PlayerData::OnGetMonetizerBonus(std::string_view rewardTable, int count) {
    if (!MonetizerBonusConfig::data() || rewardTable.empty()) {
        return;
    }
    std::vector<std::string> rewards;
    for (int drawn = 0; drawn < count; ++drawn) {
        // Empty draws are skipped, so fewer rewards than asked for may be queued.
        if (std::string reward = MonetizerBonusConfig::GetReward(rewardTable); !reward.empty()) {
            rewards.push_back(std::move(reward));
        }
    }
    if (rewards.empty()) {
        return;
    }
    // Counts one bonus however many rewards it holds.
    ++monetizerBonusCountToday;
    ++rewardedVideoTrackingInfo.rewardsCollectedPaying;
    QueueMonetizerBonusRewards(rewardTable, rewards);
    SaveToSaveGame(-1, true);
    if (GameStateData* state = GameStateOrNull()) {
        state->metagameMapForceRefresh = true;
    }
}

void PlayerData::QueueMonetizerBonusRewards(std::string_view /*rewardTable*/, const std::vector<std::string>& rewards) {
    ++monetizerBonusRewardCount;
    if (PlayerEvents* events = PlayerEvents::Find()) {
        events->EnqueueMonetizerBonusReward(monetizerBonusRewardCount, rewards);
    }
    SaveToSaveGame();
}

#if TSR_DEVELOPER
void PlayerData::CheatSetVipModeDay(int day) {
    if (day == 0) {
        ResetVipMode();
        // The streak reward is given if its window is still open.
        BeginVipMode(server_time::Now() <= vipStreakRewardExpirationTime);
        return;
    }
    const int length = GameSettingsManager::settings().GetVipModeLength();
    vipModeRewardsLeft = length - day;
    // Goes to the start of the current stretch of the list and on by the day: with a length of 30,
    // a last index of 34 and day 3, this is 34 - 4 - 1 + 3 = 32.
    lastVipRewardIndex = lastVipRewardIndex - (length == 0 ? 0 : lastVipRewardIndex % length) - 1 + day;
    // Yesterday as the last claim, with today forgotten below, leaves today's reward open to
    // claim.
    lastVipRewardClaimAge = CalculateAge() - 1;
    vipRewardDays.Forget(CalculateAge());
}

void PlayerData::CheatResetVipUpsellInterval() {
    vipDontShowUpsellTime = DateTime::UnixEpoch();
}
#endif

}  // namespace tsr
