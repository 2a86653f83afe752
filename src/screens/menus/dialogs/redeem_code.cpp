/*
 * Takes a typed promotional code, claims it for the loaded player and shows the outcome. The
 * button, the controller's action and the reflected handlers meet in SubmitCode, which turns away
 * an empty field and passes the rest to ClaimCode in the outer class. ClaimCode checks the code,
 * claims it, writes the message back through the view and saves on success. Leaving is a separate
 * path: DoneClicked plays the exit clip, whose event fires the closing trigger.
 */
#include "screens/menus/dialogs/redeem_code.h"

#include "app/common/kelm_constants.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_content_records.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

namespace InputBinding = KelmConstants::InputBinding;

TSR_TYPE(UIRedeemCode, Window) {}

TSR_TYPE(RedeemCode, UIRedeemCode) {
    TSR_FIELDS(txtTitle, txtMessage, dialogueBoxButtonLabel, txtCodeInputTxt, btnDone, btnClaimCode);
    TSR_FIELD(top).Clips("AnimIn AnimOut");
    TSR_METHOD(SubmitCodeFromInput);
    TSR_METHOD(OnApplyEditingSearch);
}

namespace {

constexpr float kRedeemClipEventAt = 0.9f;

// A code record's identifier only: records are found by the hash of the text, which other texts share.
bool IsCodeIdentifier(std::string_view code) {
    // The lookup must come first, as the record is read only for a code that was found. The
    // comparison is then exact: if a record is named "ABC" and "abc" hashes to the same value, the
    // lookup succeeds but the texts differ, so "abc" is refused as invalid.
    return ComicManager::IsCodeRedemptionIdentifier(code) &&
           ComicManager::GetCodeRedemptionBaseData(code).identifier.ToString() == code;
}

}  // namespace

UIRedeemCode::ClaimResult UIRedeemCode::ClaimCode(std::string_view inputCode) {
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    ClaimResult result = ClaimResult::Failure;
    if (!IsCodeIdentifier(inputCode)) {
        result = ClaimResult::InvalidCode;
    } else if (!player || player->HasClaimedRedeemableCode(inputCode)) {
        // This branch is reached for two reasons: a valid code with no player loaded gives
        // Failure, and one that the player has used gives AlreadyClaimed. An unknown code was
        // reported as InvalidCode before the player mattered.
        result = player ? ClaimResult::AlreadyClaimed : ClaimResult::Failure;
    } else if (player->ClaimRedeemableCode(inputCode)) {
        result = ClaimResult::Success;
    }
    // Indexed by ClaimResult, so the order must match the enum: AlreadyClaimed is 1 and picks the
    // second key. A new result needs its message at the same position.
    static constexpr const char* kMessages[] = {"UI_RedeemCode_InvalidCode", "UI_RedeemCode_AlreadyClaimed",
                                                "UI_RedeemCode_Success", "UI_RedeemCode_Failure"};
    View().SetMessageText(LocalizationManager::Localize(kMessages[static_cast<int>(result)]));
    if (result == ClaimResult::Success) {
        // Success is set only after a claim through this pointer, so player is not null here. The
        // save comes before the trigger, so the claim is written out before any screen reacts to
        // it.
        player->SaveToSaveGame(-1, true);
        UIManager::TriggerTransition("Claimed");
    }
    return result;
}

void RedeemCode::OnCreate() {
    UIRedeemCode::OnCreate();
    txtMessage->SetText("");
    btnDone->AddListener(Action(this, &RedeemCode::OnDoneClicked));
    txtCodeInputTxt->onFocus += {this, &RedeemCode::OnClickInputText};
    btnClaimCode->AddListener(Action(this, &RedeemCode::OnRedeemCodeClicked));
}

// Not at creation: the animator forgets its callbacks each time that the pooled screen closes.
void RedeemCode::OnEnable() {
    UIRedeemCode::OnEnable();
    const SimpleAnimator::EventCallback in{this, &RedeemCode::AnimInComplete};
    const SimpleAnimator::EventCallback out{this, &RedeemCode::AnimOutComplete};
    top->RemoveEventListener("AnimIn", in);
    top->RemoveEventListener("AnimOut", out);
    top->AddAnimationEvent("AnimIn", in, kRedeemClipEventAt);
    top->AddAnimationEvent("AnimOut", out, kRedeemClipEventAt);
}

void RedeemCode::OnLoad() {
    UIRedeemCode::OnLoad();
    // Cleared on each load, so a trigger given through SetUITrigger must be set after loading to
    // take effect.
    UITrigger.clear();
    startedInputCodeText = false;
    txtMessage->SetText("");
    txtTitle->SetText(LocalizationManager::Localize("UI_Title_CodeRedemption"));
    // The start text shows as the field's hint (the template's), so the field itself starts empty.
    txtCodeInputTxt->SetTextWithoutNotify("");
    dialogueBoxButtonLabel->SetText(LocalizationManager::Localize("UI_Options_RedeemCode"));
}

void RedeemCode::OnClickInputText(std::string_view /*text*/) {
    if (!startedInputCodeText) {
        // Only the first focus after a load empties the field; selecting it again later keeps what
        // the player has typed.
        startedInputCodeText = true;
        txtCodeInputTxt->SetTextWithoutNotify("");
    }
}

void RedeemCode::SubmitCode() {
    // Text in a field that was never focused is not the player's, so it is dropped. Submitting
    // straight after loading therefore leads to the prompt below and does not reach ClaimCode.
    if (!startedInputCodeText) {
        txtCodeInputTxt->SetTextWithoutNotify("");
    }
    // Nothing typed is no code at all: the player is asked for one rather than told that it is unknown.
    if (txtCodeInputTxt->Text().empty()) {
        SetMessageText(LocalizationManager::Localize("UI_RedeemCode_SearchTextField_Start"));
        return;
    }
    ClaimCode(txtCodeInputTxt->Text());
}

void RedeemCode::SetMessageText(std::string_view text) {
    txtMessage->SetText(text);
}

void RedeemCode::SetDoneButtonVisibility(bool visible) {
    btnDone->Object().SetActive(visible);
}

void RedeemCode::OnBindingDown(std::string_view bindingName) {
    UIRedeemCode::OnBindingDown(bindingName);
    if (bindingName == InputBinding::kAction) {
        SubmitCode();
    } else if (bindingName == InputBinding::kCancel) {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        DoneClicked();
    }
}

void RedeemCode::DoneClicked() {
    // Only starts the exit; the trigger waits for the clip's event, which OnEnable must have
    // registered.
    top->GotoAndPlayByLabel("AnimOut");
}

// Nothing sets the trigger here; the screen's state takes "Done", which would otherwise never come.
void RedeemCode::AnimOutComplete() {
    // Inside this class the plain name UITrigger means the string member, so the constant needs
    // its namespace spelled out.
    UIManager::TriggerTransition(UITrigger.empty() ? std::string(tsr::UITrigger::kDone) : UITrigger);
}

}  // namespace tsr
