#pragma once

#include <string>

namespace tsr {

// The label of an ascended hero's level plate or portrait frame.
inline std::string AscensionFrameLabel(int rarity) {
    switch (rarity) {
        case 3: return "AscensionLevelRadiant";
        case 4: return "AscensionLevelExalted";
        case 5: return "AscensionLevelSovereign";
        default: return "AscensionLevelAwakened";
    }
}

}  // namespace tsr
