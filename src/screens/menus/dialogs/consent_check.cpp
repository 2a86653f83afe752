/*
 * Shows a consent window whose accept button works only while the box is ticked, and mirrors the
 * stored consent into a UI condition. Loading refreshes that condition first and stops there if
 * consent is already stored; otherwise it resets the box, fills in the texts and starts a delayed
 * reveal. Accepting only stores the answer in the platform manager. The refresh that runs on each
 * update then carries it to the condition, so no method here fires a transition.
 */
#include "screens/menus/dialogs/consent_check.h"

#include <fmt/format.h>

#include "app/game_app.h"
#include "app/settings/application_settings.h"
#include "app/ui/ui_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/routines/mec_utility.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "net/application_controller.h"
#include "platform/platform_manager.h"

namespace tsr {

TSR_TYPE(AppGameGDPRCheck, Window) {
    TSR_FIELD(acceptButton);
    TSR_FIELD(checkBox);
    // These two clip names are the labels that OnLoad and OnCheckClicked play, so they must change
    // together.
    TSR_FIELD(checkBoxAnim).Clips("Checked Unchecked");
    TSR_FIELD(txtClaim);
    TSR_FIELD(txtCheckBox);
    TSR_FIELD(txtHead);
    TSR_FIELD(txtBody);
    TSR_FIELD(dialogueBox);
    TSR_FIELD(btnPrivacy);
}

namespace {

constexpr float kShowDelaySeconds = 1;

}  // namespace

void AppGameGDPRCheck::OnCreate() {
    acceptButton->AddListener(Action(this, &AppGameGDPRCheck::OnConfirm));
    checkBox->AddListener(Action(this, &AppGameGDPRCheck::OnCheckClicked));
    btnPrivacy->AddListener(Action(this, &AppGameGDPRCheck::OnPrivacyClicked));
    Window::OnCreate();
}

void AppGameGDPRCheck::OnLoad() {
    Window::OnLoad();
    // The condition tested next is written here, so without this call the test would read the
    // value of an earlier refresh.
    RefreshGDPR();
    if (UIManager::GetCondition(UICondition::kGDPRCheckAccepted)) {
        return;
    }
    checkBoxChecked = false;
    checkBoxAnim->GotoAndPlayByLabel("Unchecked");
    ConfigureDescription();
    UpdateConfirmButtonDisabled();
    StartRoutine(ShowDelayed());
}

void AppGameGDPRCheck::Update() {
    RefreshGDPR();
}

void AppGameGDPRCheck::OnCheckClicked() {
    checkBoxChecked = !checkBoxChecked;
    checkBoxAnim->GotoAndPlayByLabel(checkBoxChecked ? "Checked" : "Unchecked");
    UpdateConfirmButtonDisabled();
}

// Consent is stored before any sign-in is requested, and it stays stored whatever becomes of that
// request.
void AppGameGDPRCheck::OnConfirm() {
    PlatformManager& platform = Deref(PlatformManager::Inst());
    platform.SetGDPRAccepted(true);
    // A desktop has no platform sign-in, and its back end would only refuse the request with an error.
    if (platform.IsSignInSupported()) {
        platform.SignIn(sdk::SignInOptions::None);
    }
}

void AppGameGDPRCheck::OnPrivacyClicked() {
    GameApp::OpenURL(PrivacyTermsURL());
}

std::string AppGameGDPRCheck::PrivacyTermsURL() {
    const std::string& configured = GameMain::settings().PrivacyPolicyURL;
    const std::string page =
        configured.starts_with('/') ? ApplicationController::ServerPageURL(configured) : configured;
    // A page that already has a query gets the language as one more parameter: "terms?v=2" in "en"
    // becomes "terms?v=2&lang=en", while "terms" becomes "terms?lang=en".
    return fmt::format("{}{}lang={}", page, page.find('?') == std::string::npos ? '?' : '&',
                       LocalizationManager::GetLanguageCode());
}

void AppGameGDPRCheck::UpdateConfirmButtonDisabled() {
    acceptButton->SetInteractable(checkBoxChecked);
}

void AppGameGDPRCheck::RefreshGDPR() {
    // A missing platform manager counts as consent not given.
    const Ref<PlatformManager> platform = PlatformManager::Inst();
    UIManager::SetCondition(UICondition::kGDPRCheckAccepted, platform && platform->GetGDPRAccepted());
}

void AppGameGDPRCheck::ConfigureDescription() {
    txtClaim->SetText(LocalizationManager::GetString(kUI_GDPRCompliancePopup_AcceptButtonText));
    txtCheckBox->SetText(LocalizationManager::GetString(kUI_GDPRCompliancePopup_CheckboxText));
    txtHead->SetText(LocalizationManager::GetString(kUI_GDPRCompliancePopup_Header));
    txtBody->SetText(LocalizationManager::GetString(kUI_GDPRCompliancePopup_Body));
}

Routine AppGameGDPRCheck::ShowDelayed() {
    co_await MecUtility::WaitForSeconds(kShowDelaySeconds);
    dialogueBox->SetActive(true);
}

}  // namespace tsr
