/*
 * Drives the defender slot panel from two entry points, InitialiseRoster and InitialiseViewOnly.
 * Both store the caller's delegates and then call ShowAlreadyAssigned, which records the slot's
 * present defender and drops any earlier choice. SelectCharacter then shows a chosen hero, draws
 * the buttons from the resolve known so far and asks the server for the current figure;
 * OnResolveReply stores the answer and draws them again. The button handlers only pass the
 * recorded choice to the stored delegates. An entry point therefore has to run before a choice,
 * because whose defender it is and which buttons fit are judged against what ShowAlreadyAssigned
 * recorded.
 */
#include "screens/alliance/war/ava_defender_selection_ui.h"

#include <algorithm>
#include <charconv>

#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/roster/character_portrait_widget_item_info.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/text/scripts.h"
#include "engine/ui/graphics/label.h"
#include "heroes/progress/character_progress_data.h"
#include "net/game_client.h"
#include "net/war/stamina_results.h"
#include "save/game_state_data.h"
#include "screens/alliance/war/ava_maps.h"
#include "screens/alliance/war/ava_roster_menu.h"
#include "screens/alliance/war/ava_war_player.h"
#include "screens/missions/team_select/battle_team_slot_widgets.h"

namespace tsr {

// The class tests each of these references before using it, marked optional or not, so a null one
// just skips its part of the panel.
TSR_TYPE(AVADefenderSelectionUI, OssaBehaviour) {
    TSR_FIELD(rosterMenu).Optional();
    TSR_FIELD(characterSlot);
    TSR_FIELD(infoPanel);
    TSR_FIELD(assignCharacterButton);
    TSR_FIELD(replaceCharacterButton);
    TSR_FIELD(removeCharacterButton);
    TSR_FIELD(assignCharacterPurchaseButton);
    TSR_FIELD(replaceCharacterPurchaseButton);
    TSR_FIELD(assignCharacterPurchaseCostLabel);
    TSR_FIELD(replaceCharacterPurchaseCostLabel);
    TSR_FIELD(wrongPhaseMessage);
    TSR_FIELD(alreadyAssignedMessage);
    TSR_FIELD(purchaseWaitingMessage);
    TSR_FIELD(resolveText);
    TSR_FIELD(assignedByText);
    TSR_FIELD(choosePrompt).Optional();
    TSR_METHOD(OnAssignButtonPressed);
    TSR_METHOD(OnReplaceButtonPressed);
    TSR_METHOD(OnRemoveButtonPressed);
    TSR_METHOD(SelectedCharacterToGetInfo);
}

namespace {

// Progress of a hero in the player's own collection; null when there is no comic manager or it has
// no comic with this instance ID.
std::shared_ptr<CharacterProgressData> OwnCharacterProgress(int64_t instanceID) {
    const ComicManager* comics = ComicManager::GetInstance();
    const std::shared_ptr<ComicCharacter> comic = comics ? comics->GetCharacterComic(instanceID) : nullptr;
    return comic ? comic->GetCharacterProgressData() : nullptr;
}

}  // namespace

void AVADefenderSelectionUI::SetText(const Ref<engine::Label>& label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

// The details and the prompt are switched as opposites, so the two are not on screen together.
void AVADefenderSelectionUI::ShowDetails(bool hero) {
    if (infoPanel) {
        infoPanel->Object().SetActive(hero);
    }
    Show(choosePrompt, !hero);
}

void AVADefenderSelectionUI::Show(const Ref<SceneObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

// The empty list has to be handled first: its size minus 1 would give clamp an upper bound of -1,
// below the lower bound of 0, which is undefined. With costs of 10, 20 and 40, a count of 1 costs
// 20, and a count of 7 is clamped to index 2 and costs 40.
int AVADefenderSelectionUI::ResolvePurchaseCost(int purchaseCount) {
    const std::vector<int>& costs = GameSettingsManager::settings().avaResolvePurchaseCostsInHP;
    if (costs.empty()) {
        return 0;
    }
    return costs[static_cast<std::size_t>(std::clamp(purchaseCount, 0, static_cast<int>(costs.size()) - 1))];
}

// With 1 purchase counted and 1 still waiting the result is 2, so the next purchase is priced from
// the third entry of the cost list.
int AVADefenderSelectionUI::PurchasesMade(int counted) {
    return counted + war::WaitingResolvePurchases();
}

// Empty when the slot has no defender, which clears the label it is written to.
std::string AVADefenderSelectionUI::AssignedByText() const {
    if (!_alreadyAssignedCharData) {
        return {};
    }
    // The member's name keeps its own direction inside the sentence.
    return LocalizationManager::Replace(LocalizationManager::Localize(ASSIGNED_BY_LOC_KEY), ASSIGNED_BY_REPLACE_KEY,
                                        engine::Isolate(_alreadyAssignedCharData->assignedByName));
}

// A matching instance ID is not enough: the slot's defender must also have been placed by this
// player. If hero 42 stands in the slot and the player placed it, choosing hero 42 gives true; had
// another member placed it, the same choice gives false. A null character is never the own
// defender.
bool AVADefenderSelectionUI::IsOwnDefender(const CharacterProgressData* character) const {
    return _alreadyAssignedCharData && _alreadyPlayerAssigned && character &&
           character->GetComicInstanceID() == _alreadyAssignedCharData->instanceID;
}

// Puts the panel back to the slot's present state, with or without a defender. The recorded data
// and the portrait are separate inputs: the remove button and the assigner's name follow the data,
// while the details and the resolve follow the portrait.
void AVADefenderSelectionUI::ShowAlreadyAssigned(const std::shared_ptr<ObjectiveAssignedCharacterData>& assigned,
                                                 const PortraitInfo& portraitInfo) {
    // With no selection, a press on assign or replace passes nothing on until SelectCharacter
    // records a new hero.
    _selectedChar.reset();
    _selectedCharResolve.reset();
    _alreadyAssignedCharData = assigned;
    _alreadyPlayerAssigned = assigned && assigned->assignedBy == war::PlayerGUID();
    // Kept on AVAMaps rather than in the panel; SelectCharacter overwrites it with each hero that
    // is looked at, and an empty slot clears it.
    AVAMaps::lastViewedDefenderInstanceID = assigned ? std::optional(assigned->instanceID) : std::nullopt;

    if (characterSlot) {
        characterSlot->SetCharacterInfo(portraitInfo, false);
    }
    ShowDetails(portraitInfo != nullptr);
    if (portraitInfo && infoPanel) {
        infoPanel->SetAlreadyAssignedPortrait(_alreadyPlayerAssigned);
        infoPanel->SetCharacterInfo(portraitInfo);
        infoPanel->ShowFullDetails();
    } else {
        if (infoPanel) {
            infoPanel->SetCharacterInfo(nullptr);
        }
        SetText(resolveText, "");
        SetText(assignedByText, "");
    }

    // The assign, replace and purchase buttons and both messages concern a chosen hero, and none
    // is chosen at this point. RefreshButtons decides about them once one is.
    for (const Ref<SceneObject>* button :
         {&assignCharacterButton, &assignCharacterPurchaseButton, &replaceCharacterButton,
          &replaceCharacterPurchaseButton, &alreadyAssignedMessage, &purchaseWaitingMessage}) {
        Show(*button, false);
    }
    // An admin gets the button here for another member's defender too. After a hero is chosen,
    // RefreshButtons offers it only for the player's own defender.
    Show(removeCharacterButton,
         assigned && canMobiliseOnFront && (_alreadyPlayerAssigned || war::PlayerIsAllianceAdmin()));

    // An unknown resolve leaves the label empty, while a resolve of 0 is known and is printed as
    // 0.
    const std::optional<int> resolve = portraitInfo ? portraitInfo->Stamina() : std::nullopt;
    SetText(resolveText, resolve ? LocalizationManager::Replace(LocalizationManager::Localize(RESOLVE_N_LOC_KEY),
                                                                RESOLVE_N_REPLACE_KEY, std::to_string(*resolve))
                                 : std::string());
    if (assignedByText) {
        // A fellow member's name, shown as they wrote it.
        assignedByText->SetRichText(false);
    }
    SetText(assignedByText, AssignedByText());
}

// The star limit selects the mode. With one, the roster is set up and a remembered hero is chosen
// in it; without one, the roster is not initialised and a remembered hero's portrait is shown
// directly.
void AVADefenderSelectionUI::InitialiseRoster(CharacterAction charAssignAction, Delegate<void()> charRemoveAction,
                                              CharacterAction charReplaceAction,
                                              std::shared_ptr<ObjectiveAssignedCharacterData> alreadyAssignedData,
                                              PortraitInfo assignedPortraitInfo, std::optional<int> maxStarRating,
                                              bool reinitialiseMenu, const std::vector<std::string>* playGroupsInUse,
                                              bool canMobilise) {
    // Checked before anything is stored, so a null collection leaves the earlier delegates and
    // display as they were.
    if (!playGroupsInUse) {
        Log::Error("Play groups in use collection is null");
        return;
    }
    characterAssignAction = std::move(charAssignAction);
    characterRemoveAction = std::move(charRemoveAction);
    characterReplaceAction = std::move(charReplaceAction);
    canMobiliseOnFront = canMobilise;
    AVAMaps* maps = AVAMaps::Instance;
    const std::optional<int64_t> restore = maps ? maps->defenderInstanceIDToRestore : std::nullopt;

    if (maxStarRating) {
        ShowAlreadyAssigned(alreadyAssignedData, assignedPortraitInfo);
        // The menu is built on request, or when the flag is down: at first use, after OnDisable
        // and after the view-only mode. Otherwise the existing roster is kept.
        if ((reinitialiseMenu || !_rosterMenuIsInitialised) && rosterMenu) {
            rosterMenu->Initialise(maxStarRating, playGroupsInUse);
            _rosterMenuIsInitialised = true;
        }
    } else {
        // The remembered hero's portrait, made from the player's own progress data, takes the
        // place of the one passed in.
        if (restore) {
            assignedPortraitInfo = CharacterPortraitWidgetItemInfo::CreateForOwnedCharacter(
                std::to_string(*restore), OwnCharacterProgress(*restore), false, false);
        }
        ShowAlreadyAssigned(alreadyAssignedData, assignedPortraitInfo);
    }
    if (characterSlot && assignedPortraitInfo) {
        characterSlot->Object().SetActive(true);
    }
    Show(wrongPhaseMessage, !canMobiliseOnFront);
    // This has to follow both ShowAlreadyAssigned, which would drop the selection again, and the
    // roster's initialisation, which supplies the items to choose from.
    if (maxStarRating && restore && rosterMenu) {
        rosterMenu->SelectRosterItemByInstanceID(*restore);
        if (maps) {
            maps->ClearUIStateRestoration();
        }
    }
    if (rosterMenu) {
        rosterMenu->ShowLockOverlay(false);
    }
}

// Only removal stays possible in this mode: the assign and replace delegates are emptied, so their
// handlers have nothing to call, and the roster is covered by its lock overlay.
void AVADefenderSelectionUI::InitialiseViewOnly(Delegate<void()> charRemoveAction,
                                                std::shared_ptr<ObjectiveAssignedCharacterData> alreadyAssignedData,
                                                PortraitInfo assignedPortraitInfo, bool canMobilise) {
    characterAssignAction = {};
    characterReplaceAction = {};
    characterRemoveAction = std::move(charRemoveAction);
    canMobiliseOnFront = canMobilise;
    ShowAlreadyAssigned(alreadyAssignedData, assignedPortraitInfo);
    if (characterSlot && assignedPortraitInfo) {
        characterSlot->Object().SetActive(true);
    }
    // Hidden whatever the phase, unlike in the roster mode, where it shows as soon as mobilising
    // is not allowed.
    Show(wrongPhaseMessage, false);
    if (rosterMenu) {
        rosterMenu->ShowLockOverlay(true);
    }
    // Makes the next InitialiseRoster with a star limit build the menu again even if its caller
    // does not ask for it.
    _rosterMenuIsInitialised = false;
}

// Shows the hero in two passes: at once with the resolve its portrait already carries, then again
// from OnResolveReply. A null portrait clears the details and sends no request.
void AVADefenderSelectionUI::SelectCharacter(PortraitInfo characterInfo,
                                             std::shared_ptr<CharacterProgressData> charProgress,
                                             int currentResolvePurchaseCount) {
    const bool own = IsOwnDefender(charProgress.get());
    AVAMaps::lastViewedDefenderInstanceID =
        charProgress ? std::optional(charProgress->GetComicInstanceID()) : std::nullopt;
    if (characterSlot) {
        characterSlot->SetCharacterInfo(characterInfo, own);
        if (characterInfo) {
            characterSlot->Object().SetActive(true);
        }
    }
    ShowDetails(characterInfo != nullptr);
    if (characterInfo) {
        if (infoPanel) {
            infoPanel->SetAlreadyAssignedPortrait(own);
            infoPanel->SetCharacterInfo(characterInfo);
            infoPanel->ShowFullDetails();
        }
        // Set before the request goes out, so that its reply finds the hero it belongs to however
        // soon it arrives. Choosing another hero overwrites it, which makes the earlier reply
        // stale.
        requestPendingChar = charProgress;
        if (GameClient* client = GameClient::GetInstance(); client && charProgress) {
            client->GetCharactersRemainingStamina(
                war::PlayerGUID(), charProgress->GetAvAIdentifier(false),
                {this,
                 [this, characterInfo, charProgress](bool success, const CharacterStaminaResult* result) {
                     OnResolveReply(success, result, characterInfo, charProgress);
                 }},
                "");
        }
    } else {
        SetText(resolveText, "");
        SetText(assignedByText, "");
        if (infoPanel) {
            infoPanel->SetCharacterInfo(nullptr);
        }
    }
    // Choosing the defender that already stands in the slot leaves no selection, so it cannot be
    // assigned or replaced by itself; the assigner's name is shown instead.
    if (own) {
        _selectedChar.reset();
        SetText(assignedByText, AssignedByText());
    } else {
        _selectedChar = charProgress;
        // The resolve that goes with the choice is this hero's, as far as it is known yet, never the last hero's.
        _selectedCharResolve = characterInfo ? characterInfo->Stamina() : std::nullopt;
        SetText(assignedByText, "");
    }
    // If the portrait has no resolve yet, no assign or replace button appears until the reply
    // brings one.
    RefreshButtons(characterInfo, charProgress.get(), PurchasesMade(currentResolvePurchaseCount));
    Show(wrongPhaseMessage, !canMobiliseOnFront);
}

// Accepts only the reply for the pending hero. A failed request is logged and leaves the buttons
// as SelectCharacter drew them.
void AVADefenderSelectionUI::OnResolveReply(bool success, const CharacterStaminaResult* result,
                                            PortraitInfo characterInfo,
                                            std::shared_ptr<CharacterProgressData> charProgress) {
    if (!success || !result) {
        Log::Error("Couldn't retrieve resolve for character '{}'",
                   charProgress ? charProgress->GetAvAIdentifier(false) : std::string());
        return;
    }
    // A reply for a hero chosen before the latest is stale.
    if (requestPendingChar != charProgress) {
        return;
    }
    // With nothing pending, further replies no longer match. If hero A, then B, then A again is
    // chosen with the same progress object, the first reply for A is used and the later ones are
    // dropped.
    requestPendingChar.reset();
    // The roster takes the result before its purchase count is read below, so a count that changes
    // with this reply is already in the price.
    if (rosterMenu) {
        rosterMenu->OnReceivedResolveResult(result);
    }
    SetText(resolveText, LocalizationManager::Replace(LocalizationManager::Localize(RESOLVE_N_LOC_KEY),
                                                      RESOLVE_N_REPLACE_KEY, std::to_string(result->staminaRemaining)));
    // RefreshButtons reads the resolve from the portrait, not from the selection, so the new
    // figure has to be stored there first.
    if (characterInfo) {
        characterInfo->SetStamina(result->staminaRemaining);
    }
    _selectedCharResolve = result->staminaRemaining;
    RefreshButtons(characterInfo, charProgress.get(),
                   PurchasesMade(rosterMenu ? rosterMenu->resolvePurchaseCount() : 0));
}

// Offers at most one of four actions for the chosen hero: the slot decides between assign and
// replace, the resolve between the plain and the purchase button. With an empty slot and a usable
// hero, a resolve of 3 shows assign and 0 shows assign with purchase.
void AVADefenderSelectionUI::RefreshButtons(const PortraitInfo& characterInfo,
                                            const CharacterProgressData* charProgress, int purchaseCount) {
    const std::string cost = LocalizationManager::FormatNumber(ResolvePurchaseCost(purchaseCount));
    SetText(assignCharacterPurchaseCostLabel, cost);
    SetText(replaceCharacterPurchaseCostLabel, cost);

    const bool own = IsOwnDefender(charProgress);
    const bool usable = characterInfo && canMobiliseOnFront && !characterInfo->IsLocked();
    const bool occupied = _alreadyAssignedCharData != nullptr;
    const std::optional<int> resolve = characterInfo ? characterInfo->Stamina() : std::nullopt;
    // An unknown resolve makes both flags false, so neither the plain nor the purchase button is
    // offered on a guess.
    const bool hasResolve = resolve && *resolve > 0;
    const bool noResolve = resolve && *resolve == 0;

    // A hero whose bought placement waits for the server is placed by it, or its price comes back: nothing else is
    // offered for it meanwhile.
    const bool waits = charProgress && war::WaitingPlacementOf(charProgress->GetComicInstanceID()) != nullptr;
    const bool offerAssign = usable && !occupied && !waits;
    Show(assignCharacterButton, offerAssign && hasResolve);
    Show(assignCharacterPurchaseButton, offerAssign && noResolve);

    // Only a defender this player placed can be replaced, and only by a different hero. In a slot
    // held by another member's defender neither assign nor replace is offered.
    const bool offerReplace = usable && !own && occupied && _alreadyPlayerAssigned && !waits;
    Show(replaceCharacterButton, offerReplace && hasResolve);
    Show(replaceCharacterPurchaseButton, offerReplace && noResolve);
    Show(purchaseWaitingMessage, characterInfo && waits);

    Show(removeCharacterButton, canMobiliseOnFront && occupied && own && _alreadyPlayerAssigned);
    // A waiting hero already has its own message, and the player's own defender is explained by
    // the remove button and the assigner's name, so neither gets this one.
    Show(alreadyAssignedMessage, characterInfo && characterInfo->IsLocked() && !own && !waits);
}

// The purchase count is worked out at the press, not when the button was drawn, so a purchase that
// began waiting in between is included.
void AVADefenderSelectionUI::OnAssignButtonPressed() {
    if (_selectedChar && characterAssignAction) {
        characterAssignAction(_selectedChar, _selectedCharResolve,
                              PurchasesMade(rosterMenu ? rosterMenu->resolvePurchaseCount() : 0));
    }
}

// The rights are tested again at the press: the defender must be this player's or the player an
// admin. A refusal is logged with both facts.
void AVADefenderSelectionUI::OnRemoveButtonPressed() {
    if (!_alreadyAssignedCharData) {
        Log::Warning("Cannot remove character because none is currently assigned");
        return;
    }
    const bool admin = war::PlayerIsAllianceAdmin();
    if (_alreadyPlayerAssigned || admin) {
        if (characterRemoveAction) {
            characterRemoveAction();
        }
        return;
    }
    Log::Warning("Cannot remove character; is character player-assigned? {}; is player an admin? {}",
                 _alreadyPlayerAssigned, admin);
}

// Needs a defender that this player placed and a chosen hero. SelectCharacter leaves the choice
// empty for the defender itself, so it is stopped at the last check.
void AVADefenderSelectionUI::OnReplaceButtonPressed() {
    if (!characterReplaceAction) {
        Log::Warning("No character replacement action was provided");
    }
    if (!_alreadyAssignedCharData) {
        Log::Warning("Cannot replace character because there is no already-assigned character");
        return;
    }
    if (!_alreadyPlayerAssigned) {
        Log::Warning("Cannot replace character because the existing character was not player-assigned");
        return;
    }
    if (!_selectedChar) {
        Log::Warning("Cannot replace character because there is no replacement selected");
        return;
    }
    // The first check only logs a missing delegate and goes on, so it is tested again before the
    // call.
    if (characterReplaceAction) {
        characterReplaceAction(_selectedChar, _selectedCharResolve,
                               PurchasesMade(rosterMenu ? rosterMenu->resolvePurchaseCount() : 0));
    }
}

void AVADefenderSelectionUI::SelectedCharacterToGetInfo(std::string_view comicOrCharacter) {
    GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    // An empty board mission leaves the team selection's current mission unchanged.
    if (!state->gameBoardMission.empty()) {
        state->teamSelectCurrentMission = state->gameBoardMission;
    }
    int64_t id = 0;
    const auto [end, error] =
        std::from_chars(comicOrCharacter.data(), comicOrCharacter.data() + comicOrCharacter.size(), id);
    // The whole text has to be a number: "123" is stored, while "123abc", an empty text or a
    // number too large for 64 bits leaves the earlier ID in place. from_chars reports these cases
    // without throwing.
    if (error == std::errc() && end == comicOrCharacter.data() + comicOrCharacter.size()) {
        state->comicInfoComicInstanceID = id;
    }
    state->comicInfoHideUnlockedNotification = true;
}

// Lowers the flag so that a panel opened again builds its roster anew instead of showing the list
// from last time.
void AVADefenderSelectionUI::OnDisable() {
    _rosterMenuIsInitialised = false;
    OssaBehaviour::OnDisable();
}

}  // namespace tsr
