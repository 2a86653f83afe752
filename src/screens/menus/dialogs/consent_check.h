#pragma once

#include <string>

#include "app/ui/window.h"
#include "engine/routines/routine.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;

// Asks once for consent to the data-protection terms. Its answer is the UI condition "GDPRCheckAccepted"; once
// consent is stored, loading it only sets that condition.
class AppGameGDPRCheck : public Window {
public:
    static constexpr char kUI_GDPRCompliancePopup_AcceptButtonText[] = "UI_GDPRCompliancePopup_AcceptButtonText";
    static constexpr char kUI_GDPRCompliancePopup_CheckboxText[] = "UI_GDPRCompliancePopup_CheckboxText";
    static constexpr char kUI_GDPRCompliancePopup_Header[] = "UI_GDPRCompliancePopup_Header";
    static constexpr char kUI_GDPRCompliancePopup_Body[] = "UI_GDPRCompliancePopup_Body";

    void OnLoad() override;

    void OnCheckClicked();
    void OnConfirm();
    // Opens the privacy terms in the player's language.
    void OnPrivacyClicked();

    // The page of the privacy terms: the setting's address, on the game's own server when it is a path.
    static std::string PrivacyTermsURL();

    bool IsCheckBoxChecked() const { return checkBoxChecked; }

private:
    TSR_REFLECTED(AppGameGDPRCheck);

    void OnCreate() override;
    void Update() override;

    void UpdateConfirmButtonDisabled();
    void RefreshGDPR();
    void ConfigureDescription();
    Routine ShowDelayed();

    bool checkBoxChecked = false;
    Ref<TSRButton> acceptButton, checkBox, btnPrivacy;
    Ref<SimpleAnimator> checkBoxAnim;
    Ref<Label> txtClaim, txtCheckBox, txtHead, txtBody;
    Ref<SceneObject> dialogueBox;
};

}  // namespace tsr
