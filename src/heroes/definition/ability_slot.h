/*
 * Holds the plain data of one ability slot, whose ability numbers are positions in the character's
 * ability list.
 */
#pragma once

#include <string>
#include <vector>

#include "content/records/color_type.h"
#include "core/ids/hstring.h"

namespace tsr {

// One ability slot of a character definition.
struct AbilitySlot {
    std::string GetLocName() const;

    ColorType color = ColorType::None;
    std::vector<int> abilityIDs;
    // Set 1 is at position 0 here; set 0 comes from abilityIDs.
    std::vector<int> abilitySetUpgradeIDs;
    bool showAbilitySets = false;
    std::vector<int> rosterVisibleAbilitySets;
    bool useStartingAbilitySetOverrides = false;
    HString name;
};

}  // namespace tsr
