#pragma once

#include <string>

#include "engine/time/date_time.h"

namespace tsr {

// A shield that the player has bought.
struct PVPShield {
    DateTime ExpiresAt() const { return expiresAt.ToUniversalTime(); }
    DateTime CanceledAt() const { return canceledAt.ToUniversalTime(); }
    DateTime CooldownUntil() const { return cooldownUntil.ToUniversalTime(); }

    std::string offerGuid;
    std::string leaderboardGuid;
    DateTime expiresAt;
    DateTime canceledAt;  // Zero unless it was broken.
    DateTime cooldownUntil;
};

}  // namespace tsr
