#pragma once

#include <vector>

#include "battle/board/action_point_value.h"
#include "battle/board/color_type.h"
#include "battle/board/tile_location.h"
#include "core/ids/hstring.h"

namespace tsr {

// The older tutorial of one mission.
class MissionFTUE {
public:
    HString missionID;
    int numberOfTimesToShowAbilityPopupWhenCharged = 0;
    bool abilityPopupTakesPrecedence = false;
    bool useOptimalMatchHint = false;
    // Seconds without a match before the swap reminder opens; negative: never.
    int numSecondsToWaitForSwapReminder = -1;
    // The reminder opens only while the player's completed battles do not exceed this.
    int numBattlesCompletedToStopShowingSwapTimeout = -1;
    std::vector<ColorType> haventMadeAnySwapsPopupTileColors;
};

// How often the mission's tutorial still opens the ability popup when an ability is charged.
class MissionFTUEInfo {
public:
    MissionFTUEInfo() = default;
    explicit MissionFTUEInfo(const MissionFTUE& mission) { Reset(mission); }

    void Reset(const MissionFTUE& mission) {
        numberOfTimesLeftToShowAbilityPopupWhenCharged = mission.numberOfTimesToShowAbilityPopupWhenCharged;
    }

    int numberOfTimesLeftToShowAbilityPopupWhenCharged = 0;
};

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
