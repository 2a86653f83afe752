#pragma once

#include <string>
#include <vector>

namespace tsr {

// A character as the game server describes it.
struct ServerCharacterData {
    std::string charID;
    int charEffectiveLevel = 0;
    std::vector<int> abilityLevels;
    std::vector<int> abilityStartingSets;
    bool champion = false;
    std::string supportRG;
    int supportLevel = 0;
    int supportRank = 0;
    std::string costumeID;
    int charLevel = 0;
};

}  // namespace tsr
