#pragma once

#include <string>
#include <utility>

#include "core/ids/hstring.h"

namespace tsr {

enum class MissionEventType { EnemyKilled, VisFlagChanged, CooldownChanged };

// Something that happened, as the missions' tasks are told of it.
struct MissionEvent {
    MissionEventType type;
};

// An enemy was defeated.
struct MissionEventEnemyKilled : MissionEvent {
    explicit MissionEventEnemyKilled(std::string identifier)
        : MissionEvent{MissionEventType::EnemyKilled}, identifier(std::move(identifier)) {}

    std::string identifier;
};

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
