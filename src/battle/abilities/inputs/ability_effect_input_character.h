#pragma once

#include <vector>

#include "battle/abilities/fwd.h"
#include "battle/abilities/team_char_index.h"

namespace tsr {

// Names the characters that an effect or a condition acts on.
class AbilityEffectInputCharacter {
public:
    // Replaces the contents of both lists, which have the same order.
    void GetChars(GameModeGameBoard* board, std::vector<TeamCharIndex>& teamChars, std::vector<int>& absoluteIndices,
                  Ability* ability, Character* owner) const;
};

}  // namespace tsr
