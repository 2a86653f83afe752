#pragma once

#include <string>

namespace tsr {

class Mission;

// A change to the rules of a puzzle-mode mission.
class RuleModifier {
public:
    std::string GetLocalizedDescription(const Mission* mission, int abilityCoverLevel) const;
};

}  // namespace tsr
