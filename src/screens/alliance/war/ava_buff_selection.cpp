/*
 * Lets the player pick one buff and one affiliation for the alliance war, and sends the pair to
 * the server. The window holds the two chosen indexes; the portrait and landscape views only draw
 * them. A tap travels from the option through its view to the window, which stores the index and
 * has the visible view repaint every toggle from it. Confirming turns the indexes back into
 * identifiers, and the reply either closes the window or shows a message. A separate small listing
 * class at the end reads and writes three optional labels.
 */
#include "screens/alliance/war/ava_buff_selection.h"

#include <stdexcept>

#include "app/ui/dialogs/ui_generic_text_dialogue.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/currency_widget.h"
#include "content/localization/localization_manager.h"
#include "core/controls/tsr_button.h"
#include "engine/animation/animator.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/text/regex.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "net/war/war_results.h"
#include "screens/alliance/war/ava_war_player.h"
#include "services/analytics/analytics_events.h"

namespace tsr {

TSR_TYPE(BuffSelectionOption, OssaBehaviour) {
    TSR_FIELD(buffNameText);
    TSR_FIELD(buffDescText).Optional();
    // These two names are the clips that SetToggleState plays, so a rename has to happen in both
    // places.
    TSR_FIELD(toggleAnimator).Optional().Clips("On Off");
    TSR_FIELD(button);
    TSR_METHOD(OnButtonClicked);
}

TSR_TYPE(AVABuffSelectionUI, OssaBehaviour) {
    TSR_FIELD(currencyWidget).Optional();
    TSR_FIELD(buffOptions);
    TSR_FIELD(affiliationOptions);
    TSR_FIELD(confirmButton);
    TSR_FIELD(buffSelection).Optional();
    TSR_METHOD(OnConfirmButtonPressed);
}

TSR_TYPE(AVABuffSelection, Window) {
    TSR_FIELD(portraitUI);
    TSR_FIELD(landscapeUI);
    TSR_METHOD(OnBackButton);
}

TSR_TYPE(AVABuffListingUI, OssaBehaviour) {
    TSR_FIELD(_buff).Optional();
    TSR_FIELD(_description).Optional();
    TSR_FIELD(_affiliation).Optional();
}

namespace {

constexpr char kBack[] = "Back";

// Drops each tag and keeps the text around it, so "<b>Name</b>" becomes "Name". A "<" with no ">"
// after it stays, as does an empty "<>", because the pattern needs at least one character between
// the brackets. The pattern is built once, on the first call.
std::string WithoutMarkup(std::string_view text) {
    static const Regex kMarkup("(<[^>]+>)");
    return kMarkup.Replace(text, "");
}

}  // namespace

// --- One option

void BuffSelectionOption::Initialise(int selectionIndex, Delegate<void(int)> callback) {
    _selectionIndex = selectionIndex;
    toggledCallback = std::move(callback);
}

// Relies on the caller having activated the object first: the affiliation branch leaves the active
// state alone, and only the buff branch may hide it again.
void BuffSelectionOption::SetDisplayData(std::string_view identifier, bool affiliation) {
    if (affiliation) {
        if (buffNameText) {
            // The identifier completes a localization key, so "X" looks up
            // "UI_CharacterVisibleCategory_X". The localized name may carry markup, which this
            // label is not given.
            buffNameText->SetText(
                WithoutMarkup(LocalizationManager::Localize("UI_CharacterVisibleCategory_" + std::string(identifier))));
        }
        if (buffDescText) {
            // Clears whatever text the label held before, since an affiliation has a name only.
            buffDescText->SetText("");
        }
        return;
    }
    const CharacterManager* characters = CharacterManager::GetInstance();
    const CharacterBaseData* definition = characters ? characters->TryGetData(HString(identifier)) : nullptr;
    // Covers both a missing character manager and an identifier it doesn't know. The hidden option
    // keeps its index, so the options after it still match their places in the offered list.
    if (!definition) {
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    if (buffNameText) {
        buffNameText->SetText(definition->GetNthAbilitySlotDefaultLocName(0));
    }
    if (buffDescText) {
        // Slot 0 matches the slot used for the name above; the description is asked for at level 1
        // with no upgrades, not at the levels of a hero the player owns.
        buffDescText->SetText(definition->GetNthAbilitySlotLocDesc(0, /*xpLevel=*/1, /*upgradeLevel=*/0,
                                                                   /*abilitySet=*/0, /*downLevelScale=*/1));
    }
}

// Changes looks, sound and state but never calls the callback. That lets RefreshUI set every
// option from the window's indexes without setting off another selection.
void BuffSelectionOption::SetToggleState(bool isToggled) {
    if (toggleAnimator) {
        toggleAnimator->Play(isToggled ? "On" : "Off");
    }
    if (button) {
        // The sound of the press that comes next: switching off, or on, and nothing else.
        button->ClearAudioTypes();
        button->SetAudioType(isToggled ? UIAudioData::ButtonType::CheckBoxFalse
                                       : UIAudioData::ButtonType::CheckBoxTrue);
    }
    _isOn = isToggled;
}

void BuffSelectionOption::OnButtonClicked() {
    // The state flips before the report, because the value sent depends on the new state. With
    // option 1 on, a tap on option 2 reports 2 and the refresh that follows turns option 1 off; a
    // second tap on option 2 reports -1 and leaves the row with nothing chosen.
    SetToggleState(!_isOn);
    if (toggledCallback) {
        toggledCallback(_isOn ? _selectionIndex : -1);
    }
}

std::string BuffSelectionOption::NameText() const {
    return buffNameText ? buffNameText->Text() : std::string();
}

std::string BuffSelectionOption::DescriptionText() const {
    return buffDescText ? buffDescText->Text() : std::string();
}

// --- One orientation's view

void AVABuffSelectionUI::Initialize(AVABuffSelection& window, const BuffSelectionResult& result) {
    // Set before anything else because the option callbacks reach the window through this
    // reference and do nothing while it is empty.
    buffSelection = &window;
    for (int i = 0; i < static_cast<int>(buffOptions.size()); ++i) {
        if (BuffSelectionOption* option = buffOptions[static_cast<std::size_t>(i)].Get()) {
            // The index is the option's position in the row, and it must equal the position in the
            // offered list: a tap on the third option stores 2, and GetSelectedOptions later reads
            // entry 2. Skipping an empty reference therefore doesn't renumber the rest.
            option->Initialise(i, {this, &AVABuffSelectionUI::OnBuffOptionSelected});
            option->SetToggleState(false);
        }
    }
    for (int i = 0; i < static_cast<int>(affiliationOptions.size()); ++i) {
        if (BuffSelectionOption* option = affiliationOptions[static_cast<std::size_t>(i)].Get()) {
            option->Initialise(i, {this, &AVABuffSelectionUI::OnAffiliationOptionSelected});
            option->SetToggleState(false);
        }
    }
    SetAvailableBuffs(result.buffs, result.affiliations);
}

void AVABuffSelectionUI::SetAvailableBuffs(const std::vector<std::string>& buffs,
                                           const std::vector<std::string>& affiliations) {
    const auto fill = [](const std::vector<Ref<BuffSelectionOption>>& options, const std::vector<std::string>& ids,
                         bool affiliation) {
        for (std::size_t k = 0; k < options.size(); ++k) {
            BuffSelectionOption* option = options[k].Get();
            if (!option) {
                continue;
            }
            if (k < ids.size()) {
                // Activation comes before the data because SetDisplayData may hide a buff that has
                // no definition; the other way round, that option would show again. With 4 options
                // and 3 identifiers, options 0 to 2 are filled and option 3 is hidden.
                option->Object().SetActive(true);
                option->SetDisplayData(ids[k], affiliation);
            } else {
                option->Object().SetActive(false);
            }
        }
    };
    fill(buffOptions, buffs, false);
    fill(affiliationOptions, affiliations, true);
}

void AVABuffSelectionUI::RefreshUI() {
    if (currencyWidget) {
        currencyWidget->UpdateCurrencies();
    }
    const AVABuffSelection* window = buffSelection.Get();
    // Falls back to -1, the value for no choice, which matches none of the indexes that Initialize
    // hands out from 0 upwards.
    const int buff = window ? window->SelectedBuffIndex : -1;
    const int affiliation = window ? window->SelectedAffiliationIndex : -1;
    for (const Ref<BuffSelectionOption>& option : buffOptions) {
        if (option) {
            option->SetToggleState(option->selectionIndex() == buff);
        }
    }
    for (const Ref<BuffSelectionOption>& option : affiliationOptions) {
        if (option) {
            option->SetToggleState(option->selectionIndex() == affiliation);
        }
    }
    if (confirmButton) {
        std::string buffId;
        std::string affiliationId;
        // Only the result matters here; the two strings are filled and dropped. Confirm runs the
        // same check, so the button is enabled exactly when a press would pass it.
        confirmButton->SetInteractable(window && window->GetSelectedOptions(buffId, affiliationId));
    }
}

void AVABuffSelectionUI::OnBuffOptionSelected(int optionIndex) {
    if (buffSelection) {
        buffSelection->SetBuffSelected(optionIndex);
    }
}

void AVABuffSelectionUI::OnAffiliationOptionSelected(int optionIndex) {
    if (buffSelection) {
        buffSelection->SetAffiliationSelected(optionIndex);
    }
}

void AVABuffSelectionUI::OnConfirmButtonPressed() {
    if (buffSelection) {
        buffSelection->Confirm();
    }
}

// --- The window

void AVABuffSelection::OnLoad() {
    const EventsManager* events = EventsManager::GetInstance();
    std::shared_ptr<BuffSelectionResult> result = events ? events->GetAllianceVsAllianceBuffSelection() : nullptr;
    // Leaves before any view is set up when there is no offer or the server doesn't allow a new
    // choice now.
    if (!result || !result->canSelectNewBuff) {
        ExitMenu();
        return;
    }
    buffSelectionData = result;
    // Starts from the choice that came with the offer, so an earlier selection shows as switched
    // on once the view is refreshed.
    SelectedBuffIndex = result->selectedBuffIndex;
    SelectedAffiliationIndex = result->selectedAffiliationIndex;
    // Fills both views, including the one about to be hidden, because a later change of
    // orientation only swaps and refreshes them and doesn't initialize again.
    for (const Ref<AVABuffSelectionUI>& view : {portraitUI, landscapeUI}) {
        if (view) {
            view->Initialize(*this, *result);
        }
    }
    const WindowMode mode = WindowManager::Mode().Value();
    switch (mode) {
        case WindowMode::Portrait: UpdateUIAspect(false); break;
        case WindowMode::Landscape: UpdateUIAspect(true); break;
        case WindowMode::Both: UpdateUIAspect(Camera::Main().IsLandscape()); break;
        default: throw std::out_of_range("mode");
    }
    Window::OnLoad();
}

void AVABuffSelection::OnWindowModeChanged(WindowMode mode) {
    Window::OnWindowModeChanged(mode);
    UpdateUIAspect(mode == WindowMode::Landscape || (mode == WindowMode::Both && Camera::Main().IsLandscape()));
}

AVABuffSelectionUI* AVABuffSelection::currentUI() const {
    switch (WindowManager::Mode().Value()) {
        case WindowMode::Portrait: return portraitUI.Get();
        case WindowMode::Landscape: return landscapeUI.Get();
        // In this mode the window mode alone doesn't settle the orientation, so the camera's
        // current shape decides.
        case WindowMode::Both: return Camera::Main().IsLandscape() ? landscapeUI.Get() : portraitUI.Get();
    }
    throw std::out_of_range("mode");
}

// The refresh at the end is needed because selections repaint only the current view; the one
// coming into sight may still show toggles from before the last tap.
void AVABuffSelection::UpdateUIAspect(bool landscape) {
    if (landscapeUI) {
        landscapeUI->Object().SetActive(landscape);
    }
    if (portraitUI) {
        portraitUI->Object().SetActive(!landscape);
    }
    RefreshUI();
}

void AVABuffSelection::RefreshUI() {
    if (AVABuffSelectionUI* view = currentUI()) {
        view->RefreshUI();
    }
}

void AVABuffSelection::SetBuffSelected(int optionIndex) {
    // Skips the repaint for an unchanged index. A value of -1 passes through like any other and
    // clears the choice.
    if (optionIndex != SelectedBuffIndex) {
        SelectedBuffIndex = optionIndex;
        RefreshUI();
    }
}

void AVABuffSelection::SetAffiliationSelected(int optionIndex) {
    if (optionIndex != SelectedAffiliationIndex) {
        SelectedAffiliationIndex = optionIndex;
        RefreshUI();
    }
}

bool AVABuffSelection::GetSelectedOptions(std::string& buff, std::string& affiliation) const {
    buff.clear();
    affiliation.clear();
    if (buffSelectionData) {
        const auto at = [](const std::vector<std::string>& list, int index) {
            // An index outside the list gives an empty string instead of reading past the end.
            // With 3 entries, both -1 and 3 end up here and count as not chosen.
            return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                                       : std::string();
        };
        buff = at(buffSelectionData->buffs, SelectedBuffIndex);
        affiliation = at(buffSelectionData->affiliations, SelectedAffiliationIndex);
    }
    // Both parts are required, and an offered identifier that is itself empty also counts as
    // missing.
    return !buff.empty() && !affiliation.empty();
}

void AVABuffSelection::Confirm() {
    std::string buff;
    std::string affiliation;
    if (!GetSelectedOptions(buff, affiliation)) {
        return;
    }
    GameClient* client = GameClient::GetInstance();
    if (!client) {
        return;
    }
    client->SelectAvABuffOption(
        war::PlayerGUID(), buff, affiliation,
        {this, [this, buff, affiliation](
                   bool success, const std::string& message) { OnSelectReply(success, message, buff, affiliation); }},
        "");
}

void AVABuffSelection::OnSelectReply(bool success, const std::string& message, std::string buff,
                                     std::string affiliation) {
    if (success) {
        AnalyticsEvents::OnAvABlessingChosen(buff, affiliation);
        ExitMenu();
        return;
    }
    // The window stays open with the choice intact, so the player can change it or confirm again.
    // The server's message is treated as a localization key.
    UIGenericTextDialogue::ShowMessage(LocalizationManager::Localize("UI_GenericMessage_Error_Title"),
                                       LocalizationManager::Localize(message), "UI_Button_Ok");
}

void AVABuffSelection::ExitMenu() {
    UIManager::TriggerTransition(kBack);
}

void AVABuffSelection::OnBackButton() {
    ExitMenu();
}

void AVABuffSelection::OnBindingDown(std::string_view bindingName) {
    Window::OnBindingDown(bindingName);
    if (bindingName == "UI.Cancel") {
        ExitMenu();
    }
}

// --- The listing

namespace {

// Keeps a missing label apart from an empty one: no label gives no value, while a label without
// text gives an empty string.
std::optional<std::string> TextOf(const Ref<engine::Label>& label) {
    return label ? std::optional(label->Text()) : std::nullopt;
}

void SetTextOf(const Ref<engine::Label>& label, std::string_view value) {
    if (label) {
        label->SetText(value);
    }
}

}  // namespace

std::optional<std::string> AVABuffListingUI::buff() const {
    return TextOf(_buff);
}

void AVABuffListingUI::buff(std::string_view value) {
    SetTextOf(_buff, value);
}

std::optional<std::string> AVABuffListingUI::description() const {
    return TextOf(_description);
}

void AVABuffListingUI::description(std::string_view value) {
    SetTextOf(_description, value);
}

std::optional<std::string> AVABuffListingUI::affiliation() const {
    return TextOf(_affiliation);
}

void AVABuffListingUI::affiliation(std::string_view value) {
    SetTextOf(_affiliation, value);
}

}  // namespace tsr
