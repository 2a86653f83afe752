/*
 * Asks the player to confirm before a saved team is deleted. ConfirmTeamRemoval keeps the id and
 * name in statics, because the transition that opens the dialog carries neither; OnLoad shows the
 * name, and OnOptionSelected uses the id and announces the removal.
 */
#include <utility>

#include "app/ui/ui_manager.h"
#include "content/localization/localization_manager.h"
#include "core/events/event_dispatcher.h"
#include "engine/reflect/describe.h"
#include "engine/text/scripts.h"
#include "engine/typography/rich_text.h"
#include "heroes/progress/views/saved_teams_manager.h"
#include "screens/comics/saved_teams/saved_teams_popup.h"

namespace tsr {

TSR_TYPE(SavedTeamRemovalConfirmation, UITextDialog) {}

int SavedTeamRemovalConfirmation::teamID = 0;
std::string SavedTeamRemovalConfirmation::teamName;

void SavedTeamRemovalConfirmation::ConfirmTeamRemoval(int id, std::string_view name) {
    // Id 0 means that no team is pending, so it opens nothing.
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

void SavedTeamRemovalConfirmation::OnLoad() {
    UITextDialog::OnLoad();
    // The name is the player's own text: it shows as written, never as markup.
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace(bodyLocKey, ksBodyTeamNameToken,
                                                             engine::Isolate(RichText::Escape(teamName))));
    SetTwoButtonMode(ksConfirm, ksCancel, false);
}

void SavedTeamRemovalConfirmation::OnOptionSelected(int iButtonIndex) {
    // The pending state is emptied before the transition and the event, so code they run finds
    // none. Button 0 is ksConfirm.
    const int id = std::exchange(teamID, 0);
    teamName.clear();
    UIManager::TriggerTransition(ksTransitionEnd);
    if (iButtonIndex == 0) {
        SavedTeamsManager::RemoveTeam(id);
        EventDispatcher::Invoke("OnSavedTeamRemoved", {});
    }
}

}  // namespace tsr
