#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "engine/time/date_time.h"

namespace tsr {

class PVPBattle;

// The saved progress of one of a mission's tasks.
struct MissionTaskData {
    float percentComplete = 0;
    bool completed = false;
};

// The saved progress of one mission. Shared by identity.
class PlayerMissionData {
public:
    HString identifier;
    bool deprecatedCompleted = false;  // Only carried along in saves.
    // The mission holds the same table.
    std::shared_ptr<SerializableDictionary<std::string, bool>> completedContexts =
        std::make_shared<SerializableDictionary<std::string, bool>>();
    bool visible = false;
    int visibleLocation = 0;
    int pvpLosses = 0;
    bool attemptInProgress = false;
    SerializableDictionary<HString, MissionTaskData> taskData;
    std::shared_ptr<PVPBattle> pvpData;
    std::vector<int64_t> rewardedComicEntryIDs;
    std::string lastRewardContextID;
    DateTime activityTimestamp;
    bool battleStarted = false;
};

}  // namespace tsr
