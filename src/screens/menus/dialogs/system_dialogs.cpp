/*
 * Drives the dialogs for system messages, load and save errors, lost connection, updates, rating
 * and skipping tutorials. Most set their localization keys before calling the base OnLoad, and
 * change buttons and input after it. Those fed by GameStateData read their values while showing
 * and clear them on return to the pool, so the texts must stay in place until then. The dialogs
 * that ask a question treat option 0 as yes, and act on it before they signal that they are done.
 */
#include "screens/menus/dialogs/system_dialogs.h"

#include "app/game_app.h"
#include "app/ui/ui_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "engine/scene/engine.h"
#include "net/game_client.h"
#include "platform/platform_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {
namespace {

constexpr int64_t kBytesPerKilobyte = 1024;

void OpenUpdateLink() {
    // An empty address opens nothing, but on PC the game quits in either case.
    if (const std::string url = GameApp::GetGameUpdateURL(); !url.empty()) {
        GameApp::OpenURL(url);
    }
    if (PlatformManager::GetPlatform() == InternalPlatform::PC) {
        Engine::RequestQuit();
    }
}

}  // namespace

TSR_TYPE(UISystemMessage, UITextDialog) {}

void UISystemMessage::OnLoad() {
    titleLocKey = GameStateData::Inst()->systemMessageTitleLocKey;
    bodyLocKey = GameStateData::Inst()->systemMessageBodyLocKey;
    // This dialog leaves by its own trigger instead of the usual kDone, so that the state machine
    // can tell a system message from other dialogs.
    SetUITrigger(UITrigger::kSystemMessageDone);
    UITextDialog::OnLoad();
}

void UISystemMessage::OnReleasedToPool() {
    UITextDialog::OnReleasedToPool();
    // Kept until release because the dialog may still be drawn while it closes; clearing stops an
    // old message from showing the next time.
    GameStateData::Inst()->systemMessageTitleLocKey.clear();
    GameStateData::Inst()->systemMessageBodyLocKey.clear();
}

TSR_TYPE(UIAbilityActivationErrorMessage, UITextDialog) {}

std::string UIAbilityActivationErrorMessage::GetTitle() {
    // Finished text, not a key: whoever raises the error must localize it first.
    return GameStateData::Inst()->abilityActivationErrorMessageTitleText;
}

std::string UIAbilityActivationErrorMessage::GetBody() {
    return GameStateData::Inst()->abilityActivationErrorMessageBodyText;
}

void UIAbilityActivationErrorMessage::OnReleasedToPool() {
    UITextDialog::OnReleasedToPool();
    GameStateData::Inst()->abilityActivationErrorMessageTitleText.clear();
    GameStateData::Inst()->abilityActivationErrorMessageBodyText.clear();
}

TSR_TYPE(UILoadSaveError, UITextDialog) {}

void UILoadSaveError::OnLoad() {
    titleLocKey = "UI_LoadSaveError_Title";
    // The body key comes from whoever reported the error; the outcome and the size are added
    // later, in GetBody.
    bodyLocKey = GameStateData::Inst()->loadSaveErrorBodyLocKey;
    SetUITrigger(UITrigger::kLoadSaveDone);
    UITextDialog::OnLoad();
}

std::string UILoadSaveError::GetBody() {
    const int64_t bytes = GameStateData::Inst()->loadSaveErrorBytesNeeded;
    // Rounded up, so the player is not told too little: 1024 bytes give 1, 1025 give 2, and 0
    // gives 0. Testing the remainder avoids adding to the byte count, which could overflow near
    // the type's limit.
    const int64_t kilobytes = bytes / kBytesPerKilobyte + (bytes % kBytesPerKilobyte > 0 ? 1 : 0);
    const std::string& outcome = GameStateData::Inst()->loadSaveErrorOutcomeLocKey;
    const std::string body =
        UITextDialog::GetBody() + (outcome.empty() ? "" : "\n\n" + LocalizationManager::Localize(outcome));
    // The number goes in after the outcome is joined on, so the mark is replaced in both parts; a
    // text without the mark is unchanged.
    return LocalizationManager::Replace(body, "${KBNEEDED}", LocalizationManager::FormatNumber(kilobytes));
}

void UILoadSaveError::OnReleasedToPool() {
    UITextDialog::OnReleasedToPool();
    GameStateData& state = *GameStateData::Inst();
    // All the fields of one error are reset together, so that the next error cannot pick up an
    // outcome or a size from this one.
    state.loadSaveErrorIsLoad = false;
    state.loadSaveErrorBodyLocKey.clear();
    state.loadSaveErrorOutcomeLocKey.clear();
    state.loadSaveErrorBytesNeeded = 0;
}

TSR_TYPE(UINetworkConnectionWarning, UITextDialog) {}

void UINetworkConnectionWarning::OnLoad() {
    titleLocKey = "UI_MetagameMap_NetworkConnectionWarningTitle";
    bodyLocKey = "UI_MetagameMap_NetworkConnectionWarningBody";
    UITextDialog::OnLoad();
    // With no button and both keys ignored, the player cannot close this warning; it has to be
    // taken down from outside.
    SetDoneButtonVisibility(false);
    IgnoreActionAndCancel();
}

TSR_TYPE(UIRequiredUpdate, UITextDialog) {}

void UIRequiredUpdate::OnLoad() {
    titleLocKey = "game_update_required_title";
    bodyLocKey = "game_update_required_message";
    UITextDialog::OnLoad();
    SetSingleButtonMode("message_box_ok_button_label", false);
    // The single button is the one way to answer; cancel must not get past a required update.
    IgnoreActionAndCancel();
}

void UIRequiredUpdate::OnOptionSelected(int /*buttonIndex*/) {
    // It stays open, and a player who comes back from the store must find it there.
    PlayAnimIn();
    // No transition is fired and no condition is cleared, so coming back without the update leads
    // to the same dialog.
    OpenUpdateLink();
}

TSR_TYPE(UIRecommendedUpdate, UITextDialog) {}

void UIRecommendedUpdate::OnLoad() {
    titleLocKey = "game_update_recommended_title";
    bodyLocKey = "game_update_recommended_message";
    UITextDialog::OnLoad();
    SetTwoButtonMode("game_update_recommended_yes_label", "game_update_recommended_no_label", false);
    IgnoreActionAndCancel();
}

void UIRecommendedUpdate::OnOptionSelected(int buttonIndex) {
    if (buttonIndex == 0) {
        OpenUpdateLink();
    }
    // Cleared for either answer, since this condition is what says that the dialog is up. Yes
    // first opens the link, and on PC also asks the game to quit.
    UIManager::SetCondition(UICondition::kRecommendedDialogUp, false);
}

TSR_TYPE(UIRateMe, UITextDialog) {}

void UIRateMe::OnLoad() {
    titleLocKey = "UI_RateMe_Title";
    bodyLocKey = "UI_RateMe_Message";
    UITextDialog::OnLoad();
    SetTwoButtonMode("UI_RateMe_ButtonYes", "UI_RateMe_ButtonRemindMe", false);
    IgnoreActionAndCancel();
}

void UIRateMe::OnOptionSelected(int buttonIndex) {
    PlayerData& player = Deref(PlayerDataLoader::Inst()->selectedPlayerData);
    if (buttonIndex == 0) {
        GameApp::ShowAppStoreToRateThisApp();
    } else {
        player.canShowRateMeAlert = true;
        // Counted from the server's time, not the device's clock. With a setting of 3600 seconds,
        // a refusal at 12:00 keeps the question away until 13:00.
        player.dontShowRateMeAlertBeforeTime =
            GameClient::GetCurrentServerTime().AddSeconds(GameSettingsManager::settings().RateMeRemindLaterSeconds());
    }
    // Saved before leaving, so the reminder time outlasts a restart. After a yes, the two reminder
    // fields are left as they were.
    player.SaveToSaveGame();
    UIManager::TriggerTransition(UITrigger::kDone);
}

TSR_TYPE(UIConfirmSkipTutorials, UITextDialog) {}

void UIConfirmSkipTutorials::OnLoad() {
    titleLocKey = "UI_ConfirmSkipTutorials_Title";
    bodyLocKey = "UI_ConfirmSkipTutorials_Body";
    UITextDialog::OnLoad();
    SetTwoButtonMode("UI_ConfirmSkipTutorials_Confirm", "UI_ConfirmSkipTutorials_Cancel", false);
}

void UIConfirmSkipTutorials::OnOptionSelected(int buttonIndex) {
    if (buttonIndex == 0) {
        // The dialog marks nothing itself: it broadcasts the event and leaves the work to whoever
        // listens. Any other answer just closes it.
        UIManager::BroadcastEvent("SetTutorialsComplete");
    }
    UIManager::TriggerTransition(UITrigger::kDone);
}

}  // namespace tsr
