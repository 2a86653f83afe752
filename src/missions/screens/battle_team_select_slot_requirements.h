#pragma once

#include <string>

namespace tsr {

class Mission;

// What one team slot of a mission requires.
struct BattleTeamSelectSlotRequirement {
    bool hasCategoryRequirement = false;
    std::string localizedCategories;
    int requiredDisplayLevel = 0;
};

// A mission's slot rules as the slots and the chapter map show them.
struct BattleTeamSelectSlotRequirements {
    explicit BattleTeamSelectSlotRequirements(Mission& mission);

    // None outside slots 0 to 2.
    const BattleTeamSelectSlotRequirement* GetRequirementAt(int slot) const;

    int slotCount = 3;
    bool hasAllowedCategories = false;
    std::string localizedAllowedCategories;
    BattleTeamSelectSlotRequirement requirement0, requirement1, requirement2;
};

}  // namespace tsr
