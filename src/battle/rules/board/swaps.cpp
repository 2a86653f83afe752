/*
 * Judges a proposed swap of two tiles, performs it when nothing forbids it, and runs what follows
 * a match or an ability up to the end of the player's turn. The verdict comes first and changes
 * nothing; a successful swap then alters the board, queues its display and updates the swap
 * counters. Two flags, endSwappingAfterResolvingSwap and endTurnAfterAbility, carry the wish to
 * stop from one step to a later one. The player's phase is finished through the UI queue, and that
 * request puts itself off while character or owner-effect steps are still under way.
 */
#include <algorithm>

#include "app/ui/ui_manager.h"
#include "battle/abilities/activation_records.h"
#include "battle/board/events/game_board_event.h"
#include "battle/board/ftue_active_step_native_state.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/match_records.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/battle_help.h"
#include "battle/flow/queue/ui_interaction_tracking_info.h"
#include "battle/flow/queue/ui_interaction_type.h"
#include "battle/flow/ui_interaction_phase.h"
#include "battle/rules/board/tutorial_limits.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/old_ftue_records.h"
#include "content/records/script_events.h"
#include "services/analytics/analytics.h"

namespace tsr {
namespace {

// Both tutorials must agree. A scripted turn that lists locations is content when either end of
// the swap is among them, and an empty list sets no limit. With (2,3) listed, swapping (2,3) and
// (2,4) passes, while (4,4) and (4,5) is refused.
bool TutorialAllowsSwap(const GameModeGameBoard& battle, TileLocation loc1, TileLocation loc2, SwapType swapType) {
    if (swapType != SwapType::AISwap && battle.curTeam == kPlayerTeam) {
        const auto isSwapped = [&](TileLocation loc) { return loc == loc1 || loc == loc2; };
        for (const MissionFTUETurn* turn : CurrentTutorialTurns(battle)) {
            const std::vector<TileLocation> validLocs = turn->GetOldFTUEValidLocs();
            if (!validLocs.empty() && std::ranges::none_of(validLocs, isSwapped)) {
                return false;
            }
        }
    }
    // The newer tutorial's step is consulted for AI swaps as well, since this test stands outside
    // the condition above.
    const FTUEActiveStepNativeState* step = CurrentTutorialStep();
    return !step || !step->ValidMatchLocIsSet() || step->IsValidMatchLoc(loc1) || step->IsValidMatchLoc(loc2);
}

// The first check that fails names the result, so the order matters to whoever reads it: two
// distant tiles that the tutorial also bars give MatchNotAllowed, not NotAdjacent.
SwapResult JudgeSwap(const GameModeGameBoard& battle, TileLocation loc1, TileLocation loc2, SwapType swapType) {
    if (!TutorialAllowsSwap(battle, loc1, loc2, swapType)) {
        return SwapResult::MatchNotAllowed;
    }
    if (!loc1.IsAdjacent(loc2)) {
        return SwapResult::NotAdjacent;
    }
    const GameBoardTileBoard& board = battle.GetBoard();
    if (board.At(loc1).IsSwapFrozen() || board.At(loc2).IsSwapFrozen()) {
        return SwapResult::FrozenTile;
    }
    if (board.At(loc1).GetFullType().IsBlank() || board.At(loc2).GetFullType().IsBlank()) {
        return SwapResult::BlankTile;
    }
    // The match search comes last and so is asked just about adjacent tiles that are neither
    // frozen nor blank.
    return board.DoesSwapResultInAMatch(loc1, loc2) ? SwapResult::Success : SwapResult::NotAMatch;
}

}  // namespace

bool GameModeGameBoard::ValidateTileSelection(int column, int row) const {
    return board->IsValidLocation({column, row});
}

SwapResult GameModeGameBoard::ValidateAndSwapTiles(TileLocation loc1, TileLocation loc2, SwapType swapType,
                                                   bool pretend, bool endTurn) {
    const SwapResult result = JudgeSwap(*this, loc1, loc2, swapType);
    // A pretended swap ends here with the true verdict, before any popup, script event or board
    // change.
    if (pretend) {
        return result;
    }

    const auto helpPopups = BattleHelp::Find();
    if (result != SwapResult::Success) {
        // Popups hear of a failure only when the swap would make no match; the script event below
        // goes out for every other refusal too, unless the AI made the swap.
        if (result == SwapResult::NotAMatch && helpPopups) {
            helpPopups->NotifyIllegalSwapMade();
        }
        if (swapType != SwapType::AISwap) {
            UIManager::BroadcastEvent(ScriptEventComparatorConstants::kOnIllegalMatchAttemptedScriptEvent);
        }
        return result;
    }

    // The flag is only ever added to here: a swap with endTurn false does not cancel an earlier
    // wish to end swapping.
    endSwappingAfterResolvingSwap |= endTurn;
    board->SwapTiles(this, loc1, loc2);
    SendUIForSwapTiles(loc1, loc2, swapType);
    lastSwappedLocs = {loc1, loc2};
    // The comparison adds 1 or 0, so an AI swap leaves both counters alone.
    tilesSwappedByTap += swapType == SwapType::PlayerSwapTap;
    tilesSwappedByDrag += swapType == SwapType::PlayerSwapDrag;
    if (helpPopups) {
        helpPopups->NotifySwapMade(swapType);
    }
    return result;
}

void GameModeGameBoard::SendUIForSwapTiles(TileLocation loc1, TileLocation loc2, SwapType swapType) {
    UI->QueueSwapTiles(loc1, loc2, swapType);
}

void GameModeGameBoard::SendUIForSwapPairs(const std::vector<std::pair<TileLocation, TileLocation>>& pairs,
                                           SwapType swapType) {
    UI->QueueSwapPairs(pairs, swapType);
}

// The flags change before the reaction, so whatever it sets off already finds swapping marked as
// ending. If either the settings or the event is null, the reaction is skipped and the finish is
// still requested.
void GameModeGameBoard::HandleEndPlayerTurn(const TileMatchSettings* matchSettings, const GameBoardEventPtr& event) {
    endSwappingAfterResolvingSwap = true;
    endTurnAfterAbility = false;
    if (matchSettings && event) {
        DoAbilityAndMatchReaction(*matchSettings, event);
    }
    TryToSendUIForFinishPlayerPhase(UIInteractionPhase::PreEndOfBattle);
}

void GameModeGameBoard::DoAbilityAndMatchReaction(const TileMatchSettings& matchSettings,
                                                  const GameBoardEventPtr& event) {
    // The reactions at the end of the first call may leave modifications of their own.
    ResolveModifications(matchSettings, event);
    ResolveModifications(matchSettings, event);
    ResolveBoard(matchSettings, event);
    UpdateAbilitiesFromBoardState(-1, -1, false);
    DoAbilityFollowUps();
    DoPostAbilityFireActivations();
    SendDelayedEvents();
    // Removals that were put off because their tile already had a modification get another try now
    // that both passes and the board have been resolved.
    RetryRemoveSpecialTiles();
    ActivateExpiredCountdownTiles();
    // Cleared last, so that the records last through all the steps above.
    ClearGainedOrLostAbilityRecords();
}

void GameModeGameBoard::DoAbilityAndMatchReaction(bool bDidPlayerSwapTiles, const GameBoardEventPtr& event) {
    DoAbilityAndMatchReaction(TileMatchSettings{.didPlayerSwapTiles = bDidPlayerSwapTiles}, event);
}

void GameModeGameBoard::DoAbilityAndMatchReaction(bool bDidPlayerSwapTiles) {
    DoAbilityAndMatchReaction(bDidPlayerSwapTiles, GameBoardEvent::MakeEvent(GameBoardEventType::Null));
}

// Without handling, the answer depends solely on whether the player's team can still swap. With
// it, a wish to end the turn counts only if the acting character is on the player's team.
bool GameModeGameBoard::ShouldEndPlayerTurn(const ActivationResultHandling* handling) {
    if (handling && GetEndTurnAfterAbility(true, false)) {
        const Character* character = GetAbsoluteCharacter(handling->characterAbsoluteIndex);
        if (character && character->GetTeamIndex() == kPlayerTeam) {
            return true;
        }
    }
    return !CanAnyCharSwapTiles(kPlayerTeam);
}

bool GameModeGameBoard::IsPlayerTurnAlreadyEnding() const {
    using enum UIInteractionType;
    // The second test covers the time when the finish has been put off: nothing is in the queue
    // yet, but the turn is already on its way out.
    return UI->HasInQueue({UIIFinishPlayerPhase, UIIBeginAIPhase, UIIFinishAIPhase, UIIBeginNewPlayerPhase}) ||
           UI->IsWaitingForTrackedUITasks(UIInteractionWaitType::TryToSendUIForFinishPlayerPhase);
}

void GameModeGameBoard::TryToSendUIForFinishPlayerPhase(UIInteractionPhase phase) {
    using enum UIInteractionType;
    using Wait = UIInteractionWaitType;
    const BattleFlow::Types queuedSteps = {UIIDoClearCharacters, UIIDoFillCharacters, UIIDoReplaceCharacters,
                                           UIIDoOwnerEffectActivations};
    const BattleFlow::WaitTypes stepsOnScreen = {
        Wait::FinishUIFromClearingTeamMembers, Wait::FinishUIFromFillingTeamMembers,
        Wait::FinishUIFromReplacingTeamMembers, Wait::FinishUIFromOwnerEffectActivations};

    // Repeated requests are harmless, because a finish that is already queued is not queued again.
    if (UI->HasInQueue(UIIFinishPlayerPhase)) {
        return;
    }
    std::vector<int64_t> taskIDs;
    // Steps on screen are looked up only if none are queued. A retry therefore waits for one of
    // the two groups and, when called, checks both afresh.
    if (!UI->HasInQueue(queuedSteps, taskIDs)) {
        UI->IsWaitingForTrackedUITasks(stepsOnScreen, taskIDs);
    }
    // A record that is just completing has no tasks left, and waiting for none would never end.
    if (taskIDs.empty()) {
        UI->QueueActivateDelegate(phase, UIIFinishPlayerPhase, {this, &GameModeGameBoard::FinishPlayerPhase}, 0, 0);
        return;
    }

    UIInteractionTrackingInfo retry;
    retry.waitType = Wait::TryToSendUIForFinishPlayerPhase;
    retry.taskIDs = std::move(taskIDs);
    retry.intValue = static_cast<int>(phase);
    retry.completedDelegatePhase = {this, &GameModeGameBoard::TryToSendUIForFinishPlayerPhase};
    UI->AddTrackingForUITasks(std::move(retry));
}

bool GameModeGameBoard::GetEndTurnAfterAbility(bool checkCanSwap, bool checkCanAct) {
    return endTurnAfterAbility || IsCurrentTeamStuck(checkCanSwap, checkCanAct);
}

bool GameModeGameBoard::GetEndSwappingAfterResolvingSwap(bool checkCanSwap, bool checkCanAct) {
    return endSwappingAfterResolvingSwap || IsCurrentTeamStuck(checkCanSwap, checkCanAct);
}

// A check counts only when its argument asks for it. With (true, false) the team is stuck when
// nobody can swap, even if somebody could act; with (false, false) it is never stuck.
bool GameModeGameBoard::IsCurrentTeamStuck(bool checkCanSwap, bool checkCanAct) {
    return (checkCanSwap && !CanAnyCharSwapTiles(curTeam)) || (checkCanAct && !CanAnyCharTakeAction(curTeam));
}

void GameModeGameBoard::HandleTurnEndCascadeTracking() {
    // The first match of a move is no cascade.
    Analytics::OnTeamTurnEndWithCascadeData(curTeam, std::max(cascadesLastPhase - 1, 0));
    // Reset after the report, so the next turn counts from zero. A count of 4 is reported as 3
    // cascades, and 0 stays 0 rather than becoming -1.
    cascadesLastPhase = 0;
}

}  // namespace tsr
