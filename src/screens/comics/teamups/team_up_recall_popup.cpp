/*
 * Shows a hero's portrait, a price and the player's currencies, and passes a confirmed press on to
 * OnRecallCharacter. Loading hides the portrait and the currency display, and the setters that
 * fill them show them again, so neither appears with stale data. One closing flag guards both
 * buttons and the cancel key: once it is set, a further close or recall does nothing until the
 * next load.
 */
#include "screens/comics/teamups/team_up_recall_popup.h"

#include <string>

#include "app/common/kelm_constants.h"
#include "app/widgets/currency_widget.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/component_extensions.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "screens/comics/character_select_icon.h"

namespace tsr {

TSR_TYPE(UITeamUpRecallPopup, Window) {}

TSR_TYPE(TeamUpRecallPopup, UITeamUpRecallPopup) {
    TSR_FIELDS(btnDismiss, btnRecall, currencyWidget, portraitWidget, recallHeadingTextLabel, recallCurrencyTextLabel,
               recallConfirmBody);
    TSR_OPTIONAL_FIELDS(recallHeadingTextShadowLabel);
    TSR_FIELD(top).Clips("Open Close");
}

namespace {

// Null when there is no icon or no button of that name below it, so the result needs a test before
// use.
TSRButton* PortraitButton(const CharacterSelectIcon* icon) {
    return icon ? ComponentExtension::GetComponentInChildrenByName<TSRButton>(icon->Object(), {"btnClick"}) : nullptr;
}

// Lets the setters run where a label is absent, as the heading's optional shadow may be.
void SetText(engine::Label* label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

}  // namespace

void TeamUpRecallPopup::OnCreate() {
    UITeamUpRecallPopup::OnCreate();
    if (btnDismiss) {
        btnDismiss->AddListener(Action(this, &TeamUpRecallPopup::Close));
    }
    if (btnRecall) {
        btnRecall->AddListener(Action(this, &TeamUpRecallPopup::Recall));
    }
}

void TeamUpRecallPopup::OnLoad() {
    // A close leaves the flag set; without this reset a popup shown again would ignore its
    // buttons.
    closing = false;
    if (top) {
        const SimpleAnimator::EventCallback back{this, &TeamUpRecallPopup::GoBack};
        // Taken off first, so that repeated loads do not pile up listeners and call GoBack more
        // than once for one close.
        top->RemoveEventListener("Close", back);
        top->AddAnimationEvent("Close", back, 0.9f);
        top->GotoAndPlayByLabel("Open");
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Open);
        }
    }
    SceneObjects::Show(portraitWidget.Get(), false);
    SceneObjects::Show(currencyWidget.Get(), false);
    // The portrait only displays the hero here, so its button takes no clicks.
    if (TSRButton* button = PortraitButton(portraitWidget.Get())) {
        button->SetInteractable(false);
    }
    UITeamUpRecallPopup::OnLoad();
}

void TeamUpRecallPopup::SetHeading(std::string_view text) {
    SetText(recallHeadingTextLabel.Get(), text);
    SetText(recallHeadingTextShadowLabel.Get(), text);
}

void TeamUpRecallPopup::SetBody(std::string_view text) {
    SetText(recallConfirmBody.Get(), text);
}

void TeamUpRecallPopup::SetCost(int price) {
    SetText(recallCurrencyTextLabel.Get(), "<b>" + LocalizationManager::FormatNumber(price) + "</b>");
}

void TeamUpRecallPopup::SetCharacterInfo(std::string_view iconSymbol, std::string_view id, std::string_view name,
                                         std::string_view /*subtitle*/, int /*rarity*/, bool specialEdition, int level,
                                         int health, int maxHealth, std::string_view statusText, int recoverySeconds,
                                         int maxRecoverySeconds) {
    CharacterSelectIcon* icon = portraitWidget.Get();
    if (!icon) {
        return;
    }
    // The popup points the symbol at the portrait itself.
    icon->SetUpdateRosterCharacterTextures(false);
    icon->SetTextureSymbol(iconSymbol);
    icon->SetSpecial(specialEdition);
    icon->SetMissionBonusInfo(false, "");
    // Undoes the hiding in OnLoad, now that the symbol has been set.
    SceneObjects::Show(icon, true);
    icon->SetCharInfo(0, id, name, level, false, false, false, false, true);
    icon->UpdateCharacterStatusInfo(health, maxHealth, statusText, recoverySeconds, maxRecoverySeconds);
}

void TeamUpRecallPopup::UpdateCharacterStatusInfo(int health, int maxHealth, std::string_view statusText,
                                                  int recoverySeconds, int maxRecoverySeconds) {
    // Refreshes the values only: a portrait that SetCharacterInfo has not filled yet stays hidden.
    if (portraitWidget) {
        portraitWidget->UpdateCharacterStatusInfo(health, maxHealth, statusText, recoverySeconds, maxRecoverySeconds);
    }
}

void TeamUpRecallPopup::SetPlayerCurrency(int64_t orix, int64_t heroPoints, int64_t commandPoints) {
    if (!currencyWidget) {
        return;
    }
    SceneObjects::Show(currencyWidget.Get(), true);
    currencyWidget->SetOrix(orix);
    currencyWidget->SetHeroPoints(heroPoints);
    currencyWidget->SetCommandPoints(commandPoints);
}

void TeamUpRecallPopup::OnBindingDown(std::string_view bindingName) {
    UITeamUpRecallPopup::OnBindingDown(bindingName);
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        // The sound plays on each cancel, even during the closing clip, while Close itself then
        // does nothing.
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        Close();
    }
}

void TeamUpRecallPopup::Close() {
    if (closing) {
        return;
    }
    // Set before the clip starts, so that a second press can neither restart it nor go back twice.
    closing = true;
    if (top) {
        top->GotoAndPlayByLabel("Close");
    } else {
        // Without an animator there is no clip event to call GoBack, and the popup would stay
        // open.
        GoBack();
    }
}

void TeamUpRecallPopup::Recall() {
    // A press during the closing clip is dropped, so no hero is recalled from a popup that the
    // player has already dismissed.
    if (closing) {
        return;
    }
    OnRecallCharacter();
}

}  // namespace tsr
