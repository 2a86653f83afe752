#pragma once

#include <string>

namespace tsr {

class Mission;
struct BattleTeamSelectSlotRequirements;

// What one team slot asks of its hero.
struct BattleTeamSelectSlotRequirement {
    // Null for a slot other than 0 to 2.
    static const BattleTeamSelectSlotRequirement* GetRequirementAt(const BattleTeamSelectSlotRequirements& all,
                                                                   int slot);

    bool hasCategoryRequirement = false;
    // One piece for each required category.
    std::string localizedCategories;
    // 0 for none.
    int requiredDisplayLevel = 0;
};

// A mission's rules for its team, as the slots show them. The team selection, the mission information and the
// alliance-war maps build it.
struct BattleTeamSelectSlotRequirements {
    BattleTeamSelectSlotRequirements() = default;
    explicit BattleTeamSelectSlotRequirements(Mission& mission);

    int slotCount = 3;
    bool hasAllowedCategories = false;
    // Empty when the mission allows every category.
    std::string localizedAllowedCategories;
    BattleTeamSelectSlotRequirement requirement0;
    BattleTeamSelectSlotRequirement requirement1;
    BattleTeamSelectSlotRequirement requirement2;
};

}  // namespace tsr
