#pragma once

#include "battle/abilities/fwd.h"

namespace tsr {

// Decides which tiles qualify, as seen from an ability's owner.
class AbilityUtilityTileTypeFilter {
public:
    bool Matches(Character* owner, const GameBoardTile& tile, GameModeGameBoard* board, Ability* ability) const;
    bool IsValid() const;
};

}  // namespace tsr
