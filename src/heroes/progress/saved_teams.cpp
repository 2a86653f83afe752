/*
 * Keeps the list of saved teams: hands out ids, finds, renames and removes teams by id, and drops
 * those without an owned member. Ids stay fixed until Sanitize numbers the list afresh, after
 * which an id remembered from before may name another team.
 */
#include "heroes/progress/saved_teams.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "heroes/hero_comics.h"
#include "heroes/player_team_description.h"

namespace tsr {

TSR_TYPE(SavedTeam) {
    TSR_FIELD(id);
    TSR_FIELD(teamMemberCharComicInstanceIDs);
    TSR_FIELD(name);
}

TSR_TYPE(SavedTeamsData) {
    TSR_FIELD(teams);
}

int SavedTeamsData::Add(std::shared_ptr<SavedTeam> team) {
    // Starting from the invalid id gives the first team 1; stored ids 1, 2 and 5 give 6. Gaps are
    // not filled, but the highest id is given out again once its team is removed.
    int largest = invalidSavedTeamID;
    for (const auto& stored : teams) {
        largest = std::max(largest, Deref(stored).id);
    }
    return Deref(teams.emplace_back(std::move(team))).id = largest + 1;
}

void SavedTeamsData::Remove(int id) {
    std::erase_if(teams, [id](const auto& team) { return Deref(team).id == id; });
}

std::shared_ptr<SavedTeam> SavedTeamsData::FindTeam(int id) const {
    const auto found = std::ranges::find(teams, id, [](const auto& team) { return Deref(team).id; });
    return found == teams.end() ? nullptr : *found;
}

void SavedTeamsData::StoreTeamName(int id, std::string_view name) {
    if (const auto team = FindTeam(id)) {
        team->SetName(name);
    }
}

void SavedTeamsData::Sanitize() {
    const auto isOwned = [](int64_t member) { return Deref(HeroComics::Find()).IsInstanceIDValid(member); };
    int kept = 0;
    // Goes backwards so that erasing does not shift the teams still to be visited. If C is dropped
    // from A, B, C, D, then D gets 1, B gets 2 and A gets 3.
    for (int i = Count(teams) - 1; i >= 0; --i) {
        std::vector<int64_t>& members = Deref(teams[i]).MemberInstanceIDs();
        // Cuts off members beyond the slot count; a shorter list keeps its length.
        members.resize(std::min(Count(members), PlayerTeamDescriptionFromGameStateData::kSlotCount));
        if (std::ranges::any_of(members, isOwned)) {
            teams[i]->id = ++kept;
        } else {
            teams.erase(teams.begin() + i);
        }
    }
}

}  // namespace tsr
