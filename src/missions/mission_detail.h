#pragma once

// What the files of a mission share.

#include "core/ids/hstring.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"

namespace tsr::mission_detail {

// Null without an identifier or a mission manager, or when the manager has no such mission.
inline Mission* FindMission(HString id) {
    const MissionManager* missions = MissionManager::GetInstance();
    return missions && !id.IsEmpty() ? missions->GetMission(id.ToString()) : nullptr;
}

}  // namespace tsr::mission_detail
