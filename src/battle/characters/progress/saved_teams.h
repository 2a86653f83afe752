#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tsr {

// A team that the player has put aside under a name. Shared by identity.
class SavedTeam {
public:
    int id = 0;                                           // From 1.
    std::vector<int64_t> teamMemberCharComicInstanceIDs;  // By slot; 0 where no owned character stands.
    std::string name;
};

// The player's saved teams.
class SavedTeamsData {
public:
    static constexpr int kInvalidSavedTeamID = 0;

    std::vector<std::shared_ptr<SavedTeam>> teams;
};

}  // namespace tsr
