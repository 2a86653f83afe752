/*
 * Binds the fields of a mission's progress and of its tasks to the keys they have in saved data.
 */
#include "battle/characters/progress/player_mission_data.h"

#include "core/json/converters.h"
#include "engine/reflect/describe.h"
#include "missions/pvp_battle.h"

namespace tsr {

TSR_TYPE(MissionTaskData) {
    TSR_FIELD(percentComplete).Key("PercentComplete");
    TSR_FIELD(completed).Key("Complete");
}

TSR_TYPE(PlayerMissionData) {
    TSR_FIELD(identifier).Key("Identifier");
    // A task's flag has the key "Complete" and the mission's has "Completed", so the two strings
    // cannot be shared.
    TSR_FIELD(deprecatedCompleted).Key("Completed");
    TSR_FIELD(completedContexts).Key("CompletedContexts");
    TSR_FIELD(visible).Key("Visible");
    TSR_FIELD(visibleLocation).Key("VisibleLocation");
    TSR_FIELD(pvpLosses).Key("Losses");
    TSR_FIELD(attemptInProgress).Key("AttemptInProgress");
    TSR_FIELD(taskData).Key("TaskData");
    TSR_FIELD(pvpData).Key("PVPData");
    TSR_FIELD(rewardedComicEntryIDs).Key("RewardedComicEntryIDs");
    TSR_FIELD(lastRewardContextID).Key("LastRewardContextID");
    // A DateTime needs a converter here; the other fields use the default form for their type.
    TSR_FIELD(activityTimestamp).Key("ActivityTimestamp").With(UnixMillisecondsConverter());
    TSR_FIELD(battleStarted).Key("BattleStarted");
}

}  // namespace tsr
