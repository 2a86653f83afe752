#pragma once

#include <string>

namespace tsr {

// One use of a character's ability in battle. Shared by identity; a load makes separate, equal copies.
class TeamUpToken {
public:
    bool operator==(const TeamUpToken&) const = default;

    std::string characterID;
    int abilitySlot = 0;
    int abilityLevel = 0;
    int effectiveLevel = 0;
    std::string giverName;  // Empty when the game granted it.
    std::string giverGuid;
    bool abilityLevelHasBeenUnscaled = false;  // Only carried along in saves.
    bool isChampion = false;
};

}  // namespace tsr
