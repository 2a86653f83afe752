#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/ids/hstring.h"

namespace tsr {

class Mission;
class PlayerMissionData;

enum class MissionEventType { EnemyKilled, VisFlagChanged, CooldownChanged };

// Something that happened, as the missions' tasks are told of it.
struct MissionEvent {
    MissionEvent() = default;
    explicit MissionEvent(MissionEventType type) : type(type) {}
    virtual ~MissionEvent() = default;
    MissionEventType GetEventType() const { return type; }

    MissionEventType type = MissionEventType::EnemyKilled;
};

// An enemy was defeated.
struct MissionEventEnemyKilled : MissionEvent {
    explicit MissionEventEnemyKilled(std::string identifier)
        : MissionEvent(MissionEventType::EnemyKilled), identifier(std::move(identifier)) {}
    const std::string& GetEnemyIdentifier() const { return identifier; }

    std::string identifier;
};

// A server visibility flag came on or went off.
struct MissionEventVisFlagChanged : MissionEvent {
    MissionEventVisFlagChanged(std::string flag, bool active)
        : MissionEvent(MissionEventType::VisFlagChanged), flag(std::move(flag)), active(active) {}
    const std::string& GetFlag() const { return flag; }
    bool IsActive() const { return active; }

    std::string flag;
    bool active = false;
};

// A cooldown group began or stopped cooling down.
struct MissionEventCooldownChanged : MissionEvent {
    MissionEventCooldownChanged(std::string cooldownGroup, bool coolingDown)
        : MissionEvent(MissionEventType::CooldownChanged),
          cooldownGroup(std::move(cooldownGroup)),
          coolingDown(coolingDown) {}
    const std::string& GetCooldownGroup() const { return cooldownGroup; }
    bool IsCoolingDown() const { return coolingDown; }

    std::string cooldownGroup;
    bool coolingDown = false;
};

// The missions of one chapter, of one tier or any (-1), with or without the waves of hordes.
struct ChapterBasedMissionFilter {
    ChapterBasedMissionFilter(HString chapterID, int tier, bool countHordeWaves)
        : chapterID(chapterID), tier(tier), countHordeWaves(countHordeWaves) {}
    bool IsMissionInChapter(const Mission& mission) const;
    bool operator()(const Mission& mission) const { return IsMissionInChapter(mission); }

    HString chapterID;
    int tier = -1;
    bool countHordeWaves = false;
};

// The base of what a mission can ask of the player before it opens. Its progress is saved per event context.
class MissionTask {
public:
    virtual ~MissionTask() = default;

    virtual void CopyFrom(const MissionTask& other);
    // Every kind copies only the fields of the base.
    bool PolymorphicCopyFrom(const MissionTask& other) {
        CopyFrom(other);
        return true;
    }
    // Whether the mission stays shut while this is not done, even once completed.
    virtual bool CanRelockMission() const { return false; }
    virtual void NotifyMissionEvent(const MissionEvent&) {}
    virtual void NotifyMissionVisible() {}
    virtual void UpdateAfterReadFromProgress() {}
    virtual std::string GetLocDesc() const;

    Mission* GetMission() const;
    void SetPercentComplete(float percent);  // Clamped to 0..100.
    float GetPercentComplete() const { return percentComplete; }
    bool IsCompleted() const { return completed; }
    void SetCompleted(bool value) { completed = value; }
    bool IsHideable() const { return !completed || hideableWhenCompleted; }
    // The key of its progress in the save, for the mission's current context.
    std::string EvaluateTaskID();
    void WriteToTaskData(const std::string& key, PlayerMissionData& record) const;
    void ReadFromTaskData(const std::string& key, const PlayerMissionData* record);

    HString mission;
    HString taskID;
    HString desc;
    HString missionContextID;
    HString savedContextID;  // Its key in the save, for `missionContextID`.
    HString type;
    bool hideableWhenCompleted = true;
    float percentComplete = 0;  // From 0 to 100.
    bool completed = false;
};

// Done once another mission, or its heroic pair, is completed.
class MissionTaskCompleteMission : public MissionTask {
public:
    void UpdateAfterReadFromProgress() override;

    std::string missionID;
};

// Done while the mission's cooldown group is free; with `cooldownInverse`, while it cools down.
class MissionTaskCooldown : public MissionTask {
public:
    bool CanRelockMission() const override { return true; }
    void NotifyMissionEvent(const MissionEvent& event) override;
    void NotifyMissionVisible() override { Refresh(); }
    void UpdateAfterReadFromProgress() override;

private:
    void Refresh();
    void SetDone(bool done);
};

// Done once enough enemies of the listed kinds have fallen.
class MissionTaskKillNEnemies : public MissionTask {
public:
    void NotifyMissionEvent(const MissionEvent& event) override;
    void UpdateAfterReadFromProgress() override;
    std::string GetLocDesc() const override;

    std::vector<HString> enemyTypes;
    int killsNeeded = 0;
    int killsHave = 0;
};

// Done while all its server visibility flags are active.
class MissionTaskVisFlag : public MissionTask {
public:
    bool CanRelockMission() const override { return true; }
    void NotifyMissionEvent(const MissionEvent& event) override;
    void NotifyMissionVisible() override { Refresh(); }
    void UpdateAfterReadFromProgress() override;

    std::vector<std::string> flags;
    std::vector<bool> flagsComplete;

private:
    void Refresh();
    void Recount();
};

}  // namespace tsr
