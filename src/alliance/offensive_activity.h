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
    DateTime timeUTC;
    std::string playersName;
    std::string allianceGuid;
    Json _details;  // As sent.
    OffensiveActivityType eventType = OffensiveActivityType::Unknown;
};

}  // namespace tsr
