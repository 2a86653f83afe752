#pragma once

#include <optional>

#include "app/ui/dialogs/ui_text_dialog.h"
#include "engine/base/delegate.h"

namespace tsr {

// The message or question that any code can put, with its own texts.
class UIGenericTextDialogue : public UITextDialog {
public:
    // The buttons' texts are tokens, and without a first button there is no second. The callback gets 0 or 1, and is
    // not called when the dialog is dismissed. The dismiss button shows unless it is refused.
    static void ShowMessage(std::string_view localizedTitle, std::string_view localizedBody,
                            std::string_view button1Text = {}, std::string_view button2Text = {},
                            Delegate<void(int)> onSelectedOptionCallback = {},
                            std::optional<bool> showDismissButton = {});

    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
    void OnReleasedToPool() override;
    std::string GetTitle() override;
    std::string GetBody() override;
};

}  // namespace tsr
