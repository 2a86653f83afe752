/*
 * Runs the prize window from choosing a reward to granting it and moving on. Loading picks what to
 * show, and `SetRewardInfo` fills the view for a grouped or a single reward. The claim buttons
 * lead to `ClaimReward` or `ClaimRewardChoice`, which either ask the server and go on in a static
 * callback, or call the claim handlers at once. The handlers grant the comics, take them off
 * `reward`, which is the window's own copy, save the player and usually start the exit animation.
 * `OnAnimOutComplete` then goes by what is left in `reward` and in the queue. `showingNextPrize`
 * marks the coming daily rewards, with nothing to claim.
 */
#include "screens/rewards/ui_prize_notify_popup.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/machines/ui_state.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/economy_records.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_pack_records.h"
#include "content/records/earned_from_data.h"
#include "content/records/ui_names.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "screens/store/ui_combined_store.h"
#include "services/analytics/analytics_events.h"
#include "services/notification_util.h"

namespace tsr {

TSR_TYPE(UIPrizeNotifyPopup, Window) {}

namespace {

constexpr char kDailyRewardClaimedEvent[] = "SCRIPT_OnDailyRewardClaimed";
// The handlers set this condition before they fire the unlock transition, to tell whether
// something is still to come after the new hero.
constexpr char kPendingPlayerReward[] = "PendingPlayerReward";

GameStateData& GameState() {
    return Deref(GameStateData::GetInstance());
}

// May be null: code that only shows things checks for it, while the claim paths need the manager
// and go through `Deref`.
EventsManager* Events() {
    return EventsManager::GetInstance();
}

// "1 member of 4 played": the count of those who played decides the wording, as the language counts.
std::string ActivitySummaryText(int active, int members) {
    const std::string text = LocalizationManager::LocalizeByQuantity(
        active, "UI_PrizeNotifyPopup_AllianceActivitySummary_Singular", "UI_PrizeNotifyPopup_AllianceActivitySummary");
    return LocalizationManager::Replace(
        LocalizationManager::Replace(text, "${ActivePlayers}", LocalizationManager::FormatNumber(active)),
        "${NumMembers}", LocalizationManager::FormatNumber(members));
}

bool IsDaily(const PlayerReward& reward) {
    return reward.leaderboardGuid == PlayerReward::DailyRewardLeaderboardGuid;
}

bool IsPick(const PlayerReward& reward) {
    return reward.leaderboardGuid == PlayerReward::PickRewardLeaderboardGuid;
}

bool IsLocalRetention(const PlayerReward& reward) {
    return reward.leaderboardGuid == PlayerReward::LocalNotificationLeaderboardGuid;
}

// The window writes this guid into its own copy once a claim is settled, so the remaining comics
// of that reward are granted without asking the server again.
bool IsLocallySettled(const PlayerReward& reward) {
    return reward.guid == PlayerReward::ClaimedServerRewardGuid;
}

bool IsPlacementType(PlayerRewardType type) {
    return type == PlayerRewardType::FinalRank || type == PlayerRewardType::FinalScoreTarget ||
           type == PlayerRewardType::FinalAllianceRank;
}

// Decides how a grant is recorded: these types mark a progression reward as earned, and the others
// a placement on the leaderboard. `FinalScoreTarget` is not among them, although the other two
// score targets are.
bool IsProgressType(PlayerRewardType type) {
    using enum PlayerRewardType;
    return type == ProgressScore || type == ProgressScoreTarget || type == SinglePlayerScoreTarget ||
           type == ProgressWins || type == ProgressWinsOrScore;
}

// The content of an item comic of that type, with a valid pack that has a first set; null otherwise.
const ComicBaseDataItem* ItemOfType(std::string_view comicId, ItemComicType type, std::string* firstSet) {
    // `firstSet` is written only when an item is returned, and it must not be null.
    const auto* item = dynamic_cast<const ComicBaseDataItem*>(ComicManager::GetComicBaseData(comicId, true));
    if (!item || item->GetItemType() != type) {
        return nullptr;
    }
    const ComicPack* pack = ComicPackManager::GetComicPack(item->GetComicPackID());
    if (!pack || !pack->IsValid() || pack->comicSets.empty() || pack->comicSets.front().IsEmpty()) {
        return nullptr;
    }
    *firstSet = pack->comicSets.front().ToString();
    return item;
}

std::shared_ptr<ComicWidgetSmallConfig> SmallConfigOf(const ComicBaseData& comic, std::string_view symbol) {
    return std::make_shared<ComicWidgetSmallConfig>(&comic, symbol, ComicWidgetSmallConfig::kNoAmountOverride);
}

// The claim handlers call this last, so that the save holds the grant and everything recorded
// along with it. A failed claim returns before it.
void SavePlayer() {
    CurrentPlayer().SaveToSaveGame(0, false);
}

// What a claimed comic became; the flag tells whether it recruited a new hero.
bool Recruited(const ComicClaim& claim, std::string_view comicId) {
    // A hero that went to the rewards cache is not recruited yet and gives false, as do supports
    // and items. Content that is not found does not count as an item.
    const ComicBaseData* data = ComicManager::GetComicBaseData(comicId, true);
    return !claim.addedToRewardsCache && !ComicManager::IsSupportComic(comicId) && !claim.isItemComic &&
           !(data && data->IsItemComic());
}

}  // namespace

// --- Loading and choosing what to show ---

void UIPrizeNotifyPopup::OnLoad() {
    Window::OnLoad();
    const PlayerData& player = CurrentPlayer();
    // Both values have to be read before a reward is chosen, because the daily reward's day and
    // its earned mark are worked out from them.
    playerReceivedTodaysDailyReward = player.HaveReceivedTodaysDailyReward();
    uniqueDaysPlayed = player.GetTotalUniqueDaysPlayedABattle();
    if (ComicPackManager* packs = ComicPackManager::GetInstance(); packs && packs->HasInitializedOffers()) {
        packs->RefreshTimedOffers();
    }
    View().SetLocalPlayerDataInfo(player.GetName());
    SetRewardInfoForPendingReward();
}

// Looks in a fixed order: the queue of pending rewards, then the daily progression when its
// condition is set, then a pending summary. With none of them the window is left unfilled.
void UIPrizeNotifyPopup::SetRewardInfoForPendingReward() {
    const EventsManager* events = Events();
    GameStateData& state = GameState();
    if (events && events->HasPendingPlayerRewards()) {
        showingNextPrize = false;
        // A copy, so taking claimed ids off `reward` later does not change the reward in the
        // queue.
        reward = *events->GetFirstPendingPlayerReward();
    } else if (UIManager::GetCondition(UICondition::kShowDailyRewardProgressionOnly)) {
        reward = PlayerReward();
        reward.leaderboardGuid = PlayerReward::DailyRewardLeaderboardGuid;
        // After today's reward the window shows that comic and its day. Before it, the window
        // looks ahead: with 4 days played it shows day 5, with its milestone comic if it has one
        // and the random reward's id otherwise.
        if (playerReceivedTodaysDailyReward) {
            reward.rewardIDs = {CurrentPlayer().GetLastDailyReward()};
            reward.dayAwarded = uniqueDaysPlayed;
        } else {
            reward.dayAwarded = uniqueDaysPlayed + 1;
            const HString* milestone = ComicManager::FindMilestoneReward(reward.dayAwarded);
            reward.rewardIDs = {milestone ? std::string(milestone->ToString()) : std::string(kRandomRewardID)};
        }
        showingNextPrize = true;
        // Cleared once used, or the next opening without a queued reward would show the
        // progression again.
        UIManager::SetCondition(UICondition::kShowDailyRewardProgressionOnly, false);
    } else if (state.activePendingRewardSummary) {
        showingNextPrize = false;
        // The exchange empties the slot in the game state, so a summary is shown once.
        reward = *std::exchange(state.activePendingRewardSummary, nullptr);
        if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
            packs->PopPendingRewardsInList(reward.rewardIDs, false);
        }
    } else {
        return;
    }
    showingPrimaryRewardCover = true;
    SetRewardInfo();
}

// The claim asks this again to choose its path, so the answer has to match the one by which the
// window was filled. Event rewards are grouped only while the setting allows it.
bool UIPrizeNotifyPopup::IsGrouped(const PlayerReward& candidate) const {
    return candidate.IsFriendGift() ||
           (candidate.IsAnEventReward() && GameSettingsManager::settings().EnableClaimAllForEventRewards()) ||
           candidate.IsAnAvAReward() || candidate.IsARetroactiveChampionReward() || candidate.IsASeasonPassReward();
}

void UIPrizeNotifyPopup::SetRewardInfo() {
    // The code after this reads the first id without checking, so a reward with no ids must end
    // here.
    if (reward.rewardIDs.empty()) {
        UIManager::TriggerTransition(ksDone);
    } else if (IsGrouped(reward) || reward.IsPendingRewardSummary()) {
        SetBulkClaimAllRewardsInfo();
    } else {
        SetSingleRewardInfo();
    }
}

// Maps the buttons to ids: two choices use left 0 and right 1 and leave the centre at -1, while
// three use 0, 1 and 2 from left to right. Any other number closes the window.
void UIPrizeNotifyPopup::SetChoiceIndices(size_t count) {
    if (count == 2) {
        leftChoiceIndex = 0, rightChoiceIndex = 1, centerChoiceIndex = -1;
    } else if (count == 3) {
        leftChoiceIndex = 0, centerChoiceIndex = 1, rightChoiceIndex = 2;
    } else {
        UIManager::TriggerTransition(ksDone);
    }
}

// Shows the first id of `reward`. The kinds are tested in order: daily, then pick or bundle, then
// progression, and the rest as a ranking reward. The first two hand over to methods of their own.
void UIPrizeNotifyPopup::SetSingleRewardInfo() {
    PrizeNotifyPopup& view = View();
    const std::string& first = reward.rewardIDs.front();
    std::shared_ptr<ComicWidgetSmallConfig> config;
    // A daily reward may not name its comic yet; its config then stays null and goes on to the
    // daily view like that. For all other rewards an unknown comic closes the window.
    if (!(IsDaily(reward) && (first.empty() || first == kRandomRewardID))) {
        const ComicBaseData* comic = ComicManager::GetComicBaseData(first, true);
        if (!comic) {
            UIManager::TriggerTransition(ksDone);
            return;
        }
        config = SmallConfigOf(*comic, coverImageSymbol);
    }
    if (const EventsManager* events = Events()) {
        if (const std::shared_ptr<Leaderboard> board = events->GetLeaderboardInfo(reward.leaderboardGuid, false)) {
            view.SetLeaderboardInfo(board->type);
        }
    }
    view.ResetRemotePlayerDataInfo();
    if (IsDaily(reward)) {
        SetDailyRewardsInfo(reward.dayAwarded, config, reward.IsChoiceReward());
        return;
    }
    if (IsPick(reward) || reward.IsBundleReward()) {
        SetPickRewardsInfo(reward);
        return;
    }
    if (reward.progressionReward) {
        view.SetRewardInfoForProgressionReward(reward.threshold, config,
                                               reward.type == PlayerRewardType::FinalAllianceRank,
                                               reward.type == PlayerRewardType::ProgressScore);
    } else {
        if (reward.IsChoiceReward()) {
            SetChoiceIndices(reward.rewardIDs.size());
            // `SetChoiceIndices` has already asked to close for such a count, so nothing more is
            // filled in.
            if (reward.rewardIDs.size() != 2 && reward.rewardIDs.size() != 3) {
                return;
            }
        }
        std::vector<std::string> names;
        // Names go index for index with the ids. When the reward has fewer names than ids, empty
        // ones fill up the rest.
        for (size_t i = 0; i < reward.rewardIDs.size(); ++i) {
            names.push_back(i < reward.displayNames.size() ? reward.displayNames[i] : std::string());
        }
        view.SetRewardInfoForRankingReward(LocalizationManager::Localize(reward.description), config,
                                           reward.IsAllianceReward(), reward.IsChoiceReward(), reward.rewardIDs, names);
    }
    if (IsLocalRetention(reward)) {
        const int received = CurrentPlayer().GetRetentionNotificationsReceived();
        // The count is of reminder rewards received before this one: 0, 1 and 2 select the
        // headings ending in 0, 1 and 2. From 3 on the reward is discarded unclaimed and the
        // window closes.
        if (received >= 3) {
            if (EventsManager* events = Events()) {
                events->DiscardSingleReward(reward);
            }
            UIManager::TriggerTransition(ksDone);
            return;
        }
        view.SetHeadingText(
            LocalizationManager::Localize("UI_PrizeNotifyPopup_RetentionPrizeHeading" + std::to_string(received)));
    } else if (reward.leaderboardGuid == PlayerReward::MaxSupportShardConversionRewardGuid) {
        view.SetHeadingText(LocalizationManager::Localize(reward.name));
    }
}

// --- Window states ---

void UIPrizeNotifyPopup::OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnEnterState(previous, next, bIsInNextState);
    // Back on the prizes that a Claim all left unpaid, the player hears that they were not claimed.
    if (EventsManager* unpaid = Events(); unpaid && unpaid->TakeUnpaidClaimToTell()) {
        UIManager::TriggerTransition(UITrigger::kClaimFailedError);
    }
    // There may be no previous state; the empty name then matches none of the tests below.
    const std::string from = previous ? std::string(previous->GetStateIdentifier()) : std::string();
    static constexpr std::string_view kBackFromDaily[] = {
        "MetagameMapPrizeNotificationComicInfo",   "MetagameMapPrizeNotificationUnlockNotification",
        "ChapterSelectPrizeNotificationComicInfo", "ChapterSelectPrizeNotificationUnlockNotification",
        "MainMenuPrizeNotificationComicInfo",      "MainMenuPrizeNotificationUnlockNotification"};
    // The player is back from looking at the daily comic just claimed, so the window goes on to
    // the coming days. The number of days is read again for them, and from here a click on the
    // centre button only closes.
    if (std::ranges::find(kBackFromDaily, from) != std::end(kBackFromDaily) && IsDaily(reward) && claimedDailyReward) {
        uniqueDaysPlayed = CurrentPlayer().GetTotalUniqueDaysPlayedABattle();
        playerReceivedTodaysDailyReward = true;
        View().ShowDailyRewardProgression(true);
        showingNextPrize = true;
        GameState().prizeNotifyForceRefreshOnAllianceUpdate = false;
        return;
    }
    std::string lower = from;
    // The search ignores case. The character goes through `unsigned char` because `std::tolower`
    // is undefined for negative values.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const EventsManager* events = Events();
    if (lower.find("unlocknotification") != std::string::npos && events && events->HasPendingPlayerRewards()) {
        // The order matters: the first trigger leaves this window, and the second asks for the
        // prize window again, which then loads the next queued reward.
        UIManager::TriggerTransition(ksDone);
        UIManager::TriggerTransition(UITrigger::kPrizeNotification);
    }
}

void UIPrizeNotifyPopup::OnExitState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnExitState(previous, next, bIsInNextState);
    // The window opens as a popup over whatever screen fired it, so it also tells the store when it closes over it.
    const bool closesOverStore = !bIsInNextState && (UIManager::IsInState("GameScreens", "CombinedStore") ||
                                                     UIManager::IsInState("GameScreens", "MetagameMapCombinedStore"));
    if ((next && next->GetStateIdentifier() == "CombinedStore") || closesOverStore) {
        if (UICombinedStore* store = UICombinedStore::BackEnd()) {
            store->DoneShowingRewards();
        }
    }
}

// --- The daily reward ---

bool UIPrizeNotifyPopup::SortByLastPlayedTime(const AllianceMember& a, const AllianceMember& b) {
    // Earliest first, so the members who have been away longest lead the list.
    return a.lastPlayedAt < b.lastPlayedAt;
}

void UIPrizeNotifyPopup::SetDailyRewardsInfo(int dayAwarded, std::shared_ptr<ComicWidgetSmallConfig> config,
                                             bool isChoice) {
    PrizeNotifyPopup& view = View();
    const GameSettingsData& settings = GameSettingsManager::settings();
    const EventsManager* events = Events();
    const bool queued = events && events->HasPendingPlayerRewards();
    // Counts the day that is now being played for. With 4 days recorded, today's reward not
    // received and nothing queued, this is 5; with a reward queued, the recorded number is taken
    // as it is.
    const int days = uniqueDaysPlayed + (!playerReceivedTodaysDailyReward && !queued ? 1 : 0);
    const int period = settings.GetMaxDaysBetweenProgressBarStartToCurrentDay();
    // The bar moves on in whole periods by integer division: with a period of 7, days 1 to 7 start
    // at 0 and day 9 starts at 7. A period of 0 would divide by zero, so it keeps the bar at the
    // start.
    const int start = period == 0 ? 0 : ((days - 1) / period) * period;
    const std::optional<std::pair<int, std::string>> beyond = ComicManager::GetNextMilestoneReward(start + 6);
    // The bar ends at the milestone found past its sixth day, however far away, or else on its
    // seventh day: with a start of 7 it runs from day 8 to day 14.
    const int lastDay = beyond ? beyond->first : start + 7;
    view.SetCurrentDailyRewardHeaderText(LocalizationManager::LocalizeAndReplaceNumber(
        dayAwarded == days ? "UI_PrizeNotifyPopup_TodaysComic" : "UI_PrizeNotifyPopup_CurrentComic", "${day}",
        dayAwarded));
    // With nothing queued there is nothing to claim, so the window goes straight to the coming
    // days.
    if (!queued) {
        view.ShowDailyRewardProgression(playerReceivedTodaysDailyReward);
        showingNextPrize = true;
    }
    // The record counts the day's reward received as soon as it is queued: while the window offers it for a claim,
    // neither its cover nor its day is marked earned yet.
    const bool claimed = playerReceivedTodaysDailyReward && showingNextPrize;
    if (config) {
        config->earned = claimed;
    }
    std::vector<std::string> ids;
    std::vector<std::string> names;
    if (isChoice) {
        SetChoiceIndices(reward.rewardIDs.size());
        // The lists are filled for a choice only; for a single comic the view gets them empty and
        // works from `config`.
        for (size_t i = 0; i < reward.rewardIDs.size(); ++i) {
            ids.push_back(reward.rewardIDs[i]);
            names.push_back(i < reward.displayNames.size() ? reward.displayNames[i] : std::string());
        }
    }
    view.InitDailyRewardData(days, claimed, start + 1, lastDay, config, isChoice, ids, names);

    const PlayerData& player = CurrentPlayer();
    const GameClient* client = GameClient::GetInstance();
    const bool inAlliance = client && !client->GetCurrentAlliance().guid.empty();
    view.SetIsInAlliance(inAlliance, player.IsFeatureUnlocked(KelmFeature::Alliance));
    if (inAlliance) {
        // A copy, because sorting must not reorder the client's own list.
        std::vector<AllianceMember> members = client->GetCurrentAlliance().members;
        StableSort(members, &UIPrizeNotifyPopup::SortByLastPlayedTime);
        // The sum is built anew each time the window is filled, or a second fill would add to the
        // first. `InternalClaimReward` pays it out: 3 active members at 5 each make 15.
        allianceOrixBonus = 0;
        int active = 0;
        const DateTime since = player.GetLastDailyRewardPreviousDayStartTime();
        // The alliance's list may be older than the player's own battle today, which earned this very reward: the
        // player has played, and is never asked to rally.
        const std::string& self = player.GetPublicGUID();
        const bool playedToday = player.HaveReceivedTodaysDailyReward();
        for (const AllianceMember& member : members) {
            const bool played = member.lastPlayedAt > since || (playedToday && !self.empty() && member.guid == self);
            if (played) {
                allianceOrixBonus += settings.GetPerPlayerAllianceDailyRewardBonus();
                ++active;
            }
            view.AddAllianceMember(member.name, member.guid, played);
        }
        view.SetAllianceBonus(allianceOrixBonus, settings.GetPerPlayerAllianceDailyRewardBonus(),
                              ActivitySummaryText(active, static_cast<int>(members.size())));
    }
    // Stays on while the daily reward is shown. The claim methods and the end of the exit
    // animation turn it off again.
    GameState().prizeNotifyForceRefreshOnAllianceUpdate = true;

    std::vector<std::pair<int, std::string>> milestones;
    // Covers the first six days of the bar; the milestone beyond them is added last, so that the
    // loop below meets it after the others.
    for (const auto& [day, comic] : ComicManager::GetMilestoneRewardsInDayRange(start + 1, start + 6)) {
        milestones.emplace_back(day, comic);
    }
    if (beyond) {
        milestones.push_back(*beyond);
    }
    bool nextFound = false;
    for (const auto& [day, comicId] : milestones) {
        // Only the first milestone after the current day becomes the next one; milestones already
        // passed, and those further ahead, are shown without its texts.
        const bool isNext = day > days && !nextFound;
        nextFound = nextFound || isNext;
        if (isNext) {
            // On day 6 with a milestone on day 7, one day is left and the singular texts are used.
            const bool one = day - days == 1;
            view.SetNextDailyRewardDesc(LocalizationManager::Localize(one ? "UI_PrizeNotifyPopup_NextAwardDesc_Singular"
                                                                          : "UI_PrizeNotifyPopup_NextAwardDesc"));
            view.SetNextDailyRewardBannerText(LocalizationManager::Localize(
                one ? "UI_PrizeNotifyPopup_NextAwardBannerText_Singular" : "UI_PrizeNotifyPopup_NextAwardBannerText"));
        }
        const ComicBaseData* comic = ComicManager::GetComicBaseData(comicId, true);
        if (comic && ComicManager::CanPlayerReceiveComic(comicId)) {
            // The slot is the distance from the bar's first day. With a start of 7, day 10 takes
            // slot 2, while a milestone on day 21 would be 13 and is held at 6, the last slot.
            const std::string symbol = "PrizeNotifyPopup_ComicCover" + std::to_string(std::min(day - (start + 1), 6));
            std::shared_ptr<ComicWidgetSmallConfig> slot = SmallConfigOf(*comic, symbol);
            view.SetDailyRewardInfo(day, isNext, slot);
            if (isNext) {
                // The next milestone's art is also put under a texture name of its own, beside its
                // slot on the bar.
                UIManager::UpdateTextureReplacement("PrizeNotifyPopup_NextComicCover", slot->coverIconFilePath);
            }
        }
    }
}

// --- Claiming ---

void UIPrizeNotifyPopup::AnimateOutView() {
    // The claim does not end here: what comes next is decided in `OnAnimOutComplete`.
    View().AnimateOut();
}

// The coming days are left by the centre button, also after a choice of comics.
void UIPrizeNotifyPopup::ClaimRewardCenter() {
    if (!reward.IsChoiceReward() || showingNextPrize) {
        ClaimReward();
    } else if (centerChoiceIndex >= 0) {
        ClaimRewardChoice(centerChoiceIndex);
    }
}

void UIPrizeNotifyPopup::ClaimRewardLeft() {
    // A negative index means that there is no choice on this side, and the click is ignored.
    if (leftChoiceIndex >= 0) {
        ClaimRewardChoice(leftChoiceIndex);
    }
}

void UIPrizeNotifyPopup::ClaimRewardRight() {
    if (rightChoiceIndex >= 0) {
        ClaimRewardChoice(rightChoiceIndex);
    }
}

namespace {

// The analytics of an event or campaign reward, sent as it is claimed.
void ReportClaim(const PlayerReward& reward, bool primary) {
    const GameSettingsData& settings = GameSettingsManager::settings();
    // A progress reward of an event is not reported: only final placements are, and only while the
    // setting is on. AvA rewards are reported whatever their type and the setting.
    if ((reward.IsAnEventReward() && IsPlacementType(reward.type) && settings.GetFireOnClaimEventRewardAnalytic()) ||
        reward.IsAnAvAReward()) {
        AnalyticsEvents::OnEventRewardClaimed(reward);
    }
    // `primary` is true for the first comic of a reward alone, so a campaign reward with several
    // comics is reported once.
    if (reward.leaderboardGuid == PlayerReward::DeepLinkCampaignRewardGuid && primary && !IsLocallySettled(reward)) {
        AnalyticsEvents::OnDeepLinkRewardClaimed(reward.leaderboardName, "Success");
    }
}

// Rewards that left the queue while the window was open (they expired, or were claimed elsewhere) are claimed no
// more: they leave the very list that the events manager holds. False when none is left.
bool DropGoneFromGroupedList(const EventsManager& events) {
    UIPrizeNotifyPopup::RewardList& grouped = *events.GetGroupedClaimAllPlayerRewards();
    const auto& queue = events.GetAllPendingPlayerRewards();
    std::erase_if(grouped, [&queue](const std::shared_ptr<PlayerReward>& one) {
        // Compares pointers and not contents: the grouped list was filled with the very pointers
        // of the queue.
        return std::ranges::find(queue, one) == queue.end();
    });
    return !grouped.empty();
}

// The kinds of reward that the game queues itself. The server never heard of the VIP streak's, a rewarded video's, a
// reminder's, a redeemed code's or an earlier version's champion rewards either: a claim sent there could only fail,
// each time, and leave the reward in the queue for good.
bool IsQueuedHere(const PlayerReward& reward) {
    static constexpr std::string_view kLocal[] = {PlayerReward::GiftLeaderboardGuid,
                                                  PlayerReward::DailyRewardLeaderboardGuid,
                                                  PlayerReward::PickRewardLeaderboardGuid,
                                                  PlayerReward::BundleRewardLeaderboardGuid,
                                                  PlayerReward::SeasonPassRewardGuid,
                                                  PlayerReward::MaxSupportShardConversionRewardGuid,
                                                  PlayerReward::VIPStreakRewardGuid,
                                                  PlayerReward::MonetizerBonusRewardGuid,
                                                  PlayerReward::LocalNotificationLeaderboardGuid,
                                                  PlayerReward::RedeemableCode,
                                                  PlayerReward::RetroactiveChampionRewardGuid};
    return std::ranges::find(kLocal, reward.leaderboardGuid) != std::end(kLocal);
}

// Of the rest, a settled reward has already been through its claim, and a summary only tells of
// what was given before, so neither is sent.
bool NeedsServerClaim(const PlayerReward& reward) {
    return !IsQueuedHere(reward) && !IsLocallySettled(reward) && !reward.IsPendingRewardSummary();
}

}  // namespace

void UIPrizeNotifyPopup::ClaimReward() {
    // A choice is claimed through `ClaimRewardChoice`, which knows which comic was chosen.
    if (reward.IsChoiceReward() && !showingNextPrize) {
        return;
    }
    GameState().prizeNotifyForceRefreshOnAllianceUpdate = false;
    // The coming days hold nothing to claim, so the button only leaves them: at once, or through
    // the exit animation when progression rewards were claimed in this window, because
    // `OnAnimOutComplete` deals with those.
    if (showingNextPrize) {
        if (perEventClaimedProgressionRewards.empty()) {
            UIManager::TriggerTransition(ksDone);
        } else {
            AnimateOutView();
        }
        return;
    }
    // Has to run before the claim, which changes the ids and the guid that the report reads.
    ReportClaim(reward, showingPrimaryRewardCover);
    if (!reward.IsPendingRewardSummary()) {
        UIManager::TriggerTransition("Claim");
    }
    EventsManager& events = Deref(Events());
    if (IsGrouped(reward) && !DropGoneFromGroupedList(events)) {
        UIManager::TriggerTransition(ksDone);  // Every listed reward expired while the window was open.
        return;
    }
    if (showingPrimaryRewardCover && NeedsServerClaim(reward)) {
        // The window's copy changes only once the server has taken the claim (in `OnClaimSingleReward`): a refused
        // claim leaves it as it was, to be sent again.
        if (IsGrouped(reward)) {
            events.BulkClaimGroupedRewards({&UIPrizeNotifyPopup::OnBulkClaimGroupedRewardsCallback});
        } else {
            events.ClaimFirstReward({&UIPrizeNotifyPopup::OnClaimSingleRewardCallback});
        }
        return;
    }
    if (IsGrouped(reward)) {
        // The manager goes first, because the window's handler clears the grouped list when it has
        // granted everything in it.
        events.OnBulkClaimGroupedRewards(true);
        OnBulkClaimGroupedRewards(true);
    } else {
        if (IsLocallySettled(reward) || IsQueuedHere(reward)) {
            events.OnClaimSingleReward(true);
        }
        // The handlers get a copy, since they and the lines below change `reward` while the
        // claimed one is still needed.
        const PlayerReward claimed = reward;
        if (IsPick(claimed)) {
            OnClaimPickReward(true, claimed);
        } else if (claimed.IsBundleReward()) {
            OnClaimBundleReward(true, claimed);
        } else if (claimed.IsPendingRewardSummary()) {
            OnClaimPendingRewardsFromSummary(true, claimed);
        } else {
            OnClaimSingleReward(true, std::make_shared<PlayerReward>(claimed), false);
            // Going on would take off a second id: with two comics, the one not granted yet would
            // be lost.
            return;  // The copy moved on with the grant.
        }
    }
    // Claims of grouped, pick, bundle and summary rewards get here. What is left in the ids
    // decides what `OnAnimOutComplete` does next.
    if (reward.rewardIDs.empty()) {
        UIManager::TriggerTransition(ksDone);
    } else if (IsGrouped(reward) || reward.IsPendingRewardSummary()) {
        reward.rewardIDs.clear();
    } else {
        // The guid marks the rest as settled, so the next comic of this reward is granted without
        // a server claim.
        reward.guid = PlayerReward::ClaimedServerRewardGuid;
        reward.rewardIDs.erase(reward.rewardIDs.begin());
    }
}

void UIPrizeNotifyPopup::ClaimRewardChoice(int choiceIndex) {
    // Kept in a member because the grant happens in `OnClaimSingleReward`, which reads it and sets
    // it back to -1.
    selectedChoiceIndex = choiceIndex;
    GameState().prizeNotifyForceRefreshOnAllianceUpdate = false;
    if (showingNextPrize) {
        if (perEventClaimedProgressionRewards.empty()) {
            UIManager::TriggerTransition(ksDone);
        } else {
            AnimateOutView();
        }
        return;
    }
    ReportClaim(reward, showingPrimaryRewardCover);
    UIManager::TriggerTransition("Claim");
    EventsManager& events = Deref(Events());
    if (showingPrimaryRewardCover && !reward.IsFriendGift() && !IsDaily(reward) && !IsLocallySettled(reward)) {
        // The choice goes with the claim: its answer may find this window closed, or showing another prize.
        choiceOfTheClaimSent = choiceIndex;
        events.ClaimChoiceReward({&UIPrizeNotifyPopup::OnClaimChoiceRewardCallback});
        // Nothing is granted yet: the callback goes on from here when the answer comes.
        return;
    }
    if (IsGrouped(reward)) {
        events.OnBulkClaimGroupedRewards(true);
        OnBulkClaimGroupedRewards(true);
        reward.rewardIDs.clear();
        return;
    }
    if (IsLocallySettled(reward) || IsDaily(reward)) {
        events.OnClaimChoiceReward(true);
    }
    // Passes a copy, because the handler clears the ids of `reward` and still needs the claimed
    // ones afterwards.
    OnClaimSingleReward(true, std::make_shared<PlayerReward>(reward), true);
}

// A reply that finds no window still pays: the comics are the player's once the server has taken the claim.
void UIPrizeNotifyPopup::OnClaimSingleRewardCallback(bool success, std::shared_ptr<PlayerReward> claimed) {
    if (UIPrizeNotifyPopup* popup = BackEnd()) {
        // With a window open, failures go there too, so that the player is told. Without one, a
        // failed claim is dropped and nothing is granted.
        popup->OnClaimSingleReward(success, claimed, false);
    } else if (success && claimed && !claimed->rewardIDs.empty()) {
        UIPrizeNotifyPopup::GrantWithoutWindow(*claimed, 0);
    }
}

void UIPrizeNotifyPopup::OnClaimChoiceRewardCallback(bool success, std::shared_ptr<PlayerReward> claimed) {
    // Taking the index also resets it, so it cannot serve for a later answer.
    const int chosen = std::exchange(choiceOfTheClaimSent, 0);
    if (UIPrizeNotifyPopup* popup = BackEnd()) {
        // The window may have been opened again since the claim was sent and then knows nothing of
        // the choice, so the index is put back before the grant.
        popup->selectedChoiceIndex = chosen;
        popup->OnClaimSingleReward(success, claimed, true);
    } else if (success && claimed && chosen >= 0 && chosen < static_cast<int>(claimed->rewardIDs.size())) {
        UIPrizeNotifyPopup::GrantWithoutWindow(*claimed, chosen);
    }
}

void UIPrizeNotifyPopup::OnBulkClaimGroupedRewardsCallback(bool success) {
    if (UIPrizeNotifyPopup* popup = BackEnd()) {
        popup->OnBulkClaimGroupedRewards(success);
        return;
    }
    EventsManager* events = Events();
    if (!success || !events) {
        return;
    }
    // Without a window this loop takes the place of `OnBulkClaimGroupedRewards`: each id of each
    // listed reward is granted.
    for (const std::shared_ptr<PlayerReward>& one : *events->GetGroupedClaimAllPlayerRewards()) {
        for (size_t i = 0; i < one->rewardIDs.size(); ++i) {
            GrantWithoutWindow(*one, static_cast<int>(i));
        }
    }
    // Cleared after the grants, so that these rewards are not paid a second time from the same
    // list.
    events->ClearGroupedClaimAllPlayerRewards();
}

// Grants one comic and records it as `InternalClaimReward` does, but leaves out what only an open
// window needs, such as the pick and the unlock flags. The index must be valid for the ids of
// `claimed`.
void UIPrizeNotifyPopup::GrantWithoutWindow(const PlayerReward& claimed, int index) {
    const std::string& comicId = claimed.rewardIDs.at(static_cast<size_t>(index));
    AwardedComicEvent event{.comicID = comicId, .earnedFrom = claimed.GetEarnedFromData()};
    event.leaderboardID = claimed.leaderboardGuid;
    Deref(ComicManager::GetInstance())
        .QueueOrClaimComicAndSetUIState(
            comicId, {.recruitCharacterIfSlotAvailable = true, .sellIfItemComic = true, .forceRecruitIfOwned = false},
            event, false);
    PlayerData& player = CurrentPlayer();
    // Must stay in step with the end of `InternalClaimReward`, or a reward would be recorded
    // differently depending on whether the window was open.
    if (IsProgressType(claimed.type)) {
        if (!claimed.rewardSpecGuid.empty()) {
            Deref(Events()).MarkProgressionRewardEarned(claimed.leaderboardGuid, claimed.rewardSpecGuid, false);
        }
    } else if (!claimed.leaderboardGuid.empty()) {
        player.ReceivedEventPlacementReward(claimed.leaderboardGuid);
    }
    GameState().metagameMapForceRefresh = true;
    SavePlayer();
}

void UIPrizeNotifyPopup::OnClaimSingleReward(bool success, const std::shared_ptr<PlayerReward>& claimed,
                                             bool isChoice) {
    // Returns before `reward` is touched, so the same prize can still be claimed again.
    if (!success || !claimed || claimed->rewardIDs.empty()) {
        UIManager::TriggerTransition("ClaimFailed");
        return;
    }
    // A single reward gives its first id. A choice that was never made is -1, for which
    // `InternalClaimReward` grants nothing.
    const int index = isChoice ? selectedChoiceIndex : 0;
    selectedChoiceIndex = -1;
    GameState().friendSelectionGiftComicID.clear();
    bool recruited = false;
    InternalClaimReward(*claimed, index, &recruited);
    const bool daily = IsDaily(*claimed);
    // The claim is settled: the window's copy moves on to what is left of it.
    if (isChoice) {
        reward.guid = PlayerReward::ClaimedServerRewardGuid;
        // Choosing one comic gives up the others, so no id may remain to be shown next.
        reward.rewardIDs.clear();
    } else if (!reward.rewardIDs.empty()) {
        reward.guid = PlayerReward::ClaimedServerRewardGuid;
        // Only the granted comic goes: {A, B} becomes {B}, which is shown once the exit animation
        // has ended.
        reward.rewardIDs.erase(reward.rewardIDs.begin());
    }
    if (recruited) {
        // Set before the transition, so that the condition already holds when the next state is
        // entered. `claimed` still has all its ids here, so a second one counts as more to come.
        UIManager::SetCondition(kPendingPlayerReward, MorePendingRewards(*claimed, true));
        UIManager::TriggerTransition("ClaimSucceededUnlockNotification");
    } else {
        UIManager::TriggerTransition(daily ? "ClaimDailyRewardSucceeded" : "ClaimSucceeded");
    }
    // After a daily reward the window stays, to show the coming days.
    if (!daily) {
        AnimateOutView();
    }
    // A new hero's unlock goes first: the transition for new supports is not fired on top of it.
    if (!recruited) {
        TriggerSupportUnlockIfNecessary();
    }
    SavePlayer();
}

void UIPrizeNotifyPopup::OnBulkClaimGroupedRewards(bool success) {
    if (!success) {
        UIManager::TriggerTransition("ClaimFailed");
        return;
    }
    GameState().friendSelectionGiftComicID.clear();
    EventsManager& events = Deref(Events());
    // A copy: granting may change the manager's list.
    const RewardList grouped = *events.GetGroupedClaimAllPlayerRewards();
    bool anyRecruited = false;
    bool more = false;
    bool anyIds = false;
    for (const std::shared_ptr<PlayerReward>& one : grouped) {
        anyIds = anyIds || !one->rewardIDs.empty();
        for (size_t i = 0; i < one->rewardIDs.size(); ++i) {
            bool recruited = false;
            InternalClaimReward(*one, static_cast<int>(i), &recruited);
            anyRecruited = anyRecruited || recruited;
            // Once true it stays true. The other ids of the reward do not count as pending here,
            // because this loop grants them too.
            if (recruited && !more) {
                more = MorePendingRewards(*one, false);
            }
        }
    }
    // Comes before the check for ids, so the list is also dropped when the claim ends in failure.
    events.ClearGroupedClaimAllPlayerRewards();
    // Rewards without a single id gave the player nothing, which is told as a failure. An empty
    // list does not count as one.
    if (!grouped.empty() && !anyIds) {
        UIManager::TriggerTransition("ClaimFailed");
        return;
    }
    // The shown reward was part of the list. With its ids gone, `OnAnimOutComplete` looks to the
    // queue instead of showing it again.
    reward.rewardIDs.clear();
    AnimateOutView();
    if (anyRecruited) {
        UIManager::SetCondition(kPendingPlayerReward, more);
        UIManager::TriggerTransition("ClaimSucceededUnlockNotification");
    } else {
        UIManager::TriggerTransition("ClaimSucceeded");
        TriggerSupportUnlockIfNecessary();
    }
    SavePlayer();
}

void UIPrizeNotifyPopup::OnClaimPickReward(bool success, const PlayerReward& claimed) {
    if (!success || claimed.rewardIDs.empty()) {
        UIManager::TriggerTransition("ClaimFailed");
        return;
    }
    GameState().friendSelectionGiftComicID.clear();
    bool recruited = false;
    // Index 0 is the pick card itself; `InternalClaimReward` replaces it with the comic that
    // `pickedReward` points to.
    InternalClaimReward(claimed, 0, &recruited);
    // False when no hero was recruited, which also clears a value left by an earlier claim.
    UIManager::SetCondition(kPendingPlayerReward, recruited && MorePendingRewards(claimed, true));
    UIManager::TriggerTransition(recruited ? "ClaimSucceededUnlockNotification" : "ClaimSucceeded");
    AnimateOutView();
    if (!recruited) {
        TriggerSupportUnlockIfNecessary();
    }
    // Only now, as the grant above still needed the index. The next pick then starts with nothing
    // chosen.
    pickedReward = -1;
    SavePlayer();
}

void UIPrizeNotifyPopup::OnClaimBundleReward(bool success, const PlayerReward& claimed) {
    if (!success || claimed.rewardIDs.empty()) {
        UIManager::TriggerTransition("ClaimFailed");
        return;
    }
    GameState().friendSelectionGiftComicID.clear();
    bool recruited = false;
    // Goes through the same steps as a pick, except that each comic in the bundle's first set is
    // granted and not just one.
    InternalClaimBundleReward(claimed, 0, &recruited);
    UIManager::SetCondition(kPendingPlayerReward, recruited && MorePendingRewards(claimed, true));
    UIManager::TriggerTransition(recruited ? "ClaimSucceededUnlockNotification" : "ClaimSucceeded");
    AnimateOutView();
    if (!recruited) {
        TriggerSupportUnlockIfNecessary();
    }
    pickedReward = -1;
    SavePlayer();
}

// Grants nothing: it only clears the window's state, fires the unlock of any waiting supports and
// saves. It checks the window's `reward` and not the summary passed in.
void UIPrizeNotifyPopup::OnClaimPendingRewardsFromSummary(bool success, const PlayerReward& /*summary*/) {
    if (!success || reward.rewardIDs.empty()) {
        UIManager::TriggerTransition("ClaimFailed");
        return;
    }
    GameState().friendSelectionGiftComicID.clear();
    UIManager::SetCondition(kPendingPlayerReward, false);
    AnimateOutView();
    TriggerSupportUnlockIfNecessary();
    pickedReward = -1;
    SavePlayer();
}

// Grants one comic of a reward and records it; the caller fires the transitions and saves. An
// index out of range grants nothing and leaves `recruited` as the caller set it.
void UIPrizeNotifyPopup::InternalClaimReward(const PlayerReward& claimed, int index, bool* recruited) {
    if (index < 0 || static_cast<size_t>(index) >= claimed.rewardIDs.size()) {
        return;
    }
    std::string comicId = claimed.rewardIDs[static_cast<size_t>(index)];
    if (IsPick(claimed)) {
        GetPickedRewardID(claimed, comicId);
    }
    // Outlives this call: `MorePendingRewards` reads it, and so does `OnEnterState` when the
    // player comes back to the window.
    claimedDailyReward = IsDaily(claimed);
    AwardedComicEvent event{.comicID = comicId, .earnedFrom = claimed.GetEarnedFromData()};
    event.leaderboardID = claimed.leaderboardGuid;
    ComicManager& comics = Deref(ComicManager::GetInstance());
    GameStateData& state = GameState();
    ComicClaim claim;
    // A daily comic is claimed directly and an item is not sold at once, so that it can be shown
    // first. Other rewards sell an item as part of the claim.
    if (claimedDailyReward) {
        claim = comics.ClaimComic(
            comicId, event.earnedFrom,
            {.recruitCharacterIfSlotAvailable = true, .sellIfItemComic = false, .forceRecruitIfOwned = false});
        // An instance id of 0 means that there is no comic to point to. The ids collected here are
        // what `TriggerSupportUnlockIfNecessary` looks for after the claim.
        if (ComicManager::IsSupportComic(comicId) && claim.comicInstanceID != 0) {
            state.supportUnlockSupportIds.push_back(claim.comicInstanceID);
        }
        // A comic that is no hero and no support (an item, or currency) waits in the roster to be shown and taken.
        if (claim.isItemComic && claim.comicInstanceID != 0) {
            state.comicInfoComicInstanceID = claim.comicInstanceID;
            state.comicInfoShowContinueButton = true;
            state.prizeNotifyShowingDailyReward = true;
        } else if (claim.addedToRewardsCache) {
            // A comic in the rewards cache is shown by its character's name and not by an instance
            // id. Without a character there is nothing to show.
            if (const std::optional<ComicBaseDataView> view = ComicManager::GetComicBaseDataView(comicId);
                view && !view->GetCharacterIdentifier().empty()) {
                state.comicInfoCharacterIdentifier = view->GetCharacterIdentifier();
                state.comicInfoShowContinueButton = true;
                state.prizeNotifyShowingDailyReward = true;
            }
        }
    } else {
        claim = comics.QueueOrClaimComicAndSetUIState(
            comicId, {.recruitCharacterIfSlotAvailable = true, .sellIfItemComic = true, .forceRecruitIfOwned = false},
            event, true);
    }
    // Callers that do not care about a new hero may pass null.
    if (recruited) {
        *recruited = Recruited(claim, comicId);
    }
    // A hero recruited by the claim is celebrated by name once the window has gone: also the one that a mystery card
    // turned out to be, whose card named no hero.
    if (!state.UIUnlockNotificationIds.empty()) {
        UIManager::SetCondition(UICondition::kMoreUnlocks, true);
    }
    state.metagameMapForceRefresh = true;
    PlayerData& player = CurrentPlayer();
    if (claimedDailyReward) {
        player.NotifyDailyRewardClaimed(comicId);
        // The sum comes from the last fill of the daily view: 4 active members at 5 each pay 20
        // Orix on top of the comic.
        if (allianceOrixBonus > 0) {
            player.GrantCurrency(CurrencyType::Orix, allianceOrixBonus,
                                 {.earnedFrom = EarnedFromData(EarnedFrom::DailyReward, comicId)});
        }
        UIManager::BroadcastEvent(kDailyRewardClaimedEvent);
    }
    if (IsLocalRetention(claimed)) {
        // Counted up before the state is chosen: the second reminder reward gives 2 and leaves
        // another message to come, while the third gives 3 and ends them. `SetSingleRewardInfo`
        // discards any after that.
        player.IncrementRetentionNotificationsReceived();
        player.SetNextRetentionNotificationFireDate(0);
        player.TransitionToNotificationState(player.GetRetentionNotificationsReceived() > 2
                                                 ? PlayerRetentionNotificationState::AfterLastMessage
                                                 : PlayerRetentionNotificationState::BeforeFireDate);
        NotificationUtil::SchedulePlayWithMeLocalNotification();
    }
    if (IsProgressType(claimed.type)) {
        // A progress reward is known by its spec guid; without one nothing is marked, and it is
        // not recorded as a placement either.
        if (!claimed.rewardSpecGuid.empty()) {
            Deref(Events()).MarkProgressionRewardEarned(claimed.leaderboardGuid, claimed.rewardSpecGuid, false);
            if (claimed.progressionReward) {
                // Kept by leaderboard. While this holds an entry, leaving the window takes the
                // other way in `ClaimReward` and in `OnAnimOutComplete`.
                perEventClaimedProgressionRewards.Set(claimed.leaderboardGuid, claimed);
            }
        }
    } else if (!claimed.leaderboardGuid.empty()) {
        player.ReceivedEventPlacementReward(claimed.leaderboardGuid);
    }
}

// Grants every valid entry of the bundle's first set. `recruited` becomes true when at least one
// of them was a new hero, and it is false when the bundle turns out to hold nothing.
void UIPrizeNotifyPopup::InternalClaimBundleReward(const PlayerReward& claimed, int index, bool* recruited) {
    if (!claimed.IsBundleReward()) {
        InternalClaimReward(claimed, index, recruited);
        return;
    }
    if (recruited) {
        *recruited = false;
    }
    std::string set;
    if (index < 0 || static_cast<size_t>(index) >= claimed.rewardIDs.size() ||
        !ItemOfType(claimed.rewardIDs[static_cast<size_t>(index)], ItemComicType::Bundle, &set)) {
        return;
    }
    const std::vector<ComicSetEntry> entries = ComicPackManager::GetValidComicSetEntries(set);
    if (entries.empty()) {
        return;
    }
    ComicManager& comics = Deref(ComicManager::GetInstance());
    for (const ComicSetEntry& entry : entries) {
        const std::string comicId = entry.comicID.ToString();
        AwardedComicEvent event{.comicID = comicId, .earnedFrom = claimed.GetEarnedFromData()};
        event.leaderboardID = claimed.leaderboardGuid;
        const ComicClaim claim = comics.QueueOrClaimComicAndSetUIState(comicId,
                                                                       {.recruitCharacterIfSlotAvailable = true,
                                                                        .sellIfItemComic = !claimedDailyReward,
                                                                        .forceRecruitIfOwned = false},
                                                                       event, false);
        if (recruited && Recruited(claim, comicId)) {
            *recruited = true;
        }
    }
    GameState().metagameMapForceRefresh = true;
    // After the loop, so that a bundle of five comics is recorded as one reward.
    if (!claimed.leaderboardGuid.empty()) {
        CurrentPlayer().ReceivedEventPlacementReward(claimed.leaderboardGuid);
    }
}

// Replaces `comicId` only when a valid pick was made; otherwise the caller keeps the id it had,
// that of the pick card.
void UIPrizeNotifyPopup::GetPickedRewardID(const PlayerReward& claimed, std::string& comicId) const {
    std::string set;
    if (claimed.rewardIDs.empty() || !ItemOfType(claimed.rewardIDs.front(), ItemComicType::Pick, &set)) {
        return;
    }
    const std::vector<ComicSetEntry> entries = ComicPackManager::GetValidComicSetEntries(set);
    // The sign is tested before the cast, since -1 would turn into a huge index. The entries come
    // in the order in which `SetPickRewardsInfo` listed them.
    if (pickedReward >= 0 && static_cast<size_t>(pickedReward) < entries.size()) {
        comicId = entries[static_cast<size_t>(pickedReward)].comicID.ToString();
    }
}

// A claimed daily reward counts as more to come, because the window still has the coming days to
// show.
bool UIPrizeNotifyPopup::MorePendingRewards(const PlayerReward& claimed, bool countOtherIds) const {
    const EventsManager* events = Events();
    return (events && events->HasPendingPlayerRewards()) || (countOtherIds && claimed.rewardIDs.size() > 1) ||
           claimedDailyReward;
}

void UIPrizeNotifyPopup::TriggerSupportUnlockIfNecessary() {
    if (!GameState().supportUnlockSupportIds.empty()) {
        UIManager::TriggerTransition("SupportAcquire");
    }
}

void UIPrizeNotifyPopup::OnAnimOutComplete() {
    GameState().prizeNotifyForceRefreshOnAllianceUpdate = false;
    // The order matters: the other comics of this reward come before the rest of the queue, and
    // bonus shards wait until both are empty.
    if (!reward.rewardIDs.empty()) {
        AdvanceToNextRewardID();
        return;
    }
    const EventsManager* events = Events();
    if (events && events->HasPendingPlayerRewards()) {
        // Leaves this window and asks for a new one, so the next reward starts from a fresh load.
        UIManager::TriggerTransition(ksDone);
        UIManager::TriggerTransition(UITrigger::kPrizeNotification);
        return;
    }
    if (perEventClaimedProgressionRewards.empty()) {
        if (const ComicPackManager* packs = ComicPackManager::GetInstance()) {
            packs->TryTransitionToPackBonusShards();
        }
    } else {
        reward = perEventClaimedProgressionRewards.begin()->second;
        perEventClaimedProgressionRewards.Clear();
    }
    UIManager::TriggerTransition(ksDone);
}

void UIPrizeNotifyPopup::AdvanceToNextRewardID() {
    // From the second comic on, `ClaimReward` and `ClaimRewardChoice` skip the server, which took
    // the claim for the whole reward with the first one.
    showingPrimaryRewardCover = false;
    SetRewardInfo();
}

}  // namespace tsr
