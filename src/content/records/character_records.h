#pragma once

#include <optional>

#include "core/ids/hstring.h"
#include "engine/time/date_time.h"

namespace tsr {

enum class ColorType;

// A moment in a character's life cycle.
struct LifeCycleEntry {
    bool isPrediction = false;  // A forecast, not a fact.
    DateTime time;
};

// When a character stops being the latest, and when it becomes a classic.
struct LifeCycleTimeline {
    std::optional<LifeCycleEntry> classicEntry;
    std::optional<LifeCycleEntry> latestEntry;
    bool limited = false;
};

// The text tokens that an ability has from one level on.
struct MajorAbilityUpgradeLevel {
    int level = 0;
    HString abilityDescription;
    HString nextLevelAbilityDescription;
    HString trapDescriptionAllyMatch;
    HString trapDescriptionEnemyMatch;
    HString boardDescription;
};

// One passive gain of AP.
struct PassiveAPCharge {
    ColorType apColor{};
    int apGain = 0;
    int characterAbsoluteIndex = 0;
};

}  // namespace tsr
