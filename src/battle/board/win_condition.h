#pragma once

#include <string>

namespace tsr {

class Mission;

// What wins a puzzle-mode mission.
class WinCondition {
public:
    std::string GetLocalizedTitle(const Mission* mission, int abilityCoverLevel) const;
};

}  // namespace tsr
