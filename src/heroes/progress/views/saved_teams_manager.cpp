/*
 * Lets screens list, name, build, store and pick the player's saved teams. The teams live with
 * HeroOwner; a SavedTeamView points at one team, and changes to the stored collection are followed
 * by a save. Choosing a team or testing its members is passed to the ISavedTeamSelection found in
 * the scene.
 */
#include "heroes/progress/views/saved_teams_manager.h"

#include <algorithm>

#include "content/game_settings/game_settings_manager.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "heroes/hero_game_state.h"
#include "heroes/hero_owner.h"
#include "heroes/player_team_description.h"

namespace tsr {

void SavedTeamView::SetName(std::string_view name) {
    team->SetName(name);
    // The name is set on the view's team and also stored by id, before the save that follows.
    HeroOwner::Current().GetSavedTeams().StoreTeamName(ID(), name);
    HeroOwner::Current().SaveToSaveGame(-1, true);
}

bool SavedTeamView::IsEmpty() const {
    // Instance id 0 marks a vacant place. A team with no places at all counts as empty too.
    return std::ranges::all_of(team->MemberInstanceIDs(), [](int64_t member) { return member == 0; });
}

int64_t SavedTeamView::GetMemberComicInstanceID(int index) const {
    // An index outside the list gives 0, the same as a vacant place.
    return IsValidIndex(team->MemberInstanceIDs(), index) ? team->MemberInstanceIDs()[index] : 0;
}

std::shared_ptr<CharacterProgressData> SavedTeamView::GetMemberProgressData(int index) const {
    return HeroOwner::Current().GetCharacterProgressData(GetMemberComicInstanceID(index));
}

std::optional<std::vector<bool>> SavedTeamView::CanUseMembersForCurrentMission() const {
    const auto* selection = FindInScene<ISavedTeamSelection>();
    // With no selection in the scene there is no mission to judge by, so the answer is nullopt
    // rather than a list of refusals.
    return selection ? std::optional(selection->CanUseSavedTeamMembers(*team)) : std::nullopt;
}

TSR_TYPE(SavedTeamsManager, Component) {}

void SavedTeamsManager::Initialize() {
    HeroOwner::Current().GetSavedTeams().Sanitize();
}

int SavedTeamsManager::MaxNumTeams() {
    const SavedTeamsSettings& settings = Deref(GameSettingsManager::GetSavedTeamsSettings());
    // With 5 base slots and 3 extra, a VIP may have 8 teams and others 5.
    return settings.baseSlotCount + (HeroOwner::Current().IsVip() ? settings.extraSlotsForVIP : 0);
}

int SavedTeamsManager::NumTeams() {
    // Teams beyond the limit stay stored but are not counted: 8 stored with a limit of 5 gives 5.
    return std::min(Count(HeroOwner::Current().GetSavedTeams().teams), MaxNumTeams());
}

SavedTeamView SavedTeamsManager::GetTeamByIndex(int index) {
    return {.team = At(HeroOwner::Current().GetSavedTeams().teams, index)};
}

void SavedTeamsManager::CreateTeamFromGameStateData(SavedTeamView& view) {
    PlayerTeamDescriptionFromGameStateData lineUp;
    lineUp.ReadFromGameStateData();
    // Old members are cleared first, since those of the line-up are appended slot by slot. The
    // view must already have a team.
    view.team->MemberInstanceIDs().clear();
    view.hasLoanedCharacters = false;
    for (int slot = 0; slot < lineUp.kSlotCount; ++slot) {
        view.AddMember(lineUp.GetComicInstanceID(slot));
        // A slot that is filled, but not by a comic character, marks the team as having loans. One
        // such slot is enough, as later slots cannot clear the flag.
        view.hasLoanedCharacters |= !lineUp.IsComicCharacterInSlot(slot) && !lineUp.IsEmpty(slot);
    }
}

int SavedTeamsManager::AddTeam(const SavedTeamView& view) {
    // Stores a new SavedTeam made from the view's, so the view does not point at the stored
    // object.
    const int id = HeroOwner::Current().GetSavedTeams().Add(std::make_shared<SavedTeam>(*view.team));
    HeroOwner::Current().SaveToSaveGame();
    return id;
}

void SavedTeamsManager::RemoveTeam(int id) {
    HeroOwner::Current().GetSavedTeams().Remove(id);
    HeroOwner::Current().SaveToSaveGame();
}

void SavedTeamsManager::SetActiveTeam(int id) {
    if (auto* selection = FindInScene<ISavedTeamSelection>()) {
        selection->RequestSavedTeam(id);
    }
}

bool SavedTeamsManager::IsCurrentComicInfoCharacterOnATeam() {
    const int64_t shown = HeroGameState::Current().GetShownComicInstanceID().value_or(0);
    // Id 0 is ruled out first, because it would otherwise match the vacant places of a team.
    return shown != 0 && std::ranges::any_of(HeroOwner::Current().GetSavedTeams().teams, [shown](const auto& team) {
               return std::ranges::count(Deref(team).MemberInstanceIDs(), shown) > 0;
           });
}

}  // namespace tsr
