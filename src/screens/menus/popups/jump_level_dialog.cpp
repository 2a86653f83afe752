/*
 * Runs a dialog in two phases, with the logic in the base class and the widgets in the derived
 * view. Loading resolves the selected hero's progress data and shows a buy prompt; coming back
 * from the currency store sets returnedFromPurchase, and Refresh then either shows the level
 * prompt or leaves. The balance saved in orixBeforePurchase is what tells a real top-up from a
 * store visit without a purchase. Both the level and the back button play the exit animation
 * first, and the closing flag lets one of them through per showing.
 */
#include "screens/menus/popups/jump_level_dialog.h"

#include <algorithm>
#include <string>

#include "app/common/kelm_utilities.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/machines/ui_state.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "content/progression/display_level_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/text/unicode.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character_select_icon.h"

namespace tsr {

TSR_TYPE(UIJumpLevelDialog, Window) {}

TSR_TYPE(JumpLevelDialog, UIJumpLevelDialog) {
    TSR_FIELDS(btnBuy, btnLevel, btnBack, headLabel, bodyTextLabel, bodyCharacterHeaderName,
               bodyCharacterHeaderSubtitle, bodyCharacterHeaderROSTWidget);
    // The same label is played by OnLevelClicked and OnBackClicked and listened for in OnEnable,
    // so a rename has to reach all of them.
    TSR_FIELD(top).Clips("AnimOut");
    TSR_METHOD(OnBuyClicked);
    TSR_METHOD(OnLevelClicked);
    TSR_METHOD(OnBackClicked);
}

namespace {

// The state of the popup's machine that shows the currency store over it.
constexpr char kCurrencyPurchaseState[] = "JumpLevelCurrencyPurchase";

int64_t Orix() {
    return CurrentPlayer().GetCurrency(CurrencyType::Orix);
}

// The price is the whole jump's; the prompt also says how much of it the player's Orix leaves to find.
int64_t Shortfall(int64_t price) {
    // A price of 500 against 320 Orix leaves 180; against 700 Orix the difference is negative and
    // the result is 0.
    return std::max<int64_t>(price - Orix(), 0);
}

}  // namespace

// --- The logic ---

void UIJumpLevelDialog::OnLoad() {
    Window::OnLoad();
    // A dialog kept from an earlier showing starts again from the buy prompt.
    returnedFromPurchase = false;
    characterProgressData.reset();
    const GameStateData& state = *GameStateData::GetInstance();
    const ComicManager* comics = ComicManager::GetInstance();
    // Without a selected comic or a comic manager this stays null, and a comic that is not a
    // character comic is dropped by the check before the cast.
    const std::shared_ptr<Comic> comic =
        comics && state.comicInfoComicInstanceID ? comics->GetComic(*state.comicInfoComicInstanceID) : nullptr;
    const auto* hero = comic && comic->IsCharacterComic() ? static_cast<const ComicCharacter*>(comic.get()) : nullptr;
    characterProgressData = hero ? hero->GetCharacterProgressData() : nullptr;
    // Everything below needs the hero's progress, so without it the dialog goes straight back and
    // shows no prompt.
    if (!characterProgressData) {
        UIManager::TriggerTransition(ksTransitionBack);
        return;
    }
    // A first baseline for the comparison in Refresh; OnBuyClicked takes a newer one.
    orixBeforePurchase = Orix();
    Refresh();
    const CharacterBaseData* character = CharacterManager::TryGetData(characterProgressData->GetIdentifier());
    if (character) {
        // The portrait is put under the symbol before SetCharacterInfo hands that symbol to the
        // icon.
        UIManager::UpdateTextureReplacement(
            ksCharImageSymbol, character->GetCharacterSelectPortraitFilePath(characterProgressData->GetCostumeID()));
    }
    // Reading the instance ID without a check holds here because progress data is found only
    // through that ID. A hero without base data still gets a header, with empty names and a rarity
    // of 0.
    View().SetCharacterInfo(UIMovieHelpers::MakeComicInstanceIDForAS(*state.comicInfoComicInstanceID),
                            character ? engine::ToUpper(LocalizationManager::Localize(character->GetName())) : "",
                            character ? engine::ToUpper(LocalizationManager::Localize(character->GetSubtitle())) : "",
                            ksCharImageSymbol, characterProgressData->GetCurrentDisplayLevel(),
                            character ? character->GetRarityValue() : 0);
}

// Chooses the prompt from returnedFromPurchase and reads the balance anew on each call. Does
// nothing until OnLoad has found a hero.
void UIJumpLevelDialog::Refresh() {
    if (!characterProgressData) {
        return;
    }
    const GameStateData& state = *GameStateData::GetInstance();
    if (!returnedFromPurchase) {
        // An opener may fix the price itself; the level offered is then simply the next one, so a
        // hero at display level 12 is offered 13.
        if (state.jumpLevelDialogOrixNeededOverride) {
            const int64_t price = *state.jumpLevelDialogOrixNeededOverride;
            View().ShowBuyPrompt(price, characterProgressData->GetCurrentDisplayLevel() + 1, Shortfall(price));
        } else {
            const CharacterProgressData::LevelAndCost jump = characterProgressData->GetLevelJumpInfo();
            View().ShowBuyPrompt(jump.orix, jump.effectiveLevel, Shortfall(jump.orix));
        }
        return;
    }
    const CharacterProgressData::LevelAndCost reachable = characterProgressData->GetHighestReachableLevel();
    // Both conditions matter: the balance must have grown since the buy click, and there must be a
    // jump with a cost to offer. With 300 Orix before and 300 after, the dialog goes back even if
    // some level is reachable.
    if (Orix() > orixBeforePurchase && reachable.orix != 0) {
        int level = reachable.effectiveLevel;
        if (const CharacterBaseData* character = CharacterManager::TryGetData(characterProgressData->GetIdentifier())) {
            // The reachable level is an effective level, while the prompt shows display levels, so
            // it goes through the hero's own curve. Without base data the effective level is shown
            // as it is.
            level = DisplayLevelManager::GetDisplayLevelForEffectiveLevel(
                level, character->GetDisplayLevelCurveIdentifier(), characterProgressData->GetIdentifier());
        }
        View().ShowLevelPrompt(reachable.orix, level);
    } else {
        UIManager::TriggerTransition(ksTransitionBack);
    }
}

void UIJumpLevelDialog::OnBuyClicked() {
    // Taken before the store opens, so Orix gained between loading and this click does not pass
    // for a purchase.
    orixBeforePurchase = Orix();
    UIManager::TriggerTransition("CurrencyWidgetBuy");
}

void UIJumpLevelDialog::OnLevelClicked() {
    UIManager::BroadcastEvent("DoLevelJump");
}

void UIJumpLevelDialog::OnClosedCurrencyPurchase() {
    // Must be set before Refresh, which would otherwise show the buy prompt again.
    returnedFromPurchase = true;
    Refresh();
}

void UIJumpLevelDialog::OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) {
    Window::OnEnterState(previous, next, bIsInNextState);
    // The state's name is compared because the dialog's state can also be entered from elsewhere,
    // and there may be no previous state at all.
    if (bIsInNextState && previous && previous->GetStateIdentifier() == kCurrencyPurchaseState) {
        OnClosedCurrencyPurchase();
    }
}

void UIJumpLevelDialog::OnDisable() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        // The override serves one showing; left in place, it would set the price for the next hero
        // too.
        state->jumpLevelDialogOrixNeededOverride.reset();
    }
    Window::OnDisable();
}

// --- The view ---

void JumpLevelDialog::OnCreate() {
    UIJumpLevelDialog::OnCreate();
    btnBuy->AddListener(Action(this, &JumpLevelDialog::OnBuyClicked));
    // The click handlers are not virtual, so the class named here decides which one runs: this one
    // plays the exit before the base class asks for the jump.
    btnLevel->AddListener(Action(this, &JumpLevelDialog::OnLevelClicked));
    btnBack->AddListener(Action(this, &JumpLevelDialog::OnBackClicked));
}

void JumpLevelDialog::OnEnable() {
    UIJumpLevelDialog::OnEnable();
    // The view may be shown again, and a closing flag left from the last exit would make its level
    // and back buttons dead.
    closing = false;
    eventToTriggerOnAnimOut.clear();
    const SimpleAnimator::EventCallback out{this, &JumpLevelDialog::OnAnimOutComplete};
    // Removing first keeps a single registration however often the view is enabled; a second one
    // would run OnAnimOutComplete twice.
    top->RemoveEventListener("AnimOut", out);
    top->AddAnimationEvent("AnimOut", out, 0.9f);
}

void JumpLevelDialog::OnBindingDown(std::string_view bindingName) {
    UIJumpLevelDialog::OnBindingDown(bindingName);
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        OnBackClicked();
    }
}

void JumpLevelDialog::SetCharacterInfo(std::string_view sIdentifier, std::string_view sName, std::string_view sSubtitle,
                                       std::string_view sIconSymbol, int iDisplayLevel, int iRarity) {
    bodyCharacterHeaderName->SetText(sName);
    bodyCharacterHeaderSubtitle->SetText(sSubtitle);
    CharacterSelectIcon& icon = *bodyCharacterHeaderROSTWidget;
    icon.SetTextureSymbol(sIconSymbol);
    icon.SetCharInfo(0, sIdentifier, sName, iDisplayLevel, false, false, false, false, false);
    icon.SetRarity(iRarity);
    icon.focused = false;
    icon.SetChampion(false);
    icon.SetAscended(false);
}

// All three placeholders are passed whatever the text uses. ShowLevelPrompt leaves iMissing at its
// default, so "${Missing}" would read as zero there.
std::string JumpLevelDialog::MakeBodyLabel(std::string_view sToken, int64_t iOrix, int iLevel, int64_t iMissing) {
    return LocalizationManager::LocalizeAndReplace(sToken, "${Orix}", KelmUtilities::FormatNumber(iOrix, 0), "${Level}",
                                                   std::to_string(iLevel), "${Missing}",
                                                   KelmUtilities::FormatNumber(iMissing, 0));
}

// Sets both buttons in full, as ShowLevelPrompt does in reverse, so either prompt can follow the
// other and just one of the two buttons shows.
void JumpLevelDialog::ShowBuyPrompt(int64_t iOrix, int iLevel, int64_t iMissing) {
    headLabel->SetText(LocalizationManager::Localize("UI_JumpLevelDialog_BuyHeader"));
    bodyTextLabel->SetText(MakeBodyLabel("UI_JumpLevelDialog_BuyOrixNeeded", iOrix, iLevel, iMissing));
    btnBuy->Object().SetActive(true);
    btnBuy->SetInteractable(true);
    btnLevel->Object().SetActive(false);
    btnLevel->SetInteractable(false);
}

void JumpLevelDialog::ShowLevelPrompt(int64_t iOrix, int iLevel) {
    headLabel->SetText(LocalizationManager::Localize("UI_JumpLevelDialog_LevelHeader"));
    bodyTextLabel->SetText(MakeBodyLabel("UI_JumpLevelDialog_LevelOrixNeeded", iOrix, iLevel));
    btnBuy->Object().SetActive(false);
    btnBuy->SetInteractable(false);
    btnLevel->Object().SetActive(true);
    btnLevel->SetInteractable(true);
}

// Only notes the request and starts the exit; the jump itself is asked for in OnAnimOutComplete.
void JumpLevelDialog::OnLevelClicked() {
    if (closing) {
        return;
    }
    closing = true;
    // Only whether this is empty is tested later; the text itself is not looked up as an event.
    eventToTriggerOnAnimOut = "OnLevelClicked";
    top->GotoAndPlayByLabel("AnimOut");
}

void JumpLevelDialog::OnBackClicked() {
    if (closing) {
        return;
    }
    closing = true;
    top->GotoAndPlayByLabel("AnimOut");
}

// Ends both exits. After the level button the jump is broadcast before the transition back; after
// the back button the string is empty and only the transition happens.
void JumpLevelDialog::OnAnimOutComplete() {
    if (!eventToTriggerOnAnimOut.empty()) {
        UIJumpLevelDialog::OnLevelClicked();
        eventToTriggerOnAnimOut.clear();
    }
    UIManager::TriggerTransition(ksTransitionBack);
}

}  // namespace tsr
