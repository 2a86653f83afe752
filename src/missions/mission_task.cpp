/*
 * Describes the mission task types for content data and keeps their progress. NotifyMissionEvent
 * moves a task on as events arrive, while ReadFromTaskData loads the completed state and
 * percentage from the player's record and then calls UpdateAfterReadFromProgress. There the tasks
 * for cooldowns, flags and completed missions replace the loaded values with the live state of
 * MissionManager, and the kill task works its count out from the percentage.
 */
#include "missions/mission_task.h"

#include <algorithm>

#include "content/localization/localization_manager.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "heroes/progress/player_mission_data.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"

namespace tsr {

// The key strings are the names used in the data and may differ from the members, as ID does for
// taskID. A member can be renamed freely, but a changed key no longer matches existing data.
TSR_TYPE(MissionTask) {
    TSR_FIELD(taskID).Key("ID");
    TSR_FIELD(desc).Key("Desc");
    TSR_FIELD(hideableWhenCompleted).Key("HideableWhenCompleted");
}

TSR_TYPE(MissionTaskCompleteMission, MissionTask) {
    TSR_FIELD(missionID).Key("MissionID");
}

TSR_TYPE(MissionTaskCooldown, MissionTask) {}

TSR_TYPE(MissionTaskKillNEnemies, MissionTask) {
    TSR_FIELD(enemyTypes).Key("EnemyTypes");
    TSR_FIELD(killsNeeded).Key("NumKillsNeeded");
}

TSR_TYPE(MissionTaskVisFlag, MissionTask) {
    TSR_FIELD(flags).Key("Flags");
}

// A filter tier of -1 accepts every tier. With tier 2, missions of tier 2 or of no tier pass and
// those of tier 3 don't. A horde's waves pass only when countHordeWaves is set.
bool ChapterBasedMissionFilter::IsMissionInChapter(const Mission& mission) const {
    if (mission.chapter != chapterID) {
        return false;
    }
    // A mission of no tier counts for every tier.
    if (tier != -1 && mission.GetApplicableTier() >= 0 && mission.GetApplicableTier() != tier) {
        return false;
    }
    return countHordeWaves || mission.owningHordeMission.IsEmpty();
}

// Copies the base members only: killsHave and flagsComplete of the derived types stay as they are.
// A new base field has to be added here by hand.
void MissionTask::CopyFrom(const MissionTask& other) {
    mission = other.mission;
    taskID = other.taskID;
    desc = other.desc;
    missionContextID = other.missionContextID;
    savedContextID = other.savedContextID;
    type = other.type;
    hideableWhenCompleted = other.hideableWhenCompleted;
    percentComplete = other.percentComplete;
    completed = other.completed;
}

std::string MissionTask::GetLocDesc() const {
    return LocalizationManager::Localize(desc);
}

Mission* MissionTask::GetMission() const {
    const MissionManager* missions = MissionManager::GetInstance();
    return missions && !mission.IsEmpty() ? missions->GetMission(mission.ToString()) : nullptr;
}

void MissionTask::SetPercentComplete(float percent) {
    percentComplete = std::clamp(percent, 0.0f, 100.0f);
}

// Gives the plain task id when the owner is unknown or its context is its own identifier.
// Otherwise the context is appended, so that T1 in context B gives T1B and each context has its
// own id.
std::string MissionTask::EvaluateTaskID() {
    const Mission* owner = GetMission();
    if (!owner) {
        return std::string(taskID.ToString());
    }
    const std::string context = owner->GetCompletedContextID(false);
    if (context == owner->identifier.ToString()) {
        return std::string(taskID.ToString());
    }
    // The joined id is cached and built again only when the context changes.
    if (context != missionContextID.ToString()) {
        missionContextID = HString::Create(context);
        savedContextID = HString::Create(std::string(taskID.ToString()) + context);
    }
    return std::string(savedContextID.ToString());
}

void MissionTask::WriteToTaskData(const std::string& key, PlayerMissionData& record) const {
    if (key.empty()) {
        return;
    }
    record.SetTaskIsCompleted(key, completed);
    record.SetTaskPercentComplete(key, percentComplete);
}

void MissionTask::ReadFromTaskData(const std::string& key, const PlayerMissionData* record) {
    // Without a record or a key the task starts as not done at 0 percent. Both values must be set
    // before the update below, as the kill task reads the percentage there.
    completed = record && !key.empty() && record->GetTaskIsCompleted(key);
    percentComplete = record && !key.empty() ? record->GetTaskPercentComplete(key) : 0;
    UpdateAfterReadFromProgress();
}

// The loaded values are ignored. The task follows its target mission, counts the completion of the
// paired one too, and isn't done when the target can't be found.
void MissionTaskCompleteMission::UpdateAfterReadFromProgress() {
    const MissionManager* missions = MissionManager::GetInstance();
    const Mission* target = missions ? missions->GetMission(missionID) : nullptr;
    completed = target && target->IsCompletedOrPairedMissionIsCompleted(false);
    percentComplete = completed ? 100 : 0;
}

void MissionTaskCooldown::SetDone(bool done) {
    completed = done;
    percentComplete = done ? 100 : 0;
}

void MissionTaskCooldown::Refresh() {
    MissionManager* missions = MissionManager::GetInstance();
    const Mission* owner = GetMission();
    if (!missions || !owner) {
        return;
    }
    const bool free = missions->GetMissionCooldownEnd(owner->GetCooldownGroup()) == DateTime();
    // An ordinary task is done while the group is free, an inverse one while the cooldown runs.
    SetDone(owner->IsCooldownInverse() ? !free : free);
}

void MissionTaskCooldown::NotifyMissionEvent(const MissionEvent& event) {
    const auto* changed = dynamic_cast<const MissionEventCooldownChanged*>(&event);
    const Mission* owner = GetMission();
    if (event.type != MissionEventType::CooldownChanged || !changed || !owner ||
        changed->cooldownGroup != owner->GetCooldownGroup()) {
        return;
    }
    // Takes the state from the event, so the manager isn't asked again. Events for other groups
    // have already been turned away above.
    SetDone(owner->IsCooldownInverse() ? changed->coolingDown : !changed->coolingDown);
}

void MissionTaskCooldown::UpdateAfterReadFromProgress() {
    if (MissionManager::GetInstance()) {
        Refresh();
    }
}

void MissionTaskKillNEnemies::NotifyMissionEvent(const MissionEvent& event) {
    const auto* killed = dynamic_cast<const MissionEventEnemyKilled*>(&event);
    if (event.type != MissionEventType::EnemyKilled || !killed ||
        std::ranges::find(enemyTypes, HString(killed->identifier)) == enemyTypes.end()) {
        return;
    }
    ++killsHave;
    // With 3 kills needed, the first gives about 33.3 percent. A fourth would give 133.3, which
    // SetPercentComplete holds at 100.
    SetPercentComplete(static_cast<float>(static_cast<double>(killsHave) / killsNeeded * 100.0));
    if (killsHave == killsNeeded) {
        completed = true;
    }
}

void MissionTaskKillNEnemies::UpdateAfterReadFromProgress() {
    // The record holds only the percentage, so the count is found by rounding. One kill of 3 is
    // stored as about 33.33 and comes back as about 0.9999, which rounds to 1; cutting it off
    // would lose the kill.
    killsHave = RoundHalfEvenToInt<int>(percentComplete / 100.0f * static_cast<float>(killsNeeded));
}

std::string MissionTaskKillNEnemies::GetLocDesc() const {
    return LocalizationManager::Replace(LocalizationManager::Localize(desc), "%NumKillsNeeded",
                                        std::to_string(killsNeeded));
}

void MissionTaskVisFlag::Recount() {
    // Makes the list as long as flags, with new entries off.
    flagsComplete.resize(flags.size());
    const auto active = static_cast<int>(std::ranges::count(flagsComplete, true));
    const auto total = static_cast<int>(flags.size());
    completed = active == total;
    // With no flags the task is done, and shows so.
    SetPercentComplete(total == 0 ? 100.0f : static_cast<float>(active * 100 / total));
}

void MissionTaskVisFlag::Refresh() {
    const MissionManager* missions = MissionManager::GetInstance();
    if (!missions) {
        return;
    }
    flagsComplete.resize(flags.size());
    for (size_t i = 0; i < flags.size(); ++i) {
        flagsComplete[i] = missions->IsServerVisibilityFlagActive(flags[i]);
    }
    Recount();
}

void MissionTaskVisFlag::NotifyMissionEvent(const MissionEvent& event) {
    const auto* changed = dynamic_cast<const MissionEventVisFlagChanged*>(&event);
    if (event.type != MissionEventType::VisFlagChanged || !changed) {
        return;
    }
    flagsComplete.resize(flags.size());
    // Changes only the named flag and relies on the earlier state of the others. A flag listed
    // twice is set in both places.
    for (size_t i = 0; i < flags.size(); ++i) {
        if (flags[i] == changed->flag) {
            flagsComplete[i] = changed->active;
        }
    }
    Recount();
}

void MissionTaskVisFlag::UpdateAfterReadFromProgress() {
    flagsComplete.resize(flags.size());
    // With a manager the live flags replace what the record said. Without one the loaded values
    // stay.
    if (MissionManager::GetInstance()) {
        Refresh();
    }
}

}  // namespace tsr
