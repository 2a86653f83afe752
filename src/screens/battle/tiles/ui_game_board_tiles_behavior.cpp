/*
 * Turns the battle's orders into tile motions and reports their ends to the flow. An order adds
 * tweens or timers to the owner, and when one runs out its callback here tells the flow or starts
 * the next step, such as the swing back of a refused swap or the next drop in a column. New tiles
 * wait in a queue per column, which `InitSize` must have sized, and begin to fall at
 * `FinishDropTile`. Selection and focus are remembered as cells, not tiles, so the methods that
 * move tiles also have to look after them.
 */
#include "screens/battle/tiles/ui_game_board_tiles_behavior.h"

#include <algorithm>

#include "app/settings/board_tile_settings.h"
#include "app/ui/window_manager.h"
#include "battle/flow/battle_flow.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/values/current_window_mode.h"
#include "engine/base/sort.h"
#include "engine/text/strings.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {
namespace {

using Target = Tween::Target;

// The steady motion is used only if the game setting is off or the player has said no. A missing
// player, or one who has not chosen, follows the game setting.
bool UseNewTileMovement() {
    const PlayerData* player = CurrentPlayerOrNull();
    return GameSettingsManager::settings().NewTileMovementActive() &&
           (!player || player->options.useTilePhysics != Ternary::TernaryFalse);
}

}  // namespace

UIGameBoardTilesBehavior::UIGameBoardTilesBehavior(UIGameBoardTiles& owner, BattleFlow& flow,
                                                   const UIGameBoardTilesBehaviorSettings& settings)
    : owner(owner), flow(flow), settings(settings) {
    // Wraps a method as a tween callback. The result holds `this`, so no tween may outlive the
    // behavior.
    const auto bind = [this](void (UIGameBoardTilesBehavior::*method)(const TileWidgetPtr&, const std::any&)) {
        return [this, method](const TileWidgetPtr& tile, const std::any& data) { (this->*method)(tile, data); };
    };
    moveTileCompleteDelegate = bind(&UIGameBoardTilesBehavior::MoveTileComplete);
    swapTileCompleteDelegate = bind(&UIGameBoardTilesBehavior::SwapTileComplete);
    invalidSwapTileCompleteDelegate = bind(&UIGameBoardTilesBehavior::InvalidSwapTileComplete);
    columnLockDelegate = bind(&UIGameBoardTilesBehavior::ColumnLock);
    clearTileCompleteDelegate = bind(&UIGameBoardTilesBehavior::ClearTileComplete);
    clearTileAnimationCompleteDelegate = bind(&UIGameBoardTilesBehavior::ClearTileAnimationComplete);
    dropTileCompleteDelegate = bind(&UIGameBoardTilesBehavior::DropTileComplete);
}

void UIGameBoardTilesBehavior::MoveTileComplete(const TileWidgetPtr&, const std::any& cell) {
    // The user data must hold exactly the type that was given to `AddTimer` or `AddTween`, or the
    // cast throws. Here it is the cell that the tile set out from.
    const Vec2i at = std::any_cast<Vec2i>(cell);
    flow.FinishedMoveTile(at.x, at.y);
}

void UIGameBoardTilesBehavior::SwapTileComplete(const TileWidgetPtr&, const std::any&) {
    swapping = false;
}

// The swing back reads the swap time again.
void UIGameBoardTilesBehavior::InvalidSwapTileComplete(const TileWidgetPtr&, const std::any& pair) {
    const auto& [a, b, aiSwap] = std::any_cast<const TileSwapPair&>(pair);
    const float seconds = SwapSeconds(aiSwap);
    // A refused swap leaves the grid alone, so the tile of `a` is still stored there while it is
    // drawn at `b`. The motion therefore runs from `b` back to `a`.
    AnimateTileToColRow(owner.GetTile(a), b, a, seconds);
    AnimateTileToColRow(owner.GetTile(b), a, b, seconds);
}

void UIGameBoardTilesBehavior::ColumnLock(const TileWidgetPtr&, const std::any& col) {
    // Each drop starts the timer that leads here, so a column empties its queue one tile at a
    // time.
    DropQueuedTile(std::any_cast<int>(col));
}

void UIGameBoardTilesBehavior::ClearTileComplete(const TileWidgetPtr&, const std::any& cell) {
    const Vec2i at = std::any_cast<Vec2i>(cell);
    flow.FinishedClearTile(at.x, at.y);
}

void UIGameBoardTilesBehavior::ClearTileAnimationComplete(const TileWidgetPtr& tile, const std::any&) {
    // Found by the tile and not by its cell, since the cell may already hold a new one.
    owner.RemoveTileFromOverflowArea(tile);
}

void UIGameBoardTilesBehavior::DropTileComplete(const TileWidgetPtr&, const std::any& cell) {
    const Vec2i at = std::any_cast<Vec2i>(cell);
    flow.FinishedDropTile(at.x, at.y);
}

void UIGameBoardTilesBehavior::InitSize(int cols, int rows) {
    // This also drops the running tweens, so no callback from the last board can reach the new
    // queues.
    owner.ClearTiles(cols, rows);
    tileDropQueue.assign(cols, {});
    swapping = false;
}

void UIGameBoardTilesBehavior::AdvanceTimers(float deltaSeconds) {
    verticalLayout = CurrentWindowMode().Value() != WindowMode::Landscape;
    AdvanceMoveHint(deltaSeconds);
    if (!verticalLayout) {
        const bool wasWaiting = hoverTimeRemaining > 0;
        hoverTimeRemaining -= deltaSeconds;
        // Shows the panel once, in the frame where the countdown crosses zero. With 0.02 seconds
        // left, a frame of 0.03 leaves -0.01 and fires; in the next frame `wasWaiting` is false.
        if (wasWaiting && hoverTimeRemaining <= 0 && !tilePromptPanelOpen && owner.IsTileLocValid(currentHoverTile)) {
            flow.ShowTileInfoPanelForColRow(currentHoverTile.x, currentHoverTile.y);
        }
    }
    secElapsedSinceTeamSwitch += deltaSeconds;
}

void UIGameBoardTilesBehavior::SetActiveTeam(int team) {
    enemyTurn = team != kPlayerTeam;
    secElapsedSinceTeamSwitch = 0;
    moveHintState.playerTurn = !enemyTurn;
    if (enemyTurn) {
        moveHintState.emphasized = false;
    }
    UpdateMoveHintTimer();
}

// Slides a tile with one tween for each axis. Only the second carries the callback, so it runs
// once. For an empty cell nothing is added and the callback does not run, so a caller that must
// hear of the end needs a timer.
void UIGameBoardTilesBehavior::AnimateTileToColRow(const TileWidgetPtr& tile, Vec2i from, Vec2i to, float seconds,
                                                   const Tween::CompletionCallback& callback, std::any userData) {
    if (!tile) {
        return;
    }
    const Vec2 start = owner.GetCenterPositionFromTileForTween(from);
    const Vec2 end = owner.GetCenterPositionFromTileForTween(to);
    owner.AddTween(tile, Target::X, start.x, end.x, seconds);
    owner.AddTween(tile, Target::Y, start.y, end.y, seconds, callback, std::move(userData));
}

void UIGameBoardTilesBehavior::AnimateTileFalling(const TileWidgetPtr& tile, Vec2i from, Vec2i to, float seconds,
                                                  const Tween::CompletionCallback& callback, std::any userData) {
    // The falling tween moves only the row, so both cells must be in the same column. It takes the
    // fixed timeout as its duration and ignores `seconds`.
    if (UseNewTileMovement()) {
        owner.AddTween(tile, Target::TileFalling, owner.GetCenterPositionFromTileForTween(from).y,
                       owner.GetCenterPositionFromTileForTween(to).y, tileFallingTimeout, callback,
                       std::move(userData));
    } else {
        AnimateTileToColRow(tile, from, to, seconds, callback, std::move(userData));
    }
}

float UIGameBoardTilesBehavior::SwapSeconds(bool aiSwap) const {
    return aiSwap ? settings.tileEnemySwapTimeSeconds : settings.tilePlayerSwapTimeSeconds;
}

// Must run before the grid is swapped, because it looks up the tiles by the cells they leave. The
// ends are timers rather than tween callbacks, so the flow hears of both cells even if one is
// empty.
void UIGameBoardTilesBehavior::BeginSwap(Vec2i a, Vec2i b, float seconds) {
    for (const auto& [from, to] : {std::pair(a, b), std::pair(b, a)}) {
        AnimateTileToColRow(owner.GetTile(from), from, to, seconds);
        owner.AddTimer(seconds, moveTileCompleteDelegate, from);
    }
    swapping = true;
    // A press that is still held has been used up by this swap and must be released before it
    // counts again.
    waitForMouseUp |= mouseButtonDown;
}

void UIGameBoardTilesBehavior::SwapTile(TileLocation loc1, TileLocation loc2, bool aiSwap) {
    const Vec2i a = CellOf(loc1), b = CellOf(loc2);
    BeginSwap(a, b, SwapSeconds(aiSwap));
    // Added after the two move timers of the same length, so the flow hears of both moves before
    // `swapping` is cleared.
    owner.AddTimer(SwapSeconds(aiSwap), swapTileCompleteDelegate);
    owner.SwapTiles(a, b);
    WindowManager::StartSoundEvent("onTilesSwap");
    // The selection follows its tile: if (2, 3) was selected and swaps with (3, 3), the selected
    // cell becomes (3, 3).
    if (selectedTile == a || selectedTile == b) {
        selectedTile = selectedTile == a ? b : a;
    }
    if (!aiSwap) {
        ResetMoveHintTimer();
        moveHintState.emphasized = false;
    }
}

// Plays a swap out and back without touching the grid. With a swap time of 0.2 seconds, the tiles
// reach each other's cells at 0.2, where the flow is told of the moves and the swing back starts,
// and `swapping` ends at 0.4.
void UIGameBoardTilesBehavior::InvalidSwapTile(TileLocation loc1, TileLocation loc2, bool aiSwap) {
    const Vec2i a = CellOf(loc1), b = CellOf(loc2);
    const float seconds = SwapSeconds(aiSwap);
    BeginSwap(a, b, seconds);
    owner.AddTimer(seconds, invalidSwapTileCompleteDelegate, TileSwapPair{a, b, aiSwap});
    owner.AddTimer(2 * seconds, swapTileCompleteDelegate);
}

void UIGameBoardTilesBehavior::ClearTile(TileLocation loc) {
    const Vec2i cell = CellOf(loc);
    if (!owner.IsTileLocValid(cell)) {
        return;
    }
    const TileWidgetPtr tile = owner.GetTile(cell);
    if (!tile) {
        // An empty cell may still have a tile waiting to fall into it. That drop is cancelled and
        // reported as finished, and then the clear is reported at once, so the flow does not wait
        // for either.
        CancelQueuedDrop(cell);
        flow.FinishedClearTile(cell.x, cell.y);
        return;
    }
    const float growSeconds = settings.tileClearAnimationTimeSeconds;
    // The tile grows to twice its size while it fades. The two run on separate times: the end of
    // the fade tells the flow, and the end of the growth stops the tile being drawn.
    owner.AddTween(tile, Target::ScaleX, tile->scale.x, 2 * tile->scale.x, growSeconds);
    owner.AddTween(tile, Target::ScaleY, tile->scale.y, 2 * tile->scale.y, growSeconds,
                   clearTileAnimationCompleteDelegate);
    owner.AddTween(tile, Target::Alpha, 1, 0, settings.tileClearTimeSeconds, clearTileCompleteDelegate, cell);
    // The cell is free from now on, so another tile can take it while the old one is still fading.
    owner.MoveTileToOverflowArea(cell);
}

void UIGameBoardTilesBehavior::CancelQueuedDrop(Vec2i cell) {
    std::vector<TileEntry>& queue = At(tileDropQueue, cell.x);
    if (const auto waiting = std::ranges::find(queue, cell, &TileEntry::tile); waiting != queue.end()) {
        queue.erase(waiting);
        flow.FinishedDropTile(cell.x, cell.y);
    }
}

// The cell may lie outside the board: for (3, -1) the position is (150, -50), one row above the
// top. Owner and countdown are left for the caller to fill in.
TileWidgetPtr UIGameBoardTilesBehavior::MakeTile(Vec2i cell, const TileTypeStruct& types) const {
    return std::make_shared<TileWidget>(TileWidget{.type = types.type,
                                                   .subType = types.subTypes.GetPrimarySubType(),
                                                   .subTypeDisplay = types.subTypeDisplay,
                                                   .subtypeDisplayIndex = types.customDisplayIndex,
                                                   .frozen = types.frozen,
                                                   .position = owner.GetCenterPositionFromTile(cell),
                                                   .hotPotato = types.hotPotato});
}

void UIGameBoardTilesBehavior::ConvertTile(TileLocation loc, const TileTypeStruct& types) {
    const Vec2i cell = CellOf(loc);
    const TileWidgetPtr tile = MakeTile(cell, types);
    // The new record replaces the old one, so what must survive is copied. The owner carries over
    // in any case, the countdown only if the new subtype counts and both tiles are visible.
    if (const TileWidgetPtr old = owner.GetTile(cell)) {
        tile->owningTeam = old->owningTeam;
        tile->displayAsOwningTeam = old->displayAsOwningTeam;
        if (TileSubTypeSet::IsCountingSubType(tile->subType) && old->IsVisible() && tile->IsVisible()) {
            tile->countdownTimer = old->countdownTimer;
            tile->countdownVisible = old->countdownVisible;
        }
    }
    owner.SetTile(cell, tile);
}

void UIGameBoardTilesBehavior::QueueDropTile(TileLocation loc, const DroppedTile& dropped) {
    const Vec2i cell = CellOf(loc);
    if (!owner.IsTileLocValid(cell)) {
        return;
    }
    // The tile is made above the board and does not enter the grid until its fall begins. Until
    // then the cell reads as it did before.
    const TileWidgetPtr tile = MakeTile({cell.x, -1}, dropped.types);
    tile->owningTeam = dropped.owningTeam;
    tile->displayAsOwningTeam = dropped.displayAsTeam;
    tile->countdownTimer = dropped.countdownTimer;
    tile->countdownVisible = dropped.countdownVisible;
    At(tileDropQueue, cell.x).push_back({cell, tile});
}

void UIGameBoardTilesBehavior::FinishDropTile() {
    for (int col = 0; col < Count(tileDropQueue); ++col) {
        // Sorted by row and then taken from the back: rows 2, 0, 1 become 0, 1, 2, and row 2 falls
        // first. Only the first tile of each column starts here.
        StableSort(tileDropQueue[col], TileDropQueueSorter{});
        DropQueuedTile(col);
    }
}

// The lowest tile falls first, and each starts a fixed time after the one before.
void UIGameBoardTilesBehavior::DropQueuedTile(int col) {
    std::vector<TileEntry>& queue = At(tileDropQueue, col);
    if (queue.empty()) {
        return;
    }
    // A copy, because `pop_back` destroys the element.
    const TileEntry entry = queue.back();
    queue.pop_back();
    InternalDropTile(col, entry);
}

void UIGameBoardTilesBehavior::InternalDropTile(int col, const TileEntry& entry) {
    const Vec2i cell = entry.tile;
    owner.SetTile(cell, entry.tileWidget);
    // Lower rows take longer: with a base of 0.3 and 0.05 for each row, row 4 takes 0.5 seconds.
    // The physical fall does not use this.
    const float seconds = settings.tileDropBaseTimeSeconds + settings.tileDropAdditionalTimePerRowSeconds * cell.y;
    AnimateTileFalling(entry.tileWidget, {col, -1}, cell, seconds, dropTileCompleteDelegate, cell);
    // Started for the last tile as well; the queue is then empty and the callback does nothing.
    owner.AddTimer(settings.tileDropLocksLockTimeSeconds, columnLockDelegate, col);
}

void UIGameBoardTilesBehavior::SettleTiles() {
    // The tiles are about to change cells, so the selection is cleared first. With nothing
    // selected the cell is off the board and the call does nothing.
    SetTileSelected(TileLocation(selectedTile), false);
    for (int col = 0; col < owner.GetGameBoardWidth(); ++col) {
        // From the bottom up, so that the gap a falling tile leaves is filled in its turn. A
        // column of A, B, empty, C becomes empty, A, B, C. Row 0 is left out because nothing lies
        // above it.
        for (int row = owner.GetGameBoardHeight() - 1; row > 0; --row) {
            if (!owner.GetTile({col, row})) {
                SettleInto({col, row});
            }
        }
    }
    // The focus stays with its cell, so it is set again for the tile that is there now.
    SetTileFocus(focusedTile);
}

// Tiles fall past those that cannot move.
void UIGameBoardTilesBehavior::SettleInto(Vec2i gap) {
    for (Vec2i above(gap.x, gap.y - 1); above.y >= 0; --above.y) {
        const TileWidgetPtr tile = owner.GetTile(above);
        // Blank and frozen tiles keep their cells, and the search goes on above them. With a gap
        // in row 3 and a frozen tile in row 2, the tile in row 1 falls two rows and takes twice
        // the time per row.
        if (tile && !tile->IsBlank() && !tile->IsMovementFrozen()) {
            AnimateTileFalling(tile, above, gap, settings.tileSettleTimePerRowSeconds * (gap.y - above.y));
            owner.SwapTiles(above, gap);
            // Removes the focus mark from a tile that lands outside the focused cell; it does not
            // set one.
            tile->focused &= gap == focusedTile;
            return;
        }
    }
}

void UIGameBoardTilesBehavior::AssignTileOwner(TileLocation loc, int team) {
    if (const TileWidgetPtr tile = owner.GetTile(CellOf(loc))) {
        tile->owningTeam = team;
    }
}

void UIGameBoardTilesBehavior::AssignTileDisplayAsOwner(TileLocation loc, int team) {
    if (const TileWidgetPtr tile = owner.GetTile(CellOf(loc))) {
        tile->displayAsOwningTeam = team;
    }
}

// Keeps the tile's flag and the remembered cell in step. Deselecting some other cell leaves the
// remembered one alone. The sound plays for both changes, but not for a cell off the board.
void UIGameBoardTilesBehavior::SetTileSelected(TileLocation loc, bool selected) {
    const Vec2i cell = CellOf(loc);
    if (!owner.IsTileLocValid(cell)) {
        return;
    }
    if (const TileWidgetPtr tile = owner.GetTile(cell)) {
        tile->selected = selected;
    }
    if (selected) {
        selectedTile = cell;
    } else if (cell == selectedTile) {
        selectedTile = kNoCell;
    }
    WindowManager::StartSoundEvent("onTilesSelect");
}

void UIGameBoardTilesBehavior::SetTileCounterText(TileLocation loc, const std::string& text, bool visible) {
    if (const TileWidgetPtr tile = owner.GetTile(CellOf(loc))) {
        // Text that cannot be read as a number counts as 0.
        tile->countdownTimer = ParseInt(text).value_or(0);
        tile->countdownVisible = visible;
    }
}

void UIGameBoardTilesBehavior::PlayHighlightTileSubtypeEffect(TileLocation loc) {
    if (const TileWidgetPtr tile = owner.GetTile(CellOf(loc))) {
        for (const Target axis : {Target::SpecialIconScaleX, Target::SpecialIconScaleY}) {
            Tween& swell = owner.AddTween(tile, axis, 1, settings.highlightTileSubtypeEffectScale,
                                          settings.highlightTileSubtypeEffectDurationSeconds);
            // Set on the tween just added, so the icon swells from 1 to the set scale and goes
            // back instead of staying large.
            swell.returnToStartValue = true;
        }
    }
}

void UIGameBoardTilesBehavior::SetTileColorIconOpacity(TileColorIconContext context, const SpriteReference& icon,
                                                       ColorType color, int percent, bool pulseVisible) {
    UIGameBoardTiles::AbilityIconEntry& entry = At(owner.abilityIconEntries, static_cast<int>(color));
    // In landscape the icons for ready abilities are hidden and the entry keeps its old texture.
    // Otherwise the entry is replaced whole: it pulses only in the vertical layout, and a colour
    // that is not basic gets an empty picture. The layout is the one last read by `AdvanceTimers`.
    if (context == TileColorIconContext::IconsShowReadyAbilities && !verticalLayout) {
        entry.percentVisible = 0;
        entry.pulseVisible = false;
    } else {
        entry = {percent, pulseVisible && verticalLayout,
                 ColorTypeExtension::IsBasicColor(color) ? icon : SpriteReference()};
    }
}

}  // namespace tsr
