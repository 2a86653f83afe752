#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tsr {

// A team that the player has put aside under a name. Shared by identity.
class SavedTeam {
public:
    int ID() const { return id; }
    const std::string& GetName() const { return name; }
    void SetName(std::string_view newName) { name = newName; }
    std::vector<int64_t>& MemberInstanceIDs() { return teamMemberCharComicInstanceIDs; }

    int id = 0;                                           // From 1.
    std::vector<int64_t> teamMemberCharComicInstanceIDs;  // By slot; 0 where no owned character stands.
    std::string name;
};

// The player's saved teams.
class SavedTeamsData {
public:
    static constexpr int invalidSavedTeamID = 0;

    // Gives the team a new id, and answers it.
    int Add(std::shared_ptr<SavedTeam> team);
    void Remove(int id);
    std::shared_ptr<SavedTeam> FindTeam(int id) const;
    const std::vector<std::shared_ptr<SavedTeam>>& GetTeams() const { return teams; }
    void StoreTeamName(int id, std::string_view name);
    // Drops the teams of which no member is left, and numbers the rest from the end.
    void Sanitize();

    std::vector<std::shared_ptr<SavedTeam>> teams;
};

}  // namespace tsr
