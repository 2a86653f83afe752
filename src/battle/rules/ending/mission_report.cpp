/*
 * Tells everything that keeps count of missions how a battle went. ReportOutcomeToMission builds a
 * MissionReport for the one call to File, which updates the event, the mission, the war and the
 * rival in turn, grants the rewards of a win and broadcasts the result to scripts. On the way it
 * fills in the BattleOutcome for the screens and the analytics record for sending. The health
 * totals measure the damage done to the enemies, which goes with the win or with a loss that earns
 * points.
 */
#include <algorithm>

#include "app/ui/ui_manager.h"
#include "battle/characters/character.h"
#include "battle/rules/ending/battle_analytics.h"
#include "battle/rules/ending/outcome.h"
#include "battle/rules/game_mode_game_board.h"
#include "battle/rules/set_up/mission_start.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/script_events.h"
#include "engine/base/math.h"
#include "engine/scene/clock.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "missions/pvp_battle.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"

namespace tsr {
namespace {

// Records one battle with its mission.
class MissionReport {
public:
    MissionReport(GameModeGameBoard& battle, Mission& mission, BattleOutcome& outcome, BattleEndState& analytics)
        : battle(battle), mission(mission), outcome(outcome), analytics(analytics) {}

    void File() {
        // Read before anything is recorded, since a first win would otherwise be announced as a
        // repeat. Versus missions always count as not completed.
        const bool wasCompleted = !mission.pvp && mission.IsCompleted(false);
        if (event) {
            player.CompletedMissionInEvent(*event, outcome.won);
            CountBattleIn(event->guid);
            DescribeEventStanding(*event, analytics);
        }
        // The rating is read after the adjustment, so the analytics carry the new one.
        if (mission.useDifficultyAdjustment) {
            mission.AdjustDifficulty();
            analytics.difficultyAdjustRating = player.GetPveChapterRating(chapter);
        }
        // In a horde only the current wave is measured; otherwise, the enemies on the board that
        // were there from the start.
        const EnemyHealthTotals enemies = mission.horde
                                              ? CalculateEnemyHealthTotalsForEndOfHordeMission(battle, mission)
                                              : CalculateEnemyHealthTotalsForEndOfNonHordeMission(battle);
        mission.SetAttemptInProgress(false);
        if (outcome.won) {
            RecordWin(enemies);
        } else {
            RecordLoss(enemies);
        }
        // A war battle is counted under the operation's id, in addition to any event of its
        // chapter.
        if (mission.IsAVA()) {
            DescribeWarBattle(mission, analytics);
            CountBattleIn(Deref(EventsManager::GetInstance()).GetAllianceVsAllianceOperationId());
        }
        // As at the start: a versus battle that began without its rival's record fought the mission's own foes, and
        // attacked no player.
        if (mission.pvp && mission.pvpData) {
            CompleteAttackOnPlayer();
            // Won or lost, the results show the rating that the battle moved and the event's tally.
            outcome.quiet = false;
        }
        // Rewards follow the recording of the win, and may still clear the quiet mark.
        if (outcome.won) {
            analytics.eventTier = event && Leaderboard::IsTiered(event->instanceType) ? event->tier : 0;
            AwardVictoryRewards(battle, mission, event.get(), outcome);
        }
        // Last, so that scripts hear of the battle when its records and rewards are in place.
        Announce(wasCompleted);
    }

private:
    void CountBattleIn(const std::string& eventId) {
        // Whole seconds are turned into minutes as a float: 90 seconds are counted as 1.5, where
        // an integer division would give 1.
        const int seconds = RoundHalfEvenToInt(Clock::PreciseRealTime() - state.matchStartTimeInGameSeconds);
        player.AccumulatedEventInfoIncrementBattles(eventId, outcome.won, battle.retreat,
                                                    static_cast<float>(seconds) / 60);
    }

    void RecordWin(EnemyHealthTotals enemies) {
        missions.NotifyMissionCompleted(name, enemies.lostHP, battle.playerTurnsSinceInit, enemies.maxHP, false);
        CharacterManager::NotifyMissionCompleted(name);
        // The event's score of the win is the results' to tell, comic or none.
        if (!mission.pvp && event && !event->guid.empty()) {
            outcome.quiet = false;
        }
        outcome.dialogue = mission.DoesHavePostBattleDialogue();

        // The map effects play in the chapter that the player will be shown. That is the mission's
        // own, unless the mission sends the player on to another, and then both effects move there
        // with the view.
        std::string shownChapter = chapter;
        if (!mission.metagameMapGoToChapterOnMissionComplete.IsEmpty()) {
            shownChapter = state.metagameMapGoToChapter = mission.metagameMapGoToChapterOnMissionComplete.ToString();
        }
        state.metagameMapMissionCompleteFXName = mission.metagameMapFXOnMissionComplete.ToString();
        state.metagameMapMissionCompleteFXChapter = shownChapter;
        state.metagameMapMissionCompleteEntranceClipName = mission.metagameMapEntranceClipOnMissionComplete.ToString();
        state.metagameMapMissionCompleteEntranceClipChapter = shownChapter;
    }

    void RecordLoss(EnemyHealthTotals enemies) {
        // A lost event battle still scores if the mission pays for damage, so it is sent to the
        // server with the health the enemies lost.
        if (!mission.pvp && event && !event->guid.empty() && mission.earnPointsForDamage) {
            // In a horde the points belong to the wave that was reached. A wave without an id
            // falls back on the mission's name.
            const std::string wave = mission.horde ? mission.GetHordeWaveID(battle.currentHordeWave) : "";
            const std::string& reported = wave.empty() ? name : wave;
            missions.ExpectTrackMission(reported);
            Deref(GameClient::GetInstance())
                .CompletedPVEMission(event->guid, chapter, reported, enemies.lostHP, battle.playerTurnsSinceInit,
                                     enemies.maxHP, false);
            outcome.quiet = false;
        } else {
            // Set outright rather than only cleared, so any step that has something to announce
            // must come after this one.
            outcome.quiet = !mission.pvp;
            outcome.lostTip = true;
        }
        mission.AddPVPLoss();
        if (mission.SavesMissionLosses()) {
            // Dated by the chapter's leaderboard even when it no longer counts battles, so that the losses lapse with
            // it.
            player.IncrementMissionLosses(name, leaderboard ? leaderboard->endTime : DateTime());
        }
        state.skipOrixMissionBonus = 0;
    }

    // Sends the team's health from before and after the attack together with its heroes and
    // supports. The sum after it was settled before the report began.
    void CompleteAttackOnPlayer() {
        std::vector<std::shared_ptr<CharacterProgressData>> heroes;
        std::vector<std::shared_ptr<SupportProgressData>> supports;
        ListVersusTeam(battle, heroes, supports);
        Deref(mission.pvpData)
            .SetAsComplete(outcome.won, mission.pvpLosses, battle.retreat, mission.heroic,
                           battle.ownedCharacterStartingHealthSum, outcome.teamHealthAfter, heroes, supports);
    }

    void Announce(bool wasCompleted) const {
        // The chain stays empty when the battle counts in no event.
        std::vector<std::string> chain, heroes, tags;
        if (event) {
            chain = Deref(EventsManager::GetInstance()).GetLeaderboardChain(event->guid);
        }
        battle.ListPlayerCharacterIDs(heroes);
        for (const HString tag : mission.questTags) {
            tags.push_back(tag.ToString());
        }
        // The values are passed by position, so scripts that listen depend on this order.
        UIManager::BroadcastEvent(
            ScriptEventComparatorConstants::kOnMissionCompletedScriptEvent,
            {name, outcome.won, mission.pvp, chain, heroes, tags, battle.AreAllAbilityColorsPresent(), wasCompleted});
    }

    // Members are set up in the order in which they stand: those below read battle and mission,
    // and event reads leaderboard, so they must not be moved above what they use.
    GameModeGameBoard& battle;
    Mission& mission;
    BattleOutcome& outcome;
    BattleEndState& analytics;
    // Refers to the battle's own string, so the report must not outlive the battle.
    const std::string& name = battle.missionIdentifier;
    const std::string chapter = mission.chapter.ToString();
    const std::shared_ptr<Leaderboard> leaderboard = FindChapterLeaderboard(mission);
    // The leaderboard when it is valid: only then does the battle count in it.
    const std::shared_ptr<Leaderboard> event = leaderboard && leaderboard->isValid ? leaderboard : nullptr;
    MissionManager& missions = Deref(MissionManager::GetInstance());
    GameStateData& state = Deref(GameStateData::GetInstance());
    PlayerData& player = CurrentPlayer();
};

}  // namespace

EnemyHealthTotals CalculateEnemyHealthTotalsForEndOfNonHordeMission(GameModeGameBoard& battle) {
    EnemyHealthTotals totals;
    for (const Character* enemy : battle.enemyChars) {
        const CharacterProgressData* progress = enemy->GetCharacterProgressData();
        // Enemies that joined during the battle are left out of both sums, or calling in more of
        // them would raise the health there was to lose.
        if (enemy->AddedMidBattle() || !progress) {
            continue;
        }
        const auto support = enemy->GetEquippedSupportProgressData(&battle);
        const int full = progress->GetMaxHealthIncludingSupportAndMissionModifiers(battle.missionIdentifier,
                                                                                   {&support, support ? 1u : 0u});
        totals.maxHP += full;
        // Clamped to between 0 and full. Of 1000 health, 250 left means 750 lost; a foe raised to
        // 1200 has lost 0, and one at -50 has lost 1000, not 1050.
        totals.lostHP += full - std::max(std::min(enemy->GetHealthMin(), full), 0);
    }
    return totals;
}

EnemyHealthTotals CalculateEnemyHealthTotalsForEndOfHordeMission(const GameModeGameBoard& battle,
                                                                 const Mission& mission) {
    const auto fullHealth = [&](const std::vector<std::shared_ptr<CharacterProgressData>>& enemies) {
        int sum = 0;
        for (const auto& enemy : enemies) {
            if (enemy && enemy->IsValid()) {
                // Measured without supports, both for the whole wave and for those yet to enter,
                // so that the two sums can be compared.
                sum += enemy->GetMaxHealthIncludingSupportAndMissionModifiers(battle.missionIdentifier, {});
            }
        }
        return sum;
    };
    const int wave = battle.currentHordeWave;
    const int full = fullHealth(mission.GetHordeEnemyDataForWave(wave));
    // What the battle still holds for this wave counts as unhurt. The index check covers a wave
    // for which it holds no list.
    int remaining =
        IsValidIndex(battle.hordeWaveCharacterData, wave) ? fullHealth(battle.hordeWaveCharacterData[wave]) : 0;
    // Take a wave of three with 500 health each, 1500 in full. With one still to come and one on
    // the board at 200, 700 remain and 800 are lost. Those added during the battle count as 0.
    for (const Character* enemy : battle.enemyChars) {
        remaining += enemy->AddedMidBattle() ? 0 : enemy->GetHealthMin();
    }
    return {full, full - std::max(std::min(remaining, full), 0)};
}

// Answers null both when there is no events manager and when the chapter has no leaderboard.
std::shared_ptr<Leaderboard> FindChapterLeaderboard(const Mission& mission) {
    const auto events = EventsManager::GetInstance();
    return events ? events->GetChapterLeaderboard(mission.chapter.ToString()) : nullptr;
}

std::shared_ptr<Leaderboard> FindMissionEvent(const Mission& mission) {
    const std::shared_ptr<Leaderboard> event = FindChapterLeaderboard(mission);
    return event && event->isValid ? event : nullptr;
}

void ReportOutcomeToMission(GameModeGameBoard& battle, Mission& mission, BattleOutcome& outcome,
                            BattleEndState& analytics) {
    // The results show what the battle earned of player XP, whatever granted it.
    const int xpBefore = CurrentPlayer().GetPlayerXPState().GetPlayerXPTotal();
    MissionReport(battle, mission, outcome, analytics).File();
    if (GameStateData* state = GameStateData::GetInstance()) {
        // The difference covers the event, the rewards and anything else within the report: a
        // total that goes from 1200 to 1350 shows 150.
        state->battleEndSPPlayerXPGained = CurrentPlayer().GetPlayerXPState().GetPlayerXPTotal() - xpBefore;
    }
}

}  // namespace tsr
