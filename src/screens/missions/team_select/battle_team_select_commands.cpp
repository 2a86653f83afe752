// The team selection's commands in the developer console: saved teams and the hazards of the next battle.

#include "engine/base/build.h"

#if TSR_DEVELOPER

#include <string>
#include <vector>

#include "app/commands/debug_command.h"
#include "app/ui/ui_manager.h"
#include "engine/base/log.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/missions/team_select/ui_battle_team_select.h"

namespace tsr {

TSR_COMMAND(UIBattleTeamSelect, SaveCurrentTeam, {DebugCategory::TeamUps, "Save Current Team"});
// The choices are the same names that SwitchToTeam and RemoveTeam compare with, so a picked entry
// matches a team as long as that team still exists.
TSR_COMMAND(UIBattleTeamSelect, SwitchToTeam, {DebugCategory::TeamUps, "Switch to Team"},
            Param("team").Choices<&UIBattleTeamSelect::GetSavedTeamNames>());
TSR_COMMAND(UIBattleTeamSelect, RemoveTeam, {DebugCategory::TeamUps, "Remove Team"},
            Param("team").Choices<&UIBattleTeamSelect::GetSavedTeamNames>());
TSR_COMMAND(UIBattleTeamSelect, OpenSavedTeamsPopup, {DebugCategory::TeamUps, "Open Saved Teams Popup"});
TSR_COMMAND(UIBattleTeamSelect, PrintSavedTeams, {DebugCategory::TeamUps, "Print Saved Teams"});
// Each of the five parameters offers the full list, so the same hazard can be picked more than
// once.
TSR_COMMAND(UIBattleTeamSelect, SetPlayerHazards, {DebugCategory::TeamUps, "Set Player Hazards in Team Select"},
            Param("hazardID1").Choices<&UIBattleTeamSelect::GetHazardChoices>(),
            Param("hazardID2").Choices<&UIBattleTeamSelect::GetHazardChoices>(),
            Param("hazardID3").Choices<&UIBattleTeamSelect::GetHazardChoices>(),
            Param("hazardID4").Choices<&UIBattleTeamSelect::GetHazardChoices>(),
            Param("hazardID5").Choices<&UIBattleTeamSelect::GetHazardChoices>());
TSR_COMMAND(UIBattleTeamSelect, SetEnemyHazards, {DebugCategory::TeamUps, "Set Enemy Hazards in Team Select"},
            Param("hazardID1").Choices<&UIBattleTeamSelect::GetHazardChoices>(),
            Param("hazardID2").Choices<&UIBattleTeamSelect::GetHazardChoices>(),
            Param("hazardID3").Choices<&UIBattleTeamSelect::GetHazardChoices>(),
            Param("hazardID4").Choices<&UIBattleTeamSelect::GetHazardChoices>(),
            Param("hazardID5").Choices<&UIBattleTeamSelect::GetHazardChoices>());

std::vector<std::string> UIBattleTeamSelect::GetSavedTeamNames() {
    std::vector<std::string> names;
    // Without a current player the list is empty, so the choices can be asked for before a player
    // exists.
    if (PlayerData* player = CurrentPlayerOrNull()) {
        for (const std::shared_ptr<SavedTeam>& team : player->GetSavedTeams().GetTeams()) {
            names.push_back(team->GetName());
        }
    }
    return names;
}

std::vector<std::string> UIBattleTeamSelect::GetHazardChoices() {
    // One fixed entry precedes the hazards, so there is a choice even when the manager lists none.
    std::vector<std::string> choices = {""};
    for (std::string& hazard : CharacterManager::GetHazardList()) {
        choices.push_back(std::move(hazard));
    }
    return choices;
}

void UIBattleTeamSelect::SaveCurrentTeam() {
    // With the saved teams full, the command does nothing and gives no message.
    if (SavedTeamsManager::IsFull()) {
        return;
    }
    // The view must be filled from the game state before it is added, as it is the only thing
    // AddTeam receives.
    SavedTeamView view;
    SavedTeamsManager::CreateTeamFromGameStateData(view);
    SavedTeamsManager::AddTeam(view);
}

// Names are matched exactly and need not be unique, while the manager works by ID, so the first
// match wins: if teams 4 and 7 share a name and 4 is listed first, 4 becomes active. An unknown
// name changes nothing.
void UIBattleTeamSelect::SwitchToTeam(std::string team) {
    for (const std::shared_ptr<SavedTeam>& saved : CurrentPlayer().GetSavedTeams().GetTeams()) {
        if (saved->GetName() == team) {
            SavedTeamsManager::SetActiveTeam(saved->ID());
            return;
        }
    }
}

void UIBattleTeamSelect::RemoveTeam(std::string team) {
    for (const std::shared_ptr<SavedTeam>& saved : CurrentPlayer().GetSavedTeams().GetTeams()) {
        if (saved->GetName() == team) {
            // The return must stay right behind the removal, because removing a team can alter the
            // very list this loop is walking.
            SavedTeamsManager::RemoveTeam(saved->ID());
            return;
        }
    }
}

void UIBattleTeamSelect::OpenSavedTeamsPopup() {
    UIManager::TriggerTransition("SavedTeamsPopup");
}

// Builds one line per team, with its name, ID and three members, and logs them all as a single
// message.
void UIBattleTeamSelect::PrintSavedTeams() {
    PlayerData& player = CurrentPlayer();
    std::string text;
    for (const std::shared_ptr<SavedTeam>& team : player.GetSavedTeams().GetTeams()) {
        text += team->GetName() + ": id=" + std::to_string(team->ID()) + ", members=";
        for (size_t member = 0; member < 3; ++member) {
            const int64_t id =
                member < team->teamMemberCharComicInstanceIDs.size() ? team->teamMemberCharComicInstanceIDs[member] : 0;
            const std::shared_ptr<CharacterProgressData> progress = player.GetCharacterProgressData(id);
            text += (progress ? progress->GetIdentifier() : std::string("???")) + " ";
        }
        text += "\n";
    }
    // The text is passed as an argument and not as the format string, so braces in a team's name
    // are printed as they are.
    Log::Info("{}", text);
}

// All five values are handed over in parameter order, with no filtering or check against the
// hazard list here.
void UIBattleTeamSelect::SetPlayerHazards(std::string hazardID1, std::string hazardID2, std::string hazardID3,
                                          std::string hazardID4, std::string hazardID5) {
    Deref(GameStateData::GetInstance())
        .SetDebugPlayerHazardIDs({hazardID1, hazardID2, hazardID3, hazardID4, hazardID5});
}

// The enemy side's counterpart, which leaves the player's hazards untouched.
void UIBattleTeamSelect::SetEnemyHazards(std::string hazardID1, std::string hazardID2, std::string hazardID3,
                                         std::string hazardID4, std::string hazardID5) {
    Deref(GameStateData::GetInstance()).SetDebugEnemyHazardIDs({hazardID1, hazardID2, hazardID3, hazardID4, hazardID5});
}

}  // namespace tsr

#endif
