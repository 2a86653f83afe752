/*
 * Keeps the cache of rewards not yet claimed, and sells or drops them when they expire, when the
 * cache is over its limit or when the player asks. Selling takes the rewards out of pendingRewards
 * first, turns them into comics and then sells those through ComicManager. Automatic sales are
 * summed up in the autoSold fields for a notice, and expired ones are also kept in expiredSales so
 * that they can be undone if the clock turns out to have been ahead. Changes to the cache are
 * followed by AnnounceChange, which renews the expiry warning and tells the scripts.
 */
#include <algorithm>
#include <utility>

#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/kelm_local_notification_id.h"
#include "content/records/script_events.h"
#include "content/records/untold_refusal.h"
#include "content/server_time.h"
#include "content/ui_requests.h"
#include "core/collections/lists.h"
#include "engine/base/sort.h"
#include "engine/routines/wait.h"
#include "engine/text/unicode.h"
#include "heroes/character_manager.h"
#include "platform/platform_manager.h"
#include "rewards/pending_reward.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_missions.h"
#include "save/player_reports.h"

namespace tsr {
namespace {

// Labels both the charge that takes back a sale's proceeds and the notice that tells of it, so the
// two carry the same name.
constexpr std::string_view kSpentOnExpiredSaleUndone = "rewards_cache_expired_sale_undone";
// How long past its end a cover sold as expired is kept, for a clock set so far ahead and put right.
constexpr int kExpiredSaleKeptDays = 366;

// To be called after pendingRewards has been changed. Several calls in a row are cheap, since the
// warning is worked out once, a frame later.
void AnnounceChange(PlayerData& player) {
    player.TryScheduleExpiringPendingRewardNotifications();
    ui_requests::BroadcastEvent(ScriptEventComparatorConstants::kOnRewardsCacheChangedScriptEvent);
}

// Covers go before all else, the commonest first; among equals, whatever would expire first.
bool IsSoldBefore(const std::shared_ptr<PendingReward>& a, const std::shared_ptr<PendingReward>& b) {
    const int rarityA = a->GetRegularCharacterRarity();
    const int rarityB = b->GetRegularCharacterRarity();
    if (rarityA != rarityB) {
        // A negative rarity marks a reward that is no regular cover and sorts last: rarities 2, -1
        // and 1 are sold in the order 1, 2, -1.
        return rarityA >= 0 && (rarityB < 0 || rarityA < rarityB);
    }
    if (a->canExpire != b->canExpire) {
        return a->canExpire;
    }
    // Both sides agree on canExpire here. Rewards without an expiry fall back to the comic's
    // identifier, as their expirationTime says nothing about them.
    return a->canExpire ? a->expirationTime < b->expirationTime : Collate(a->GetComicID(), b->GetComicID()) < 0;
}

// Answers the comic that is now to be sold, if there is one. A generated team-up is sold on the spot.
std::shared_ptr<Comic> CashIn(const PendingReward& reward) {
    // The reward has to become a real comic first, because ComicManager sells by instance
    // identifier.
    if (reward.IsComic()) {
        return Deref(ComicManager::GetInstance()).MakeNewComic(reward.GetComicID(), false);
    }
    if (PlayerTeamUps* teamUps = PlayerTeamUps::Find(); teamUps && reward.IsGeneratedTeamUp()) {
        teamUps->SellTeamUp(reward.GetTeamUpCharacterIdentifier());
    }
    return nullptr;
}

// The expiry to warn of: the first that is far enough off, unless an earlier warning is still to come.
std::optional<DateTime> ExpiryToWarnOf(const PlayerData& player) {
    const GameSettingsData& settings = GameSettingsManager::settings();
    const DateTime now = server_time::Now();
    const DateTime minTime = now.AddHours(settings.pendingRewardsExpiringMinHoursRemainingBeforeScheduling);
    const DateTime noticeTime = now.AddHours(settings.pendingRewardsExpiringInNotificationTimeHours);
    const bool warningIsDue =
        noticeTime <= player.lastScheduledCoverExpiryTime && player.lastScheduledCoverExpiryTime < minTime;
    std::optional<DateTime> earliest;
    for (const auto& reward : player.pendingRewards) {
        const DateTime expiry = reward->expirationTime;
        if (reward->canExpire && expiry > minTime) {
            // value_or lets the first candidate stand in for the missing earliest one.
            earliest = std::min(earliest.value_or(expiry), expiry);
        } else if (reward->canExpire && warningIsDue && expiry > noticeTime) {
            return expiry;
        }
    }
    return earliest;
}

// Holds the player weakly, as the record may be gone by the time the frame has passed. The wait
// also gathers the changes made within a frame: the list is read afterwards, and nothing further
// is awaited, so no change slips in between reading and scheduling.
Routine ScheduleExpiryWarning(std::weak_ptr<PlayerData> record) {
    co_await NextFrame();
    const std::shared_ptr<PlayerData> player = record.lock();
    const Ref<PlatformManager> platform = PlatformManager::Inst();
    if (!player || !platform) {
        co_return;
    }
    constexpr auto kId = KelmLocalNotificationID::LocalNotificationCoversExpiring;
    // Cancelled whatever follows, so a warning does not outlive its reward or a player's choice to
    // switch these warnings off.
    platform->CancelNotification(kId);
    const std::optional<DateTime> expiry = ExpiryToWarnOf(*player);
    if (expiry && player->options.notificationPrefs.pendingRewardsExpiring) {
        platform->ScheduleNotification(
            kId, expiry->AddHours(-GameSettingsManager::settings().pendingRewardsExpiringInNotificationTimeHours),
            LocalizationManager::Localize(GameSettingsManager::GetNotificationMessage(kId)),
            LocalizationManager::Localize(GameSettingsManager::GetNotificationAction(kId)));
        // Remembered so that the next run can tell whether this warning is still to come. It holds
        // the expiry itself and not the time of the notice.
        player->lastScheduledCoverExpiryTime = *expiry;
    }
}

}  // namespace

void PlayerData::AddPendingReward(std::string_view comicId, const EarnedFromData& earnedFrom,
                                  bool showAwardNotification) {
    const float days = GameSettingsManager::settings().defaultComicExpirationDays;
    AddPendingReward(comicId, earnedFrom, server_time::Now().AddDays(days), showAwardNotification);
}

void PlayerData::AddPendingReward(std::string_view comicId, const EarnedFromData& earnedFrom, DateTime expiration,
                                  bool showAwardNotification) {
    const ComicBaseData* comic = Deref(ComicManager::GetInstance()).GetComicBaseData(comicId, true);
    // A comic without base data is treated as one that can expire, so an unknown identifier does
    // not stay in the cache for good.
    const auto reward = std::make_shared<PendingReward>(comicId, earnedFrom, expiration, !comic || comic->canExpire);
    reward->awardNotification = showAwardNotification;
    AddPendingReward(reward);
}

// The other overloads end here. Team-ups are turned away, and a support becomes a comic at once
// without ever waiting in the cache; neither announces a change.
void PlayerData::AddPendingReward(std::shared_ptr<PendingReward> reward) {
    if (Deref(reward).IsTeamUp()) {
        return;
    }
    if (CharacterManager::IsSupport(reward->GetComicID())) {
        Deref(ComicManager::GetInstance()).MakeNewComic(reward->GetComicID(), true);
        return;
    }
    pendingRewards.push_back(std::move(reward));
    // Once set, the flag stays set. Until the mission that ends chapter one is completed, a new
    // reward leaves it false and the next one asks again.
    if (const PlayerMissions* missions = PlayerMissions::Find(); missions && !hasReceivedFirstRewardsCacheItem) {
        hasReceivedFirstRewardsCacheItem =
            missions->IsMissionCompleted(missions->GetChapterOneFinishedMissionIdentifier());
    }
    AnnounceChange(*this);
}

// Matches the very reward object and not its comic, so of two rewards with the same comic only the
// one passed in goes. False means it had already left the cache, and the caller can tell a
// repeated claim by it.
bool PlayerData::OnClaimedPendingReward(std::shared_ptr<PendingReward> reward) {
    const bool removed = ListExtension::Remove(pendingRewards, reward);
    if (removed) {
        AnnounceChange(*this);
    }
    return removed;
}

void PlayerData::DeleteExpiredRewards() {
    // Runs before the search for expired rewards, so that covers sold too early are back in the
    // cache. They are not sold again right away, because only those whose end still lies ahead
    // return.
    UndoExpiredSalesBeforeTheirEnd();
    const auto isExpired = [now = server_time::Now()](const auto& reward) {
        return reward->canExpire && reward->expirationTime <= now;
    };
    if (std::ranges::none_of(pendingRewards, isExpired)) {
        return;
    }
    if (GameSettingsManager::settings().shouldSellExpiredCovers) {
        PendingRewards expired;
        // Only copied here: SellMultipleRewards takes them out of the cache itself and would
        // ignore rewards it no longer found there.
        std::ranges::copy_if(pendingRewards, std::back_inserter(expired), isExpired);
        SellMultipleRewards(std::move(expired), AutoSellCoverReason::Expired);
    } else {
        std::erase_if(pendingRewards, isExpired);
        AnnounceChange(*this);
    }
}

// A cover sold as expired whose end the clock now stands before was sold by a clock set ahead: it goes back to the
// cache and what its sale paid is taken back, whole (a sale whose proceeds are spent meanwhile stands until they are
// there again), and a notice of the sale not yet shown no longer counts it; one already shown is followed by a notice
// of what was taken back.
void PlayerData::UndoExpiredSalesBeforeTheirEnd() {
    const DateTime now = server_time::Now();
    // Forgets sales whose end is more than the kept days past, and those without a reward. The
    // second pass reads sale.reward without a check and relies on this.
    std::erase_if(expiredSales, [&](const ExpiredSale& sale) {
        return !sale.reward || sale.reward->expirationTime.AddDays(kExpiredSaleKeptDays) < now;
    });
    bool undone = false;
    std::vector<UntoldRefusal> notices;
    // The test does the work as well: a sale is struck from the list exactly when its proceeds
    // were taken back and its reward returned. The date is tested first, so nothing is charged for
    // a sale that stands.
    std::erase_if(expiredSales, [&](const ExpiredSale& sale) {
        if (!(now < sale.reward->expirationTime) ||
            !SpendCurrencies(sale.proceeds, {.spentOn = std::string(kSpentOnExpiredSaleUndone),
                                             .description = sale.reward->GetComicID()})) {
            return false;
        }
        pendingRewards.push_back(sale.reward);
        // A count of zero or less means no notice is waiting, so the player has already seen the
        // sale.
        if (autoSoldCoverAwardsCount <= 0) {
            // The player who was told of the sale is told of its undoing, with what was taken back.
            notices.push_back({.spentOn = std::string(kSpentOnExpiredSaleUndone),
                               .comicId = sale.reward->GetComicID(),
                               .orix = sale.proceeds.GetValue(CurrencyType::Orix),
                               .heroPoints = sale.proceeds.GetValue(CurrencyType::HeroPoints)});
        } else {
            --autoSoldCoverAwardsCount;
            for (const auto& [currency, amount] : sale.proceeds) {
                int64_t& told = autoSoldCoverAwardsCurrencies.GetOrAdd(currency);
                // Held at zero, so the notice never shows a negative sum: 300 less a sale of 120
                // leaves 180, and 100 less 120 leaves 0.
                told = std::max<int64_t>(0, told - amount);
            }
        }
        undone = true;
        return true;
    });
    if (undone) {
        GameStateData::Inst()->comicManagementRefresh = true;
        AnnounceChange(*this);
    }
    // Kept once the list is whole: keeping one saves, and a save looks for covers to sell.
    for (UntoldRefusal& notice : notices) {
        KeepUntoldRefusal(std::move(notice));
    }
}

void PlayerData::CheckForRewardsCacheCapAndSellToLimit() {
    const int cap = GameSettingsManager::settings().rewardsCacheMaxSize;
    const int size = Count(pendingRewards);
    // A limit of zero or less means no limit.
    if (cap <= 0 || size <= cap) {
        return;
    }
    // A copy is sorted, which leaves the order of the cache itself alone. With a limit of 100 and
    // 103 rewards, the first 3 in selling order are kept in the copy and sold.
    PendingRewards surplus = pendingRewards;
    StableSort(surplus, IsSoldBefore);
    surplus.resize(size - cap);
    PlayerReports::Get().OnRewardsCacheCapExceeded(cap, size);
    SellMultipleRewards(std::move(surplus), AutoSellCoverReason::RewardsCacheFull);
}

// Expired rewards go first, so they do not count towards the limit and push out rewards that are
// still good. Covers returned by an undone sale do count.
void PlayerData::CheckAndAutoSellRewards() {
    DeleteExpiredRewards();
    CheckForRewardsCacheCapAndSellToLimit();
}

// Rewards not found in the cache are dropped from the list, so one passed twice, or already
// claimed, is sold once at most. With the reason None the sale leaves no notice, as the player
// asked for it.
void PlayerData::SellMultipleRewards(PendingRewards rewards, AutoSellCoverReason reason) {
    // All leave the cache first: a sale saves, and a save looks for rewards to sell.
    std::erase_if(rewards, [&](const auto& reward) { return !ListExtension::Remove(pendingRewards, reward); });
    std::vector<int64_t> comicIds;
    for (const auto& reward : rewards) {
        if (const std::shared_ptr<Comic> comic = CashIn(*reward)) {
            comicIds.push_back(comic->GetInstanceID());
            // A sale that pays currencies alone can be undone.
            if (reason == AutoSellCoverReason::Expired && comic->GetSellResultItemComic().count <= 0) {
                // The currencies are noted per comic before the sale, because SellComics reports
                // one sum for all of them.
                expiredSales.push_back({reward, comic->GetSellResultCurrencies()});
            }
        }
    }
    if (comicIds.empty()) {
        return;
    }
    GameStateData::Inst()->comicManagementRefresh = true;
    SerializableDictionary<CurrencyType, int64_t> proceeds;
    const int sold = Deref(ComicManager::GetInstance()).SellComics(comicIds, ComicSellLocation::RosterCache, proceeds);
    if (reason != AutoSellCoverReason::None) {
        // Sales add up until the notice is shown, but the reason is that of the latest one.
        autoSellCoverReason = reason;
        autoSoldCoverAwardsCount += sold;
        // Earlier sums are added to the new ones, and the result replaces them: 200 noted before
        // and 50 paid now give 250. A currency found on one side only keeps its amount.
        for (const auto& [currency, amount] : autoSoldCoverAwardsCurrencies) {
            proceeds.GetOrAdd(currency) += amount;
        }
        autoSoldCoverAwardsCurrencies = std::move(proceeds);
    }
    AnnounceChange(*this);
}

// Expired rewards are dealt with first under the rule for expired covers. Any that are also in the
// list have then left the cache, and SellMultipleRewards passes over them.
void PlayerData::SellFilteredRewards(PendingRewards rewards) {
    DeleteExpiredRewards();
    SellMultipleRewards(std::move(rewards), AutoSellCoverReason::None);
}

void PlayerData::SellPendingReward(std::shared_ptr<PendingReward> reward) {
    // Removed before anything is paid, so a second call for the same reward does nothing.
    if (!ListExtension::Remove(pendingRewards, reward)) {
        return;
    }
    GameStateData::Inst()->comicManagementRefresh = true;
    if (const std::shared_ptr<Comic> comic = CashIn(*reward)) {
        EarnedFromData earnedFrom(EarnedFrom::SellCharacter);
        earnedFrom.TrySetCharacterInfoFromComic(comic.get());
        Deref(ComicManager::GetInstance())
            .SellComic(comic->GetInstanceID(), earnedFrom, ComicSellLocation::RosterCache);
    }
    AnnounceChange(*this);
}

// A request made while a run is waiting is dropped without loss, since that run reads the cache
// after its wait. The player must be owned by a shared_ptr; otherwise the weak pointer is empty
// and the routine ends without scheduling.
void PlayerData::TryScheduleExpiringPendingRewardNotifications() {
    if (!expiringCoversCalculationHandle.IsRunning()) {
        expiringCoversCalculationHandle = Routines::Run(ScheduleExpiryWarning(weak_from_this()));
    }
}

// Appends to the list and replaces nothing; FilterExpiredProgressionRewards takes entries out from
// the moment their leaderboard ends.
void PlayerData::SetEarnedProgressionReward(EarnedProgressionReward reward) {
    recentProgressionRewards.push_back(std::move(reward));
}

void PlayerData::FilterExpiredProgressionRewards() {
    const DateTime now = server_time::Now();
    std::erase_if(recentProgressionRewards, [&](const auto& reward) { return now >= reward.leaderboardEndTime; });
}

bool PlayerData::HasReceivedEventPlacementReward(std::string_view leaderboardGuid) const {
    return eventParticipationInfo[leaderboardGuid].receivedRewards;
}

void PlayerData::ReceivedEventPlacementReward(std::string_view leaderboardGuid) {
    // Looked up without creating an entry, so a leaderboard the player has no metrics for is
    // ignored.
    if (PerEventMetrics* metrics = eventParticipationInfo.Lookup(leaderboardGuid)) {
        metrics->receivedRewards = true;
    }
}

}  // namespace tsr
