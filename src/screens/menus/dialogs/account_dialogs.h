#pragma once

#include "app/ui/dialogs/ui_text_dialog.h"
#include "save/push_notification_query_context.h"

namespace tsr {

// Says that the account is being played elsewhere, and reboots the game.
class UIRemoteLogin : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
};

// Follows that notice, and cannot be closed.
class UIRemoteLoginRequired : public UITextDialog {
public:
    void OnLoad() override;
};

// Explains push notifications before the device asks for permission.
class UIPushNotificationInfo : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;

private:
    PushNotificationQueryContext context = PushNotificationQueryContext::Invalid;
};

// Confirms that an account has been linked.
class UIAuthConnectSuccess : public UITextDialog {
public:
    void OnLoad() override;
};

// Asks before signing out of the games service.
class UIGooglePlayLogOutWarning : public UITextDialog {
public:
    void OnLoad() override;
    void OnOptionSelected(int buttonIndex) override;
};

}  // namespace tsr
