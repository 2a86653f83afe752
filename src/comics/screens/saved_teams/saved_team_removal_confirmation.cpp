/*
 * Stores the team's id and name first and only then triggers the transition, which carries
 * neither; id 0 stands for nothing pending.
 */
#include "app/ui/ui_manager.h"
#include "comics/screens/saved_teams/saved_teams_popup.h"

namespace tsr {

int SavedTeamRemovalConfirmation::teamID = 0;
std::string SavedTeamRemovalConfirmation::teamName;

void SavedTeamRemovalConfirmation::ConfirmTeamRemoval(int id, std::string_view name) {
    if (id == 0) {
        return;
    }
    teamID = id;
    teamName = name;
    UIManager::TriggerTransition(ksTransitionStart);
}

void SavedTeamRemovalConfirmation::ResetPending() {
    teamID = 0;
    teamName.clear();
}

}  // namespace tsr
