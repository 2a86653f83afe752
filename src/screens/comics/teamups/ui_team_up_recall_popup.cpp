/*
 * Offers to bring a hero back from patrol early for hero points. OnLoad finds the hero by the id
 * in GameStateData and leaves at once if the patrol is over or nearly so. OnRecallCharacter opens
 * either a confirmation or a currency purchase and sets the matching wait flag. Update then polls
 * GameStateData for the outcome, going from a finished purchase to the confirmation and from a yes
 * to RecallCharacter. Once GoBack has set exiting, Update and OnRecallCharacter do nothing more.
 */
#include <memory>
#include <string>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/confirmation_type.h"
#include "content/records/purchaseable_items.h"
#include "heroes/character_base_data.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/team_up_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/teamups/team_up_recall_popup.h"

namespace tsr {

namespace {

constexpr char kRecallSpentOn[] = "recall_from_patrol";

std::shared_ptr<CharacterProgressData> ProgressOf(const std::shared_ptr<ComicCharacter>& comic) {
    return comic ? comic->GetCharacterProgressData() : nullptr;
}

std::string AllCapsName(const ComicCharacter& comic) {
    const CharacterBaseData* character = comic.GetCharacter();
    return character ? LocalizationManager::Localize(character->GetName(true)) : std::string();
}

std::string PlainName(const ComicCharacter& comic) {
    const CharacterBaseData* character = comic.GetCharacter();
    return character ? LocalizationManager::Localize(character->GetName()) : std::string();
}

}  // namespace

void UITeamUpRecallPopup::OnLoad() {
    Window::OnLoad();
    patrolledComicCharacter = nullptr;
    waitForCurrencyPurchase = false;
    waitForConfirmation = false;
    exiting = false;
    cost = 0;
    const GameStateData* state = GameStateData::GetInstance();
    const ComicManager* comics = ComicManager::GetInstance();
    if (state && comics && state->teamUpRecallComicInstanceID) {
        patrolledComicCharacter =
            std::dynamic_pointer_cast<ComicCharacter>(comics->GetComic(*state->teamUpRecallComicInstanceID));
    }
    const std::shared_ptr<CharacterProgressData> progress = ProgressOf(patrolledComicCharacter);
    if (!progress || progress->GetRosterPatrolledRemainingTime() <= 1.0f) {
        // Clearing the hero makes Update and OnRecallCharacter return early while the popup is
        // closing.
        patrolledComicCharacter = nullptr;
        UIManager::TriggerTransition("Done");
        return;
    }
    SetCharInfo();
    SetHeading();
    SetBody();
    SetCost();
    UpdatePlayerCurrency();
}

// A remaining time of 1.0 already counts as expired and 1.5 does not; missing progress counts as
// expired too. OnLoad applies the same limit, and the two have to stay equal or the popup could
// open only to close in its first Update.
bool UITeamUpRecallPopup::IsRecallTimeExpired() const {
    const std::shared_ptr<CharacterProgressData> progress = ProgressOf(patrolledComicCharacter);
    return !progress || progress->GetRosterPatrolledRemainingTime() <= 1.0f;
}

void UITeamUpRecallPopup::SetCharInfo() {
    const std::shared_ptr<CharacterProgressData> progress = ProgressOf(patrolledComicCharacter);
    if (!progress) {
        return;
    }
    const CharacterBaseData* character = patrolledComicCharacter->GetCharacter();
    if (character) {
        UIManager::UpdateTextureReplacement(kPortraitSymbol, character->GetCharacterSelectPortraitFilePath({}));
    }
    const std::string status = UIMovieHelpers::GetCharacterStatusString(*progress, character, std::string_view(), true);
    View().SetCharacterInfo(kPortraitSymbol, patrolledComicCharacter->GetCharacterIdentifier(),
                            AllCapsName(*patrolledComicCharacter), std::string_view(), 0,
                            patrolledComicCharacter->IsSpecialEdition(), progress->GetCurrentEffectiveLevel(),
                            progress->GetHealth(), progress->GetMaxHealth(), status,
                            static_cast<int>(progress->GetRosterPatrolledRemainingTime()),
                            static_cast<int>(progress->GetMaxRosterPatrolledTime()));
    UpdateCharacterStatusInfo();
}

void UITeamUpRecallPopup::SetHeading() {
    if (!patrolledComicCharacter) {
        return;
    }
    View().SetHeading(LocalizationManager::LocalizeAndReplace("UI_TeamUpRecallPopup_TeamUpRecallHeading", "%CharName",
                                                              AllCapsName(*patrolledComicCharacter)));
}

void UITeamUpRecallPopup::SetBody() {
    View().SetBody(LocalizationManager::Localize("UI_TeamUpRecall_Confirm_Body"));
}

// Prices the recall from the time left on patrol, or from 0 when there is no progress. Update and
// the steps of the recall call it again, so cost follows the clock and must not be treated as
// fixed.
void UITeamUpRecallPopup::SetCost() {
    const std::shared_ptr<CharacterProgressData> progress = ProgressOf(patrolledComicCharacter);
    const float remaining = progress ? progress->GetRosterPatrolledRemainingTime() : 0.0f;
    cost = RecallPriceForCost(TeamUpManager::GetPatrolRecallCost(remaining));
    View().SetCost(cost);
}

void UITeamUpRecallPopup::UpdatePlayerCurrency() {
    const PlayerData& player = CurrentPlayer();
    View().SetPlayerCurrency(player.GetCurrency(CurrencyType::Orix), player.GetCurrency(CurrencyType::HeroPoints),
                             player.GetCurrency(CurrencyType::CommandPoints));
    if (GameStateData* state = GameStateData::GetInstance()) {
        // The flag is lowered once the amounts are in the view, so Update does not refresh them
        // again until it is raised anew.
        state->teamUpRecallRefreshPlayerCurrency = false;
    }
}

void UITeamUpRecallPopup::UpdateCharacterStatusInfo() {
    const std::shared_ptr<CharacterProgressData> progress = ProgressOf(patrolledComicCharacter);
    if (!progress) {
        return;
    }
    const std::string status = UIMovieHelpers::GetCharacterStatusString(
        *progress, patrolledComicCharacter->GetCharacter(), std::string_view(), true);
    View().UpdateCharacterStatusInfo(progress->GetHealth(), progress->GetMaxHealth(), status,
                                     static_cast<int>(progress->GetRosterPatrolledRemainingTime()),
                                     static_cast<int>(progress->GetMaxRosterPatrolledTime()));
}

void UITeamUpRecallPopup::OnRecallCharacter() {
    // The wait flags block a second press while a purchase or confirmation is pending, and exiting
    // blocks one after GoBack.
    if (waitForConfirmation || waitForCurrencyPurchase || exiting || !patrolledComicCharacter) {
        return;
    }
    const std::shared_ptr<CharacterProgressData> progress = ProgressOf(patrolledComicCharacter);
    if (!progress || !progress->IsRosterPatrolled()) {
        // The patrol has ended by other means, so there is nothing to pay for. No wait flag is set
        // at this point, and GoBack triggers a single Back.
        GoBack();
        return;
    }
    SetCost();
    const int64_t heroPoints = CurrentPlayer().GetCurrency(CurrencyType::HeroPoints);
    if (heroPoints >= cost) {
        ShowConfirmation();
        return;
    }
    // Only the shortfall is asked for: with a cost of 50 and 30 hero points the purchase is for
    // 20. Update carries on from this flag once the purchase closes.
    waitForCurrencyPurchase = true;
    UIMovieHelpers::ShowPurchaseCurrencyPack({CurrencyType::HeroPoints, cost - heroPoints}, kRecallSpentOn, nullptr);
}

void UITeamUpRecallPopup::ShowConfirmation() {
    SetCost();
    if (!patrolledComicCharacter) {
        return;
    }
    waitForConfirmation = true;
    SerializableDictionary<CurrencyType, int64_t> price;
    price.Overwrite(CurrencyType::HeroPoints, cost);
    UIMovieHelpers::ShowConfirmationPopup(ConfirmationType::TeamUpRecall, price, PlainName(*patrolledComicCharacter),
                                          AllCapsName(*patrolledComicCharacter), nullptr);
}

// Takes the payment and then ends the patrol, in that order, so a failed spend leaves the hero on
// patrol. It reports no result: Update goes back afterwards whether the recall worked or not.
void UITeamUpRecallPopup::RecallCharacter() {
    if (!patrolledComicCharacter || IsRecallTimeExpired()) {
        return;
    }
    // The price is worked out once more, so the charge matches the time left now and not the
    // moment the confirmation opened.
    SetCost();
    PlayerData& player = CurrentPlayer();
    CurrencySpendParameters spend;
    spend.spentOn = kRecallSpentOn;
    spend.description = patrolledComicCharacter->GetCharacterIdentifier();
    if (!player.SpendCurrency(CurrencyType::HeroPoints, cost, spend)) {
        return;
    }
    ProgressOf(patrolledComicCharacter)->MarkRosterPatrolled(false);
    // Saving comes after both changes, so the save holds the payment together with the end of the
    // patrol.
    player.SaveToSaveGame();
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->SetAllCurrencyUpdateValues(true);
    }
}

void UITeamUpRecallPopup::GoBack() {
    exiting = true;
    UIManager::TriggerTransition("Back");
    // A set wait flag means that another popup was opened from this one, which takes a second
    // Back. If time runs out during the confirmation, two are triggered; after a yes, Update has
    // already cleared the flag and one is enough.
    if (waitForConfirmation || waitForCurrencyPurchase) {
        UIManager::TriggerTransition("Back");
    }
}

void UITeamUpRecallPopup::Update() {
    if (exiting || !patrolledComicCharacter) {
        return;
    }
    // This comes before the answers are read, so a patrol that runs out while a popup is open
    // closes both and costs nothing.
    if (IsRecallTimeExpired()) {
        GoBack();
        return;
    }
    SetCost();
    UpdateCharacterStatusInfo();
    GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    if (state->teamUpRecallRefreshPlayerCurrency) {
        UpdatePlayerCurrency();
    }
    if (waitForCurrencyPurchase) {
        // The top-up fills the need record when it opens and empties it when it closes: only then is its outcome
        // known.
        if (!state->currencyPurchaseOneItemCurrencyNeeded.IsEmpty()) {
            return;
        }
        waitForCurrencyPurchase = false;
        // cost was refreshed earlier in this call, so the balance is compared with the current
        // price. If the player is still short, this popup stays open and the recall can be pressed
        // again.
        if (CurrentPlayer().GetCurrency(CurrencyType::HeroPoints) >= cost) {
            ShowConfirmation();
        }
        return;
    }
    if (waitForConfirmation && state->confirmationPopupConfirmed.has_value()) {
        waitForConfirmation = false;
        const bool yes = *state->confirmationPopupConfirmed;
        // The answer is copied and then reset, so it cannot be taken as the reply to a later
        // confirmation.
        state->confirmationPopupConfirmed.reset();
        // A no leaves the popup open with both wait flags down, so the player can ask for the
        // recall again.
        if (yes) {
            RecallCharacter();
            GoBack();
        }
    }
}

}  // namespace tsr
