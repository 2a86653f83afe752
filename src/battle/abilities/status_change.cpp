/*
 * Supplies the constructor that takes only two statuses and delegates to the three-argument one
 * with a fixed effect set.
 */
#include "battle/abilities/status_change.h"

#include "battle/abilities/ability_constraints.h"
#include "heroes/status_type.h"

namespace tsr {

StatusExpirationInfo::StatusExpirationInfo(StatusType oldStatus, StatusType newStatus)
    : StatusExpirationInfo(AbilityConstraints::kEffectSetStatusExpiration, oldStatus, newStatus) {}

}  // namespace tsr
