#pragma once

#include <string_view>

#include "app/ui/dialogs/ui_text_dialog.h"

namespace tsr {

// Warns before a hero in use is sold or used up; the answer goes to `GameStateData.comicFinishPendingConsumption`.
class UIConsumeUsedCharacterWarning : public UITextDialog {
public:
    static constexpr std::string_view ksConsumeUsedCharWarningDone = "ConsumeUsedCharWarningDone";
    static constexpr std::string_view ksConfirm = "UI_ConsumeUsedCharacterWarning_Confirm";
    static constexpr std::string_view ksCancel = "UI_ConsumeUsedCharacterWarning_Cancel";
    static constexpr std::string_view ksTriggerDone = "ConsumeUsedCharWarningDone";

    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;

protected:
    void OnCreate() override;
};

}  // namespace tsr
