/*
 * Shows the sign-in migration notice and closes it again almost at once, through an event early in
 * its opening clip. That event, Done, Continue and the key bindings all end in Close, which plays
 * AnimOut; the event near the end of that clip fires kDone. The base class writes the results: the
 * "don't show" time on the loaded player, and the request for the options on the game state. The
 * closing flag keeps the several ways out from starting the clip twice.
 */
#include "screens/menus/dialogs/signin_migration_popup.h"

#include "app/common/kelm_constants.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

namespace InputBinding = KelmConstants::InputBinding;

TSR_TYPE(UISigninMigrationPopup, Window) {}

TSR_TYPE(SigninMigrationPopup, UISigninMigrationPopup) {
    TSR_FIELDS(txtTitle, txtBody, continueButton, btnDone, btnContinue);
    TSR_FIELD(top).Clips("AnimIn AnimOut");
    TSR_FIELD(allowDismiss).OnlyWhenGiven();
}

namespace {

// The opening clip closes the popup a tenth of the way in: it is switched off.
constexpr float kAnimInEventAt = 0.1f;
// Nine tenths of the way through AnimOut, so kDone is fired shortly before the clip ends.
constexpr float kAnimOutEventAt = 0.9f;

void PlayMigrationSound(UIAudioData::SpecialType sound) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(sound);
    }
}

}  // namespace

void UISigninMigrationPopup::OnDismissPopup() {
    // With no player loaded there is nowhere to keep the time, and nothing is recorded.
    if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
        player->RecordAuthMigrationDontShowTime();
    }
}

void UISigninMigrationPopup::TransitionToOptions() {
    OnDismissPopup();
    // This just leaves a request; the popup itself still leaves by kDone, whichever button was
    // pressed.
    GameStateData::Inst()->pendingShowOptions = true;
}

void SigninMigrationPopup::OnCreate() {
    UISigninMigrationPopup::OnCreate();
    btnDone->AddListener(Action(this, &SigninMigrationPopup::OnDoneClicked));
    btnContinue->AddListener(Action(this, &SigninMigrationPopup::OnContinueClicked));
    LocalizeText::Show(*continueButton, "UI_FacebookMigration_Button");
}

// Not at creation: the animator forgets its callbacks each time that the pooled popup closes.
void SigninMigrationPopup::OnEnable() {
    UISigninMigrationPopup::OnEnable();
    const SimpleAnimator::EventCallback in{this, &SigninMigrationPopup::AnimInComplete};
    const SimpleAnimator::EventCallback out{this, &SigninMigrationPopup::AnimOutComplete};
    // Removed before being added, so that enabling the popup twice cannot leave two callbacks on
    // one clip.
    top->RemoveEventListener("AnimIn", in);
    top->RemoveEventListener("AnimOut", out);
    top->AddAnimationEvent("AnimIn", in, kAnimInEventAt);
    top->AddAnimationEvent("AnimOut", out, kAnimOutEventAt);
}

void SigninMigrationPopup::OnLoad() {
    UISigninMigrationPopup::OnLoad();
    // The pooled popup comes back with the flag still set from its last closing; without this,
    // Close would do nothing and the popup would stay open.
    closing = false;
    btnDone->Object().SetActive(allowDismiss);
    SetText(LocalizationManager::Localize("UI_FacebookMigration_Title"),
            LocalizationManager::Localize("UI_FacebookMigration_Body"));
    PlayMigrationSound(UIAudioData::SpecialType::Open);
}

void SigninMigrationPopup::SetText(std::string_view sTitle, std::string_view sBody) {
    txtTitle->SetText(sTitle);
    txtBody->SetText(sBody);
}

void SigninMigrationPopup::AnimInComplete() {
    TempDisablePopup();
}

void SigninMigrationPopup::TempDisablePopup() {
    OnDismissPopup();
    Close();
}

void SigninMigrationPopup::DoneClicked() {
    // Where dismissing is not allowed, Done means Continue. OnLoad hides the button then, but the
    // cancel binding still arrives here.
    if (!allowDismiss) {
        ContinueClicked();
        return;
    }
    OnDismissPopup();
    Close();
}

void SigninMigrationPopup::ContinueClicked() {
    // Runs even when the popup is already closing: a press during AnimOut still asks for the
    // options, and Close merely declines to restart the clip.
    TransitionToOptions();
    Close();
}

// One closing for each showing: the switched-off popup closes itself while a press may be closing it too.
void SigninMigrationPopup::Close() {
    if (!closing) {
        closing = true;
        top->GotoAndPlayByLabel("AnimOut");
    }
}

void SigninMigrationPopup::AnimOutComplete() {
    UIManager::TriggerTransition(UITrigger::kDone);
}

void SigninMigrationPopup::OnBindingDown(std::string_view bindingName) {
    UISigninMigrationPopup::OnBindingDown(bindingName);
    if (bindingName == InputBinding::kCancel) {
        // The binding plays the back sound itself, then follows the same path as the Done button.
        PlayMigrationSound(UIAudioData::SpecialType::Back);
        DoneClicked();
    } else if (bindingName == InputBinding::kAction) {
        ContinueClicked();
    }
}

}  // namespace tsr
