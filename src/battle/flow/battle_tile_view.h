#pragma once

#include <string>
#include <utility>

#include "battle/board/tile_type_struct.h"
#include "battle/rules/battle_types.h"
#include "content/records/tile_location.h"
#include "core/ids/file_path.h"

namespace tsr {

// A new tile that waits above its cell.
struct DroppedTile {
    TileTypeStruct types;
    int owningTeam = -1;
    int displayAsTeam = -1;
    int countdownTimer = 0;
    bool countdownVisible = false;
};

// What a battle asks of whatever draws its tiles. The queue waits for each swap, clear and drop, so the view reports
// the end of every one to the flow: `FinishedMoveTile`, `FinishedClearTile` and `FinishedDropTile`.
class BattleTileView {
public:
    virtual void InitSize(int cols, int rows) = 0;
    virtual void Advance(float deltaSeconds) = 0;

    virtual void SwapTile(TileLocation loc1, TileLocation loc2, bool aiSwap) = 0;
    // Out and back. Nobody waits for it.
    virtual void InvalidSwapTile(TileLocation loc1, TileLocation loc2, bool aiSwap) = 0;
    virtual void ClearTile(TileLocation loc) = 0;
    virtual void ConvertTile(TileLocation loc, const TileTypeStruct& types) = 0;
    virtual void SettleTiles() = 0;
    virtual void QueueDropTile(TileLocation loc, const DroppedTile& tile) = 0;
    // Lets the queued tiles fall.
    virtual void FinishDropTile() = 0;

    virtual void AssignTileOwner(TileLocation loc, int team) = 0;
    virtual void AssignTileDisplayAsOwner(TileLocation loc, int team) = 0;
    virtual void SetTileSelected(TileLocation loc, bool selected) = 0;
    virtual void SetTileCounterText(TileLocation loc, const std::string& text, bool visible) = 0;
    virtual void PlayHighlightTileSubtypeEffect(TileLocation loc) = 0;
    virtual void SetTileColorIconOpacity(TileColorIconContext context, const SpriteReference& icon, ColorType color,
                                         int percent, bool pulseVisible) = 0;

    virtual void StartMoveHint(bool emphasize, std::pair<TileLocation, TileLocation> swapPair) = 0;
    virtual void SetMoveHint(TileLocation loc) = 0;
    virtual void ResetMoveHintTimer() = 0;
    virtual void SetHintSuppressed(bool suppressed) = 0;

    virtual void StartTilePromptValidLocations() = 0;
    virtual void AddTilePromptValidLocation(TileLocation loc) = 0;
    virtual void EndTilePromptValidLocations() = 0;

protected:
    ~BattleTileView() = default;
};

}  // namespace tsr
