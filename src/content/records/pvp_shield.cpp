/*
 * Ties a shield's members to their stored keys; code that needs the dates in UTC reads them
 * through the struct's getters.
 */
#include "content/records/pvp_shield.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(PVPShield) {
    TSR_FIELD(offerGuid).Key("offer_guid");
    TSR_FIELD(leaderboardGuid).Key("leaderboard_guid");
    TSR_FIELD(expiresAt).Key("expires_at");
    TSR_FIELD(canceledAt).Key("canceled_at");
    TSR_FIELD(cooldownUntil).Key("cooldown_until");
}

}  // namespace tsr
