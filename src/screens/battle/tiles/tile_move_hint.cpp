/*
 * Keeps the suggested move, counts the time until it is shown, and starts the tweens that show it.
 * StartMoveHint has to come before the SetMoveHint calls for the match's cells, because it clears
 * the list that they fill. AdvanceMoveHint then runs the clock, while GetEmphasizeTile tells the
 * renderer which tiles keep their full colour.
 */
#include <algorithm>

#include "app/settings/board_tile_settings.h"
#include "screens/battle/tiles/ui_game_board_tiles_behavior.h"
#include "triggers/help_popup_manager.h"

namespace tsr {

void UIGameBoardTilesBehavior::StartMoveHint(bool emphasize, std::pair<TileLocation, TileLocation> swapPair) {
    moveHintState.swapPair = {CellOf(swapPair.first), CellOf(swapPair.second)};
    moveHintState.emphasized = emphasize;
    moveHintState.tiles.clear();
}

// Of the pair, the tile that belongs to the match is the one that slides.
void UIGameBoardTilesBehavior::SetMoveHint(TileLocation loc) {
    const Vec2i cell = CellOf(loc);
    auto& [sliding, destination] = moveHintState.swapPair;
    // With the pair (2, 3) and (3, 3), a match cell of (3, 3) turns the pair round, so that (3, 3)
    // slides to (2, 3).
    if (cell == destination) {
        std::swap(sliding, destination);
    }
    // The sliding tile joins the list only under emphasis, where it would otherwise be faded with
    // the rest.
    if (cell != sliding || moveHintState.emphasized) {
        moveHintState.tiles.push_back(cell);
    }
}

void UIGameBoardTilesBehavior::SetHintSuppressed(bool suppressed) {
    moveHintState.manuallySuppressed = suppressed;
    // Lifting the suppression later does not bring the emphasis back.
    if (suppressed) {
        moveHintState.emphasized = false;
    }
    UpdateMoveHintTimer();
}

void UIGameBoardTilesBehavior::UpdateMoveHintTimer() {
    const bool runs = moveHintState.playerTurn && !moveHintState.manuallySuppressed;
    // The clock is reset only when it goes from stopped to running, so calling this again during a
    // turn does not postpone the hint.
    if (runs && !moveHintState.timerRunning) {
        ResetMoveHintTimer();
    }
    moveHintState.timerRunning = runs;
}

// Without emphasis every tile is in focus. With it, no tile is while the timer is stopped.
bool UIGameBoardTilesBehavior::GetEmphasizeTile(Vec2i cell) const {
    return !moveHintState.emphasized ||
           (moveHintState.timerRunning && std::ranges::count(moveHintState.tiles, cell) > 0);
}

void UIGameBoardTilesBehavior::AdvanceMoveHint(float deltaSeconds) {
    if (!moveHintState.timerRunning) {
        return;
    }
    const float elapsed = moveHintState.elapsedTimeInSeconds += deltaSeconds;
    const HelpPopupManager* help = HelpPopupManager::GetInstance();
    const bool forced = help && help->ShouldForceShowMoveHint() && elapsed >= settings.moveHintForcedDelaySeconds;
    if (forced || elapsed >= settings.moveHintDelaySeconds) {
        ShowMoveHint();
        // Starting the clock over makes the hint repeat for as long as the timer runs.
        ResetMoveHintTimer();
    }
}

void UIGameBoardTilesBehavior::ShowMoveHint() {
    const float seconds = settings.moveHintDurationSeconds;
    for (const Vec2i cell : moveHintState.tiles) {
        if (const TileWidgetPtr tile = owner.GetTile(cell)) {
            tile->wantMoveHint = true;
            owner.AddTween(tile, Tween::Target::MoveHint, 1, 0, seconds);
        }
    }
    if (const TileWidgetPtr tile = owner.GetTile(moveHintState.swapPair.first)) {
        tile->hintSlideDestination = owner.GetCenterPositionFromTile(moveHintState.swapPair.second);
        owner.AddTween(tile, Tween::Target::MoveHintSlideProgress, 0, 1, seconds);
    }
}

}  // namespace tsr
