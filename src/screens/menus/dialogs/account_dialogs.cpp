/*
 * Sets up the text dialogs for remote login, push notifications, account linking and sign-out.
 * Text keys are chosen before UITextDialog::OnLoad runs, and buttons are adjusted after it. Where
 * a dialog handles its answer, it ends by firing a UIManager trigger, and some first change the
 * save data or the game state that opened them. The two remote login dialogs form a chain: the
 * answer to the first fires the trigger for the second.
 */
#include "screens/menus/dialogs/account_dialogs.h"

#include "app/ui/dialogs/ui_generic_text_dialogue.h"
#include "app/ui/ui_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "net/game_client.h"
#include "platform/platform_manager.h"
#include "save/game_state_data.h"
#include "save/local_player_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

TSR_TYPE(UIRemoteLogin, UITextDialog) {}

void UIRemoteLogin::OnLoad() {
    // What lies over the screen below shows the record that the server has refused, and its purchase's thanks or
    // claim would give nothing: it all closes as the notice opens, and the reload that follows replaces the screen.
    UIManager::EmptyOtherStates({UIMachine::kSystemErrors, UIMachine::kGameScreens});
    titleLocKey = "remote_login_title";
    bodyLocKey = "remote_login_message";
    UITextDialog::OnLoad();
    SetSingleButtonMode("message_box_ok_button_label", false);
    IgnoreActionAndCancel();
}

void UIRemoteLogin::OnOptionSelected(int /*buttonIndex*/) {
    // The condition is set before either trigger, so the transitions they start already see the
    // reboot as pending.
    UIManager::SetCondition(UICondition::kPendingSoftReboot, true);
    UIManager::TriggerTransition(UITrigger::kImmediatelySoftReboot);
    UIManager::TriggerTransition(UITrigger::kRemoteLoginRequired);
}

TSR_TYPE(UIRemoteLoginRequired, UITextDialog) {}

void UIRemoteLoginRequired::OnLoad() {
    titleLocKey = "remote_login_title";
    bodyLocKey = "remote_login_required_message";
    UITextDialog::OnLoad();
    // With no done button, action and cancel ignored and no answer handled here, nothing in this
    // class closes the dialog.
    SetDoneButtonVisibility(false);
    IgnoreActionAndCancel();
}

TSR_TYPE(UIPushNotificationInfo, UITextDialog) {}

void UIPushNotificationInfo::OnLoad() {
    // A missing type counts as FTUE. The choice is kept in the member because the answer must
    // clear the pending flag of the same context whose text was shown.
    context = GameStateData::Inst()->pushNotificationTextType.value_or(PushNotificationQueryContext::FTUE);
    if (context == PushNotificationQueryContext::FTUE) {
        titleLocKey = "Push_Notification_Message_Title";
        bodyLocKey = "Push_Notification_Message_Body_Statement";
    } else if (context == PushNotificationQueryContext::PVPAndEvent) {
        titleLocKey = "Push_Notification_Message_PVP_Title";
        bodyLocKey = "Push_Notification_Message_PVP_Body_Statement";
    }
    UITextDialog::OnLoad();
    SetSingleButtonMode("message_box_ok_button_label", false);
    IgnoreActionAndCancel();
}

void UIPushNotificationInfo::OnOptionSelected(int /*buttonIndex*/) {
    LocalPlayerData& local = Deref(PlayerDataLoader::Inst()->localPlayerData);
    local.SetHasPendingDisplayPushNotificationRequestResponse(context, false);
    local.SaveToSaveGame();

    // The answer touches two records, each with its own save: the local data drops the pending
    // display, and the player data takes the wish to register.
    PlayerData& player = Deref(PlayerDataLoader::Inst()->selectedPlayerData);
    player.shouldRegisterForRemoteNotifications = true;
    player.SaveToSaveGame();

    // Cleared once answered, so a later opening that sets no type falls back to FTUE instead of
    // repeating this one.
    GameStateData::Inst()->pushNotificationTextType.reset();
    UIManager::TriggerTransition(UITrigger::kDone);
}

TSR_TYPE(UIAuthConnectSuccess, UITextDialog) {}

void UIAuthConnectSuccess::OnLoad() {
    // A missing type and None both end up as Facebook, so the keys always contain a service name.
    // Google, for example, gives "UI_GoogleConnect_Success_Title".
    const AuthConnectType type = GameStateData::Inst()->authConnectType.value_or(AuthConnectType::None);
    const std::string service = EnumName(type == AuthConnectType::None ? AuthConnectType::Facebook : type);
    titleLocKey = fmt::format("UI_{}Connect_Success_Title", service);
    bodyLocKey = fmt::format("UI_{}Connect_Success_Body", service);
    UITextDialog::OnLoad();
}

TSR_TYPE(UIGooglePlayLogOutWarning, UITextDialog) {}

void UIGooglePlayLogOutWarning::OnLoad() {
    titleLocKey = "UI_GooglePlayLogOutWarning_Title";
    bodyLocKey = "UI_GooglePlayLogOutWarning_Body";
    UITextDialog::OnLoad();
    // The confirm label comes first and belongs to button 0, the index that OnOptionSelected
    // treats as consent.
    SetTwoButtonMode("UI_GooglePlayLogOutWarning_Confirm", "UI_GooglePlayLogOutWarning_Cancel", false);
}

// The sign-out unlinks the account on the server first, and drops the link here and signs out only once the server
// has taken it: a refused unlink leaves the player linked and signed in, as the server holds them, and says so.
void UIGooglePlayLogOutWarning::OnOptionSelected(int buttonIndex) {
    // An unlink already under way is not started twice; pressing confirm again then only closes
    // the dialog.
    if (buttonIndex == 0 && !Deref(GameClient::GetInstance()).IsUnlinking(AuthConnectType::Google)) {
        // The reply may come after this dialog has gone, so the callback captures nothing and
        // reaches the save data and the platform through their singletons.
        GameClient::GetInstance()->DisconnectGoogleSignIn([](bool taken) {
            if (!taken) {
                UIGenericTextDialogue::ShowMessage(
                    LocalizationManager::Localize("UI_Options_GamesServiceStillLinked_Title"),
                    LocalizationManager::Localize("UI_Options_GamesServiceStillLinked_Body"), "UI_OK", {}, {}, false);
                return;
            }
            LocalPlayerData& local = Deref(PlayerDataLoader::Inst()->localPlayerData);
            local.StopAuthentication(AuthConnectType::Google);
            PlatformManager::Inst()->SignOut();
            // Keeps Google out of automatic authorization, which could otherwise bring back the
            // link the player has just dropped.
            local.SetAutoAuthorizeExclusion(AuthConnectType::Google, true);
        });
    }
    // Fires for either answer and does not wait for the server, which is why a refused unlink is
    // reported in a message of its own.
    UIManager::TriggerTransition(UITrigger::kDone);
}

}  // namespace tsr
