/*
 * Lists the enumerators of the three health change enums for reflection, in the order in which the
 * header declares them.
 */
#include "battle/board/health/health_change_types.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(HealthChangeType, Damage, Healing, Revive, MaxHealth);
TSR_ENUM(HealthChangeContext, None, Match, TileClearing, Ability, DamageOverTime, HealOverTime, Minion, Cascade,
         NonCascade, Count);
TSR_ENUM(HealthTargetContext, None, Self, Single, AreaOfEffect, Count);

}  // namespace tsr
