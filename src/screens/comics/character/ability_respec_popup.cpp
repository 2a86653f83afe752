/*
 * Lets the player pick which other ability gives up levels for the one being upgraded. The request
 * and its answer both live in UIAbilityRespecPopupArgs, held by GameStateData.
 * UIAbilityRespecPopup fills the options, checks the cost and waits for a purchase or
 * confirmation, while AbilityRespecPopup draws the buttons and plays the opening and closing. A
 * choice goes from a button through SelectedAbilityToDelevel to OnConfirmDelevel, which stores the
 * slot and closes the popup. Answers from other popups arrive through GameStateData, which Update
 * polls.
 */
#include "screens/comics/character/ability_respec_popup.h"

#include <algorithm>
#include <string>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "assets/audio/audio_manager.h"
#include "comics/ability_respec_popup_args.h"
#include "comics/comic.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/confirmation_type.h"
#include "content/records/purchaseable_items.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {

TSR_TYPE(DelevelAbilityInfoButton, OssaBehaviour) {
    TSR_FIELDS(txtAbility, txtAbilityDesc, txtLabelDetail, txtPreviousLevelFlag, abilityValue, lockedIcon, abilityInfo,
               btnAbility);
}

TSR_TYPE(UIAbilityRespecPopup, Window) {}

TSR_TYPE(AbilityRespecPopup, UIAbilityRespecPopup) {
    TSR_FIELDS(btnDismiss, delevelAbilityButtons, abilityRespecSubHeadingTxtSubHeading);
    // These clip names are the labels that OnLoad and Close play, and the end of "Close" is what
    // leaves the screen.
    TSR_FIELD(top).Clips("Open Close");
    // A layout may come without previews. OnCreate tests only the toggle, so a layout that has a
    // toggle must have its button too.
    TSR_OPTIONAL_FIELDS(previewToggle1, previewToggle2, btnPreviewDelevelAbility1, btnPreviewDelevelAbility2);
    TSR_METHOD(OnDismissClicked);
}

namespace {

constexpr char kSpentOn[] = "ability_level_up";
constexpr char kEnabled[] = "Enabled";
constexpr char kDisabled[] = "Disabled";

void PlaySound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(type);
    }
}

// The state object owns the arguments, and either may be missing, so callers check for null each
// time instead of keeping the pointer.
UIAbilityRespecPopupArgs* Args() {
    GameStateData* state = GameStateData::GetInstance();
    return state ? state->UIAbilityRespecArgs.get() : nullptr;
}

}  // namespace

// --- One option ---

void DelevelAbilityInfoButton::OnCreate() {
    OssaBehaviour::OnCreate();
    // The listener is added once and calls through callback, which Init replaces. Filling the
    // button again therefore never stacks up listeners.
    btnAbility->AddListener(Action(this, &DelevelAbilityInfoButton::OnDelevelAbility));
}

void DelevelAbilityInfoButton::Init(int idValue, Callback onChosen, std::string_view name, int colour, int shown,
                                    std::string_view text) {
    callback = std::move(onChosen);
    Id = idValue;
    level = shown;
    abilityInfo->GotoAndStop(colour, 0);
    txtAbility->SetText(name);
    txtAbilityDesc->SetText(text);
    // A locked ability shows only its lock: no number and no colour.
    const bool locked = shown == 0;
    abilityValue->Object().SetActive(!locked);
    if (!locked) {
        txtLabelDetail->SetText(std::to_string(shown));
    }
    lockedIcon->Object().SetActive(locked);
    abilityInfo->Object().SetActive(!locked);
    // Takes down the mark of a preview left from an earlier use of the button.
    txtPreviousLevelFlag->SetActive(false);
}

void DelevelAbilityInfoButton::SetPreviewPreviousLevel(std::string_view text, int shown, bool previousLevel) {
    txtAbilityDesc->SetText(text);
    txtPreviousLevelFlag->SetActive(previousLevel);
    txtLabelDetail->SetText(std::to_string(shown));
}

void DelevelAbilityInfoButton::OnDelevelAbility() {
    // Empty until Init has run, so a press before then does nothing.
    if (callback) {
        callback(Id);
    }
}

// --- The logic ---

void UIAbilityRespecPopup::TransitionToPopupScreen(std::shared_ptr<UIAbilityRespecPopupArgs> args) {
    // Stored before the transition, because OnLoad reads the arguments from there.
    GameStateData::GetInstance()->UIAbilityRespecArgs = std::move(args);
    UIManager::TriggerTransition(ksTransitionRespecPopup);
}

// The options leave out the ability being upgraded, so later ones lie one slot further on. With
// abilityIndex 1, option 0 is slot 0 and option 1 is slot 2. This has to match the way OnLoad
// numbers the options.
int UIAbilityRespecPopup::SlotForOption(int option) const {
    const UIAbilityRespecPopupArgs* args = Args();
    return args && option >= args->abilityIndex ? option + 1 : option;
}

std::string UIAbilityRespecPopup::DescriptionFor(int slot, int storedUpgradeLevel) const {
    const std::shared_ptr<CharacterProgressData> progress = charComic ? charComic->GetCharacterProgressData() : nullptr;
    // Without loaded data the text is simply empty, so the caller can still fill its button.
    if (!character || !progress) {
        return {};
    }
    return character->GetNthAbilitySlotLocDesc(slot, progress->GetXPLevel(), storedUpgradeLevel,
                                               progress->GetStartingAbilitySetForSlot(slot), 1.0f);
}

void UIAbilityRespecPopup::OnLoad() {
    Window::OnLoad();
    // The popup can be used again, so waits and choices left from its last showing are cleared
    // here.
    waitingOnCurrencyPurchase = false;
    waitingOnConfirmation = false;
    abilityToDeleveIndex = -1;
    UIAbilityRespecPopupArgs* args = Args();
    if (args) {
        // -1 means that nothing was chosen. It stays so if the player dismisses the popup, as only
        // OnConfirmDelevel writes a slot.
        args->abilityIndexToDelevel = -1;
    }
    const ComicManager* comics = ComicManager::GetInstance();
    const std::shared_ptr<Comic> comic = args && comics ? comics->GetComic(args->comicInstanceId) : nullptr;
    // The cast does no check of its own and relies on IsCharacterComic having said yes.
    charComic = comic && comic->IsCharacterComic() ? std::static_pointer_cast<ComicCharacter>(comic) : nullptr;
    const std::shared_ptr<CharacterProgressData> progress = charComic ? charComic->GetCharacterProgressData() : nullptr;
    // Missing arguments, manager or comic all end up here as missing progress. Past this point
    // args is therefore known to be set and is used without another check.
    if (!progress) {
        // With no comic held, SelectedPreviewDelevel does nothing while the screen is on its way
        // back.
        charComic.reset();
        UIManager::TriggerTransition("Back");
        return;
    }
    characterComicIdentifier = charComic->GetIdentifier();
    character = CharacterManager::TryGetData(characterComicIdentifier);
    if (!character) {
        UIManager::TriggerTransition("Back");
        return;
    }
    View().InitPopup(LocalizationManager::LocalizeAndReplace(
        "UI_AbilityRespec_SubHeading", "${CharName}", charComic->GetLocalizedName(), "${AbilityName}",
        character->GetNthAbilitySlotDefaultLocName(args->abilityIndex)));
    // Options are numbered without a gap while slots skip the ability being upgraded, so the two
    // counts part after it.
    int option = 0;
    for (int slot = 0; slot < character->GetNumAbilitySlots(); ++slot) {
        if (slot == args->abilityIndex) {
            continue;
        }
        const int stored = progress->GetAbilitySlotUpgradeLevel(slot);
        // The button shows the level scaled for display, while the description is looked up by the
        // stored upgrade level.
        View().AddAbilityOption(
            option++, character->GetNthAbilitySlotLocNameForSet(slot, progress->GetStartingAbilitySetForSlot(slot)),
            static_cast<int>(character->GetAbilityColor(slot)),
            CharacterProgressData::TryConvertAbilityLevelToScaledAbility(stored), DescriptionFor(slot, stored));
    }
}

void UIAbilityRespecPopup::OnReleasedToPool() {
    // Runs however the popup was left, so the flag cannot outlive it.
    if (UIAbilityRespecPopupArgs* args = Args()) {
        args->choosingAbilityToDelevel = false;
    }
    Window::OnReleasedToPool();
}

void UIAbilityRespecPopup::SelectedPreviewDelevel(int option, int levelIndex, bool previousLevel) {
    if (!Args() || !charComic) {
        return;
    }
    const int slot = SlotForOption(option);
    // A preview one below the lowest level arrives as -1 and is held at 0.
    const int index = std::max(levelIndex, 0);
    // Each level index stands for 5 stored upgrade levels: index 2 asks for the text at stored
    // level 10, and the view shows it as level 3.
    View().PreviewDelevelAbility(option, DescriptionFor(slot, 5 * index), index, previousLevel);
}

void UIAbilityRespecPopup::SelectedAbilityToDelevel(int option) {
    UIAbilityRespecPopupArgs* args = Args();
    if (!args) {
        return;
    }
    // Recorded before the cost checks, since the confirmation that may follow names this slot and
    // OnConfirmDelevel stores it.
    abilityToDeleveIndex = SlotForOption(option);
    const PlayerData& player = CurrentPlayer();
    const int64_t commandPoints = player.GetCurrency(CurrencyType::CommandPoints);
    const int64_t heroPoints = player.GetCurrency(CurrencyType::HeroPoints);
    const int64_t orix = player.GetCurrency(CurrencyType::Orix);
    // Too few command points end the attempt without offering a purchase. A balance equal to the
    // cost is enough, here and below.
    if (commandPoints < args->cpCost) {
        return;
    }
    if (heroPoints < args->hpCost) {
        // Only the shortfall is asked for: a cost of 50 with 30 in hand asks for 20. Hero points
        // are checked before Orix, and only one purchase is offered at a time.
        UIMovieHelpers::ShowPurchaseCurrencyPack({CurrencyType::HeroPoints, args->hpCost - heroPoints}, kSpentOn,
                                                 nullptr);
        waitingOnCurrencyPurchase = true;
    } else if (orix < args->orixCost) {
        UIMovieHelpers::ShowPurchaseCurrencyPack({CurrencyType::Orix, args->orixCost - orix}, kSpentOn, nullptr);
        waitingOnCurrencyPurchase = true;
    } else if (args->requireConfirmation) {
        AttemptConfirmDelevel();
    } else {
        // Skipping the confirmation holds for one choice only; the next one with these arguments
        // will ask again.
        args->requireConfirmation = true;
        OnConfirmDelevel();
    }
}

void UIAbilityRespecPopup::AttemptConfirmDelevel() {
    const UIAbilityRespecPopupArgs* args = Args();
    if (!args || !character) {
        return;
    }
    SerializableDictionary<CurrencyType, int64_t> cost;
    cost.Add(CurrencyType::CommandPoints, args->cpCost);
    cost.Add(CurrencyType::HeroPoints, args->hpCost);
    cost.Add(CurrencyType::Orix, args->orixCost);
    UIMovieHelpers::ShowConfirmationPopup(ConfirmationType::AbilityRespec, cost,
                                          character->GetNthAbilitySlotDefaultLocName(abilityToDeleveIndex),
                                          character->GetNthAbilitySlotDefaultLocName(args->abilityIndex), nullptr);
    // The answer does not come back through a callback: Update looks for it in GameStateData while
    // this flag is set.
    waitingOnConfirmation = true;
}

// Only records the chosen slot and closes. No level is changed and no currency spent here; that is
// left to whoever reads the arguments.
void UIAbilityRespecPopup::OnConfirmDelevel() {
    if (UIAbilityRespecPopupArgs* args = Args()) {
        args->abilityIndexToDelevel = abilityToDeleveIndex;
        View().Close();
    }
}

void UIAbilityRespecPopup::Update() {
    GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    // An empty entry means that no purchase is pending any longer.
    if (waitingOnCurrencyPurchase && state->currencyPurchaseOneItemCurrencyNeeded.IsEmpty()) {
        // The player starts the upgrade again from the screen below, with what the top-up brought.
        waitingOnCurrencyPurchase = false;
        UIManager::TriggerTransition("Back");
        return;
    }
    if (waitingOnConfirmation && state->confirmationPopupConfirmed.has_value()) {
        // A refusal leaves the popup open, so the player can pick another option.
        if (*state->confirmationPopupConfirmed) {
            OnConfirmDelevel();
        }
        // The answer is used up here, or the next confirmation would find it and count as answered
        // at once.
        state->confirmationPopupConfirmed.reset();
        waitingOnConfirmation = false;
    }
}

// --- The view ---

void AbilityRespecPopup::OnCreate() {
    UIAbilityRespecPopup::OnCreate();
    btnDismiss->AddListener(Action(this, &AbilityRespecPopup::OnDismissClicked));
    // Previews start switched off, and the toggle's current label is the only record of its state.
    if (previewToggle1) {
        previewToggle1->GotoAndStopByLabel(kDisabled);
        btnPreviewDelevelAbility1->AddListener(Action(this, &AbilityRespecPopup::OnPreviewClicked1));
    }
    if (previewToggle2) {
        previewToggle2->GotoAndStopByLabel(kDisabled);
        btnPreviewDelevelAbility2->AddListener(Action(this, &AbilityRespecPopup::OnPreviewClicked2));
    }
}

void AbilityRespecPopup::OnLoad() {
    closing = false;
    const SimpleAnimator::EventCallback done{this, &AbilityRespecPopup::OnCloseComplete};
    // The popup may load more than once with the same animator. Without the removal the callbacks
    // would pile up, and one close would go back several screens.
    top->RemoveEventListener("Close", done);
    top->AddAnimationEvent("Close", done, 0.9f);
    // The base fills the options before the opening animation starts.
    UIAbilityRespecPopup::OnLoad();
    top->GotoAndPlayByLabel("Open");
}

void AbilityRespecPopup::OnBindingDown(std::string_view bindingName) {
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        // The button's own press does not pass through here, so this sound belongs to the cancel
        // binding alone.
        PlaySound(UIAudioData::SpecialType::Back);
        OnDismissClicked();
    }
}

void AbilityRespecPopup::AddAbilityOption(int option, std::string_view abilityName, int colour, int shownLevel,
                                          std::string_view description) {
    // An option with no button in the layout is skipped, so a hero with more abilities than
    // buttons does not break the popup.
    if (option < 0 || option >= Count(delevelAbilityButtons) || !delevelAbilityButtons[option]) {
        return;
    }
    delevelAbilityButtons[option]->Init(
        option, [this](int chosen) { OnOptionChosen(chosen); }, abilityName, colour, shownLevel, description);
}

void AbilityRespecPopup::PreviewDelevelAbility(int option, std::string_view description, int levelIndex,
                                               bool previousLevel) {
    if (option >= 0 && option < Count(delevelAbilityButtons) && delevelAbilityButtons[option]) {
        // The index counts from 0 and the number shown from 1.
        delevelAbilityButtons[option]->SetPreviewPreviousLevel(description, levelIndex + 1, previousLevel);
    }
}

void AbilityRespecPopup::InitPopup(std::string_view subHeading) {
    abilityRespecSubHeadingTxtSubHeading->SetText(subHeading);
}

void AbilityRespecPopup::Close() {
    // Set before the animation starts, so that further dismissals and choices are ignored while it
    // plays.
    closing = true;
    top->GotoAndPlayByLabel("Close");
}

void AbilityRespecPopup::OnDismissClicked() {
    if (!closing) {
        Close();
    }
}

void AbilityRespecPopup::OnPreviewClicked(int option) {
    // Option 0 uses the first toggle and any other option the second; a toggle missing from the
    // layout ends the call below.
    SimpleAnimator* toggle = option == 0 ? previewToggle1.Get() : previewToggle2.Get();
    if (!toggle || option >= Count(delevelAbilityButtons) || !delevelAbilityButtons[option]) {
        return;
    }
    const int levelIndex = delevelAbilityButtons[option]->GetCurrentLevelIndex();
    const bool switchingOn = toggle->GetCurrentLabel() != kEnabled;
    toggle->GotoAndStopByLabel(switchingOn ? kEnabled : kDisabled);
    // At level index 2, switching on previews index 1, shown as level 2, with the previous-level
    // mark. Switching off returns to index 2, shown as level 3.
    if (switchingOn) {
        SelectedPreviewDelevel(option, levelIndex - 1, true);
    } else {
        SelectedPreviewDelevel(option, levelIndex, false);
    }
}

void AbilityRespecPopup::OnOptionChosen(int option) {
    // A choice made during the closing animation could otherwise still open a purchase or
    // confirmation.
    if (!closing) {
        SelectedAbilityToDelevel(option);
    }
}

void AbilityRespecPopup::OnCloseComplete() {
    // Dismissing and confirming both leave here, once the animation has reached its event, so the
    // chosen slot is already stored when the screen below returns.
    UIManager::TriggerTransition("Back");
}

}  // namespace tsr
