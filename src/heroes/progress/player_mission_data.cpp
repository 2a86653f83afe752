/*
 * Maps a mission's progress to its save keys and holds the changes that take more than an
 * assignment. Rewarded entry ids are kept unique. The two halves of a task's progress are stored
 * as one entry, so each task setter first reads back the half it does not change.
 */
#include "heroes/progress/player_mission_data.h"

#include <algorithm>

#include "content/server_time.h"
#include "core/json/converters.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/registered_type.h"

namespace tsr {

TSR_TYPE(MissionTaskData) {
    TSR_FIELD(percentComplete).Key("PercentComplete");
    TSR_FIELD(completed).Key("Complete");
}

// The Key strings are what a save holds: a member can be renamed while its key stays, but a
// changed key no longer matches older saves.
TSR_TYPE(PlayerMissionData) {
    TSR_FIELD(identifier).Key("Identifier");
    TSR_FIELD(deprecatedCompleted).Key("Completed");
    TSR_FIELD(completedContexts).Key("CompletedContexts");
    TSR_FIELD(visible).Key("Visible");
    TSR_FIELD(visibleLocation).Key("VisibleLocation");
    TSR_FIELD(pvpLosses).Key("Losses");
    TSR_FIELD(attemptInProgress).Key("AttemptInProgress");
    TSR_FIELD(taskData).Key("TaskData");
    // The versus battle is a class of the missions, which register the type of its box.
    TSR_REGISTERED_FIELD(pvpData).Key("PVPData");
    TSR_FIELD(rewardedComicEntryIDs).Key("RewardedComicEntryIDs");
    TSR_FIELD(lastRewardContextID).Key("LastRewardContextID");
    TSR_FIELD(activityTimestamp).Key("ActivityTimestamp").With(UnixMillisecondsConverter());
    TSR_FIELD(battleStarted).Key("BattleStarted");
}

// The record starts at the server's current time, so its age counts from its creation until Touch
// moves the stamp.
PlayerMissionData::PlayerMissionData(std::string_view missionId)
    : identifier(HString::Create(missionId)), activityTimestamp(server_time::Now()) {}

void PlayerMissionData::AddRewardedComicEntryID(int64_t entryId) {
    // A repeated id is ignored: adding 7, 9 and 7 again leaves 7, 9.
    if (std::ranges::count(rewardedComicEntryIDs, entryId) == 0) {
        rewardedComicEntryIDs.push_back(entryId);
    }
}

void PlayerMissionData::SetTaskPercentComplete(std::string_view taskId, float percent) {
    if (!taskId.empty()) {
        // Overwrite replaces the whole entry: a task at 40 and completed, set to 90, stays
        // completed. The flag is never derived from the percentage, so a caller sets it
        // separately.
        taskData.Overwrite(HString::Create(taskId), {percent, GetTaskIsCompleted(taskId)});
    }
}

void PlayerMissionData::SetTaskIsCompleted(std::string_view taskId, bool completed) {
    if (!taskId.empty()) {
        taskData.Overwrite(HString::Create(taskId), {GetTaskPercentComplete(taskId), completed});
    }
}

}  // namespace tsr
