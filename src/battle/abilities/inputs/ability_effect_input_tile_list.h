#pragma once

#include <vector>

#include "battle/abilities/fwd.h"
#include "battle/board/tile_location.h"

namespace tsr {

// Names the tiles that an effect or a condition acts on.
class AbilityEffectInputTileList {
public:
    std::vector<TileLocation> GetTiles(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                       const GameBoardTileModificationGroup* pendingMods, Ability* ability,
                                       Character* owner, bool excludeAllFrozenTiles) const;
};

}  // namespace tsr
