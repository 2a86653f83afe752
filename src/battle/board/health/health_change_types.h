#pragma once

#include "core/collections/enum_set.h"

namespace tsr {

enum class HealthChangeType { Damage, Healing, Revive, MaxHealth };

// What caused a health change.
enum class HealthChangeContext {
    None = -1,
    Match,
    TileClearing,
    Ability,
    DamageOverTime,
    HealOverTime,
    Minion,
    Cascade,
    NonCascade,
    Count
};
using HealthChangeContexts = EnumSet<HealthChangeContext>;

// How a health change was aimed.
enum class HealthTargetContext { None, Self, Single, AreaOfEffect, Count };

}  // namespace tsr
