#include "alliance/offensive_activity.h"

#include <functional>

#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(OffensiveActivityType, Unknown, DefenderAssigned, DefenderRemoved, AttackResolved, Count);

TSR_TYPE(OffensiveActivity) {
    TSR_FIELD(timeUTC).Key("occurred_at");
    TSR_FIELD(playersName).Key("player_name");
    TSR_FIELD(allianceGuid).Key("alliance_guid");
    TSR_FIELD(_details).Key("details");
    TSR_FIELD(eventType)
        .Key("event_type")
        .With(EnumConverter("DEFENDER_ASSIGNED/DEFENDER_REMOVED/ATTACK_RESOLVED",
                            "DefenderAssigned/DefenderRemoved/AttackResolved"));
}

size_t OffensiveActivity::GetHashCode() const {
    size_t hash = std::hash<std::string>()(playersName);
    hash = hash * 31 + std::hash<int64_t>()(timeUTC.Ticks());
    return hash * 31 + std::hash<int>()(static_cast<int>(eventType));
}

}  // namespace tsr
