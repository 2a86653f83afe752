/*
 * Keeps the list of missions shown on the chapter map and takes a mission through battle setup,
 * completion, forced completion and loss by abandonment. _Update settles visibleMissions by
 * dropping and adding missions until the size of the list stops changing, while the completion
 * path takes a mission off that list, writes its progress and then pays its rewards. Battle state
 * is shared through GameStateData and UIManager conditions, which ForceStartMission fills in. When
 * the mission's chapter has a valid leaderboard event, results also go to the player's event
 * records and to GameClient.
 */
#include <algorithm>
#include <climits>

#include "app/ui/ui_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/progression/player_xp_types.h"
#include "content/records/currency_type.h"
#include "content/records/earned_from.h"
#include "content/records/earned_from_data.h"
#include "content/records/script_events.h"
#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "heroes/character_manager.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "missions/mission_task.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

namespace {

// Folds three cases into one null result: no events manager, no leaderboard for the chapter, and a
// leaderboard whose isValid is false. Callers therefore need to test only the returned pointer.
std::shared_ptr<Leaderboard> EventOf(const Mission& mission) {
    const EventsManager* events = EventsManager::GetInstance();
    std::shared_ptr<Leaderboard> event = events ? events->GetChapterLeaderboard(mission.chapter.ToString()) : nullptr;
    return event && event->isValid ? event : nullptr;
}

}  // namespace

// --- The chapter map ---

void MissionManager::FindPossibleVisibleMissions(std::vector<SearchResult>& results) {
    for (const auto& [chapterId, missions] : chapterToMissionLink) {
        const Chapter* chapter = GetChapter(chapterId.ToString());
        // A forced chapter skips the arc test below, and its missions are listed whatever
        // CanBeVisible returns. An empty ChapterForceID forces nothing.
        const bool forced = !ChapterForceID.empty() && chapterId.ToString() == ChapterForceID;
        if (!chapter || (!forced && !chapter->IsVisibleForArc(chapter->arc))) {
            continue;
        }
        // The loop walks a copy, so a change to the chapter's own list during CanBeVisible can't
        // invalidate the iteration.
        for (Mission* mission : std::vector(missions)) {
            // The visibility test runs even for a forced chapter: it has effects of its own.
            if (mission->CanBeVisible(*this) || forced) {
                results.push_back({mission->identifier.ToString(), mission->CalcVisibleScore()});
            }
        }
    }
}

// Orders lower scores first. Equal scores return 0, so the stable sort keeps them next to each
// other in the order they were found, which the grouping in _Update relies on.
int MissionManager::SearchResultComparator(const SearchResult& x, const SearchResult& y) {
    return x.score < y.score ? -1 : (x.score > y.score ? 1 : 0);
}

// Works towards a fixed point, because showing or hiding one mission can change what CanBeVisible
// says of another. SIZE_MAX as the first count makes at least one pass run. For example, with 3
// missions shown at the start and 5 after the first pass, 5 differs from 3 and a second pass runs;
// if that also ends with 5, the loop stops.
void MissionManager::_Update() {
    ReadFromProgress();
    UpdatePVPMissions();
    CheckForAndLoseAbandonedMissions();
    bool changed = false;
    size_t previousCount = SIZE_MAX;
    while (visibleMissions.size() != previousCount) {
        previousCount = visibleMissions.size();
        std::vector<Mission*> kept;
        for (Mission* mission : std::vector(visibleMissions)) {
            if (mission->CanBeVisible(*this)) {
                kept.push_back(mission);
            } else {
                mission->visible = false;
                changed = true;
            }
        }
        // The reduced list goes in before candidates are placed, so a location freed in this pass
        // can be filled in the same pass.
        visibleMissions = std::move(kept);
        std::vector<SearchResult> candidates;
        FindPossibleVisibleMissions(candidates);
        StableSortWith(candidates, &SearchResultComparator);
        size_t start = 0;
        // Candidates are handled in runs of equal score, lowest first. Scores 1, 1, 4 give the run
        // [0, 2) and then [2, 3), so the mission with score 4 comes last and can displace one with
        // score 1 at the same location.
        while (start < candidates.size()) {
            const float groupScore = candidates[start].score;
            size_t end = start;
            while (end < candidates.size() && candidates[end].score == groupScore) {
                ++end;
            }
            std::vector<SearchResult> group(candidates.begin() + static_cast<std::ptrdiff_t>(start),
                                            candidates.begin() + static_cast<std::ptrdiff_t>(end));
            start = end;
            while (!group.empty()) {
                // Members of a run are drawn in random order without replacement. The order
                // matters because the first to take a location blocks others of equal score. A
                // number is drawn even for a candidate that is skipped below, so filtering earlier
                // would change how many draws are made.
                const auto pick = static_cast<size_t>(engine::Random::Rules().Range(0, INT_MAX)) % group.size();
                Mission* candidate = GetMission(group[pick].identifier);
                group.erase(group.begin() + static_cast<std::ptrdiff_t>(pick));
                if (!candidate || std::ranges::find(visibleMissions, candidate) != visibleMissions.end() ||
                    candidate->possibleLocations.empty()) {
                    continue;
                }
                // Only the first possible location is tried; a mission blocked there is not moved
                // to another one.
                const int location = candidate->possibleLocations.front();
                const Chapter* candidateChapter = candidate->GetChapter();
                bool blocked = false;
                // The index advances only when the shown mission stays, because erasing moves the
                // next mission into the same position.
                for (size_t i = 0; i < visibleMissions.size();) {
                    Mission* shown = visibleMissions[i];
                    // Two missions conflict only at the same location in the same chapter. A shown
                    // mission does not conflict with its own heroic variant, so the pair can share
                    // a location.
                    const bool conflicts = shown->visibleLocation == location &&
                                           shown->GetChapter() == candidateChapter &&
                                           shown->pairedHeroicMission != candidate->identifier;
                    if (!conflicts) {
                        // A shown mission gives way only to a strictly higher score. Against a
                        // candidate with score 5, one with score 3 is removed, while one with
                        // score 5 keeps the location and blocks the candidate.
                        ++i;
                    } else if (shown->CalcVisibleScore() < groupScore) {
                        shown->visible = false;
                        visibleMissions.erase(visibleMissions.begin() + static_cast<std::ptrdiff_t>(i));
                        changed = true;
                    } else {
                        blocked = true;
                        break;
                    }
                }
                if (blocked) {
                    continue;
                }
                // The location and the flag are set before the tasks are notified, so a task that
                // reads them sees the mission as already shown.
                candidate->visibleLocation = location;
                candidate->visible = true;
                candidate->NotifyTasksOnSetVisibile();
                visibleMissions.push_back(candidate);
                changed = true;
            }
        }
    }
    // Runs before the write, so whatever it changes on the missions is in place when progress is
    // written. The broadcast comes last and only after a real change, so listeners find a settled
    // list.
    UpdateClockBasedTasks(engine::Clock::UtcNow());
    WriteToProgress();
    if (changed) {
        UIManager::BroadcastEvent(ScriptEventComparatorConstants::kOnMissionVisibilityChangedScriptEvent);
    }
}

// Only missions in visibleMissions receive the event, and each is written straight after it. The
// copy keeps the loop valid if handling an event alters the list.
void MissionManager::NotifyMissionEvent(const MissionEvent& event) {
    for (Mission* mission : std::vector(visibleMissions)) {
        mission->NotifyMissionEvent(event);
        WriteMission(*mission);
    }
}

bool MissionManager::IsMissionVisible(std::string_view missionId) const {
    const Mission* mission = GetMission(missionId);
    return mission && mission->visible;
}

void MissionManager::Update() {
    if (!isLoaded) {
        return;
    }
    const DateTime now = GameClient::GetCurrentServerTime();
    // The due time is tested first, so the task update is not run on every call. A map refresh is
    // requested only if that update returns true and the state says the map is open.
    if (now > nextClockBasedTasksUpdate && UpdateClockBasedTasks(now)) {
        GameStateData* state = GameStateData::GetInstance();
        if (state && state->metagameMapInMetagameMap) {
            state->metagameMapForceRefresh = true;
        }
    }
}

// --- A battle ---

void MissionManager::SetMissionGameStateData(Mission& mission) {
    // Without a GameStateData nothing is set, not even the SkipTeamSelect condition.
    GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    // This id also protects the running battle: CheckForAndLoseAbandonedMissions passes over the
    // mission named here, even though its attempt is in progress.
    state->gameBoardMission = mission.identifier.ToString();
    state->postMatchLostMission = mission.identifier.ToString();
    UIManager::SetCondition("SkipTeamSelect", mission.skipTeamSelect);
    const GameSettingsData& settings = GameSettingsManager::settings();
    // A positive mission value wins over the settings, and a result outside 4 to 32 becomes 8.
    // Mission 0 with settings 6 gives 6, while mission 40 gives 8 and does not fall back to the
    // settings.
    const auto size = [](int fromMission, int fromSettings) {
        const int value = fromMission > 0 ? fromMission : fromSettings;
        return value <= 3 || value > 32 ? 8 : value;
    };
    state->gameBoardRows = size(mission.gameBoardRows, settings.GetGameBoardRows());
    state->gameBoardCols = size(mission.gameBoardCols, settings.GetGameBoardCols());
}

// An unknown id is logged and leaves the previous battle state and conditions untouched.
void MissionManager::ForceStartMission(std::string_view missionId) {
    Mission* mission = GetMission(missionId);
    if (!mission) {
        Log::Error("{0}: Invalid mission identifier \"{1}\".", "ForceStartMission", missionId);
        return;
    }
    SetMissionGameStateData(*mission);
    UIManager::SetCondition("HasPreDialog", mission->DoesHavePreBattleDialogue());
    UIManager::SetCondition("HasPostDialog", mission->DoesHavePostBattleDialogue());
    UIManager::SetCondition("SkipMetagameMap", mission->skipMetagameMap);
    UIManager::SetCondition("SkipRetreatButton", !mission->canRetreatFromMission);
}

// Clears the conditions that ForceStartMission and SetMissionGameStateData set, and leaves
// GameStateData alone. A condition added there needs an entry here, or its value carries over to
// later screens.
void MissionManager::ResetMissionUIManagerState() {
    for (const char* condition :
         {"HasPreDialog", "HasPostDialog", "SkipMetagameMap", "SkipRetreatButton", "SkipTeamSelect"}) {
        UIManager::SetCondition(condition, false);
    }
}

void MissionManager::NotifyMissionCompleted(std::string_view missionId, int playerDamageDealt, int uPlayerTurns,
                                            int uEnemyMaxHP, bool bBaseMissionOnly) {
    Mission* mission = GetMission(missionId);
    if (!mission) {
        Log::Error("{0}: Invalid mission identifier \"{1}\".", "NotifyMissionCompleted", missionId);
        return;
    }
    const std::string id = mission->identifier.ToString();
    // Must be read before SetCompleted. Read afterwards, a first win would look like a repeat and
    // its one-time reward and counters would be skipped.
    const bool completedBefore = mission->IsCompleted(false);
    mission->SetCompleted(true, bBaseMissionOnly);
    // The flag and the list entry are cleared together, since IsMissionVisible reads the flag and
    // event delivery reads the list.
    mission->visible = false;
    std::erase(visibleMissions, mission);
    WriteMission(*mission);
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    GameStateData* state = GameStateData::GetInstance();
    // These unlocks are applied on repeat completions as well, not just the first.
    if (player && data) {
        const HString hashed = mission->identifier;
        const auto listed = [hashed](const std::vector<HString>& ids) {
            return std::ranges::find(ids, hashed) != ids.end();
        };
        if (hashed == data->chapterSelectUnlockMissionIdentifier) {
            player->SetOldFTUEChapterSelectUnlocked(true);
        }
        if (listed(data->boostDropsEnabledMissionIdentifierList)) {
            player->SetOldFTUEBoostDropsEnabled(true);
        }
        if (listed(data->teamUpDropsEnabledMissionIdentifierList)) {
            player->SetOldFTUETeamUpDropsEnabled(true);
        }
        if (hashed == data->oldFTUEEnableYouLostTipsMissionIdentifier) {
            player->SetOldFTUEPostMatchLostTipsEnabled(true);
        }
    }
    const PlayerData::CurrencyGrantParameters grant{EarnedFromData(EarnedFrom::MissionReward, id)};
    // First completion only. PVP missions still pay orixReward here but stay out of
    // numCompletedMissions.
    if (!completedBefore) {
        if (player && mission->orixReward != 0) {
            player->GrantCurrency(CurrencyType::Orix, mission->orixReward, grant);
        }
        if (!mission->pvp) {
            ++numCompletedMissions;
        }
        if (mission->IsInPrologue()) {
            ++numCompletedPrologueMissions;
        }
    }
    if (player && state && state->skipOrixMissionBonus != 0) {
        player->GrantCurrency(CurrencyType::Orix, state->skipOrixMissionBonus, grant);
    }
    if (state) {
        state->battleEndSPWasFirstTimeCompletion = !completedBefore;
    }
    // Waves are numbered from zero, so a mission with 5 waves reports wave 4 as its last.
    if (mission->horde) {
        mission->OnCompletedHordeWave(mission->GetHordeWaveCount() - 1);
    }
    const std::shared_ptr<Leaderboard> event = EventOf(*mission);
    if (!event) {
        return;
    }
    if (state) {
        state->leaderboardGuidRankPaused = event->guid;
    }
    // Holds the count from before this win, which is what the battle end state needs. With 7
    // earlier wins and a cap of 5, 5 is stored there, while 8 is saved for the player if the
    // mission saves wins.
    const int wins = player ? player->GetMissionWins(id) : 0;
    if (player && mission->SavesMissionWins()) {
        player->SetMissionWins(id, wins + 1, event->endTime);
    }
    if (mission->useDifficultyAdjustment) {
        if (state) {
            state->battleEndSPDifficultyAdjustWinCountBefore = std::min(wins, mission->difficultyAdjustWinCap);
        }
        mission->AdjustDifficulty();
    }
    // Only missions that are not PVP are reported below, with true as the last argument; the
    // abandoned path passes false.
    if (mission->pvp) {
        return;
    }
    ExpectTrackMission(id);
    if (GameClient* client = GameClient::GetInstance()) {
        client->CompletedPVEMission(event->guid, mission->chapter.ToString(), id, playerDamageDealt, uPlayerTurns,
                                    uEnemyMaxHP, true);
    }
}

void MissionManager::ForceCompleteMission(std::string_view missionId, bool bBaseMissionOnly, bool alsoProvideRewards) {
    if (Mission* mission = GetMission(missionId)) {
        ForceCompleteMission(*mission, bBaseMissionOnly, alsoProvideRewards);
    }
}

// Runs the normal completion with zero damage, turns and enemy health. Comic rewards are drawn
// only on request, and only if the mission has comic awards and a table name.
void MissionManager::ForceCompleteMission(Mission& mission, bool bBaseMissionOnly, bool alsoProvideRewards) {
    const std::string id = mission.identifier.ToString();
    NotifyMissionCompleted(id, 0, 0, 0, bBaseMissionOnly);
    CharacterManager::NotifyMissionCompleted(id);
    // NotifyMissionCompleted has already taken this mission off visibleMissions, so these kills
    // count for the missions still shown.
    for (const HString enemy : std::vector(mission.runtimeEnemies)) {
        NotifyMissionEvent(MissionEventEnemyKilled(enemy.ToString()));
    }
    if (!alsoProvideRewards) {
        return;
    }
    const std::string table = mission.GetComicAwardTableIdentifier();
    if (!mission.MissionHasComicAwards() || table.empty()) {
        return;
    }
    const Chapter* chapter = mission.GetChapter();
    bool alternates = chapter && chapter->enableAlternateComicRewards;
    int draws = 1;
    // Normally there is one draw. A mission that gives all comics draws once for each remaining
    // reward, so 3 remaining out of 8 means three draws, and its own flag replaces the chapter's
    // choice on alternates.
    if (mission.missionGiveAllComics) {
        int total = 0;
        int remaining = 0;
        mission.GetRewardsProgress(total, remaining);
        draws = remaining;
        alternates = mission.missionGiveAllAltComicsIfCompleted;
    }
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    for (int draw = 0; draw < draws; ++draw) {
        int64_t entry = 0;
        const std::string comic =
            ComicPackManager::DrawComicFromSet(table, mission.GetRewardedComicEntryIDs(), entry, alternates);
        // A draw without a usable comic is skipped without being recorded, and the loop goes on to
        // the next draw.
        if (comic.empty() || comic == "NoComic" || comic == "HaveAllComics" || comic == ComicPackManager::kNoComic ||
            comic == ComicPackManager::kHaveAllComics || !player) {
            continue;
        }
        player->TryAwardMissionComic(comic, id);
        // Recorded before the next draw, which reads the rewarded ids again and so knows about
        // this one.
        mission.AddRewardedComicEntryID(entry);
        int total = 0;
        int remaining = 0;
        mission.GetRewardsProgress(total, remaining);
        // The total is tested too, so that a mission with no rewards at all does not count as a
        // finished set.
        if (total > 0 && remaining == 0) {
            player->playerXPState.AwardXPForEvent(PlayerXPEvent::AquireAllRewardsForMission, 0);
        }
        WriteMission(mission);
    }
}

// Treats an attempt still marked as in progress as a loss, unless it belongs to the mission on the
// game board. It walks all missions in data, not only the visible ones, and _Update runs it before
// working out visibility.
void MissionManager::CheckForAndLoseAbandonedMissions() {
    if (!data) {
        return;
    }
    const GameStateData* state = GameStateData::GetInstance();
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    bool handled = false;
    for (const auto& [key, pointer] : data->missions) {
        Mission* mission = pointer.get();
        if (!mission) {
            continue;
        }
        mission->Initialize();
        // With no state, or an empty gameBoardMission, no attempt counts as current, so each one
        // in progress on a mission that is not PVP is lost.
        if (mission->pvp || !mission->attemptInProgress ||
            (state && !state->gameBoardMission.empty() && state->gameBoardMission == mission->identifier.ToString())) {
            continue;
        }
        handled = true;
        const std::string id = mission->identifier.ToString();
        const std::shared_ptr<Leaderboard> event = EventOf(*mission);
        if (event && player) {
            player->CompletedMissionInEvent(*event, false);
            player->AccumulatedEventInfoIncrementBattles(event->guid, false, true, 0);
        }
        if (mission->useDifficultyAdjustment) {
            mission->AdjustDifficulty();
        }
        // Clearing the flag, which WriteMission then stores, keeps the next _Update from counting
        // the same attempt as lost again.
        mission->SetAttemptInProgress(false);
        if (event && mission->earnPointsForDamage) {
            if (GameClient* client = GameClient::GetInstance()) {
                // The server reads these fixed numbers as an abandoned attempt.
                client->CompletedPVEMission(event->guid, mission->chapter.ToString(), id, 1, 1, 100000, false);
            }
        }
        mission->AddPVPLoss();
        if (mission->SavesMissionLosses() && player) {
            player->IncrementMissionLosses(id, event ? event->endTime : DateTime());
        }
        if (GameStateData* writable = GameStateData::GetInstance()) {
            // Reset so that a bonus left from the abandoned attempt is not paid by a later
            // NotifyMissionCompleted.
            writable->skipOrixMissionBonus = 0;
        }
        WriteMission(*mission);
    }
    // One save after the loop covers all the losses, and none is made if nothing was lost.
    if (handled && player) {
        player->SaveToSaveGame(-1, false);
    }
}

}  // namespace tsr
