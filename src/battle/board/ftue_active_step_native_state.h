/*
 * Holds the two match locations and three hint locations of a tutorial step, with queries that
 * tell whether each group is set.
 */
#pragma once

#include <vector>

#include "content/records/tile_location.h"

namespace tsr {

// What the tutorial's running step asks of the battle.
class FTUEActiveStepNativeState {
public:
    bool ValidMatchLocIsSet() const;
    bool IsValidMatchLoc(TileLocation loc) const;
    bool MoveHintOverrideIsSet() const;
    std::vector<TileLocation> GetMoveHintOverrideVector() const;

    // Invalid means unset, so a fresh object restricts no match and overrides no hint until all
    // locations of a group are filled.
    TileLocation validMatchLoc1 = TileLocation::CreateInvalid();
    TileLocation validMatchLoc2 = TileLocation::CreateInvalid();
    TileLocation moveHintOverrideLoc1 = TileLocation::CreateInvalid();
    TileLocation moveHintOverrideLoc2 = TileLocation::CreateInvalid();
    TileLocation moveHintOverrideLoc3 = TileLocation::CreateInvalid();
    bool disableTileInfoPanel = false;
};

}  // namespace tsr
