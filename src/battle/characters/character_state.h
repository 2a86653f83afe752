#pragma once

#include <vector>

#include "battle/abilities/shapeshift_state.h"

namespace tsr {

// The art that a status imposes. It covers a shapeshift while it lasts.
struct StatusArtOverrideState {
    bool isSet = false;
    bool overridingShapeshift = false;
    bool removingState = false;  // Until the screen has put the usual art back.
    ArtOverride statusArtOverride;
};

// Who takes a character's damage in its stead.
struct RedirectInfo {
    std::vector<int> targetAbsoluteIndices;
    float damagePercentMultiplier = 0;
    bool splitEqually = false;
    bool redirectAOE = false;
};

}  // namespace tsr
