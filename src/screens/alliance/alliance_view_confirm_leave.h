#pragma once

#include "app/ui/dialogs/ui_text_dialog.h"
#include "engine/base/ref.h"
#include "engine/scene/fwd.h"

namespace tsr {

class TSRButton;

// Asks before the player leaves their alliance, with a warning while the alliance war's offensive runs.
class AllianceViewConfirmLeave : public UITextDialog {
public:
    static constexpr char ksConfirm[] = "UI_AllianceView_ConfirmLeave_LeaveButton";
    static constexpr char ksCancel[] = "UI_AllianceView_ConfirmLeave_CancelButton";

    void OnLoad() override;
    // Option 0 leaves.
    void OnOptionSelected(int buttonIndex) override;
    // Opens the alliance war's help pages.
    void OnHelpClicked();

private:
    TSR_REFLECTED(AllianceViewConfirmLeave);

    Ref<SceneObject> avaWarning;
    Ref<TSRButton> btnHelp;
};

}  // namespace tsr
