#pragma once

#include <cstdint>
#include <vector>

#include "battle/board/fwd.h"
#include "content/records/color_type.h"
#include "content/records/tile_location.h"

namespace tsr {

// A match that was resolved, kept for the reactions to it.
struct MatchMade {
    MatchMade() = default;
    // Takes a snapshot of each tile.
    MatchMade(ColorType color, int team, int character, int absoluteIndex, int size, const GameBoardTileList& tiles,
              std::vector<TileLocation> locs, int targetAbsoluteIndex);

    ColorType color = ColorType::White;
    int teamMakingMatch = 0;
    int charMakingMatch = 0;
    int charMakingMatchAbsoluteIndex = 0;
    int matchTargetCharAbsoluteIndex = 0;
    int matchSize = 0;
    GameBoardTileList tileCopies;
    std::vector<TileLocation> matchTileLocs;
};

// How one resolution of the board treats its matches.
struct TileMatchSettings {
    bool didPlayerSwapTiles = false;
    bool didAbilitySwapTiles = false;
    bool endTurnAfter = true;
    bool allowExtraTurns = true;
    bool clearedTilesGenerateAP = true;
    bool clearedTilesGenerateDamage = true;
    bool applyDamageInstantly = true;
    bool rotateMatchCharacters = true;
};

// Which special tile was made on which turn.
struct TileCreation {
    bool operator==(const TileCreation&) const = default;
    int GetHashCode() const { return static_cast<int>(tileID ^ (tileID >> 32)) * 397 ^ turn; }

    int turn = 0;
    std::int64_t tileID = 0;
};

}  // namespace tsr
