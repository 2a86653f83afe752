/*
 * Fills the prize window when several rewards are claimed together, or when one reward offers a
 * set to pick from. `SetBulkClaimAllRewardsInfo` gathers the queued rewards of the same kind as
 * the window's `reward` and passes them to the filler for that kind, which adds covers to the view
 * and returns how many it added. That number decides whether the window stays open and goes into
 * some of the texts. As its last step the gathered list goes to the events manager, from which the
 * claim later reads it back. `SetPickRewardsInfo` instead lists one pack's first set, and
 * `OnPickRewardClicked` keeps the index that the claim turns into a comic.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_pack_records.h"
#include "content/records/currency_type.h"
#include "engine/base/sort.h"
#include "missions/events_manager.h"
#include "screens/rewards/ui_prize_notify_popup.h"

namespace tsr {

namespace {

// The kind of the prize's event, by which its progress shows under the event's own icon: the prize's own when it names
// one, else its event's as the game knows it, also after the event has ended; none for an event that it knows not.
std::string LeaderboardTypeOf(const PlayerReward& reward) {
    if (!reward.leaderboardType.empty()) {
        return reward.leaderboardType;
    }
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> board =
        events ? events->GetLeaderboardInfo(reward.leaderboardGuid, true) : nullptr;
    return board && board->IsValid() ? board->type : std::string();
}

// "You earned 1 season pass reward.": the plural's token, or its singular's (the token with "_Singular") for a count
// that the language counts as one.
std::string CountedRewardsText(int count, std::string_view pluralToken) {
    // For "UI_SeasonPassRewardsBody" the singular is "UI_SeasonPassRewardsBody_Singular", so a new
    // plural token needs a second text under that name.
    const std::string singular = std::string(pluralToken) + "_Singular";
    return LocalizationManager::Replace(LocalizationManager::LocalizeByQuantity(count, singular, pluralToken),
                                        "${NumComics}", LocalizationManager::FormatNumber(count));
}

// `SameGroup` looks only at the kind of a reward, so these ids are tested apart from it: a queued
// reward that carries one of them never enters the grouped list, whatever its kind.
bool SkippedFromGrouping(const PlayerReward& reward) {
    static constexpr std::string_view kSkipped[] = {
        PlayerReward::LocalNotificationLeaderboardGuid,   PlayerReward::DailyRewardLeaderboardGuid,
        PlayerReward::MonetizerBonusRewardGuid,           PlayerReward::VIPStreakRewardGuid,
        PlayerReward::PickRewardLeaderboardGuid,          PlayerReward::BundleRewardLeaderboardGuid,
        PlayerReward::MaxSupportShardConversionRewardGuid};
    return std::ranges::find(kSkipped, reward.leaderboardGuid) != std::end(kSkipped);
}

// Both rewards must pass the same test, so a friend gift never joins a season pass reward. Event
// and AvA rewards are kept apart here too, although one filler lists both. A reward that passes
// none of the tests matches nothing, not even itself.
bool SameGroup(const PlayerReward& a, const PlayerReward& b) {
    return (a.IsFriendGift() && b.IsFriendGift()) || (a.IsAnEventReward() && b.IsAnEventReward()) ||
           (a.IsAnAvAReward() && b.IsAnAvAReward()) ||
           (a.IsARetroactiveChampionReward() && b.IsARetroactiveChampionReward()) ||
           (a.IsASeasonPassReward() && b.IsASeasonPassReward());
}

// Each cover of a listing needs a symbol of its own, so the fillers number theirs from 0: the
// third cover gets "GroupedClaimAll_Reward2".
std::string Symbol(int n) {
    return "GroupedClaimAll_Reward" + std::to_string(n);
}

// The config is given the address of the comic, so pass the record that `ComicManager` returned
// and not a local copy of it.
std::shared_ptr<ComicWidgetSmallConfig> ConfigOf(const ComicBaseData& comic, std::string_view symbol) {
    return std::make_shared<ComicWidgetSmallConfig>(&comic, symbol, ComicWidgetSmallConfig::kNoAmountOverride);
}

}  // namespace

// Expects `reward` to be chosen already. The early exits leave the events manager's grouped list
// as it was, because only the last line replaces it.
void UIPrizeNotifyPopup::SetBulkClaimAllRewardsInfo() {
    auto grouped = std::make_shared<RewardList>();
    EventsManager& events = Deref(EventsManager::GetInstance());
    // A summary is not collected from the queue: it lists only its own content, so `grouped` stays
    // empty for it.
    if (!reward.IsPendingRewardSummary()) {
        for (const std::shared_ptr<PlayerReward>& queued : events.GetAllPendingPlayerRewards()) {
            if (!SkippedFromGrouping(*queued) && SameGroup(*queued, reward)) {
                // The list shares its pointers with the queue. `DropGoneFromGroupedList` relies on
                // that, since it finds the rewards that have left the queue by comparing pointers.
                grouped->push_back(queued);
            }
        }
        if (grouped->empty()) {
            return;
        }
    }
    int count = 0;
    if (reward.IsFriendGift()) {
        count = SetBulkClaimAllRewardsInfoForFriendGifts(*grouped);
    } else if (reward.IsAnEventReward() || reward.IsAnAvAReward()) {
        // This filler sorts the list in place, so the list handed over at the end has the order in
        // which the rewards were shown.
        count = SetBulkClaimAllRewardsInfoForEventRewards(*grouped);
    } else if (reward.IsARetroactiveChampionReward()) {
        count = SetBulkClaimAllRewardsInfoForRetroactiveChampionRewards(*grouped);
    } else if (reward.IsASeasonPassReward()) {
        count = SetBulkClaimAllRewardsInfoForSeasonPassRewards(*grouped);
    } else if (reward.IsPendingRewardSummary()) {
        // The filler takes a list, so the summary goes in as a list of one, holding a copy of
        // `reward`.
        count = SetBulkRewardsInfoForRewardSummary({std::make_shared<PlayerReward>(reward)});
    } else {
        UIManager::TriggerTransition(ksDone);
        return;
    }
    // The count is of covers and not of rewards: when the content knows none of the listed comics
    // it is 0, and the window closes instead of showing an empty list.
    if (count == 0) {
        UIManager::TriggerTransition(ksDone);
        return;
    }
    PrizeNotifyPopup& view = View();
    // One reward with two comics is enough for the "claim all" text. For a summary `grouped` is
    // empty and only its comics are counted: one comic and two currencies leave the button's text
    // alone.
    if (grouped->size() > 1 || reward.rewardIDs.size() > 1) {
        view.SetClaimButtonText(LocalizationManager::Localize("UI_PrizeNotifyPopup_GiftClaim_All"));
    }
    if (reward.IsFriendGift()) {
        view.GroupedClaimAllRewardsUpdated(
            LocalizationManager::Localize(ksGiftClaimAllFriendGiftsHeadingLocalizedString),
            LocalizationManager::Localize(ksGiftClaimAllFriendGiftsSubheadingLocalizedString));
    } else if (reward.IsARetroactiveChampionReward()) {
        view.GroupedClaimAllRewardsUpdated(LocalizationManager::Localize("UI_RetroactiveChampionRewardsTitle"),
                                           CountedRewardsText(count, "UI_RetroactiveChampionRewardsBody"));
    } else if (reward.IsASeasonPassReward()) {
        view.GroupedClaimAllRewardsUpdated(LocalizationManager::Localize("UI_SeasonPassRewardsTitle"),
                                           CountedRewardsText(count, "UI_SeasonPassRewardsBody"));
    } else if (reward.IsPendingRewardSummary()) {
        // A summary may add where its rewards went, such as a hero waiting in the rewards cache.
        std::string body = CountedRewardsText(count, "UI_RewardSummaryBody");
        if (!reward.description.empty()) {
            body += " " + reward.description;
        }
        view.GroupedClaimAllRewardsUpdated(LocalizationManager::Localize(reward.name), body);
    } else {
        // Event and AvA rewards need no common heading, as their filler puts a title for each
        // leaderboard among the rows.
        view.GroupedClaimAllRewardsUpdated("", "");
    }
    if (reward.IsPendingRewardSummary()) {
        grouped->clear();
    }
    // `DropGoneFromGroupedList` and both bulk claim handlers work on this list, so it must be
    // handed over before the player can claim.
    events.SetGroupedClaimAllPlayerRewards(grouped);
}

// Lists one cover for each comic of each gift, with its giver beside it, and returns the number of
// covers.
int UIPrizeNotifyPopup::SetBulkClaimAllRewardsInfoForFriendGifts(const RewardList& rewards) {
    PrizeNotifyPopup& view = View();
    view.InitRewardInfoForClaimAllFriendGiftRewardsListing();
    int count = 0;
    for (const std::shared_ptr<PlayerReward>& one : rewards) {
        for (const std::string& id : one->rewardIDs) {
            const ComicBaseData* comic = ComicManager::GetComicBaseData(id, true);
            // A comic that the content does not know is skipped before `count` moves, so the
            // symbols stay without gaps: with the second of three unknown, the covers are numbered
            // 0 and 1.
            if (!comic) {
                continue;
            }
            // The gift's own `gifterName` wins, and `gifterPlayerName` stands in when it is empty.
            const std::string& gifter = one->gifterName.empty() ? one->gifterPlayerName : one->gifterName;
            view.AddGroupedClaimAllRewardInfoForFriendGift(ConfigOf(*comic, Symbol(count)), gifter, one->gifterGuid);
            ++count;
        }
    }
    return count;
}

// Leaderboards come first, so the rewards of one board lie side by side; the filler needs that to
// print each board's title once. Within a board the display priority of the types decides, and
// between rewards of one type the round's sign and then the threshold.
bool UIPrizeNotifyPopup::ClaimAllEventRewardSorter(const PlayerReward& a, const PlayerReward& b) {
    if (a.leaderboardGuid != b.leaderboardGuid) {
        return a.leaderboardGuid < b.leaderboardGuid;
    }
    if (a.type != b.type) {
        const GameSettingsData& settings = GameSettingsManager::settings();
        return settings.GetRewardTypeDisplayPriority(a.type) < settings.GetRewardTypeDisplayPriority(b.type);
    }
    // Only the sign of the round counts: round -1 comes before round 3, while rounds 2 and 5 are
    // ordered by their thresholds.
    const bool aNegative = a.singlePlayerScoreTargetRound < 0;
    const bool bNegative = b.singlePlayerScoreTargetRound < 0;
    if (aNegative != bNegative) {
        return aNegative;  // Negative rounds first.
    }
    return a.threshold < b.threshold;
}

// Walks the sorted rewards and adds a title when the leaderboard changes, a subtitle when the
// category changes, a line on how the reward was earned, and then its covers. Returns the covers
// alone, so titles and lines without a known comic do not keep the window open.
int UIPrizeNotifyPopup::SetBulkClaimAllRewardsInfoForEventRewards(RewardList& rewards) {
    PrizeNotifyPopup& view = View();
    view.InitRewardInfoForClaimAllEventRewardsRewardsListing();
    StableSort(rewards, [](const std::shared_ptr<PlayerReward>& a, const std::shared_ptr<PlayerReward>& b) {
        return ClaimAllEventRewardSorter(*a, *b);
    });
    std::string previousBoard;
    std::string previousCategory;
    int count = 0;
    for (const std::shared_ptr<PlayerReward>& one : rewards) {
        if (one->leaderboardGuid != previousBoard) {
            view.AddGroupedClaimAllRewardTitleForEventReward(LocalizationManager::Localize(one->leaderboardName));
            previousBoard = one->leaderboardGuid;
        }
        const std::string category = GetRewardCategoryName(one->type, one->displayFlags);
        // Categories are compared and not types: a `ProgressWins` reward followed by a
        // `ProgressScore` one stays under a single subtitle, because both have the same category.
        if (category != previousCategory) {
            if (!category.empty()) {
                view.AddGroupedClaimAllRewardSubTitleForEventReward(LocalizationManager::Localize(category));
            }
            // An empty category is remembered too. After a reward without a subtitle, the next one
            // that has a category therefore prints it again, instead of seeming to belong to the
            // rows above.
            previousCategory = category;
        }
        using enum PlayerRewardType;
        // The line depends on the type: these three show the threshold to reach, a single-player
        // target shows its round, and the others show their own description.
        if (one->type == ProgressScore || one->type == ProgressWins || one->type == ProgressWinsOrScore) {
            view.AddGroupedClaimAllRewardThresholdForEventReward(one->threshold, LeaderboardTypeOf(*one),
                                                                 one->type == ProgressScore);
        } else if (one->type == SinglePlayerScoreTarget) {
            view.AddGroupedClaimAllRewardDescriptionForSinglePlayerScoreTarget(one->singlePlayerScoreTargetRound);
        } else {
            view.AddGroupedClaimAllRewardDescriptionForEventReward(LocalizationManager::Localize(one->description));
        }
        for (const std::string& id : one->rewardIDs) {
            if (const ComicBaseData* comic = ComicManager::GetComicBaseData(id, true)) {
                view.AddGroupedClaimAllRewardInfoForEventReward(ConfigOf(*comic, Symbol(count)));
                ++count;
            }
        }
    }
    // Has to follow the loop, since the rows it fits to are added there.
    view.FitClaimAllEventRoomToRows();
    return count;
}

// Returns a localization token and not the text itself; an empty one means that the reward gets no
// subtitle.
std::string UIPrizeNotifyPopup::GetRewardCategoryName(PlayerRewardType type,
                                                      const std::vector<std::string>& displayFlags) {
    using enum PlayerRewardType;
    switch (type) {
        case ProgressScore:
        case ProgressWins:
        case ProgressWinsOrScore: return "UI_PrizeNotify_Subheader_PlayerProgress";
        case ProgressScoreTarget:
        case FinalScoreTarget:
        case SinglePlayerScoreTarget:
            // The flags matter to score targets alone: a `FinalScoreTarget` with the raid flag is
            // listed under the raid subtitle, and without it under the plain one.
            return std::ranges::find(displayFlags, PlayerReward::DisplayScoreTargetAsRaid) != displayFlags.end()
                       ? "UI_PrizeNotify_Subheader_ScoreTargetRaid"
                       : "UI_PrizeNotify_Subheader_ScoreTarget";
        case FinalRank: return "UI_PrizeNotify_Subheader_PlayerPlacement";
        case FinalAllianceRank: return "UI_PrizeNotify_Subheader_Alliance";
        default: return {};
    }
}

// Flattens the rewards into pairs of comic and amount, in order. The pointers are those that
// `ComicManager` returned; unknown comics are left out.
std::vector<std::pair<const ComicBaseData*, int>> UIPrizeNotifyPopup::GetComicBaseDatas(const RewardList& rewards) {
    std::vector<std::pair<const ComicBaseData*, int>> comics;
    for (const std::shared_ptr<PlayerReward>& one : rewards) {
        for (size_t i = 0; i < one->rewardIDs.size(); ++i) {
            if (const ComicBaseData* comic = ComicManager::GetComicBaseData(one->rewardIDs[i], true)) {
                // Amounts go by the comic's place in its own reward, so a skipped comic does not
                // shift them. `rewardCounts` may be shorter than the ids: three ids with counts
                // {3} give the amounts 3, 1 and 1.
                comics.emplace_back(comic, i < one->rewardCounts.size() ? one->rewardCounts[i] : 1);
            }
        }
    }
    return comics;
}

int UIPrizeNotifyPopup::SetBulkClaimAllRewardsInfoForRetroactiveChampionRewards(const RewardList& rewards) {
    PrizeNotifyPopup& view = View();
    view.InitRewardInfoForClaimAllFriendGiftRewardsListing();
    const auto comics = GetComicBaseDatas(rewards);
    // `comics` holds only known comics, so its index serves as the symbol number and its size as
    // the number of covers.
    for (size_t i = 0; i < comics.size(); ++i) {
        view.AddGroupedClaimAllRewardInfoForRetroactiveChampionReward(
            ConfigOf(*comics[i].first, Symbol(static_cast<int>(i))));
    }
    return static_cast<int>(comics.size());
}

int UIPrizeNotifyPopup::SetBulkClaimAllRewardsInfoForSeasonPassRewards(const RewardList& rewards) {
    PrizeNotifyPopup& view = View();
    view.InitRewardInfoForClaimAllFriendGiftRewardsListing();
    const auto comics = GetComicBaseDatas(rewards);
    for (size_t i = 0; i < comics.size(); ++i) {
        view.AddGroupedClaimAllRewardInfoForSeasonPassReward(ConfigOf(*comics[i].first, Symbol(static_cast<int>(i))));
    }
    return static_cast<int>(comics.size());
}

// Lists the comics first and then the currencies, under one running number, so that a currency
// never takes the symbol of a comic.
int UIPrizeNotifyPopup::SetBulkRewardsInfoForRewardSummary(const RewardList& rewards) {
    PrizeNotifyPopup& view = View();
    view.InitRewardInfoForClaimAllFriendGiftRewardsListing();
    const auto comics = GetComicBaseDatas(rewards);
    int count = 0;
    for (const auto& [comic, amount] : comics) {
        std::shared_ptr<ComicWidgetSmallConfig> config = ConfigOf(*comic, Symbol(count++));
        if (amount > 1) {
            // The amount multiplies what one cover already stands for: a config with a count of 10
            // and an amount of 3 shows 30. The cover still counts as one in the returned number.
            config->count *= amount;
        }
        view.AddGroupedClaimAllRewardInfoForSeasonPassReward(config);
    }
    for (const std::shared_ptr<PlayerReward>& one : rewards) {
        // The position in `currencyRewards` is the value of the currency type: amounts {0, 50}
        // give one cover, of 50, for the type whose value is 1.
        for (size_t type = 0; type < one->currencyRewards.size(); ++type) {
            if (one->currencyRewards[type] > 0) {
                view.AddGroupedClaimAllRewardInfoForSeasonPassReward(std::make_shared<ComicWidgetSmallConfig>(
                    static_cast<CurrencyType>(type), one->currencyRewards[type], Symbol(count++)));
            }
        }
    }
    return count;
}

// Needs at least one reward id, which `SetRewardInfo` has checked. Only the first id is read: it
// names the item comic whose pack holds the comics to show.
void UIPrizeNotifyPopup::SetPickRewardsInfo(const PlayerReward& pick) {
    PrizeNotifyPopup& view = View();
    const bool bundle = pick.IsBundleReward();
    const auto* item =
        dynamic_cast<const ComicBaseDataItem*>(ComicManager::GetComicBaseData(pick.rewardIDs.front(), true));
    // The cast also gives null for an unknown comic and for one that is no item, so this one test
    // covers those cases as well.
    if (!item || (item->GetItemType() != ItemComicType::Pick && item->GetItemType() != ItemComicType::Bundle)) {
        // `IsPick` goes by this guid: were it left in place, `SetSingleRewardInfo` would come
        // straight back here, without end. `pick` may be `reward` itself, so it loses the guid
        // too.
        reward.leaderboardGuid.clear();
        SetSingleRewardInfo();
        return;
    }
    const ComicPack* pack = ComicPackManager::GetComicPack(item->GetComicPackID());
    if (!pack || !pack->IsValid() || pack->comicSets.empty()) {
        UIManager::TriggerTransition(ksDone);
        return;
    }
    if (bundle) {
        view.InitRewardInfoForClaimAllBundleRewardsListing();
    } else {
        view.InitRewardInfoForClaimAllPickRewardsListing();
    }
    if (!pack->comicSets.front().IsEmpty()) {
        int position = 0;
        for (const ComicSetEntry& entry :
             ComicPackManager::GetValidComicSetEntries(pack->comicSets.front().ToString())) {
            if (const ComicBaseData* comic = ComicManager::GetComicBaseData(entry.comicID.ToString(), true)) {
                view.AddPickRewardInfo(ConfigOf(*comic, "PrizeNotifyPopup_ComicCover" + std::to_string(position)));
            }
            // Counts the unknown entries as well, so a cover's number is the entry's place in the
            // set. `GetPickedRewardID` looks up the pick by place in the same list.
            ++position;
        }
    }
    view.SetClaimButtonText(
        LocalizationManager::Localize(bundle ? "UI_PrizeNotifyPopup_GiftClaim_All" : "UI_PrizeNotifyPopup_PickOne"));
    view.GroupedClaimAllRewardsUpdated(item->GetLocalizedSubtitle(true),
                                       LocalizationManager::Localize(ksPickOneSubheadingLocalizedString));
}

void UIPrizeNotifyPopup::OnPickRewardClicked(int index) {
    // -1 means that nothing is picked yet. The view is told at the first pick only; later clicks
    // just change the index, until the claim handlers set it back to -1.
    if (pickedReward == -1) {
        View().NotifyPickRewardSelected();
    }
    pickedReward = index;
}

void UIPrizeNotifyPopup::OnGroupedRewardsComicInfoClicked(std::string_view comicId) {
    UIMovieHelpers::TryShowPreviewForPurchasableComic(comicId);
}

}  // namespace tsr
