/*
 * Runs the dialog that confirms leaving an alliance: loading it sets the war warning and the two
 * buttons, and the chosen option is passed to the alliance screen, which does the leaving itself.
 */
#include "screens/alliance/alliance_view_confirm_leave.h"

#include "app/game_app.h"
#include "app/ui/ui_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/ui_names.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "missions/events_manager.h"
#include "net/war/operation_schedule.h"
#include "screens/alliance/ui_alliance_view.h"

namespace tsr {

TSR_TYPE(AllianceViewConfirmLeave, UITextDialog) {
    TSR_FIELD(avaWarning);
    TSR_FIELD(btnHelp);
    TSR_METHOD(OnHelpClicked);
}

void AllianceViewConfirmLeave::OnLoad() {
    UITextDialog::OnLoad();
    const EventsManager* events = EventsManager::GetInstance();
    const OperationSchedule* schedule = events ? events->GetAllianceVsAllianceInfo().get() : nullptr;
    // Without an events manager or a schedule the warning stays hidden.
    SceneObjects::Show(avaWarning.Get(), schedule && schedule->currentPhase == AVAOperationPhase::Offensive);
    SetTwoButtonMode(ksConfirm, ksCancel, false);
}

void AllianceViewConfirmLeave::OnHelpClicked() {
    GameApp::OpenURL(GameSettingsManager::settings().GetAllianceVsAllianceHelpURL());
}

void AllianceViewConfirmLeave::OnOptionSelected(int buttonIndex) {
    // The transition fires for either button, and before the leave is started. If the alliance
    // screen is no longer there, confirming has no further effect.
    UIManager::TriggerTransition(UITrigger::kDone);
    if (buttonIndex == 0) {
        if (UIAllianceView* screen = UIAllianceView::BackEnd()) {
            screen->ConfirmLeave();
        }
    }
}

}  // namespace tsr
