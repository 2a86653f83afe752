#pragma once

#include "battle/abilities/fwd.h"

namespace tsr {

// An amount that is counted in the battle: one for every tile, AP or character of some kind.
class AbilityEffectInputUtilityOneForEvery {
public:
    int GetCount(Ability* ability, Character* owner, GameModeGameBoard* board, const GameBoardEventPtr& event) const;
};

}  // namespace tsr
