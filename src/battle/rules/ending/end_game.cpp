/*
 * Carries a battle from a known winner to the result screen. HandleEndGame settles the team's
 * health, queues the banner, reports to the mission, stops play, sends the analytics and clears
 * up, passing one BattleOutcome through the steps that need it. A war battle takes a detour first:
 * the health of both sides goes to the server, and its ruling comes back through OnWarRuling,
 * which calls HandleEndGame again with the result resolved. GameStateData carries what the later
 * screens read.
 */
#include "alliance/ava_battle.h"
#include "app/ui/ui_manager.h"
#include "battle/abilities/status_change.h"
#include "battle/board/events/game_board_effect.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/battle_missions.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/battle_help.h"
#include "battle/rules/battle_tutorial.h"
#include "battle/rules/ending/battle_analytics.h"
#include "battle/rules/ending/outcome.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/localization/localization_manager.h"
#include "content/records/win_condition.h"
#include "core/collections/lists.h"
#include "engine/base/log.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/mission.h"
#include "net/game_client.h"
#include "net/war/attack_bodies.h"
#include "net/war/war_results.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_events.h"
#include "services/notification_util.h"

namespace tsr {
namespace {

// Answers the health that the player's own characters have left.
int SettleTeamHealth(GameModeGameBoard& battle) {
    if (const Mission* mission = battle.GetMission(); mission && mission->friendlyTeamEndWithFullHealth) {
        // Goes through a copy, so that the loop holds even if clearing a status changes the
        // battle's own list. Healing comes before the sum below, which therefore counts the
        // restored health.
        for (Character* hero : std::vector(battle.playerChars)) {
            hero->SetStatus(&battle, StatusChange(StatusType::None), false);
            hero->SetCurrentHealthToMaxHealth();
        }
    }
    int health = 0;
    for (Character* hero : battle.playerChars) {
        // Only the characters whose health is tracked count towards the sum, but the progress of
        // every one on the team is updated.
        if (ListExtension::Contains(battle.trackedCharHealthIDs, hero->GetIdentifier())) {
            health += hero->GetHealthMin();
        }
        battle.UpdateCharacterProgress(hero, true, battle.retreat);
    }
    return health;
}

void StopPlay(GameModeGameBoard& battle, GameStateData& state, const BattleOutcome& outcome) {
    // The permission is spent by this battle whether or not the tip is shown; the tip also needs a
    // loss that asked for it.
    const bool canShowTip = std::exchange(state.gameBoardMissionCanShowPostMatchLostTip, false);
    UIManager::SetCondition("ShowPostMatchLostTip", canShowTip && outcome.lostTip);
    // A win raises the mark, and a loss leaves one raised earlier as it was.
    state.metagameMapCheckForRateMe |= outcome.won;
    state.dialogIsShowingPostBattleDialog = outcome.dialogue;
    battle.UI->NotifyBattleEnded(outcome.dialogue);
    if (const auto missions = BattleMissions::Find()) {
        missions->ForceRankRefresh();
    }
    if (const auto help = BattleHelp::Find()) {
        help->NotifyBattleEnded();
    }
    for (Character* hero : battle.playerChars) {
        hero->WriteToProgress();
    }
    NotificationUtil::TryScheduleTeamRecoveredNotification();
    // From here on CheckForAndHandleEndGame answers true at once, so nothing can end the battle a
    // second time.
    battle.gameEnded = true;
    battle.UI->SetAcceptInput(false);

    // A completed wave is always worth announcing.
    const bool quiet = outcome.quiet && battle.currentHordeWave == 0;
    // A loss on wave 2 is announced even if the outcome is quiet, because waves 0 and 1 were
    // beaten.
    UIManager::SetCondition(GameModeGameBoard::kNoNotificationsCondition, quiet);
    if (!quiet) {
        state.battleEndSPCompletedMission = state.gameBoardMission;
    }
    // The results that follow are this battle's. A comic revealed since the last results, on the map or the menu,
    // left the reveal's marks, which the results alone clear: they would open the results as that reveal, a card alone.
    state.battleEndSPComicRarityValue.reset();
    state.battleEndSPDisplayVIPPurchase = false;
    state.battleEndSPFastForwardRewardAnim = false;
    state.battleEndSPBonusComic = false;
}

void TidyUp(const GameModeGameBoard& battle, GameStateData& state) {
    state.ClearTimers();
    ++state.battleEndSPBattlesCompleted;
    state.gameBoardAdvanceExtraTurn = false;
    if (const auto missions = BattleMissions::Find()) {
        missions->ResetMissionUIManagerState();
    }
    if (const auto tutorial = BattleTutorial::Find()) {
        tutorial->OnMissionCompleted();
    }
    // A retreat saves once its penalty has been written.
    if (const auto player = CurrentPlayerOrNull(); player && !battle.retreat) {
        player->SaveToSaveGame(0, false);
    }
    // The next battle numbers its objects from the start again, so no id of this one may be relied
    // on past this point.
    Character::ResetUniqueIDs();
    TileCharacterEffect::ResetUniqueIDs();
    UIInteraction::ResetUniqueIDs();
}

// One ability fired by the player's team or one swapped tile is enough. The enemy's abilities do
// not count.
bool HasPlayerActed(const GameModeGameBoard& battle) {
    for (const auto& [ability, count] : Analytics::currentBattleInfo.onActivateAbilityRecord) {
        if (ability.teamIndex == kPlayerTeam) {
            return true;
        }
    }
    return battle.tilesSwappedByDrag + battle.tilesSwappedByTap > 0;
}

// How a won puzzle was won, for its banner: the goal's own count when an ability ended the battle, or the fall of
// every foe. Empty when the battle is no puzzle or was lost. The plain win banner left a puzzle's player unable to
// tell whether the goal or the foes' fall had ended it, so the banner carries this line as well; nothing else reads
// it.
std::string PuzzleWinWay(GameModeGameBoard& battle, const BattleOutcome& outcome) {
    // The condition may be unset here, so it is not followed until IsValid has been asked below.
    const auto [condition, hazard] = battle.winCondition;
    if (!outcome.won || !battle.IsPuzzleModeActive() || !battle.winCondition.IsValid()) {
        return {};
    }
    if (battle.endedByAbilityVerdict) {
        return condition->GetLocalizedProgress(hazard, &battle);
    }
    return LocalizationManager::Localize("UI_GameBoard_PuzzleModeWonByDefeat");
}

}  // namespace

void AddDefenders(const GameModeGameBoard& battle, const Mission& mission, ResolveAttackRequestBody& body) {
    const auto addThoseOnBoard = [&] {
        for (const Character* enemy : battle.enemyChars) {
            if (enemy->GetCharacterProgressData()) {
                body.AddDefenderCharacterHealth(enemy->GetIdentifier(), enemy->GetHealthMin());
            }
        }
    };
    // Takes the support list as a pointer and a length: without a support the length is 0, and the
    // null entry is not read.
    const auto fullHealth = [&](const CharacterProgressData& enemy) {
        const auto support = mission.avaData->GetCharactersSupport(enemy.GetIdentifier());
        return enemy.GetMaxHealthIncludingSupportAndMissionModifiers(battle.missionIdentifier,
                                                                     {&support, support ? 1u : 0u});
    };
    if (!mission.horde) {
        addThoseOnBoard();
        return;
    }
    // With three waves and the fight on wave 1, wave 0 is sent with health 0, wave 1 with what the
    // board shows and wave 2 with full health.
    for (int wave = 0; wave < mission.GetHordeWaveCount(); ++wave) {
        if (wave == battle.currentHordeWave) {
            addThoseOnBoard();
            continue;
        }
        for (const auto& enemy : mission.GetHordeEnemyDataForWave(wave)) {
            body.AddDefenderCharacterHealth(enemy->GetIdentifier(),
                                            wave < battle.currentHordeWave ? 0 : fullHealth(*enemy));
        }
    }
}

void GameModeGameBoard::HandleEndGame(int nWinningTeam, bool AvAResultResolved) {
    // The flag is true only when the server has ruled. Without it the second call would send the
    // attack again instead of ending the battle.
    if (mission && mission->avaData && mission->IsAVA() && !AvAResultResolved) {
        HandleEndGameAvA();
        return;
    }
    GameStateData& state = Deref(GameStateData::GetInstance());
    BattleEndState analytics = BeginBattleEndAnalytics(*this);
    BattleOutcome outcome{.won = nWinningTeam == kPlayerTeam};
    // A retreat is reported as such, never as a plain loss.
    outcome.result = retreat ? BattleResult::Retreat : outcome.won ? BattleResult::Win : BattleResult::Lose;
    // Comes before the report, which sends this sum on for an attack on another player.
    outcome.teamHealthAfter = SettleTeamHealth(*this);

    GameBoardEffect banner;
    banner.effect = outcome.won ? EffectType::EndGameWin : EffectType::EndGameLose;
    banner.SetAdditionalData(PuzzleWinWay(*this, outcome));
    UI->QueueEffect(banner);
    UI->DisablePauseButton();
    state.gameBoardBattleResult = outcome.result;
    // Has to run before StopPlay, which reads the quiet, tip and dialogue marks that the report
    // sets. A battle without a mission keeps their defaults.
    if (mission) {
        ReportOutcomeToMission(*this, *mission, outcome, analytics);
    }
    StopPlay(*this, state, outcome);
    SendBattleEndAnalytics(*this, outcome.result, analytics);
    TidyUp(*this, state);
}

void GameModeGameBoard::HandleEndGameAvA() {
    // Marks the wait and tests it in one step, so that a second call does not send the attack
    // twice.
    if (std::exchange(awaitingWarRuling, true)) {
        return;
    }
    UI->SetAcceptInput(false);
    ResolveAttackRequestBody body(*mission->avaData, HasPlayerActed(*this));
    AddDefenders(*this, *mission, body);
    for (const Character* hero : playerChars) {
        // Each attacker must have a progress record, unlike the defenders, who are passed over
        // without one.
        body.AddAttackerCharacterHealth(Deref(hero->GetCharacterProgressData()).GetAvAIdentifier(false),
                                        hero->GetHealthMin());
    }
    UIManager::TriggerTransition("WaitForServer");
    Deref(GameClient::GetInstance())
        .ResolveAttack(CurrentPlayer().publicGUID, body, {this, &GameModeGameBoard::OnWarRuling}, {});
}

void GameModeGameBoard::OnWarRuling(bool success, const ResolveAttackResponse* response, const std::string& message) {
    UIManager::TriggerTransition("ServerResponded");
    // The waiting screen is released above in any case, but a battle that has ended or lost its UI
    // is not ended again.
    if (gameEnded || !UI) {
        return;
    }
    const bool ruled = success && response;
    if (ruled && response->FrontCaptured) {
        AnalyticsEvents::OnAvAFrontCaptured(*mission, false);
    } else if (!ruled && !message.empty()) {
        Log::Error("AvA Resolve Attack Error: {}", message);
    }
    CurrentPlayer().ClearAvABattle(mission->avaData);
    // Only a captured objective wins. A failed request or an empty response counts as a loss, so
    // the battle still comes to an end.
    HandleEndGame(ruled && response->ObjectiveCaptured ? kPlayerTeam : kEnemyTeam, true);
    // Lowered only after the end has been handled, so that a check made during it still finds the
    // battle over.
    awaitingWarRuling = false;
}

}  // namespace tsr
