#pragma once

#include "app/ui/dialogs/ui_text_dialog.h"

namespace tsr {

// Says why the player may not receive a bundle's items.
class UICannotPurchaseItems : public UITextDialog {
public:
    void OnLoad() override;
    std::string GetTitle() override;
    std::string GetBody() override;
    void OnReleasedToPool() override;
};

// A notice during a store purchase, with its template's texts.
class UIIAPNotification : public UITextDialog {
public:
    void OnLoad() override;
    void OnReleasedToPool() override;
};

// Says why a store purchase failed.
class UIIAPPurchaseFailNotification : public UIIAPNotification {
public:
    std::string GetTitle() override;
    std::string GetBody() override;
};

// Says that a roster unlock costs too much, and leads on to the store.
class UICantAffordUnlockNotification : public UITextDialog {
public:
    void OnLoad() override;
    void Done() override;
};

}  // namespace tsr
