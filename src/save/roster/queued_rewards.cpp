/*
 * Decides which rewards a player has coming and holds them in pending lists until they are passed
 * to PlayerEvents for showing. CheckForDailyRewards marks the day as handed out and then queues a
 * milestone, a choice or a random basic reward; NotifyDailyRewardClaimed moves that mark when the
 * claim comes on a later day. Two day counts are in play: the age since dayZeroTime says whether a
 * reward is due, and totalUniqueDaysPlayedABattle says which one. Friend gifts wait until the
 * giver's name has arrived or its lookup has failed. InitDayZeroTime runs before CalculateAge
 * wherever new rewards are decided.
 */
#include <algorithm>
#include <utility>

#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_records.h"
#include "content/records/kelm_local_notification_id.h"
#include "content/services/playing_with_rewards.h"
#include "core/random/random_picks.h"
#include "heroes/character_base_data.h"
#include "heroes/progress/character_progress_data.h"
#include "rewards/player_reward.h"
#include "save/player_data.h"
#include "save/player_events.h"
#include "save/player_reports.h"

namespace tsr {
namespace {

// Each of these two catches up with the days since its last reward, and answers whether it queued any. The
// milestones catch up within the round of today alone: a save from before they went on in rounds, whose last was
// the first month's, would else be handed every later month's at once.
bool QueueMilestoneRewards(PlayerData& player, const ComicManager& comics, int played) {
    bool queued = false;
    // Fixed before the loop, so moving the last-received mark inside it does not cut the catch-up
    // short. With the mark at 10, a round start of 1 and 13 days played, days 11, 12 and 13 are
    // looked at; with a round start of 13, day 13 alone.
    const int first =
        std::max(player.lastDaysPlayedPlayerReceivedMilestoneReward + 1, comics.GetMilestoneRoundStart(played));
    for (int day = first; day <= played; ++day) {
        const HString* comic = comics.FindMilestoneReward(day);
        if (comic && comics.CanPlayerReceiveComic(comic->ToString())) {
            player.AddPendingDailyReward(comic->ToString(), day);
            // The mark moves to the current count and not to the milestone's day, and it moves
            // only when something was queued. Days that gave nothing are therefore looked at again
            // next time, which lets a comic the player could not receive then be queued later in
            // the same round.
            player.lastDaysPlayedPlayerReceivedMilestoneReward = played;
            queued = true;
        }
    }
    return queued;
}

bool QueueChoiceRewards(PlayerData& player, const ComicManager& comics, int played) {
    bool queued = false;
    for (int day = player.lastDaysPlayedPlayerReceivedChoiceReward + 1; day <= played; ++day) {
        // Taken as a copy, because the next line strikes out the comics this player cannot receive
        // and the manager's own table has to stay whole.
        std::vector<ChoiceRewardData> choices = comics.GetChoiceDailyRewards()[day];
        std::erase_if(choices, [&](const auto& one) { return !comics.CanPlayerReceiveComic(one.rewardID.ToString()); });
        if (!choices.empty()) {
            // A caught-up choice is queued under the current count of days played, unlike a
            // milestone, which keeps the day it belongs to.
            player.AddPendingChoiceReward(choices, played);
            player.lastDaysPlayedPlayerReceivedChoiceReward = played;
            queued = true;
        }
    }
    return queued;
}

void QueueRewardOfNewDay(PlayerData& player) {
    const ComicManager& comics = Deref(ComicManager::GetInstance());
    const int played = ++player.totalUniqueDaysPlayedABattle;
    // The order is a priority: choices are tried only if no milestone was queued, and a basic
    // reward only if neither gave anything. A choice passed over this way is not lost, since its
    // own mark has not moved. If day 7 has both, the milestone is queued on day 7 and the choice
    // on day 8, provided day 8 brings no milestone.
    if (QueueMilestoneRewards(player, comics, played) || QueueChoiceRewards(player, comics, played)) {
        return;
    }
    const std::string comic = ListExtension::GetRandom(comics.FindBasicDailyRewards()).ToString();
    // An empty name or a comic the player cannot receive leaves the day without a reward, though
    // the day has been counted.
    if (!comic.empty() && comics.CanPlayerReceiveComic(comic)) {
        player.AddPendingDailyReward(comic, played);
    }
}

void RemindOfDailyReward(PlayerReports& notifications, DateTime time) {
    const GameSettingsData& settings = GameSettingsManager::settings();
    // The message is drawn at random from this list, so an empty list means no reminder. The draw
    // uses Random::Decoration() and not the default source that picks the reward itself.
    if (!settings.localNotificationDailyRewardMessages.empty()) {
        notifications.ScheduleNotification(KelmLocalNotificationID::LocalNotificationDailyReward1, time,
                                           LocalizationManager::Localize(ListExtension::GetRandom(
                                               settings.localNotificationDailyRewardMessages, Random::Decoration())),
                                           LocalizationManager::Localize(settings.localNotificationDailyRewardAction));
    }
}

// A failed lookup counts as an answer: without it, a gift whose giver's name cannot be fetched
// would stay in the list forever. The comic and the giver's identifier are needed in either case.
bool IsReady(const PendingGift& gift) {
    return !gift.comicID.empty() && !gift.giverFacebookID.empty() &&
           (!gift.giverName.empty() || gift.failedToGetUserInfo);
}

// The start is inclusive and the end exclusive, and a missing date leaves that side open. Zero
// days to the next reward switches the reward off, while a negative number passes here and is
// treated as no waiting time by CheckForPlayingWithRewards.
bool IsRunning(const PlayingWithRewardsData::PlayingWithReward& reward, DateTime time) {
    DateTime start, end;
    return reward.daysToNextReward != 0 && !(reward.HasStartDate(start) && time < start) &&
           !(reward.HasEndDate(end) && time >= end);
}

}  // namespace

void PlayerData::CheckForDailyRewards() {
    PlayerReports& notifications = PlayerReports::Get();
    // With daily reminders switched off, whatever was scheduled earlier is withdrawn at each
    // check, even on a day that has already had its reward.
    if (notifications.HasNotificationManager() && !options.notificationPrefs.dailyRewards) {
        using enum KelmLocalNotificationID;
        for (const auto id :
             {LocalNotificationDailyReward1, LocalNotificationDailyReward2, LocalNotificationDailyReward3}) {
            notifications.CancelNotification(id);
        }
    }
    InitDayZeroTime();
    const int today = CalculateAge();
    // Each day has its reward once, whichever way the clock was moved before it: a day handed out while the clock
    // stood ahead stays handed out when it comes, and the days before it are not held back.
    dailyRewardDays.KeepFrom(lastDayReceivedDailyRewardSinceFirstSignIn, today);
    // A locked feature returns before the day is recorded, so unlocking it later the same day
    // still brings that day's reward.
    if (!IsFeatureUnlocked(KelmFeature::DailyRewards) ||
        dailyRewardDays.Has(today, lastDayReceivedDailyRewardSinceFirstSignIn)) {
        return;
    }
    lastDayReceivedDailyRewardSinceFirstSignIn = today;
    dailyRewardDays.Add(today, today);
    QueueRewardOfNewDay(*this);
    if (notifications.HasNotificationManager() && options.notificationPrefs.dailyRewards) {
        // Aims at the start of the next day counted from day zero: on day 5 the reminder is set
        // for dayZeroTime plus 6 days.
        RemindOfDailyReward(notifications, dayZeroTime.AddDays(today + 1));
    }
    SaveToSaveGame(-1, true);
}

// Handles a reward offered on one day and claimed on a later one. Offered on day 4 and claimed on
// day 5, it uses up day 5: the mark moves there, and a check later that day queues nothing more. A
// claim on the day of the offer, or with the clock behind it, changes only the last received
// comic.
void PlayerData::NotifyDailyRewardClaimed(std::string_view comicId) {
    lastDailyRewardRecieved = comicId;
    const int today = CalculateAge();
    const int offered = lastDayReceivedDailyRewardSinceFirstSignIn;
    if (dayZeroTime == DateTime() || offered >= today || dailyRewardDays.Has(today, offered)) {
        return;
    }
    // The day gone by is left unclaimed: it has passed, and only today offers a reward.
    dailyRewardDays.Forget(offered);
    dailyRewardDays.Add(today, today);
    lastDayReceivedDailyRewardSinceFirstSignIn = today;
}

void PlayerData::AddPendingDailyReward(std::string_view comicId, int day) {
    DailyReward& reward = pendingDailyRewards.emplace_back();
    reward.comicID = comicId;
    reward.day = day;
}

// The first choice becomes the reward's main comic and the others go to choiceComicIDs, while the
// display names cover all of them. Choices A, B and C give comicID A, identifiers B, C and names
// A, B, C, so name i+1 belongs to identifier i. The list must not be empty.
void PlayerData::AddPendingChoiceReward(const std::vector<ChoiceRewardData>& choices, int day) {
    AddPendingDailyReward(At(choices, 0).rewardID.ToString(), day);
    DailyReward& reward = pendingDailyRewards.back();
    reward.isChoice = true;
    for (const ChoiceRewardData& choice : choices) {
        // Compares addresses, so the first entry is left out by its position and not by its value.
        // This needs the loop variable to be a reference.
        if (&choice != &choices.front()) {
            reward.choiceComicIDs.push_back(choice.rewardID.ToString());
        }
        reward.choiceComicDisplayNames.push_back(choice.displayName.ToString());
    }
}

bool PlayerData::HaveReceivedTodaysDailyReward() const {
    return dayZeroTime != DateTime() && dailyRewardDays.Has(CalculateAge(), lastDayReceivedDailyRewardSinceFirstSignIn);
}

// Gives the start of yesterday, reckoned from the current age and not from the day of the last
// reward: on day 5 it is dayZeroTime plus 4 days. Without a day zero it is the earliest time there
// is.
DateTime PlayerData::GetLastDailyRewardPreviousDayStartTime() const {
    return dayZeroTime == DateTime() ? DateTime::MinValue() : dayZeroTime.AddDays(CalculateAge() - 1);
}

void PlayerData::TryShowQueuedDailyRewards() {
    PlayerEvents& events = Deref(PlayerEvents::Find());
    // The list is emptied before the first event is enqueued, so each reward is passed on once,
    // and one added during the loop waits for the next call.
    for (const DailyReward& reward : std::exchange(pendingDailyRewards, {})) {
        const std::string name = fmt::format("DailyReward_Day{}", reward.day);
        events.EnqueueDailyReward(name, name, LocalizationManager::Localize("PrizeNotifyPopup_DailyRewardDesc"),
                                  reward.comicID, reward.day, reward.choiceComicIDs, reward.choiceComicDisplayNames,
                                  reward.isChoice);
    }
}

void PlayerData::TryShowQueuedPickRewards() {
    PlayerEvents& events = Deref(PlayerEvents::Find());
    for (const std::string& comicId : std::exchange(pendingPickRewards, {})) {
        events.EnqueuePickReward(PlayerReward::ClaimedServerRewardGuid, "PickReward_" + comicId,
                                 LocalizationManager::Localize("PrizeNotifyPopup_PickRewardDesc"), comicId);
    }
}

// The giver's name starts out empty, which keeps the gift back until UpdateGiftListGiverName or
// OnFailedToGetGiftListGiverName is called for the same giver.
void PlayerData::AddPendingGift(const std::string& giverSocialId, const std::string& comicId,
                                const std::string& giverGuid, const std::string& giverPlayerName,
                                const std::string& allianceName, const std::string& allianceGuid,
                                AllianceRole allianceRole) {
    pendingGifts.push_back({.comicID = comicId,
                            .giverFacebookID = giverSocialId,
                            .giverName = {},
                            .giverGUID = giverGuid,
                            .giverPlayerName = giverPlayerName,
                            .gifterAllianceName = allianceName,
                            .gifterAllianceGuid = allianceGuid,
                            .gifterAllianceRole = allianceRole});
}

void PlayerData::UpdateGiftListGiverName(const std::string& giverSocialId, const std::string& name) {
    for (PendingGift& gift : pendingGifts) {
        if (gift.giverFacebookID == giverSocialId) {
            gift.giverName = name;
        }
    }
}

void PlayerData::OnFailedToGetGiftListGiverName(const std::string& giverSocialId) {
    for (PendingGift& gift : pendingGifts) {
        // Or-ing keeps an earlier failure on record when the call concerns another giver.
        gift.failedToGetUserInfo |= gift.giverFacebookID == giverSocialId;
    }
}

void PlayerData::TryQueuePendingGiftRewards() {
    PlayerEvents& events = Deref(PlayerEvents::Find());
    int handedOver = 0;
    for (int i = 0; i < Count(pendingGifts);) {
        if (!IsReady(pendingGifts[i])) {
            ++i;
            continue;
        }
        // Copied before the removal, since a reference into the list would no longer point at this
        // gift. The index then stays put, because the removal brings another gift to this place.
        const PendingGift gift = pendingGifts[i];
        ListExtension::RemoveAtPushBack(pendingGifts, i);
        // Numbers restart at 0 with each call and count only gifts handed over, so gifts still
        // waiting leave no gaps.
        const std::string name = fmt::format("FriendGift_{}", handedOver++);
        const std::string description =
            gift.giverName.empty()
                ? LocalizationManager::Localize("Social_GiftRewardDesc_NoName")
                : LocalizationManager::LocalizeAndReplace("Social_GiftRewardDesc", "${GiverName}", gift.giverName);
        events.EnqueueFriendGift(name, name, description, gift.comicID, gift.giverGUID, gift.giverName,
                                 gift.giverPlayerName, gift.gifterAllianceName, gift.gifterAllianceGuid,
                                 gift.gifterAllianceRole);
    }
    if (handedOver > 0) {
        SaveToSaveGame(-1, true);
    }
}

// Each category keeps its own last awarded day. With 3 days to the next reward and the last one on
// day 10, day 12 gives nothing and day 13 gives the next. The day is set as soon as the reward is
// queued, so another comic sharing the category has to wait as well. The dates are tested against
// currentTime, the interval against the player's age in days.
void PlayerData::CheckForPlayingWithRewards(const ComicCharacter& comic, DateTime currentTime) {
    InitDayZeroTime();
    const int today = CalculateAge();
    for (const std::string& category :
         Deref(Deref(comic.GetCharacterProgressData()).BaseCharacterData()).GetCategories()) {
        const auto* reward = PlayingWithRewardsManager::GetPlayingWithReward(category);
        if (reward && IsRunning(*reward, currentTime) &&
            today - GetLastAwardedDayForPlayingWith(category) >= std::max(reward->daysToNextReward, 0)) {
            SetLastAwardedDayForPlayingWith(category, today);
            pendingPlayingWithRewards.push_back({comic.GetInstanceID(), category, reward->rewards});
        }
    }
    SaveToSaveGame();
}

int PlayerData::GetLastAwardedDayForPlayingWith(std::string_view category) const {
    return lastAwardedDayForPlayingWithTable[category];
}

void PlayerData::SetLastAwardedDayForPlayingWith(std::string_view category, int day) {
    lastAwardedDayForPlayingWithTable.Overwrite(category, day);
}

}  // namespace tsr
