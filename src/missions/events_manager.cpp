// The events manager's life cycle, its periodic refresh and the intake of leaderboards from the activity result.
#include "missions/events_manager.h"

#include <algorithm>

#include "app/ui/ui_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/random/pseudo_random.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "missions/pvp_mission_manager.h"
#include "missions/rich_text_names.h"
#include "net/game_client.h"
#include "rewards/player_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_events.h"
#include "save/player_data_loader.h"

namespace tsr {

TSR_TYPE(EventsManager, Component) {}

namespace {

constexpr std::string_view kPlayerNameToken = "${PlayerName}";

void ReplaceAll(std::string& text, std::string_view token, std::string_view value) {
    // One pass from the left: what is put in is never searched again.
    size_t at = text.find(token);
    while (at != std::string::npos) {
        text.replace(at, token.size(), value);
        at = text.find(token, at + value.size());
    }
}

// The player's record hands its rewards on, and asks its questions, through the interface that it owns, and finds the
// events by it.
const bool kFoundByThePlayerRecord = [] {
    PlayerEvents::SetFinder([]() -> PlayerEvents* { return EventsManager::GetInstance(); });
    return true;
}();

}  // namespace

void EventsManager::OnCreate() {
    ManagerBehaviour<EventsManager>::OnCreate();
    if (_inst.Get() == this) {
        // The player's record keeps the rewards still to be claimed.
        player_data_events::PreparingToWrite().Add({this, &EventsManager::OnPlayerDataSaving});
        player_data_events::EventGuidOfChapter() = {this, &EventsManager::EventGuidOfChapter};
    }
}

void EventsManager::OnDestroy() {
    if (_inst.Get() == this) {
        player_data_events::PreparingToWrite().Remove({this, &EventsManager::OnPlayerDataSaving});
        player_data_events::EventGuidOfChapter() = {};
        _inst = nullptr;
    }
}

void EventsManager::Update() {
    const DateTime now = Clock::UtcNow();
    // The due time is on the device's clock: one more than an interval away can only come of a clock moved back, and
    // waiting for it would keep the list of a time that the calendar has left.
    const GameSettingsData& settings = GameSettingsManager::settings();
    const bool clockMovedBack =
        nextRefreshTime > now.AddSeconds(settings.GetServerRefreshIntervalSeconds() +
                                         settings.GetServerRefreshIntervalJitterSeconds() + 1.0);
    if (!refreshInProgress && (nextRefreshTime < now || clockMovedBack || HeldRunHasEnded())) {
        RefreshEvents({}, false, false);
    }
    // The matchmaking refresh falls due at a time of the server's, a versus run's start: read on the device's calendar,
    // as the refresh itself and the requests for battles read it.
    if (nextMatchmakingRefreshTime != DateTime() &&
        GameClient::GetServerTimeOnDeviceClock() > nextMatchmakingRefreshTime) {
        RunMatchmakingRefresh();
    }
}

bool EventsManager::RefreshEvents(RefreshEventsDelegate delegat, bool bResendOnFailure,
                                  bool bCheckingFromLeavingBackground) {
    if (delegat) {
        refreshEventsDelegate = delegat;
    }
    if (refreshInProgress || !PlayerDataLoader::LoadedPlayerData()) {
        return false;
    }
    const GameSettingsData& settings = GameSettingsManager::settings();
    const double jitter = GlobalRandom::UniformRandomFloat32() * settings.GetServerRefreshIntervalJitterSeconds();
    nextRefreshTime = Clock::UtcNow().AddSeconds(settings.GetServerRefreshIntervalSeconds() + jitter);
    refreshInProgress = true;
    NoteEndedRunsAsAsked();
    GameClient* client = GameClient::GetInstance();
    return client && client->DoRefresh(bResendOnFailure, bCheckingFromLeavingBackground);
}

// The callback runs while the refresh still counts as running, so a refresh that it asks for is refused.
void EventsManager::OnRefreshComplete(bool bSuccess) {
    if (refreshEventsDelegate) {
        refreshEventsDelegate(bSuccess);
    }
    refreshInProgress = false;
    refreshEventsDelegate = {};
    UIManager::BroadcastEventTo("UIAllianceView", "OnServerRefreshCompleteCallback");
}

void EventsManager::OnReceiveLeaderboardGuids(bool /*bSuccess*/, const std::vector<std::string>& vLeaderboardGuids) {
    const auto known = [this](const std::string& guid) {
        const auto same = [&guid](const std::shared_ptr<Leaderboard>& held) { return held->guid == guid; };
        return std::ranges::any_of(events, same) || std::ranges::any_of(timerEvents, same);
    };
    std::vector<std::string> unknown;
    for (const std::string& guid : vLeaderboardGuids) {
        if (!known(guid)) {
            unknown.push_back(guid);
        }
    }
    if (!unknown.empty()) {
        if (GameClient* client = GameClient::GetInstance()) {
            client->GetFullLeaderboards(unknown);
        }
    }
    const auto gone = [&vLeaderboardGuids](const std::shared_ptr<Leaderboard>& held) {
        return std::ranges::find(vLeaderboardGuids, held->guid) == vLeaderboardGuids.end();
    };
    const size_t held = events.size() + timerEvents.size();
    std::erase_if(events, gone);
    std::erase_if(timerEvents, gone);
    if (events.size() + timerEvents.size() != held) {
        OnHeldRunsChanged();
    }
}

// The server names the run that follows as soon as one ends: a run that the list still holds past its end asks for
// the list again at once, each run once, rather than at the next periodic refresh.
bool EventsManager::HeldRunHasEnded() const {
    const DateTime now = GameClient::GetCurrentServerTime();
    const auto ended = [&](const std::shared_ptr<Leaderboard>& held) {
        return held->endTime != DateTime() && held->endTime <= now &&
               std::ranges::find(runEndsAsked, held->guid) == runEndsAsked.end();
    };
    return std::ranges::any_of(events, ended) || std::ranges::any_of(timerEvents, ended);
}

void EventsManager::NoteEndedRunsAsAsked() {
    const DateTime now = GameClient::GetCurrentServerTime();
    for (const std::vector<std::shared_ptr<Leaderboard>>* list : {&events, &timerEvents}) {
        for (const std::shared_ptr<Leaderboard>& held : *list) {
            if (held->endTime != DateTime() && held->endTime <= now &&
                std::ranges::find(runEndsAsked, held->guid) == runEndsAsked.end()) {
                runEndsAsked.push_back(held->guid);
            }
        }
    }
}

// The screens that show an event draw it from the held runs: one that began or left the list redraws them.
void EventsManager::OnHeldRunsChanged() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->metagameMapForceRefresh = true;
    }
}

void EventsManager::OnReceiveLeaderboards(bool bSuccess,
                                          const std::vector<std::shared_ptr<Leaderboard>>& vLeaderboards) {
    if (!bSuccess || vLeaderboards.empty()) {
        return;
    }
    const std::vector<std::shared_ptr<Leaderboard>> previous = events;
    std::vector<std::string> previousGuids;
    for (const std::vector<std::shared_ptr<Leaderboard>>* list : {&events, &timerEvents}) {
        for (const std::shared_ptr<Leaderboard>& held : *list) {
            previousGuids.push_back(held->guid);
        }
    }
    timerEvents.clear();
    events.clear();
    for (const std::shared_ptr<Leaderboard>& leaderboard : std::vector(vLeaderboards)) {
        if (!leaderboard) {
            continue;
        }
        leaderboard->SetIsValid(true);
        if (leaderboard->isTimerEvent) {
            std::erase(timerEvents, leaderboard);
            timerEvents.push_back(leaderboard);
            continue;
        }
        events.push_back(leaderboard);
        if (leaderboard->isPvp && std::ranges::find(previous, leaderboard) == previous.end()) {
            MatchmakingQueueCreated(leaderboard->guid);
        }
    }
    for (const std::shared_ptr<Leaderboard>& leaderboard : events) {
        std::vector<LeaderboardCharacterBuffInfo>& buffs = leaderboard->characterBuffs;
        std::vector<LeaderboardCharacterBuffInfo> firstOfEach;
        for (LeaderboardCharacterBuffInfo& buff : buffs) {
            const auto sameHero = [&buff](const LeaderboardCharacterBuffInfo& kept) {
                return kept.characterRecruitmentGroup == buff.characterRecruitmentGroup;
            };
            if (std::ranges::none_of(firstOfEach, sameHero)) {
                firstOfEach.push_back(std::move(buff));
            }
        }
        buffs = std::move(firstOfEach);
    }
    if (PVPMissionManager* versus = PVPMissionManager::GetInstance()) {
        versus->NotifyActiveLeaderboards(events);
    }
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (player) {
        player->Compact();
        if (expiredEvents.empty()) {
            player->TryRequestExpiredEvents();
        }
    }
    UpdateLeaderboardNameReplacementStrings();
    std::vector<std::string> heldGuids;
    for (const std::vector<std::shared_ptr<Leaderboard>>* list : {&events, &timerEvents}) {
        for (const std::shared_ptr<Leaderboard>& held : *list) {
            heldGuids.push_back(held->guid);
        }
    }
    std::erase_if(runEndsAsked,
                  [&](const std::string& guid) { return std::ranges::find(heldGuids, guid) == heldGuids.end(); });
    std::ranges::sort(previousGuids);
    std::ranges::sort(heldGuids);
    if (previousGuids != heldGuids) {
        OnHeldRunsChanged();
    }
}

void EventsManager::UpdateTotalScores(const std::vector<LeaderboardTotalScore>& vTotalScores) {
    for (const LeaderboardTotalScore& total : vTotalScores) {
        const auto found = std::ranges::find(events, total.leaderboardGuid, &Leaderboard::guid);
        if (found == events.end()) {
            continue;
        }
        Leaderboard& leaderboard = **found;
        if (total.totalScore >= 0) {
            leaderboard.totalScore = total.totalScore;
        }
        if (total.targetScore >= 0) {
            leaderboard.targetScore = total.targetScore;
        }
        if (total.targetScoreRound >= 0) {
            leaderboard.targetScoreRound = total.targetScoreRound;
        }
    }
}

void EventsManager::OnReceiveChapterContexts(const std::vector<ChapterContext>& vContexts) {
    chapterContexts.Clear();
    for (const ChapterContext& context : vContexts) {
        chapterContexts.GetOrAdd(context.chapterIdentifier).push_back(context);
    }
}

std::string EventsManager::GetChapterContext(std::string_view chapterIdentifier) const {
    const std::vector<ChapterContext>* contexts = chapterContexts.Lookup(chapterIdentifier);
    if (!contexts) {
        return {};
    }
    const DateTime now = GameClient::GetCurrentServerTime();
    for (const ChapterContext& context : *contexts) {
        if (context.startsAt <= now && now <= context.endsAt) {
            return context.context;
        }
    }
    return {};
}

void EventsManager::CheckForCompletingFtueEvent() {
    PlayerData* player = CurrentPlayerOrNull();
    if (!player || player->IsNewPlayerEventComplete()) {
        return;
    }
    const std::string& guid = player->GetNewPlayerEventGuid();
    if (!guid.empty()) {
        const auto found = std::ranges::find(events, guid, &Leaderboard::guid);
        if (found != events.end() && (*found)->endTime != DateTime() &&
            (*found)->endTime > GameClient::GetCurrentServerTime()) {
            return;
        }
    }
    player->SetNewPlayerEventComplete();
}

void EventsManager::UpdateLeaderboardNameReplacementStrings() {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (!player) {
        return;
    }
    // A name is the player's own words: it must neither carry markup nor name a token that a later step fills in.
    const std::string name = RichTextName(player->GetName());
    const auto replaceIn = [&name](Leaderboard* leaderboard) {
        if (leaderboard) {
            ReplaceAll(leaderboard->nameLocalized, kPlayerNameToken, name);
            ReplaceAll(leaderboard->description, kPlayerNameToken, name);
        }
    };
    for (const std::shared_ptr<Leaderboard>& leaderboard : events) {
        replaceIn(leaderboard.get());
    }
    for (const ExpiredLeaderboardInfo& expired : expiredEvents) {
        replaceIn(expired.leaderboard.get());
    }
    for (const std::shared_ptr<PlayerReward>& reward : eventsManagerPlayerRewards) {
        ReplaceAll(reward->leaderboardName, kPlayerNameToken, name);
    }
    for (const std::shared_ptr<PlayerReward>& reward : *groupedClaimAtOnceRewards) {
        ReplaceAll(reward->leaderboardName, kPlayerNameToken, name);
    }
}

std::string EventsManager::EventGuidOfChapter(const std::string& chapter) const {
    const std::string guid = GetALeaderboardGuidForChapter(chapter);
    const auto board = guid.empty() ? nullptr : GetLeaderboardInfo(guid, false);
    return board && board->isValid && !board->isPvp && !board->parentGuid.empty() ? board->parentGuid : guid;
}

void EventsManager::OnPlayerDataSaving() {
    PlayerData* player = CurrentPlayerOrNull();
    if (!player) {
        return;
    }
    // The record is written after this returns, perhaps while the queue changes: it gets copies, not the live rewards.
    std::vector<std::shared_ptr<PlayerReward>> snapshot;
    snapshot.reserve(eventsManagerPlayerRewards.size());
    for (const std::shared_ptr<PlayerReward>& reward : eventsManagerPlayerRewards) {
        snapshot.push_back(std::make_shared<PlayerReward>(*reward));
    }
    player->SetPendingEventRewards(std::move(snapshot));
}

void EventsManager::OnPlayerDataLoaded() {
    PlayerData* player = CurrentPlayerOrNull();
    if (!player) {
        return;
    }
    OnGetPlayerRewards(std::vector(player->GetPendingEventRewards()), false);
    player->FilterExpiredProgressionRewards();
    for (const EarnedProgressionReward& earned : player->GetRecentProgressionRewards()) {
        recentlyEarnedProgressionRewards.Add(EarnedProgressionKey(earned.leaderboardGuid, earned.rewardSpecGuid));
    }
}

}  // namespace tsr
