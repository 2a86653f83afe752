/*
 * Keeps what has to outlast a session about one mission: where it is shown, the attempt or battle
 * under way, the progress of its tasks and the rewards it gave. The plain accessors read or write
 * one field each, while task progress goes through a table keyed by task id. Setters leave the
 * activity time alone; a caller refreshes it with Touch.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "engine/time/date_time.h"

namespace tsr {

// A forward declaration is enough, as a shared_ptr fixes its deleter where it takes over the
// battle and not where the record is destroyed.
class PVPBattle;

// The saved progress of one of a mission's tasks.
struct MissionTaskData {
    float percentComplete = 0;
    bool completed = false;
};

// The saved progress of one mission. Shared by identity.
class PlayerMissionData {
public:
    using Contexts = SerializableDictionary<std::string, bool>;

    // Leaves the identifier and the activity time at their defaults, unlike the constructor below,
    // which fills both.
    PlayerMissionData() = default;
    explicit PlayerMissionData(std::string_view missionId);

    // The pointer is constant but the table is not: an entry written through it changes this
    // record and is seen by the other holders of the table.
    const std::shared_ptr<Contexts>& GetCompletedContexts() const { return completedContexts; }
    // Replaces the table itself, so whoever still holds the old one no longer sees changes made
    // here.
    void SetCompletedContexts(std::shared_ptr<Contexts> contexts) { completedContexts = std::move(contexts); }
    bool IsVisible() const { return visible; }
    void SetIsVisible(bool value) { visible = value; }
    int GetVisibleLocation() const { return visibleLocation; }
    void SetVisibleLocation(int location) { visibleLocation = location; }
    int GetNumPVPLosses() const { return pvpLosses; }
    void SetNumPVPLosses(int losses) { pvpLosses = losses; }
    bool IsAttemptInProgress() const { return attemptInProgress; }
    void SetAttemptInProgress(bool value) { attemptInProgress = value; }
    const std::shared_ptr<PVPBattle>& GetPVPData() const { return pvpData; }
    void SetPVPData(std::shared_ptr<PVPBattle> battle) { pvpData = std::move(battle); }
    const std::string& GetLastRewardContextID() const { return lastRewardContextID; }
    void SetLastRewardContextID(std::string_view context) { lastRewardContextID = context; }
    bool GetBattleStarted() const { return battleStarted; }
    void SetBattleStarted(bool value) { battleStarted = value; }

    // CalculateAge measures from this stamp: touched at 12:00:00 and asked at 12:01:30, it answers
    // 90. A time before the stamp gives a negative age.
    void Touch(DateTime time) { activityTimestamp = time; }
    // In seconds.
    double CalculateAge(DateTime time) const { return (time - activityTimestamp).TotalSeconds(); }

    void AddRewardedComicEntryID(int64_t entryId);
    const std::vector<int64_t>& GetRewardedComicEntryIDs() const { return rewardedComicEntryIDs; }
    // Forgets the entry ids alone; the last reward context stays.
    void ClearRewards() { rewardedComicEntryIDs.clear(); }

    // The task getters read through a const table, so asking about a task adds no entry to the
    // save.
    float GetTaskPercentComplete(std::string_view taskId) const { return taskData[HString(taskId)].percentComplete; }
    bool GetTaskIsCompleted(std::string_view taskId) const { return taskData[HString(taskId)].completed; }
    void SetTaskPercentComplete(std::string_view taskId, float percent);
    void SetTaskIsCompleted(std::string_view taskId, bool completed);

    HString identifier;
    bool deprecatedCompleted = false;  // Only carried along in saves.
    // The mission holds the same table.
    std::shared_ptr<Contexts> completedContexts = std::make_shared<Contexts>();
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
