#pragma once

#include "core/ids/hstring.h"

namespace tsr {

// The base of what a mission can ask of the player before it opens.
class MissionTask {
public:
    virtual ~MissionTask() = default;

    HString mission;
    HString taskID;
    HString desc;
    HString missionContextID;
    HString savedContextID;  // Its key in the save, for `missionContextID`.
    bool hideableWhenCompleted = true;
    float percentComplete = 0;  // From 0 to 100.
    bool completed = false;
};

}  // namespace tsr
