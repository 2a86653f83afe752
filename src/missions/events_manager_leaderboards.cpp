// Which event runs where, how the player stands in it, and what happens to events once they end.
#include <algorithm>

#include <fmt/format.h>

#include "app/ui/ui_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/scene/clock.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "missions/pvp_mission_manager.h"
#include "net/game_client.h"
#include "net/war/war_leaderboard.h"
#include "rewards/reward_records.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {
namespace {

// The windows whose rank areas follow the player's rank, by the names that the screens' flows give them.
constexpr char kMapWindow[] = "UIMetagameMap";
constexpr char kMainWindow[] = "UILeaderboardMain";
constexpr char kListWindow[] = "UILeaderboardList";

// Matches on the guid alone and returns the first hit, or null when nothing matches. Callers here
// test for null or swap in emptyLeaderboard. The entry is dereferenced unchecked, so the lists
// passed in must hold no null pointers.
std::shared_ptr<Leaderboard> FindByGuid(const std::vector<std::shared_ptr<Leaderboard>>& list, std::string_view guid) {
    for (const std::shared_ptr<Leaderboard>& leaderboard : list) {
        if (leaderboard->guid == guid) {
            return leaderboard;
        }
    }
    return nullptr;
}

GameStateData* LeaderboardsGameState() {
    return GameStateData::GetInstance();
}

// The caller decides when a number counts as missing, because the limit differs by field: a
// standing of 0 is no standing, while a score of 0 is a real score.
std::string NumberOrDash(int value, bool dash) {
    return dash ? std::string("-") : LocalizationManager::FormatNumber(value);
}

}  // namespace

// --- Look-ups.

std::shared_ptr<Leaderboard> EventsManager::GetLeaderboardInfo(std::string_view guid,
                                                               bool includeExpiredLeaderboards) const {
    // Running events win over expired ones with the same guid. The event comes back whether or not
    // it is valid, so callers that care must check that themselves.
    if (std::shared_ptr<Leaderboard> found = FindByGuid(events, guid)) {
        return found;
    }
    if (includeExpiredLeaderboards) {
        for (const ExpiredLeaderboardInfo& expired : expiredEvents) {
            if (expired.leaderboard && expired.leaderboard->guid == guid) {
                return expired.leaderboard;
            }
        }
    }
    // A miss yields the shared emptyLeaderboard rather than null, which lets callers go straight
    // to IsValid(). The same object serves every miss, so nobody may write to it.
    return emptyLeaderboard;
}

DateTime EventsManager::GetLeaderboardEndTime(std::string_view leaderboardGuid) const {
    const std::shared_ptr<Leaderboard> board = GetLeaderboardInfo(leaderboardGuid, false);
    // An unknown or invalid event gives a default DateTime, so a caller has to treat that value as
    // "no end time" and not as a moment in the past.
    return board && board->isValid ? board->endTime : DateTime();
}

std::shared_ptr<Leaderboard> EventsManager::GetExpiredLeaderboardInfo(std::string_view guid) const {
    for (const ExpiredLeaderboardInfo& expired : expiredEvents) {
        if (expired.leaderboard && expired.leaderboard->guid == guid) {
            return expired.leaderboard;
        }
    }
    return emptyLeaderboard;
}

std::shared_ptr<Leaderboard> EventsManager::GetTimerLeaderboardInfo(std::string_view guid) const {
    std::shared_ptr<Leaderboard> found = FindByGuid(timerEvents, guid);
    return found ? found : emptyLeaderboard;
}

std::shared_ptr<Leaderboard> EventsManager::GetAnyLeaderboardInfo() const {
    return events.empty() ? emptyLeaderboard : events.front();
}

// Picks the event that represents a chapter right now: not past its end, already in preview or
// started, and with the highest priority. The answer is remembered per chapter for the current
// frame, so repeated calls within one frame scan the events once and agree with each other.
std::shared_ptr<Leaderboard> EventsManager::GetChapterLeaderboard(std::string_view chapterIdentifier) const {
    if (chapterIdentifier.empty()) {
        return emptyLeaderboard;
    }
    const int frame = Clock::FrameCount();
    if (frame == chapterCacheGeneratedFrame) {
        if (const std::shared_ptr<Leaderboard>* cached = chapterLeaderboardCache.Lookup(chapterIdentifier)) {
            return *cached;
        }
    }
    // The first call in a newer frame drops every chapter's answer, since time has moved on and
    // the events may have changed. Within the same frame the cache is kept and only gains chapters
    // not asked for before.
    if (chapterCacheGeneratedFrame < frame) {
        chapterLeaderboardCache.Clear();
        chapterCacheGeneratedFrame = frame;
    }
    const DateTime now = GameClient::GetCurrentServerTime();
    std::shared_ptr<Leaderboard> best = emptyLeaderboard;
    int bestPriority = -1;
    for (const std::shared_ptr<Leaderboard>& leaderboard : events) {
        // The end is inclusive: at exactly endTime the event still counts, and it drops out only
        // afterwards.
        if (leaderboard->chapter != chapterIdentifier || now > leaderboard->endTime) {
            continue;
        }
        // Being past either the preview time or the start is enough. With a preview at 10:00 and a
        // start at 12:00, the event can be chosen from just after 10:00; both comparisons are
        // strict.
        if (!(now > leaderboard->previewAfterTime || now > leaderboard->startTime)) {
            continue;
        }
        // The strict comparison keeps the earlier entry in events on a tie: priorities 2, 5, 5
        // choose the second. As the search begins at -1, an event needs a priority of 0 or more to
        // be chosen.
        if (leaderboard->priority > bestPriority) {
            bestPriority = leaderboard->priority;
            best = leaderboard;
        }
    }
    // A miss is stored too, as emptyLeaderboard, so a chapter without an event is not searched
    // again in the same frame.
    chapterLeaderboardCache.Overwrite(std::string(chapterIdentifier), best);
    return best;
}

std::shared_ptr<Leaderboard> EventsManager::GetChapterLeaderboard(const Chapter* chapter) const {
    // A null chapter gets a fresh, default-built Leaderboard of its own instead of the shared
    // empty one.
    return chapter ? GetChapterLeaderboard(chapter->GetIdentifier()) : std::make_shared<Leaderboard>();
}

std::shared_ptr<Leaderboard> EventsManager::GetCurrentChapterLeaderboard() const {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    return player ? GetChapterLeaderboard(player->GetChapterName()) : emptyLeaderboard;
}

std::string EventsManager::GetALeaderboardGuidForChapter(std::string_view chapterName) const {
    if (chapterName.empty()) {
        return {};
    }
    const std::shared_ptr<Leaderboard> found = GetChapterLeaderboard(chapterName);
    return found->IsValid() ? found->guid : std::string();
}

// Works on timerEvents and, unlike GetChapterLeaderboard, caches nothing and ignores preview
// times. A default start or end time means that side is open, and both limits are inclusive. Ties
// in priority go to the earlier entry.
std::string EventsManager::GetTimerLeaderboardGuidForChapter(std::string_view chapterName) const {
    if (chapterName.empty()) {
        return {};
    }
    const DateTime now = GameClient::GetCurrentServerTime();
    const Leaderboard* best = nullptr;
    int bestPriority = -1;
    for (const std::shared_ptr<Leaderboard>& leaderboard : timerEvents) {
        const bool started = leaderboard->startTime == DateTime() || now >= leaderboard->startTime;
        const bool running = leaderboard->endTime == DateTime() || now <= leaderboard->endTime;
        if (leaderboard->chapter == chapterName && started && running && leaderboard->priority > bestPriority) {
            bestPriority = leaderboard->priority;
            best = leaderboard.get();
        }
    }
    return best ? best->guid : std::string();
}

EventsManager::LeaderboardTimes EventsManager::GetPreviewStartAndEndTimes(std::string_view chapterIdentifier) const {
    if (chapterIdentifier.empty()) {
        return {};
    }
    // Takes the first event of the chapter as it stands, with no regard for priority or the
    // current time, so these times may belong to another event than the one GetChapterLeaderboard
    // picks.
    for (const std::shared_ptr<Leaderboard>& leaderboard : events) {
        if (leaderboard->chapter == chapterIdentifier) {
            return {leaderboard->previewAfterTime, leaderboard->startTime, leaderboard->endTime};
        }
    }
    return {};
}

// Climbs from the event to its ancestors through parentGuid and collects their chapters, the
// event's own first. Only running events are followed, so a parent missing from events ends the
// chain with what was gathered so far; an unknown guid gives an empty chain.
std::vector<std::string> EventsManager::GetLeaderboardChain(std::string_view guid) const {
    std::vector<std::string> chain;
    std::string current(guid);
    while (true) {
        const std::shared_ptr<Leaderboard> leaderboard = FindByGuid(events, current);
        if (!leaderboard) {
            return chain;
        }
        chain.push_back(leaderboard->chapter);
        // Three ways to stop: no parent, an event naming itself as parent, or as many steps as
        // there are events. The last one ends loops: with two events that name each other, the
        // walk stops after two entries instead of running forever.
        if (leaderboard->parentGuid.empty() || leaderboard->parentGuid == current || chain.size() >= events.size()) {
            return chain;
        }
        current = leaderboard->parentGuid;
    }
}

// Same climb as GetLeaderboardChain, but a parent guid that is not among the running events yields
// emptyLeaderboard, not the last event reached. Callers therefore get either the end of the climb
// or an invalid event.
std::shared_ptr<Leaderboard> EventsManager::GetRootLeaderboard(std::string_view guid) const {
    size_t steps = 0;
    std::string current(guid);
    while (true) {
        const std::shared_ptr<Leaderboard> leaderboard = FindByGuid(events, current);
        if (!leaderboard) {
            return emptyLeaderboard;
        }
        ++steps;
        if (leaderboard->parentGuid.empty() || leaderboard->parentGuid == current || steps >= events.size()) {
            return leaderboard;
        }
        current = leaderboard->parentGuid;
    }
}

std::shared_ptr<Leaderboard> EventsManager::GetParentLeaderboardInAnyState(const Leaderboard& leaderboard) const {
    if (leaderboard.parentGuid.empty()) {
        return emptyLeaderboard;
    }
    // The order sets the preference: running, then expired, then timer events. The first valid
    // match wins, so an invalid running entry does not hide a valid expired one.
    for (std::shared_ptr<Leaderboard> parent :
         {GetLeaderboardInfo(leaderboard.parentGuid, false), GetExpiredLeaderboardInfo(leaderboard.parentGuid),
          GetTimerLeaderboardInfo(leaderboard.parentGuid)}) {
        if (parent->IsValid()) {
            return parent;
        }
    }
    return emptyLeaderboard;
}

// Looks for the nearest ancestor with a chapter, starting at the parent; the event's own chapter
// is not considered. chapterId is written only when the result is true.
bool EventsManager::TryFindParentChapter(const Leaderboard& leaderboard, std::string& chapterId) const {
    // No climb without a loop can take more steps than there are events in the three lists
    // together, so this bound ends a parent loop whose members all lack a chapter.
    const size_t limit = events.size() + expiredEvents.size() + timerEvents.size();
    if (leaderboard.parentGuid.empty() || limit == 0) {
        return false;
    }
    std::shared_ptr<Leaderboard> parent = GetParentLeaderboardInAnyState(leaderboard);
    for (size_t step = 0; step < limit; ++step) {
        if (!parent->IsValid()) {
            return false;
        }
        if (!parent->chapter.empty()) {
            chapterId = parent->chapter;
            return true;
        }
        if (parent->parentGuid.empty()) {
            return false;
        }
        parent = GetParentLeaderboardInAnyState(*parent);
    }
    return false;
}

bool EventsManager::DoesLeaderboardUseEntrants(std::string_view guid) const {
    return std::ranges::find(leaderboardsWhichUseEntrants, guid) != leaderboardsWhichUseEntrants.end();
}

// --- Joining.

bool EventsManager::TryShowEventJoinUI(const std::shared_ptr<Leaderboard>& leaderboard) {
    if (!leaderboard || !leaderboard->IsValid()) {
        return false;
    }
    const bool hasOffsets = !leaderboard->leaderboardOffsets.empty();
    if (leaderboard->tiers.empty()) {
        if (!hasOffsets) {
            return false;
        }
        // An event without tiers passes tier 0 to the offset choice.
        ShowOffsetSelect(leaderboard->chapter, 0);
        return true;
    }
    const std::optional<LeaderboardTier> tier = GetOnlyUsableTier(leaderboard->tiers);
    if (!tier) {
        // Reached when no tier or several tiers fit, or when automatic selection is off. The -1
        // stands for no tier chosen yet.
        ShowTierSelect(leaderboard->chapter, -1);
    } else if (!hasOffsets) {
        if (GameClient* client = GameClient::GetInstance()) {
            client->ChooseLeaderboardTier(leaderboard->guid, tier->tier);
        }
    } else {
        ShowOffsetSelect(leaderboard->chapter, tier->tier);
    }
    return true;
}

// Yields a tier only if exactly one fits the player's level, with both level limits inclusive. At
// level 12, tiers 1-10 and 11-20 give the second; tiers 1-15 and 11-20 both fit, so the result is
// empty and the player has to choose.
std::optional<LeaderboardTier> EventsManager::GetOnlyUsableTier(const std::vector<LeaderboardTier>& tiers) {
    if (!GameSettingsManager::settings().GetAutoSelectEventWithOneTierUnlocked()) {
        return std::nullopt;
    }
    const int level = CurrentPlayer().GetPlayerLevel();
    std::optional<LeaderboardTier> usable;
    for (const LeaderboardTier& tier : tiers) {
        if (tier.levelRequirement <= level && level <= tier.maxAllowedLevel) {
            if (usable) {
                return std::nullopt;
            }
            usable = tier;
        }
    }
    return usable;
}

namespace {

void ShowEventChoice(std::string_view chapterId, int tier, std::string_view trigger) {
    GameStateData& state = Deref(LeaderboardsGameState());
    // The tier and chapter are stored before the transition is triggered, so that they are in
    // place by the time the popup is opened.
    state.eventOffsetSelectPopupTier = tier;
    state.eventOffsetSelectPopupChapter = chapterId;
    CurrentPlayer().SetChapterName("");
    UIManager::TriggerTransition(trigger);
}

}  // namespace

void EventsManager::ShowTierSelect(std::string_view chapterId, int tier) {
    ShowEventChoice(chapterId, tier, "SelectEventTier");
}

void EventsManager::ShowOffsetSelect(std::string_view chapterId, int tier) {
    ShowEventChoice(chapterId, tier, "SelectEventEndTime");
}

// --- Ranks.

void EventsManager::RefreshLeaderboardRank(std::string_view guid, Delegate<void(bool, const std::string&)> callback) {
    // Only one refresh is tracked at a time. Asking again for the guid already under way sends no
    // second request and just replaces the callback, so the earlier caller is not told. A
    // different guid sends a new request and takes over the slot.
    if (guid != refreshingLeaderboardGuid) {
        if (GameClient* client = GameClient::GetInstance()) {
            client->GetLeaderboardRank(guid);
        }
        refreshingLeaderboardGuid = guid;
    }
    refreshLeaderboardRankDelegate = callback;
}

void EventsManager::OnGetLeaderboardRank(bool success, std::string_view guid, const LeaderboardPlayer& rank) {
    GameStateData* state = LeaderboardsGameState();
    // While this event's rank is paused, a successful answer is parked in pendingRankUpdate:
    // neither the cache nor the callback sees it until TryUpdatePendingRank. Failures and other
    // events' ranks go through at once.
    if (success && state && !state->leaderboardGuidRankPaused.empty() && state->leaderboardGuidRankPaused == guid) {
        pendingRankUpdate = rank;
        return;
    }
    if (success) {
        CachePlayerRank(guid, rank);
    }
    // The guid and callback are moved out and the slot is cleared before the call, so the callback
    // can start another refresh without having it wiped afterwards. The callback receives the guid
    // being refreshed, not the one in the answer.
    const std::string refreshed = refreshingLeaderboardGuid;
    const Delegate<void(bool, const std::string&)> callback = std::exchange(refreshLeaderboardRankDelegate, {});
    refreshingLeaderboardGuid.clear();
    callback(success, refreshed);
}

void EventsManager::TryUpdatePendingRank() {
    GameStateData* state = LeaderboardsGameState();
    if (!state) {
        return;
    }
    if (!state->leaderboardGuidRankPaused.empty() && pendingRankUpdate.IsInitialized()) {
        // The pause has to be lifted before the parked rank is replayed; otherwise
        // OnGetLeaderboardRank would see the guid still paused and park the rank again. The paused
        // guid also tells which event the rank belongs to, as it is parked without one.
        const std::string paused = std::exchange(state->leaderboardGuidRankPaused, {});
        const LeaderboardPlayer rank = std::exchange(pendingRankUpdate, {});
        OnGetLeaderboardRank(true, paused, rank);
    }
    // The pause ends here even if no rank arrived in the meantime.
    state->leaderboardGuidRankPaused.clear();
}

void EventsManager::CachePlayerRank(std::string_view guid, const LeaderboardPlayer& rank) {
    // An uninitialized rank is dropped so that it cannot overwrite a good one cached earlier.
    if (!rank.IsInitialized()) {
        return;
    }
    if (GameStateData* state = LeaderboardsGameState()) {
        state->metagameMapForceRefreshShieldDisplay = true;
    }
    playerRankCache.Overwrite(std::string(guid), rank);
}

LeaderboardPlayer EventsManager::GetCachedLeaderboardRank(std::string_view guid) const {
    const LeaderboardPlayer* cached = playerRankCache.Lookup(guid);
    return cached ? *cached : LeaderboardPlayer();
}

int EventsManager::GetPlayerScoreInEvent(std::string_view guid) const {
    // The cached rank comes first because it may hold a score set by SetLocallyPredictedScore,
    // which the event's own player record does not have. An unknown event scores 0.
    if (const LeaderboardPlayer* cached = playerRankCache.Lookup(guid)) {
        return cached->score;
    }
    const std::shared_ptr<Leaderboard> leaderboard = GetLeaderboardInfo(guid, false);
    return leaderboard && leaderboard->IsValid() ? leaderboard->player.score : 0;
}

// Changes only the score of a cached rank and leaves standing, wins and alliance figures alone.
// The next rank cached for this event replaces the prediction.
void EventsManager::SetLocallyPredictedScore(std::string_view guid, int score) {
    if (LeaderboardPlayer* cached = playerRankCache.Lookup(guid)) {
        cached->score = score;
        return;
    }
    LeaderboardPlayer predicted;
    predicted.score = score;
    playerRankCache.Overwrite(std::string(guid), predicted);
}

// Sends the player's standing to the main, list and map windows. False means only that the loading
// state was shown and the rank is still to come; both a shown rank and a failed one return true.
bool EventsManager::UpdateLeaderboardWidget(std::string_view guid, bool bAvALeaderboard) {
    std::shared_ptr<Leaderboard> leaderboard = emptyLeaderboard;
    LeaderboardPlayer rank;
    if (bAvALeaderboard) {
        // Once the offensives are over, the last one's standing would contradict the war's final rank: the
        // operation's stands in its place.
        if (AvASchedule) {
            const std::optional<LeaderboardRanking>& ranking =
                AvASchedule->currentOffensive || !AvASchedule->operationRank ? AvASchedule->offensiveRank
                                                                             : AvASchedule->operationRank;
            if (ranking) {
                rank = ranking->AsLeaderboardPlayer();
            }
        }
    } else {
        leaderboard = GetLeaderboardInfo(guid, false);
        rank = GetCachedLeaderboardRank(guid);
        // forceRefresh shows the loading state even if a rank is cached, and is cleared here so
        // that it does so once. The next call can then display the cached rank.
        if (!rank.IsInitialized() || forceRefresh) {
            UIManager::BroadcastEventTo(kMainWindow, "SetLeaderboardRankLoading");
            UIManager::BroadcastEventTo(kMapWindow, "SetLeaderboardRankLoading", {bAvALeaderboard});
            UIManager::BroadcastEventTo(kListWindow, "SetLeaderboardRankLoading");
            forceRefresh = false;
            return false;
        }
    }
    if (!rank.HasAnyStandingOrScore()) {
        UIManager::BroadcastEventTo(kMainWindow, "SetLeaderboardRankFailed");
        UIManager::BroadcastEventTo(kListWindow, "SetLeaderboardRankFailed");
        UIManager::BroadcastEventTo(kMapWindow, "SetLeaderboardRankFailed", {bAvALeaderboard});
        return true;
    }
    // Standings start at 1, so 0 and below become a dash, while scores and wins turn into a dash
    // only below 0. A player with standing 0, score 0 and wins -1 is shown as "-", "0" and "-".
    const std::string standing = NumberOrDash(rank.standing, rank.standing < 1);
    const std::string rating = NumberOrDash(rank.score, rank.score < 0);
    const std::string wins = NumberOrDash(rank.wins, rank.wins < 0);
    const std::string allianceStanding = NumberOrDash(rank.allianceStanding, rank.allianceStanding < 1);
    const std::string allianceRating = NumberOrDash(rank.allianceScore, rank.allianceScore < 0);
    // For an alliance war, leaderboard is still emptyLeaderboard here, so the win and alliance
    // flags come from that empty event and not from the guid passed in.
    const bool usesWins = leaderboard->GetUsesWinOrMixedWinProgression();
    const bool allianceFlag = leaderboard->IsValid() && leaderboard->showAllianceScores;
    const GameClient* client = GameClient::GetInstance();
    // Needs a client, a non-empty alliance guid and an alliance standing of at least 1. A missing
    // guid is treated like an empty one.
    const bool hasAlliance = client && client->GetCurrentAllianceGuid().value_or("") != "" && rank.allianceStanding > 0;
    UIManager::BroadcastEventTo(kMainWindow, "SetLeaderboardRank", {standing, rating, wins, usesWins});
    UIManager::BroadcastEventTo(kListWindow, "SetLeaderboardRank", {standing, rating, wins, usesWins, rank.shielded});
    UIManager::BroadcastEventTo(
        kMapWindow, "SetLeaderboardRank",
        {standing, rating, wins, usesWins, rank.shielded, allianceFlag, hasAlliance, allianceStanding, allianceRating});
    return true;
}

// --- Pages and totals.

void EventsManager::OnReceivedLeaderboardScores(bool success, const LeaderboardPlayersResult& page) {
    if (success) {
        cachedLeaderboardEntries = page.players;
        // A page may carry the player's own rank as well; caching it keeps the widget in step with
        // the list without a separate request.
        if (page.currentPlayer.IsInitialized()) {
            CachePlayerRank(page.leaderboardGuid, page.currentPlayer);
        }
    } else {
        // A failed request empties the list before the delegate runs, so the previous page's rows
        // are not taken for the new result.
        cachedLeaderboardEntries.clear();
    }
    leaderboardScoresDelegate(success);
}

void EventsManager::OnReceivedLeaderboardScores(bool success, const LeaderboardAlliancesResult& page) {
    if (success) {
        cachedLeaderboardAllianceEntries = page.alliances;
    } else {
        cachedLeaderboardAllianceEntries.clear();
    }
    leaderboardScoresDelegate(success);
}

void EventsManager::OnReceivedLeaderboardTotalScore(bool success, const LeaderboardTotalScore& total) {
    // Negative totals are raised to 0 before they reach the delegate, for failed requests as well.
    leaderboardTotalScoreDelegate(success, std::max<int64_t>(total.totalScore, 0),
                                  std::max<int64_t>(total.targetScore, 0));
}

// --- Ended events.

void EventsManager::OnReceiveLeaderboardByGuidResult(const LeaderboardByGuidResult& result) {
    const std::shared_ptr<Leaderboard>& leaderboard = result.leaderboard;
    if (!leaderboard || leaderboard->guid.empty()) {
        return;
    }
    // Marked valid first, because look-ups such as GetParentLeaderboardInAnyState skip events that
    // are not.
    leaderboard->SetIsValid(true);
    // Any older entry with this guid is removed before the new one is added, which keeps one entry
    // per guid in expiredEvents.
    for (size_t i = expiredEvents.size(); i-- > 0;) {
        if (expiredEvents[i].leaderboard && expiredEvents[i].leaderboard->guid == leaderboard->guid) {
            expiredEvents.erase(expiredEvents.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // The entry has to be in the list before the rank is handled: OnGetExpiredLeaderboardRank
    // finds it by guid and would otherwise neither store the rank nor report the event's end.
    expiredEvents.push_back({leaderboard, LeaderboardPlayer()});
    // If the answer already includes a standing or score, it is used directly; only without one is
    // the rank requested separately.
    if (leaderboard->player.HasAnyStandingOrScore()) {
        OnGetExpiredLeaderboardRank(leaderboard->guid, leaderboard->player);
    } else if (GameClient* client = GameClient::GetInstance()) {
        client->GetExpiredLeaderboardRank(leaderboard->guid);
    }
}

// Completes an ended event: caches the rank, stores it in the expired entry, reports the end to
// the player's data and asks the map to redraw. If no expired entry has the guid, only the caching
// takes place.
void EventsManager::OnGetExpiredLeaderboardRank(std::string_view guid, const LeaderboardPlayer& rank) {
    CachePlayerRank(guid, rank);
    for (ExpiredLeaderboardInfo& expired : expiredEvents) {
        if (expired.leaderboard && expired.leaderboard->guid == guid) {
            expired.leaderboardPlayer = rank;
            if (PlayerData* player = CurrentPlayerOrNull()) {
                player->OnReportEventEnd(*expired.leaderboard);
            }
            if (GameStateData* state = LeaderboardsGameState()) {
                state->metagameMapForceRefresh = true;
            }
            return;
        }
    }
}

std::string EventsManager::EarnedProgressionKey(std::string_view leaderboardGuid, std::string_view rewardSpecGuid) {
    // Neither guid holds a line break.
    return fmt::format("{}\n{}", leaderboardGuid, rewardSpecGuid);
}

void EventsManager::MarkProgressionRewardEarned(std::string_view leaderboardGuid, std::string_view rewardSpecGuid,
                                                bool bRequireSaveGame) {
    const std::shared_ptr<Leaderboard> leaderboard = GetLeaderboardInfo(leaderboardGuid, false);
    // Only a valid running event can record a reward, since the entry's end time is taken from it.
    if (!leaderboard->IsValid()) {
        return;
    }
    const DateTime disappear = leaderboard->disappearTime;
    EarnedProgressionReward earned;
    earned.rewardSpecGuid = rewardSpecGuid;
    earned.leaderboardGuid = leaderboardGuid;
    // Takes the later of the two times, with an unset disappear time falling back to the end. An
    // end at 10:00 and disappearing at 12:00 gives 12:00; disappearing at 09:00 gives 10:00.
    earned.leaderboardEndTime =
        disappear == DateTime() || disappear < leaderboard->endTime ? leaderboard->endTime : disappear;
    recentlyEarnedProgressionRewards.Add(EarnedProgressionKey(earned.leaderboardGuid, earned.rewardSpecGuid));
    PlayerData& player = CurrentPlayer();
    player.SetEarnedProgressionReward(earned);
    if (bRequireSaveGame) {
        player.SaveToSaveGame(-1, true);
    }
}

void EventsManager::SetAlertAllianceCountdown(std::string_view guid, DateTime time) {
    for (LeaderboardAlertAllianceInfo& info : alertAllianceInfos) {
        if (info.leaderboard && info.leaderboard->guid == guid) {
            info.buttonDisabledTillTime = time;
            return;
        }
    }
    alertAllianceInfos.push_back({GetLeaderboardInfo(guid, false), time});
}

// --- Versus matchmaking.

void EventsManager::MatchmakingQueueCreated(std::string_view guid) {
    if (const std::shared_ptr<Leaderboard> leaderboard = FindByGuid(events, guid)) {
        MatchmakingQueueCreated(*leaderboard);
    }
}

// Books a one-time refresh of versus opponents for shortly after the event starts. An event
// without a start time, or one without offsets that has already started, needs no booking and
// loses any it had.
void EventsManager::MatchmakingQueueCreated(const Leaderboard& leaderboard) {
    // An event's start and end are the server's: read against the server's time on the device's calendar.
    const DateTime now = GameClient::GetServerTimeOnDeviceClock();
    if (leaderboard.startTime == DateTime() ||
        (leaderboard.leaderboardOffsets.empty() && leaderboard.startTime <= now)) {
        std::erase(leaderboardGuidsToRefreshMatchmaking, leaderboard.guid);
        return;
    }
    const DateTime due =
        leaderboard.startTime.AddSeconds(GameSettingsManager::settings().GetPVPMatchmakingInitialRefreshDelaySeconds());
    // Keeps the earliest due time of all bookings. With a delay of 30 seconds and starts at
    // 12:00:00 and 13:00:00, the result is 12:00:30 whichever event comes first.
    if (nextMatchmakingRefreshTime == DateTime() || nextMatchmakingRefreshTime > due) {
        nextMatchmakingRefreshTime = due;
    }
    if (std::ranges::find(leaderboardGuidsToRefreshMatchmaking, leaderboard.guid) ==
        leaderboardGuidsToRefreshMatchmaking.end()) {
        leaderboardGuidsToRefreshMatchmaking.push_back(leaderboard.guid);
    }
}

// Handles every booked event that is due and works out the next refresh time afresh from those
// still waiting. Events that are not versus, have offsets or lack a start time are passed over.
void EventsManager::RunMatchmakingRefresh() {
    const DateTime now = GameClient::GetServerTimeOnDeviceClock();
    const double delay = GameSettingsManager::settings().GetPVPMatchmakingInitialRefreshDelaySeconds();
    DateTime earliest;
    // Clearing the missions can reach back into this manager: walk a copy.
    for (const std::shared_ptr<Leaderboard>& leaderboard : std::vector(events)) {
        const bool pending = std::ranges::find(leaderboardGuidsToRefreshMatchmaking, leaderboard->guid) !=
                             leaderboardGuidsToRefreshMatchmaking.end();
        if (!leaderboard->isPvp || !leaderboard->leaderboardOffsets.empty() || leaderboard->startTime == DateTime() ||
            !pending) {
            continue;
        }
        const DateTime due = leaderboard->startTime.AddSeconds(delay);
        if (due <= now) {
            PVPMissionManager* versus = PVPMissionManager::GetInstance();
            // Old opponents are cleared before new ones are requested, so the request does not
            // meet a queue still filled from before the start. The versus manager's queue is
            // cleared directly only if there is no mission manager.
            if (MissionManager* missions = MissionManager::GetInstance()) {
                missions->ClearPVPMissionsForLeaderboard(leaderboard->guid);
            } else if (versus) {
                versus->ClearQueue(leaderboard->guid);
            }
            if (versus) {
                versus->RequestPVPBattlesFromServer();
            }
            // Dropping the guid makes the refresh happen once per booking; otherwise the event
            // would be due again on every later run.
            std::erase(leaderboardGuidsToRefreshMatchmaking, leaderboard->guid);
        } else if (earliest == DateTime() || due < earliest) {
            earliest = due;
        }
    }
    // Stays a default DateTime when nothing is waiting, which MatchmakingQueueCreated reads as no
    // refresh planned.
    nextMatchmakingRefreshTime = earliest;
}

// Cancels the event's booked refresh. nextMatchmakingRefreshTime is left as it is, and the next
// RunMatchmakingRefresh recomputes it without this event.
void EventsManager::ChapterVisited(std::string_view guid) {
    std::erase(leaderboardGuidsToRefreshMatchmaking, guid);
}

bool EventsManager::ShouldUpdatePvpQueue(std::string_view guid) const {
    const std::shared_ptr<Leaderboard> leaderboard = GetLeaderboardInfo(guid, false);
    return leaderboard->IsValid() && leaderboard->isPvp &&
           (leaderboard->endTime == DateTime() || leaderboard->endTime >= GameClient::GetServerTimeOnDeviceClock());
}

}  // namespace tsr
