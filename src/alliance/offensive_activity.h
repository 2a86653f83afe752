#pragma once

#include <string>

#include "engine/json/json.h"
#include "engine/time/date_time.h"

namespace tsr {

// What a player did.
enum class OffensiveActivityType { Unknown = -1, DefenderAssigned, DefenderRemoved, AttackResolved, Count };

// One entry of an offensive's log. Shared by identity.
class OffensiveActivity {
public:
    // Of the player's name, the time and the type: how a log finds where a fetched history goes on.
    size_t GetHashCode() const;
    // Runs of like entries are shown as one: assignments or removals of the same kind, on the same front and objective,
    // by matching players.
    bool CanMergeActity(const OffensiveActivity& other) const;
    // Takes the other's time, and its details into these.
    void MergeActity(const OffensiveActivity& other);

    DateTime timeUTC;
    std::string playersName;
    std::string allianceGuid;
    Json _details;  // As sent.
    OffensiveActivityType eventType = OffensiveActivityType::Unknown;
};

}  // namespace tsr
