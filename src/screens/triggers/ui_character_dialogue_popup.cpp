#include "screens/triggers/ui_character_dialogue_popup.h"

#include <string>
#include <string_view>

#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "core/controls/tsr_button.h"
#include "core/ids/global_texture_cacher.h"
#include "core/values/current_window_mode.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/event_system.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "triggers/conditions/condition_screens.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {

namespace {

constexpr std::string_view kDoneTrigger = "HelpPopup.Done";
constexpr std::string_view kGoneTrigger = "HelpPopup.Gone";

// A finished text, or the text of a token that has one; empty otherwise, so that no raw token shows.
std::string TextOf(const TokenOrString& text) {
    if (!text.stringValue.empty()) {
        return text.stringValue;
    }
    return LocalizationManager::IsValidToken(text.tokenValue) ? LocalizationManager::Localize(text.tokenValue)
                                                              : std::string();
}

bool HasDialogue(const HelpPopupInfo& popup) {
    for (const std::string& line : popup.charDialogueLines) {
        if (!line.empty()) {
            return true;
        }
    }
    return false;
}

// A line is a text token, or, once the popup has filled in a name, text already.
std::string DialogueText(const HelpPopupInfo& popup) {
    std::string text;
    for (const std::string& line : popup.charDialogueLines) {
        if (line.empty()) {
            continue;
        }
        if (!text.empty()) {
            text += '\n';
        }
        text += LocalizationManager::IsValidToken(line) ? LocalizationManager::Localize(line) : line;
    }
    return text;
}

// A step of the tutorial has the player's attention first, and a popup of the screen below, as the pause is, comes
// over the dialogue, which waits for them. The box also shares its place beside the board with the battle's prompt for
// an ability's tiles, the card of a character and, in portrait, the panel that describes a tile: it stands aside while
// one of those is open.
bool BoxShows() {
    const BattleBoardConditionView* battle = BattleBoardConditionView::Live();
    const bool boardPanelOpen = battle && (battle->IsTilePromptPanelOpen() || battle->IsTileInfoPanelOpen() ||
                                           battle->IsCharacterInfoPanelVisible());
    return !FTUESettingsManager::GetActiveSequence() && UIManager::IsInState(UIMachine::kPopups, UIStateId::kEmpty) &&
           !boardPanelOpen;
}

bool SamePopup(const HelpPopupInfo& a, const HelpPopupInfo& b) {
    return a.helpPopupType == b.helpPopupType && a.charDialogueLines == b.charDialogueLines &&
           a.charDialogueSpeaker == b.charDialogueSpeaker && a.taskToSpawnOnDone == b.taskToSpawnOnDone;
}

}  // namespace

void UICharacterDialoguePopup::OnLoad() {
    Window::OnLoad();
    closing = false;
    closeRequested = false;
    shown.reset();
    ShowCurrentPopup();
}

void UICharacterDialoguePopup::ShowCurrentPopup() {
    HelpPopupManager* help = HelpPopupManager::GetInstance();
    const HelpPopupInfo* current = help ? help->GetCurrentPopupInfo() : nullptr;
    if (!current || (!HasDialogue(*current) && TextOf(current->popupBodyText).empty())) {
        // Nothing to tell: the popup is over as it opens, as the help popups expect of a screen that shows nothing.
        shown.reset();
        closing = true;
        UIManager::TriggerTransition(kDoneTrigger);
        return;
    }
    shown = *current;
    closeRequested = false;
    const HelpPopupInfo& popup = *shown;
    const CharacterBaseData* speaker =
        popup.charDialogueSpeaker.empty() ? nullptr : CharacterManager::TryGetData(popup.charDialogueSpeaker);
    portraitOnRight = popup.charDialoguePortraitLayoutType == CharacterDialoguePortraitLayouts::PortraitRight;
    const SpriteReference* portrait = nullptr;
    if (speaker) {
        portrait = &GlobalTextureCacher::Instance().Get(speaker->art.gameBoardPortrait);
    }
    hasPortrait = portrait && portrait->IsSet();
    if (hasPortrait) {
        AssetReferenceLoader::SetSprite(portraitOnRight ? portraitRightImage.Get() : portraitLeftImage.Get(),
                                        *portrait);
    }
    // A help without a dialogue shows its title and its body.
    std::string name = TextOf(popup.popupTitleText);
    if (name.empty() && speaker) {
        name = speaker->GetLocalizedName();
    }
    speakerName->Object().SetActive(!name.empty());
    speakerName->SetText(name);
    dialogueText->SetText(HasDialogue(popup) ? DialogueText(popup) : TextOf(popup.popupBodyText));
    btnDone->SetInteractable(true);
    Layout();
    dialogueBox->SetActive(BoxShows());
    help->OnHelpPopupLoaded(*this);
}

void UICharacterDialoguePopup::Layout() {
    const bool wide = CurrentWindowMode().Value() == WindowMode::Landscape;
    portraitLeft->SetActive(hasPortrait && !wide && !portraitOnRight);
    portraitRight->SetActive(hasPortrait && !wide && portraitOnRight);
    btnDone->Object().SetActive(shown && !shown->hideDone);

    Transform& box = dialogueBox->GetTransform();
    if (!boardPlace) {
        boardPlace = Place{box.AnchorMin(), box.AnchorMax(), box.Pivot(), box.AnchoredPosition()};
    }
    Place place = *boardPlace;
    // Off the board, as on the road after a win, nothing stands beside the box; it keeps its height.
    if (!wide && !BattleBoardConditionView::Live()) {
        place.anchorMin.x = place.anchorMax.x = place.pivot.x = 0.5f;
        place.position.x = 0;
    }
    box.SetAnchors(place.anchorMin, place.anchorMax);
    box.SetPivot(place.pivot);
    box.SetAnchoredPosition(place.position);
}

// The help popups close it: a player's action that the popup closes on, or its kind being taken away.
void UICharacterDialoguePopup::BlockInputUntilClosed() {
    if (btnDone) {
        btnDone->SetInteractable(false);
    }
    closeRequested = true;
}

void UICharacterDialoguePopup::OnDonePressed() {
    if (!closing) {
        closing = true;
        UIManager::TriggerTransition(kDoneTrigger);
    }
}

// A tap on the box is a tap on its button, while the button shows and takes one.
void UICharacterDialoguePopup::OnBoxPressed() {
    if (btnDone && btnDone->Object().ActiveInHierarchy() && btnDone->IsInteractable()) {
        OnDonePressed();
    }
}

bool UICharacterDialoguePopup::TakeOverlayBinding(std::string_view bindingName) {
    namespace InputBinding = KelmConstants::InputBinding;
    if ((bindingName != InputBinding::kAction && bindingName != InputBinding::kCancel) || !btnDone ||
        !btnDone->Object().ActiveInHierarchy() || !btnDone->IsInteractable()) {
        return false;
    }
    EventSystem::SimulateClick(btnDone->Object());
    return true;
}

void UICharacterDialoguePopup::CloseQuietly() {
    if (!closing) {
        closing = true;
        UIManager::TriggerTransition(kGoneTrigger);
    }
}

void UICharacterDialoguePopup::Update() {
    // A new battle clears the help popups; this one then has nothing left to show.
    if (closing || !shown) {
        return;
    }
    // The help popups may have moved on without this screen: a new battle clears them, and the next popup of a
    // dialogue follows the last at once.
    const HelpPopupManager* help = HelpPopupManager::GetInstance();
    const HelpPopupInfo* current = help ? help->GetCurrentPopupInfo() : nullptr;
    if (!current) {
        CloseQuietly();
        return;
    }
    if (!SamePopup(*current, *shown)) {
        ShowCurrentPopup();
        return;
    }
    if (closeRequested) {
        OnDonePressed();
        return;
    }
    Layout();
    if (dialogueBox) {
        dialogueBox->SetActive(BoxShows());
    }
}

void UICharacterDialoguePopup::OnReleasedToPool() {
    if (HelpPopupManager* help = HelpPopupManager::GetInstance(); help && shown) {
        help->OnHelpPopupDestroyed();
    }
    shown.reset();
    Window::OnReleasedToPool();
}

TSR_TYPE(UICharacterDialoguePopup, Window) {
    TSR_FIELD(dialogueBox);
    TSR_FIELD(portraitLeft);
    TSR_FIELD(portraitLeftImage);
    TSR_FIELD(portraitRight);
    TSR_FIELD(portraitRightImage);
    TSR_FIELD(speakerName);
    TSR_FIELD(dialogueText);
    TSR_FIELD(btnDone);
    TSR_METHOD(OnBoxPressed);
    TSR_METHOD(OnDonePressed);
}

}  // namespace tsr
