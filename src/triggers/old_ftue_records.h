#pragma once

#include <vector>

#include "battle/board/action_point_value.h"
#include "battle/board/tile_location.h"

namespace tsr {

// The older tutorial of one mission.
class MissionFTUE {
public:
    bool useOptimalMatchHint = false;
};

// How far that tutorial has come.
class MissionFTUEInfo {};

// One of its scripted turns.
class MissionFTUETurn {
public:
    std::vector<TileLocation> GetOldFTUEValidLocs() const;
    std::vector<TileLocation> GetOldFTUEMoveHintOverride() const;

    std::vector<ActionPointValue> startingAPValues;
    bool disableTileInfoPanel = false;
};

// What the older tutorial does when a screen opens.
class OutsideFTUEEvent {};

// A task of the older tutorial outside of missions.
class OutsideFTUETask {};

}  // namespace tsr
