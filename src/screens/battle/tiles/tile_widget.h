#pragma once

#include <memory>

#include "battle/board/tile_frozen_type.h"
#include "content/records/tile_sub_type.h"
#include "content/records/tile_type.h"
#include "engine/base/math.h"

namespace tsr {

// How one tile of the board looks at this moment. The grid, the drop queues and the tweens share it.
struct TileWidget {
    // The layout of the settings' list of tile pictures.
    static constexpr int kTileArtImageCount = 8;
    static constexpr int kSpecialIconImageCount = 57;
    static constexpr int kSelectionOverlayImageCount = 6;
    static constexpr int kSelectionOverlayImageOffset = kTileArtImageCount + kSpecialIconImageCount;
    static constexpr int kTilePromptSelectionOverlayOffset = 72;
    static constexpr int kCustomTilesImageOffset = 74;

    bool IsVisible() const { return type != TileType::None; }
    bool IsBlank() const { return type == TileType::Blank; }
    bool IsFrozen() const { return frozen != TileFrozenType::None; }
    bool IsMovementFrozen() const { return !TileFrozenTypeExtension::IsMovementAllowed(frozen); }
    bool IsActionFrozen() const { return !TileFrozenTypeExtension::IsActionAllowed(frozen); }
    int GetTeamToDisplayAs() const { return displayAsOwningTeam != -1 ? displayAsOwningTeam : owningTeam; }

    TileType type = TileType::None;
    TileSubType subType = TileSubType::None;
    TileSubTypeDisplay subTypeDisplay = TileSubTypeDisplay::Default;
    int subtypeDisplayIndex = 0;  // Counts only with the Custom display.
    TileFrozenType frozen = TileFrozenType::None;
    Vec2 position{};  // In board units, right of and below the first cell.
    Vec2 hintSlideDestination{};
    float hintSlideProgress = 0;
    Vec2 scale{1, 1};
    Vec2 specialIconScale{1, 1};
    float alpha = 1;
    int countdownTimer = -1;
    bool countdownVisible = false;
    int owningTeam = -1;
    int displayAsOwningTeam = -1;
    bool hotPotato = false;
    bool focused = false;
    bool wantMoveHint = false;
    bool activeMoveHint = false;  // Follows the wish, for all tiles at once.
    bool selected = false;
    bool validTilePromptLocation = false;
};

using TileWidgetPtr = std::shared_ptr<TileWidget>;

}  // namespace tsr
