#pragma once

#include <string>
#include <string_view>

#include "app/ui/generic_window.h"
#include "content/records/auth_types.h"

namespace tsr {

class AuthConnect;

// The account-link flow: it signs in with the outside service, asks the game server to link the account, and hands
// each decision to the state machines by a trigger ("RequestConfirmation", "ConfirmEmail", "ConfirmLoad",
// "ConfirmAuth", "Success", "Failure"). Sign-in events, the server client and the choose-player popup put their news
// in a one-slot mailbox (`GameStateData::authConnectStatus`), which the window empties each frame. "AuthConnect" and
// "Connect" open it.
class UIAuthConnect : public GenericWindow<AuthConnect, UIAuthConnect> {
public:
    static constexpr char UIAuthConnectUnsetMessage[] = "No Auth Connect Type set for UIAuthConnect.";

    void OnLoad() override;
    void BeginLogin();
    void BeginAuthorization();
    // Signs out of the service and ends the flow in the failure dialog.
    void Cancel();
    bool IsLoggedIn() const;
    // Shown only once the window has been up for five seconds; hidden at once.
    void SetCancelButtonVisibility(bool bVisible);
    void HandleFailureCase(bool bServerFailure);
    void SetShouldTryToLoginUICondition(bool bTry);

    static void SetAuthConnectStatus(AuthConnectStatus status);
    // Both the mailbox and the link type hold a value.
    static bool IsAuthConnectStatusSet();
    static AuthConnectStatus GetAuthConnectStatus();
    static void ResetAuthConnectStatus();
    // Ends a link: a completed one becomes the only way this device signs in. Clears the e-mail sign-in values.
    static void SetAuthConnectComplete(AuthConnectType type, bool complete, bool loadingRemoteSave);
    static void ResetPromptGameStateCondition();
    static AuthFlowEntryType GetEntryType();
    static void RecordAnalyticsFlowStart(AuthFlowEntryType entryType);
    static void RecordAnalyticsFlowEnd(bool bLoggedIn, bool bRecoveringSave, AuthFlowEntryType eEntryType,
                                       bool bServerError);
    // The last flow ended with a completed link.
    static bool AuthConnectComplete() { return authConnectComplete; }

    AuthConnectStatus CurrentStatus() const { return currentStatus; }

protected:
    void Update() override;
    // The view's part: the "connecting" text, and the panel that holds the cancel button.
    virtual void ShowConnectingText(std::string_view text) = 0;
    virtual void ShowCancelButton(bool visible) = 0;

private:
    TSR_REFLECTED(UIAuthConnect);

    // The flow's state. A pooled window starts each showing afresh.
    void ResetFlow();
    AuthConnectType Type() const;

    bool pendingUpdateCancelButtonState = false;
    bool desiredCancelButtonState = false;
    float displayTimeSeconds = 0;
    bool checkedForSignInConfirmation = false;
    bool pendingBegin = true;
    AuthConnectStatus currentStatus = AuthConnectStatus::PendingLogin;
    bool authorizationStarted = false;
    bool ready = false;
    bool promptedConfirmLoad = false;
    bool promptedConfirmAuth = false;
    // The failure has been reported for this showing.
    bool failureHandled = false;

    static inline bool authConnectComplete = false;
};

}  // namespace tsr
