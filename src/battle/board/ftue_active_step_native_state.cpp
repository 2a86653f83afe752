/*
 * Answers questions about a tutorial step's locations, where a group counts as set only when all
 * its locations are valid.
 */
#include "battle/board/ftue_active_step_native_state.h"

#include <vector>

namespace tsr {

bool FTUEActiveStepNativeState::ValidMatchLocIsSet() const {
    return validMatchLoc1.IsValid() && validMatchLoc2.IsValid();
}

bool FTUEActiveStepNativeState::IsValidMatchLoc(TileLocation loc) const {
    // Either end of the match is accepted, in any order.
    return loc == validMatchLoc1 || loc == validMatchLoc2;
}

bool FTUEActiveStepNativeState::MoveHintOverrideIsSet() const {
    return moveHintOverrideLoc1.IsValid() && moveHintOverrideLoc2.IsValid() && moveHintOverrideLoc3.IsValid();
}

std::vector<TileLocation> FTUEActiveStepNativeState::GetMoveHintOverrideVector() const {
    // Returns all three unchecked; test MoveHintOverrideIsSet first.
    return {moveHintOverrideLoc1, moveHintOverrideLoc2, moveHintOverrideLoc3};
}

}  // namespace tsr
