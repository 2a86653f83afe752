/*
 * Fills the versus mission slots with battles from the queues of PVPMissionManager and measures
 * the player's best team. UpdatePVPMissions is the main pass: it settles unfinished battles,
 * empties slots whose run has ended, fills empty slots, swaps opponents the player hasn't lost to,
 * then saves and asks the server for more battles. A mission and its heroic pair share one battle
 * object, so binding and dismissing there treat them together. Smaller methods find, clear or
 * update held battles by leaderboard and opponent. The last ones turn the character roster into a
 * rating and into ServerCharacterData entries.
 */
#include <algorithm>

#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/server_character_data.h"
#include "core/collections/list_algorithms.h"
#include "engine/base/log.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/minimal_team_description.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "missions/mission_task.h"
#include "missions/pvp_battle.h"
#include "missions/pvp_mission_manager.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

namespace {

// Gives an empty string when there is no events manager or the mission has no chapter.
// UpdatePVPMissions uses the result both as the key of the queue and to notice that a slot's
// battle belongs to an earlier run.
std::string LeaderboardGuidOf(const Mission& mission) {
    const EventsManager* events = EventsManager::GetInstance();
    const Chapter* chapter = mission.GetChapter();
    return events && chapter ? events->GetALeaderboardGuidForChapter(chapter->identifier.ToString()) : std::string();
}

}  // namespace

// Both halves of a pair are given the same battle, so they are dismissed together. When no paired
// mission is found, only the given one is dismissed.
void MissionManager::DismissWithPair(Mission& mission) {
    mission.Dismiss(false);
    if (Mission* paired = GetMission(mission.pairedHeroicMission.ToString())) {
        paired->Dismiss(false);
    }
}

void MissionManager::UpdatePVPMissions() {
    PVPMissionManager* queues = PVPMissionManager::GetInstance();
    if (!queues || !data) {
        return;
    }
    // With nothing queued the pass only asks for battles. Unfinished attempts and ended runs are
    // dealt with in a later pass that has battles in hand.
    if (!queues->HasBattlesInQueue(true)) {
        queues->RequestPVPBattlesFromServer();
        return;
    }
    // The two flags gather what the pass needs at its end: changed leads to a save and requested
    // to a call for more battles. Each is done once at most, however many slots were touched.
    bool changed = false;
    bool requested = false;
    // Takes the next battle of the leaderboard that no slot holds yet; null once none waits.
    const auto popNew = [this, queues](const std::string& guid, bool includeAttacks) -> std::shared_ptr<PVPBattle> {
        // Battles that repeat a held one are taken out and dropped, not put back, so the search
        // moves on to the next in the queue.
        while (queues->HasBattlesInQueue(guid, includeAttacks)) {
            std::shared_ptr<PVPBattle> battle = queues->PopFront(guid);
            if (battle && !HasSimilarPvpMission(*battle)) {
                return battle;
            }
        }
        return nullptr;
    };
    // Gives a battle to a mission and its pair. If the mission refuses it, neither the pair nor
    // the written data is touched; if it accepts, both hold the same object, so a change made
    // through one is seen through the other.
    const auto bind = [this](Mission& mission, const std::shared_ptr<PVPBattle>& battle) {
        if (!mission.SetPVPData(battle)) {
            return false;
        }
        if (Mission* paired = GetMission(mission.pairedHeroicMission.ToString())) {
            paired->SetPVPData(battle);
            WriteMission(*paired);
        }
        WriteMission(mission);
        return true;
    };
    // First stage: visits the versus slots, settles what each one holds and fills the empty ones.
    // It stops when all queues are empty, which leaves the remaining slots for a later pass.
    for (const auto& [key, pointer] : data->missions) {
        if (!queues->HasBattlesInQueue(true)) {
            break;
        }
        Mission* mission = pointer.get();
        if (!mission || !mission->pvp) {
            continue;
        }
        mission->Initialize();
        if (mission->attemptInProgress) {
            // The player left a battle against this opponent unfinished: it counts as lost.
            mission->AddPVPLoss();
            // Cleared together with the loss, or the next pass would count the same battle as lost
            // again.
            mission->SetAttemptInProgress(false);
            if (mission->pvpData) {
                mission->pvpData->SetAsComplete(false, mission->pvpLosses, false, mission->heroic, 0, 0, {}, {});
            }
            DismissWithPair(*mission);
            changed = true;
        } else if (mission->pvpData && mission->pvpData->complete) {
            DismissWithPair(*mission);
        }
        const std::string guid = LeaderboardGuidOf(*mission);
        if (mission->pvpData && mission->pvpData->leaderboardGuid != guid) {
            // The battle's run has ended: the slot starts the run that follows unplayed, as a restart reads it, rather
            // than counting what was won in the ended run as won in this one.
            mission->ReadFromMissionData(nullptr);
            mission->SetPVPData(nullptr);
            WriteMission(*mission);
            changed = true;
        }
        // A slot that still holds a battle is kept. A heroic mission that names no pair isn't
        // filled here, since bind gives it a battle through the mission that names it as its pair.
        if (mission->pvpData || (mission->heroic && mission->pairedHeroicMission.IsEmpty())) {
            continue;
        }
        // The queues as a whole may hold battles while this leaderboard has none, so more are
        // asked for and the other slots are still tried.
        if (!queues->HasBattlesInQueue(guid, true)) {
            requested = true;
            continue;
        }
        // The slot can stay empty even now, if only duplicates were queued or the mission refused
        // the battle. A later pass tries it again.
        if (const std::shared_ptr<PVPBattle> battle = popNew(guid, true); battle && bind(*mission, battle)) {
            changed = true;
        }
        requested = true;
    }
    const GameStateData* state = GameStateData::GetInstance();
    // Second stage: swaps held opponents for new ones. It is skipped while missionPIPOpen is set,
    // so no opponent is swapped here in that time. Without a GameStateData the stage runs.
    if (!(state && state->missionPIPOpen)) {
        if (queues->HasBattlesInQueue(false)) {
            // When there are fewer new battles than slots, the random order keeps the same slots
            // from being the ones refreshed each time.
            Algorithm::RandomShuffle(data->shuffledPVPMissionIDs);
        }
        for (const HString id : std::vector(data->shuffledPVPMissionIDs)) {
            if (!queues->HasBattlesInQueue(false)) {
                break;
            }
            Mission* mission = GetMission(id.ToString());
            // Only a slot with an ordinary attack and no losses gets a new opponent. One the
            // player has already lost to stays, and so does a chance to strike back.
            if (!mission || mission->pvpLosses != 0 || !mission->pvp || !mission->pvpData ||
                mission->pvpData->retaliation) {
                continue;
            }
            const std::string guid = LeaderboardGuidOf(*mission);
            bool placed = false;
            while (!placed && queues->HasBattlesInQueue(guid, false)) {
                const std::shared_ptr<PVPBattle> battle = popNew(guid, false);
                if (!battle) {
                    break;
                }
                requested = true;
                if (!bind(*mission, battle)) {
                    break;
                }
                changed = true;
                placed = true;
            }
            if (!placed) {
                requested = true;
            }
        }
    }
    if (changed) {
        // One save covers all slots changed in the pass, after they have been written.
        if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
            player->SaveToSaveGame(-1, false);
        }
    }
    if (requested) {
        queues->RequestPVPBattlesFromServer();
    }
}

// Says whether a slot of the same leaderboard already holds this battle or its opponent. If an
// attack on an opponent is held, a second attack on them is similar but a retaliation isn't; if a
// retaliation is held, both are. The same opponent on another leaderboard doesn't count.
bool MissionManager::HasSimilarPvpMission(const PVPBattle& battle) const {
    if (!data) {
        return false;
    }
    for (const auto& [key, mission] : data->missions) {
        const PVPBattle* held = mission && mission->pvp ? mission->pvpData.get() : nullptr;
        if (!held || held->leaderboardGuid != battle.leaderboardGuid) {
            continue;
        }
        if (held->battleID == battle.battleID) {
            return true;
        }
        // A chance to strike back at an opponent who is held as an attack stays open.
        if (held->opponentGuid == battle.opponentGuid && !(battle.retaliation && !held->retaliation)) {
            return true;
        }
    }
    return false;
}

void MissionManager::ClearPVPMissionsForLeaderboard(std::string_view leaderboardGuid) {
    if (PVPMissionManager* queues = PVPMissionManager::GetInstance()) {
        // The queue has to be emptied as well as the slots, or UpdatePVPMissions could place one
        // of its battles in a slot again.
        queues->ClearQueue(leaderboardGuid);
    }
    if (!data) {
        return;
    }
    for (const auto& [key, mission] : data->missions) {
        if (mission && mission->pvp && mission->pvpData && mission->pvpData->leaderboardGuid == leaderboardGuid) {
            // Dismissed without its pair, because the loop goes over all missions and meets a
            // paired one that holds such a battle in its own turn.
            mission->Dismiss(false);
        }
    }
}

void MissionManager::UpdatePVPOpponentRating(std::string_view leaderboardGuid, std::string_view opponentGuid,
                                             int rating) {
    if (PVPMissionManager* queues = PVPMissionManager::GetInstance()) {
        // The opponent may wait in the queue or already sit in a slot, so the rating is set in
        // both places. Paired missions share their battle, and setting it twice gives the same
        // value.
        queues->UpdateOpponentRating(leaderboardGuid, opponentGuid, rating);
    }
    if (!data) {
        return;
    }
    for (const auto& [key, mission] : data->missions) {
        PVPBattle* held = mission && mission->pvp ? mission->pvpData.get() : nullptr;
        if (held && held->leaderboardGuid == leaderboardGuid && held->opponentGuid == opponentGuid) {
            held->rating = rating;
        }
    }
}

std::string MissionManager::GetMissionPVPLeaderboardGuid(std::string_view missionId) const {
    // The id has to name a known mission. A mission that holds no battle gives an empty string.
    const Mission& mission = Deref(GetMission(missionId));
    return mission.pvpData ? mission.pvpData->leaderboardGuid : std::string();
}

int MissionManager::FillPvpEventBestServerCharacterData(std::string_view leaderboardGuid,
                                                        std::vector<ServerCharacterData>* output) {
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> event = events ? events->GetLeaderboardInfo(leaderboardGuid, false) : nullptr;
    // The event must be a valid versus event that isn't a timer event. Otherwise the rating is 0
    // and output stays as it was.
    if (!event || !event->isValid || event->isTimerEvent || !event->isPvp) {
        return 0;
    }
    std::vector<Mission*> missions;
    const ChapterBasedMissionFilter filter(HString::Create(event->chapter), event->tier, true);
    GetMissionsMatchingCriteria(missions, filter);
    // Logged but not fatal: the loop below then has nothing to visit, output gets no entries and
    // the rating is worked out from a score of 0.
    if (missions.empty()) {
        Log::Error("No Missions found within chapter {0} tier {1}", event->chapter, event->tier);
    }
    std::vector<std::shared_ptr<CharacterProgressData>> roster;
    if (const ComicManager* comics = ComicManager::GetInstance()) {
        comics->CopyCharacterDataList(roster, true);
    }
    int bestLevelSum = 0;
    float bestScore = 0;
    MinimalTeamDescription bestTeam;
    for (Mission* mission : missions) {
        MinimalTeamDescription team;
        mission->GetBestTeam(roster, team, true, false);
        int levelSum = 0;
        float score = 0;
        for (const std::shared_ptr<CharacterProgressData>& member : team.charData) {
            if (member) {
                levelSum += member->GetCurrentEffectiveLevelModifiedForMission(mission->identifier.ToString(), 0);
                score += member->GetDifficultyAdjustmentLevelScore();
            }
        }
        // The rating and the team are chosen by different measures and may come from different
        // missions. If one mission's team has a level sum of 300 and a score of 50, and another's
        // has 280 and 60, the first team is reported and the rating comes from 60.
        bestScore = std::max(bestScore, score);
        // Of teams with equal sums the first stays, and a sum of 0 never replaces the empty
        // starting team.
        if (levelSum > bestLevelSum) {
            bestLevelSum = levelSum;
            bestTeam = team;
        }
    }
    if (output) {
        const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
        std::vector<std::shared_ptr<CharacterProgressData>> characters;
        std::vector<std::shared_ptr<SupportProgressData>> supports;
        for (const std::shared_ptr<CharacterProgressData>& member : bestTeam.charData) {
            if (member && !member->GetIdentifier().empty()) {
                characters.push_back(member);
                // A null is added where no support is found, because FillServerCharacterData
                // matches the two lists by index.
                supports.push_back(player ? player->GetSupportProgressDataEquippedToCharacter(member->comicInstanceID)
                                          : nullptr);
            }
        }
        FillServerCharacterData(characters, supports, *output);
    }
    return CharacterProgressData::DifficultyAdjustLevelScoresToRating(bestScore);
}

// Appends one entry for each character that isn't null and keeps what output already holds.
// Supports belong to the character at the same index, so the callers must fill both lists in step.
void MissionManager::FillServerCharacterData(const std::vector<std::shared_ptr<CharacterProgressData>>& characters,
                                             const std::vector<std::shared_ptr<SupportProgressData>>& supports,
                                             std::vector<ServerCharacterData>& output) {
    const bool supportsEnabled = GameSettingsManager::settings().GetSupportsEnabledInPvP();
    const OrderedSet<std::string>& overridden = CharacterManager::GetCharactersUsingStartingAbilitySetOverrides();
    for (size_t i = 0; i < characters.size(); ++i) {
        const CharacterProgressData* character = characters[i].get();
        if (!character) {
            continue;
        }
        ServerCharacterData entry;
        entry.charID = character->GetIdentifier();
        entry.charEffectiveLevel = character->GetCurrentEffectiveLevel();
        for (int slot = 0; slot < 3; ++slot) {
            entry.abilityLevels.push_back(character->GetAbilitySlotUpgradeLevel(slot));
        }
        // Starting sets are filled only for characters in the override list. For the others the
        // entry's list stays empty.
        if (overridden.Contains(entry.charID)) {
            for (int slot = 0; slot < 3; ++slot) {
                entry.abilityStartingSets.push_back(character->GetStartingAbilitySetForSlot(slot));
            }
        }
        entry.champion = character->IsChampionStatusUnlocked();
        // The supports may be fewer than the characters or hold nulls. Such a character keeps the
        // entry's default support fields, as does everyone when supports are turned off for versus
        // play.
        if (supportsEnabled && i < supports.size() && supports[i]) {
            entry.supportRG = supports[i]->GetRecruitmentGroup();
            entry.supportLevel = supports[i]->level;
            entry.supportRank = supports[i]->rank;
        }
        entry.costumeID = character->GetCostumeID().ToString();
        entry.charLevel = character->GetXPLevel();
        output.push_back(std::move(entry));
    }
}

// Rates the best team by score alone, without needing an event: with none, the tier passed is -1,
// which the filter takes as any tier.
int MissionManager::GetBestTeamScoreForChapter(std::string_view chapterId,
                                               const std::vector<std::shared_ptr<CharacterProgressData>>& roster) {
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> event = events ? events->GetChapterLeaderboard(chapterId) : nullptr;
    std::vector<Mission*> missions;
    GetMissionsMatchingCriteria(missions,
                                ChapterBasedMissionFilter(HString::Create(chapterId), event ? event->tier : -1, true));
    float best = 0;
    for (Mission* mission : missions) {
        MinimalTeamDescription team;
        mission->GetBestTeam(roster, team, false, false);
        float score = 0;
        for (const std::shared_ptr<CharacterProgressData>& member : team.charData) {
            if (member) {
                score += member->GetDifficultyAdjustmentLevelScore();
            }
        }
        best = std::max(best, score);
    }
    // A chapter with no missions gives a plain 0 and doesn't go through the conversion of scores
    // to ratings.
    return missions.empty() ? 0 : CharacterProgressData::DifficultyAdjustLevelScoresToRating(best);
}

}  // namespace tsr
