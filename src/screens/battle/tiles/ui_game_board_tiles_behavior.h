#pragma once

#include <any>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/flow/battle_tile_view.h"
#include "screens/battle/tiles/ui_game_board_tiles.h"

namespace tsr {

struct UIGameBoardTilesBehaviorSettings;

// What the tiles do: the motions that the battle orders, the move hint, and the player's taps, drags and keys, which
// become selections of the flow.
class UIGameBoardTilesBehavior final : public BattleTileView {
public:
    using ButtonEventType = tsr::ButtonEventType;

    UIGameBoardTilesBehavior(UIGameBoardTiles& owner, BattleFlow& flow,
                             const UIGameBoardTilesBehaviorSettings& settings);

    void InitSize(int cols, int rows) override;
    void PostInitialize() { SetTileFocus(focusedTile); }
    // A frame of the whole tile view, which begins with `AdvanceTimers`.
    void Advance(float deltaSeconds) override { owner.Advance(deltaSeconds); }
    void AdvanceTimers(float deltaSeconds);
    void SetActiveTeam(int team);
    const UIGameBoardTilesBehaviorSettings& GetSettings() const { return settings; }
    bool IsEnemyTurn() const { return enemyTurn; }
    float GetSecElapsedSinceTeamSwitch() const { return secElapsedSinceTeamSwitch; }

    // Motions.
    void SwapTile(TileLocation loc1, TileLocation loc2, bool aiSwap) override;
    void InvalidSwapTile(TileLocation loc1, TileLocation loc2, bool aiSwap) override;
    void ClearTile(TileLocation loc) override;
    void ConvertTile(TileLocation loc, const TileTypeStruct& types) override;
    void SettleTiles() override;
    void QueueDropTile(TileLocation loc, const DroppedTile& tile) override;
    void FinishDropTile() override;

    // Looks.
    void AssignTileOwner(TileLocation loc, int team) override;
    void AssignTileDisplayAsOwner(TileLocation loc, int team) override;
    void SetTileSelected(TileLocation loc, bool selected) override;
    void SetTileCounterText(TileLocation loc, const std::string& text, bool visible) override;
    void PlayHighlightTileSubtypeEffect(TileLocation loc) override;
    void SetTileColorIconOpacity(TileColorIconContext context, const SpriteReference& icon, ColorType color,
                                 int percent, bool pulseVisible) override;

    // The move hint: tile_move_hint.cpp.
    void StartMoveHint(bool emphasize, std::pair<TileLocation, TileLocation> swapPair) override;
    void SetMoveHint(TileLocation loc) override;
    void ResetMoveHintTimer() override { moveHintState.elapsedTimeInSeconds = 0; }
    void SetHintSuppressed(bool suppressed) override;
    bool GetEmphasizeMoveHint() const { return moveHintState.emphasized; }
    bool GetEmphasizeTile(Vec2i cell) const;

    // Touches and keys, and the prompt that limits them: tile_input.cpp.
    void SetAcceptGameplayInput(bool accept) { gameBoardIsAcceptingInput = accept; }
    // The key cursor is drawn only while the keys are on the board, and comes back where it was.
    void PanelFocusChanged(int panel);
    bool IsAcceptingInput() const { return gameBoardIsAcceptingInput && focusedPanel == 0; }
    // True when a press begins on the board.
    bool OnMouseButton(bool down, bool alreadyCaptured);
    // The mouse's first button, and no repeats; true when a press begins on the board.
    bool OnButtonEvent(InputDevice device, int button, ButtonEventType event);
    // For a release that something else has taken.
    void OnButtonEventWhileInputBlocked(InputDevice device, int button, ButtonEventType event);
    void OnMouseMove();
    void OnMouseRollOver(Vec2i cell);
    // True when the key was for the board.
    bool OnBindingButtonEvent(std::string_view bindingName, ButtonEventType event);
    bool IsTileSelected(Vec2i cell) const;
    bool IsSelectedTileSelected() const { return IsTileSelected(selectedTile); }
    bool IsFocusedTileSelected() const { return IsTileSelected(focusedTile); }

    void ShowTilePromptPanel();
    void HideTilePromptPanel();
    void StartTilePromptValidLocations() override;
    void AddTilePromptValidLocation(TileLocation loc) override { tilePromptValidLocs.push_back(CellOf(loc)); }
    void EndTilePromptValidLocations() override;
    bool IsTilePromptPanelOpen() const { return tilePromptPanelOpen; }
    bool IsTilePromptSpecifyValidLocs() const { return tilePromptSpecifyValidLocs; }

private:
    static constexpr Vec2i kNoCell = UIGameBoardTiles::kNoCell;
    static constexpr float tileFallingTimeout = 15;

    // The move that is suggested to a player who hesitates.
    struct MoveHintState {
        std::vector<Vec2i> tiles;            // These pulse.
        std::pair<Vec2i, Vec2i> swapPair{};  // The first slides towards the second.
        float elapsedTimeInSeconds = 0;
        bool timerRunning = false;
        bool emphasized = false;
        bool manuallySuppressed = false;
        bool playerTurn = true;
    };

    // A new tile that waits to fall into its cell.
    struct TileEntry {
        Vec2i tile;
        TileWidgetPtr tileWidget;
    };
    // Orders a column's queue from the top row down.
    struct TileDropQueueSorter {
        bool operator()(const TileEntry& a, const TileEntry& b) const { return a.tile.y < b.tile.y; }
    };
    // A refused swap, which swings back once it has gone out.
    struct TileSwapPair {
        Vec2i tile1;
        Vec2i tile2;
        bool aiSwap = false;
    };

    static Vec2i CellOf(TileLocation loc) { return {loc.Col(), loc.Row()}; }
    TileWidgetPtr MakeTile(Vec2i cell, const TileTypeStruct& types) const;
    float SwapSeconds(bool aiSwap) const;
    void BeginSwap(Vec2i a, Vec2i b, float seconds);
    void AnimateTileToColRow(const TileWidgetPtr& tile, Vec2i from, Vec2i to, float seconds,
                             const Tween::CompletionCallback& callback = {}, std::any userData = {});
    // The seconds are for a player who has chosen the steady motion.
    void AnimateTileFalling(const TileWidgetPtr& tile, Vec2i from, Vec2i to, float seconds,
                            const Tween::CompletionCallback& callback = {}, std::any userData = {});
    void CancelQueuedDrop(Vec2i cell);
    void DropQueuedTile(int col);
    void InternalDropTile(int col, const TileEntry& entry);
    void SettleInto(Vec2i gap);

    void AdvanceMoveHint(float deltaSeconds);
    void ShowMoveHint();
    void UpdateMoveHintTimer();

    // The ends of the motions. The user data is the cell, the column or the refused pair.
    void MoveTileComplete(const TileWidgetPtr& tile, const std::any& cell);
    void SwapTileComplete(const TileWidgetPtr& tile, const std::any& unused);
    void InvalidSwapTileComplete(const TileWidgetPtr& tile, const std::any& pair);
    void ColumnLock(const TileWidgetPtr& tile, const std::any& col);
    void ClearTileComplete(const TileWidgetPtr& tile, const std::any& cell);
    void ClearTileAnimationComplete(const TileWidgetPtr& tile, const std::any& unused);
    void DropTileComplete(const TileWidgetPtr& tile, const std::any& cell);

    void ResetTracking();
    void EndDrag();
    void DragFromOutside(Vec2i cell);
    void Drag(Vec2i from, Vec2i towards);
    bool IsEdgeTile(Vec2i cell) const;
    static bool IsAdjacentDirection(Vec2i a, Vec2i b) { return (a.x == b.x) != (a.y == b.y); }
    bool PromptAllows(Vec2i cell) const;
    void SetTileFocus(Vec2i cell);
    bool OnActionKey(ButtonEventType event);
    void HandleTileMovement(Vec2i step);
    void MoveTileFocus(Vec2i step);
    void TrySwapSelectedTile(Vec2i step);
    void SelectFocusedTile();
    void DeselectFocusedTile();

    UIGameBoardTiles& owner;
    BattleFlow& flow;
    const UIGameBoardTilesBehaviorSettings& settings;

    Tween::CompletionCallback moveTileCompleteDelegate;
    Tween::CompletionCallback swapTileCompleteDelegate;
    Tween::CompletionCallback invalidSwapTileCompleteDelegate;
    Tween::CompletionCallback columnLockDelegate;
    Tween::CompletionCallback clearTileCompleteDelegate;
    Tween::CompletionCallback clearTileAnimationCompleteDelegate;
    Tween::CompletionCallback dropTileCompleteDelegate;

    std::vector<std::vector<TileEntry>> tileDropQueue;  // By column.
    MoveHintState moveHintState;
    bool swapping = false;
    bool verticalLayout = true;
    bool enemyTurn = false;
    float secElapsedSinceTeamSwitch = 0;

    // What the pointer read while it was held outside the board.
    Vec2i outOfBoardMouseDownTile{};
    bool isOutOfBoardMouseDownTile = false;
    Vec2i currentMouseDownTile{};
    bool isCurrentMouseDownTile = false;
    Vec2i currentHoverTile = kNoCell;
    Vec2i focusedTile = kNoCell;
    TileWidgetPtr pfocusedTile;
    Vec2i selectedTile = kNoCell;
    bool mouseButtonDown = false;
    bool waitForMouseUp = false;  // The press is used up.
    bool gameBoardIsAcceptingInput = true;
    int focusedPanel = 0;  // 0 is the board.
    float hoverTimeRemaining = 0;

    bool tilePromptPanelOpen = false;
    bool tilePromptSpecifyValidLocs = false;
    std::vector<Vec2i> tilePromptValidLocs;
};

}  // namespace tsr
