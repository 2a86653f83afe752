#pragma once

#include <optional>
#include <string>

#include "engine/base/ordered_map.h"
#include "engine/time/date_time.h"
#include "net/war/ava_request_result.h"

namespace tsr {

// The player's morale, which attacks use up.
struct PlayerStaminaResult : AvARequestResult {
    const PlayerStaminaResult& data() const { return *this; }
    // None where the server sent no time.
    std::optional<DateTime> nextRefreshTimeLocal() const;
    std::optional<DateTime> maxStaminaTimeLocal() const;
    std::string ToString() const;

    int staminaRemaining = 0;
    DateTime nextRefreshTimeUTC;
    DateTime maxStaminaTimeUTC;
    bool atMax = false;
};

// One character's remaining resolve as a defender.
struct CharacterStaminaResult : AvARequestResult {
    const CharacterStaminaResult& data() const { return *this; }

    int staminaRemaining = 0;
    int staminaPurchaseCount = 0;
};

// The same for every character, by id.
struct CharacterStaminaMultipleResult : AvARequestResult {
    const CharacterStaminaMultipleResult& data() const { return *this; }

    OrderedMap<std::string, int> staminaRemaining;
    int staminaPurchaseCount = 0;
};

}  // namespace tsr
