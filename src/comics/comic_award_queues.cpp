/*
 * Hands out rewards that wait in five queues: awarded comics, ids sent to the cache, a bonus queue
 * for each of those two, and support comics. Showing a reward pops one entry, writes what the next
 * screen needs into the shared ComicGameState and then triggers the transition. Two other paths
 * empty the queues without a screen for each reward: one removes the ids of a given list, the
 * other drains what is left and claims item and currency comics on the way.
 */
#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_game_state.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/comic_progress_data.h"
#include "comics/comic_reports.h"
#include "comics/economy_records.h"
#include "content/records/ui_names.h"
#include "content/ui_requests.h"
#include "engine/base/log.h"
#include "heroes/character_manager.h"

namespace tsr {
namespace {

// An empty queue gives a null pointer for comics and an empty string for ids, so callers test the
// result instead of the queue.
template <class T>
T Front(const std::deque<T>& queue) {
    return queue.empty() ? T{} : queue.front();
}

// The cast gives null for a missing record or one of another kind, so such a comic counts as not
// waiting.
bool WaitsToBeClaimed(const Comic& comic) {
    const auto* item = dynamic_cast<const ComicProgressDataItem*>(comic.GetProgressData().get());
    return comic.IsItemComic() && item && item->GetShouldBeClaimed();
}

// Takes one occurrence of the id out of the list.
bool TakeId(std::vector<std::string>& ids, const std::string& id) {
    // Only the first match goes, so an id that is listed twice can account for two queued rewards.
    const auto found = std::ranges::find(ids, id);
    if (found == ids.end()) {
        return false;
    }
    ids.erase(found);
    return true;
}

}  // namespace

bool ComicPackManager::ShouldSendComicToCache(std::string_view comicId) const {
    return Deref(ComicManager::GetInstance()).BelongsInRewardsCache(comicId, false);
}

std::shared_ptr<Comic> ComicPackManager::QueueComicRewardWithAnalytics(std::string_view comicId,
                                                                       const EarnedFromData& earnedFrom) {
    std::shared_ptr<Comic> comic = QueueComicReward(comicId, earnedFrom);
    ComicReports::Get().OnGetComicPackCharacter(AwardedComicEvent::FromComic(comic.get(), comicId, earnedFrom));
    return comic;
}

std::shared_ptr<Comic> ComicPackManager::PeekAwardedComic() const {
    return comicsToAward.empty() ? Front(comicsToAward_Bonus) : comicsToAward.front();
}

std::string ComicPackManager::PeekComicSentToCache() const {
    return comicsSentToCache.empty() ? Front(comicsSentToCache_Bonus) : comicsSentToCache.front();
}

std::shared_ptr<Comic> ComicPackManager::PeekAwardedSupportComic() const {
    return Front(supportComicsToAward);
}

bool ComicPackManager::TryTransitionToPackBonusShards() const {
    if (!packBonusDisplayData.BonusesToShow()) {
        return false;
    }
    ui_requests::TriggerTransition(UITrigger::kPackBonusShards);
    return true;
}

bool ComicPackManager::TryShowNextAwardedComic(std::string_view awardedTransition,
                                               std::string_view notAwardedTransition, bool goToSupportAcquire) {
    bool shownSupport = false;
    return TryShowNextAwardedComic(awardedTransition, notAwardedTransition, goToSupportAcquire, shownSupport);
}

// Tries one source after another: an awarded comic, a cached hero id, a support, then the pack's
// bonus shards. shownSupport is only ever set to true here, so the caller must start it at false.
bool ComicPackManager::TryShowNextAwardedComic(std::string_view awardedTransition,
                                               std::string_view notAwardedTransition, bool goToSupportAcquire,
                                               bool& shownSupport) {
    ComicGameState& state = Deref(ComicGameState::GetInstance());
    std::optional<int> rarity;
    if (const std::shared_ptr<Comic> comic = PopAwardedComic()) {
        state.comicInfoComicInstanceID = comic->GetInstanceID();
        rarity = comic->GetRarityValue();
    } else if (const std::string cached = PopComicSentToCache();
               !cached.empty() && CharacterManager::IsCharacterIdentifierValid(cached)) {
        // The screen shows a hero by id now, not the comic that it last showed.
        state.comicInfoComicInstanceID.reset();
        state.comicInfoCharacterIdentifier = cached;
        const ComicBaseData* awarding = ComicManager::GetComicBaseDataThatAwardsCharacter(cached);
        // A hero that no comic awards gets rarity 0 instead of an unset one.
        rarity = awarding ? awarding->GetRarityValue() : 0;
    } else {
        bool shown = false;
        if (std::shared_ptr<Comic> support; PopAwardedSupportComic(support)) {
            // The list is replaced, so it holds just this support; TryPopRemainingPendingAwards
            // appends to it instead.
            state.supportUnlockSupportIds = {support->GetInstanceID()};
            shownSupport = true;
            if (goToSupportAcquire) {
                ui_requests::TriggerTransition(UITrigger::kSupportAcquire);
            }
            shown = true;
        } else {
            shown = TryTransitionToPackBonusShards();
        }
        // This transition follows even when a support or bonus shards were found, and it comes
        // after theirs.
        if (!notAwardedTransition.empty()) {
            ui_requests::TriggerTransition(notAwardedTransition);
        }
        return shown;
    }
    // The state is filled before the transition is triggered, so that the next screen finds this
    // reward's data.
    state.comicInfoShowContinueButton = true;
    state.comicManagementModifiedCharacter = true;
    state.comicInfoForceResetComicState = true;
    state.battleEndSPComicRarityValue = rarity;
    state.battleEndSPBonusComic = false;
    if (!awardedTransition.empty()) {
        ui_requests::TriggerTransition(awardedTransition);
    }
    return true;
}

// Removes at most one queued reward for each listed id, with one list shared by all five queues.
// With a single X listed and an X in both comicsToAward and comicsToAward_Bonus, the first goes
// and the second stays, and is logged if logMissing is set. Listed ids that no queue holds are
// passed over silently.
void ComicPackManager::PopPendingRewardsInList(const std::vector<std::string>& rewardIds, bool logMissing) {
    std::vector<std::string> wanted = rewardIds;
    const auto logUnexpected = [&](const std::string& id) {
        if (logMissing) {
            Log::Error("\"{}\" is expected and missing from our pending reward ids! RewardIds: {}", id,
                       fmt::join(wanted, ","));
        }
    };
    // Each entry is taken once from the head; what stays goes back to the tail, so the order is kept.
    const auto dropComics = [&](Comics& queue) {
        // The count is fixed before the loop, so entries that are put back are not visited twice.
        // With A, B, C queued and B listed, A goes to the tail, B is dropped, C goes to the tail,
        // and A, C remain.
        for (size_t count = queue.size(); count > 0; --count) {
            std::shared_ptr<Comic> comic = std::move(queue.front());
            queue.pop_front();
            const std::string id = comic->GetIdentifier();
            const bool listed = std::ranges::find(wanted, id) != wanted.end();
            // An item that waits to be claimed stays queued even when it is listed; its id stays
            // in wanted too and can match a later entry.
            if (listed && !WaitsToBeClaimed(*comic)) {
                comic->SetAwardNotification(false);
                TakeId(wanted, id);
                continue;
            }
            if (!listed) {
                logUnexpected(id);
            }
            queue.push_back(std::move(comic));
        }
    };
    dropComics(comicsToAward);
    dropComics(comicsToAward_Bonus);
    for (std::deque<std::string>* queue : {&comicsSentToCache, &comicsSentToCache_Bonus}) {
        for (size_t count = queue->size(); count > 0; --count) {
            std::string id = std::move(queue->front());
            queue->pop_front();
            if (!TakeId(wanted, id)) {
                logUnexpected(id);
                queue->push_back(std::move(id));
            }
        }
    }
    dropComics(supportComicsToAward);
}

std::vector<std::string> ComicPackManager::TryPopRemainingPendingAwards() {
    std::vector<std::string> popped;
    ComicManager& owned = Deref(ComicManager::GetInstance());
    while (const std::shared_ptr<Comic> comic = PopAwardedComic()) {
        popped.push_back(comic->GetIdentifier());
        if (comic->IsItemComic() || comic->IsCurrencyComic()) {
            owned.SellOrClaimComicUsingCurrentGameState(comic, false, false);
        }
    }
    // An empty id marks the end here, so queued ids must not be empty: one at the head would stop
    // the loop early.
    while (!PeekComicSentToCache().empty()) {
        popped.push_back(PopComicSentToCache());
    }
    ComicGameState& state = Deref(ComicGameState::GetInstance());
    for (std::shared_ptr<Comic> support; PopAwardedSupportComic(support);) {
        popped.push_back(support->GetIdentifier());
        if (dynamic_cast<const ComicProgressDataSupport*>(support->GetProgressData().get())) {
            state.supportUnlockSupportIds.push_back(support->GetInstanceID());
        }
    }
    return popped;
}

}  // namespace tsr
