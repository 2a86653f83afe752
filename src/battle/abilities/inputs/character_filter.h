#pragma once

#include <vector>

#include "battle/abilities/fwd.h"

namespace tsr {

// Decides which characters qualify, as seen from an ability's owner.
class AbilityUtilityCharacterFilter {
public:
    bool Matches(Character* owner, Character* target, GameModeGameBoard* board) const;
    // Also narrows the matches to random picks, or to the best.
    void Matches(Character* owner, const std::vector<Character*>& targets, GameModeGameBoard* board,
                 std::vector<Character*>& matching, Ability* ability) const;
};

}  // namespace tsr
