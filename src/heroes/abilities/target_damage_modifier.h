#pragma once

#include <vector>

#include "core/ids/hstring.h"

namespace tsr {

enum class HealthTargetContext;

// A standing change that an ability makes to damage, by how the damage is aimed.
struct TargetDamageModifier {
    std::vector<HealthTargetContext> includeTargetTypes;
    std::vector<HealthTargetContext> excludeTargetTypes;
    bool onlyApplyToNonHazardDamage = false;
    HString modifierValueName;
    int modifierValue = 0;  // Filled into the copy that a look-up hands out.
    int minDamageOverride = 0;
    bool actAsShield = false;  // The amount adds to the change's reduction.
    bool actAsBlade = false;   // The amount adds to the change's extra.
};

}  // namespace tsr
