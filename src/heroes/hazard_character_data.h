#pragma once

#include <string>

namespace tsr {

class RuleModifier;
class WinCondition;

// One hazard as a mission places it.
struct HazardCharacterData {
    std::string characterIdentifier = {};
    int effectiveLevel = 1;
    int abilityCoverLevel = 1;  // On the shown scale.
    // What it stands for, if anything.
    const WinCondition* winCondition = nullptr;
    const RuleModifier* ruleModifier = nullptr;
};

}  // namespace tsr
