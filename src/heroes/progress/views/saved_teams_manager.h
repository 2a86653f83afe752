#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/components/manager_behaviour.h"
#include "heroes/progress/saved_teams.h"

namespace tsr {

class CharacterProgressData;

// What saved teams need of the open team selection screen.
class ISavedTeamSelection {
public:
    virtual ~ISavedTeamSelection() = default;
    // For each member, whether the mission accepts it.
    virtual std::vector<bool> CanUseSavedTeamMembers(const SavedTeam& team) const = 0;
    virtual void RequestSavedTeam(int id) = 0;
};

// A saved team, or one about to be saved, as the screens see it.
class SavedTeamView {
public:
    int ID() const { return team->id; }
    const std::string& GetName() const { return team->name; }
    // Also renames the stored team of the same id, and saves.
    void SetName(std::string_view name);
    bool HasLoanedCharacters() const { return hasLoanedCharacters; }
    bool IsEmpty() const;

    void AddMember(int64_t comicInstanceId) { team->MemberInstanceIDs().push_back(comicInstanceId); }
    // 0 past the end.
    int64_t GetMemberComicInstanceID(int index) const;
    std::string GetMemberComicInstanceIDString(int index) const {
        return std::to_string(GetMemberComicInstanceID(index));
    }
    std::shared_ptr<CharacterProgressData> GetMemberProgressData(int index) const;
    // None while no team is being selected.
    std::optional<std::vector<bool>> CanUseMembersForCurrentMission() const;

    std::shared_ptr<SavedTeam> team = std::make_shared<SavedTeam>();
    bool hasLoanedCharacters = false;
};

// The screens' way to the player's saved teams. It has no state: the operations need no instance.
class SavedTeamsManager : public ManagerBehaviour<SavedTeamsManager> {
public:
    static void Initialize();
    static int MaxNumTeams();
    // Teams beyond the limit stay stored, but do not count.
    static int NumTeams();
    static bool IsFull() { return NumTeams() >= MaxNumTeams(); }
    static SavedTeamView GetTeamByIndex(int index);
    static void CreateTeamFromGameStateData(SavedTeamView& view);
    // Stores a copy, and answers its id.
    static int AddTeam(const SavedTeamView& view);
    static void RemoveTeam(int id);
    static void SetActiveTeam(int id);
    static bool IsCurrentComicInfoCharacterOnATeam();
};

}  // namespace tsr
