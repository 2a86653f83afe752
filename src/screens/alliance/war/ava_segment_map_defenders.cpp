// The front panel's defenders: pressing a slot, placing, replacing and removing a hero, and buying resolve for a
// hero that has none; and its attacks: the fight button, an objective taken without a battle, and the refresh after.
#include <algorithm>
#include <memory>
#include <string>

#include "alliance/ava_battle.h"
#include "app/ui/dialogs/ui_generic_text_dialogue.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/widgets/interface_motion.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/economy_records.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/confirmation_type.h"
#include "content/records/purchaseable_items.h"
#include "content/records/ui_names.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "engine/routines/wait.h"
#include "engine/scene/random.h"
#include "heroes/catalogue/character_manager_data.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "net/pending_request.h"
#include "net/war/operation_schedule.h"
#include "net/war/war_results.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/alliance/war/ava_defender_selection_ui.h"
#include "screens/alliance/war/ava_map_node.h"
#include "screens/alliance/war/ava_maps.h"
#include "screens/alliance/war/ava_segment_map_ui.h"
#include "screens/alliance/war/ava_wait_overlay.h"
#include "screens/alliance/war/ava_war_player.h"
#include "services/analytics/analytics_events.h"

namespace tsr {

namespace {

using State = AVAMaps::State;
using Cost = SerializableDictionary<CurrencyType, int64_t>;

// The same tag marks the spending record, the currency pack offer and a refusal kept for later, so
// the three can be matched to one another.
constexpr char kResolveSpentOn[] = "ava_resolve";

// A hero without base data gives an empty name, so the messages built from it still appear, only
// without the name.
std::string HeroName(const CharacterProgressData& hero) {
    const CharacterBaseData* definition = hero.BaseCharacterData();
    return definition ? definition->GetLocalizedName() : std::string();
}

// The price of a resolve whose placement the server refused.
std::string WithCharacter(std::string_view token, std::string_view character) {
    // Puts the text given for the hero into the localized message in place of the shared character
    // marker. Callers pass a localized name or a raw character id, and it serves removal and plain
    // assignment errors as well as paid ones.
    return LocalizationManager::LocalizeAndReplace(token, AVAMaps::ErrorCode::errorCodeLocReplacementCharacterId,
                                                   character);
}

// A placement with a resolve bought that the server refused: its price has come back.
std::string ResolveGivenBack(std::string_view character, int64_t heroPoints) {
    // The hero is filled in first and the `${price}` marker second, with the number formatted by
    // the localization manager.
    return LocalizationManager::Replace(WithCharacter("UI_AvAMap_Error_ResolveGivenBack", character), "${price}",
                                        LocalizationManager::FormatNumber(heroPoints));
}

// A refusal that no open map can tell of: the player is told of it wherever they are.
void KeepUntold(const CharacterProgressData& hero, int64_t heroPoints) {
    // The call is static on `GameClient` and needs no window, which is why it can be used after
    // the map has closed.
    GameClient::KeepUntoldRefusal(
        {.spentOn = kResolveSpentOn, .instanceId = hero.GetComicInstanceID(), .heroPoints = heroPoints});
}

// Without a map the id is empty. It comes from a static string, because the function returns a
// reference that must outlive the call.
const std::string& DefenderMissionId() {
    static const std::string none;
    return AVAMaps::Instance ? AVAMaps::Instance->GetAvABattleId(true) : none;
}

}  // namespace

// --- The slots.

void AVASegmentMapUI::InitialiseHeroSlots(const Defenders* assignedCharacters) {
    // A null list counts as no defenders, so each slot is then drawn as waiting or free.
    const size_t assigned = assignedCharacters ? assignedCharacters->size() : 0;
    // The surplus is only logged. Defenders are matched by `slotID`, so one whose number has no
    // slot here is simply not drawn.
    if (assigned > heroSlots.size()) {
        Log::Warning("There are {0} characters assigned to this node, but we only have {1} hero slots in the UI",
                     assigned, heroSlots.size());
    }
    const bool mobilise = canMobiliseOnFront();
    for (size_t i = 0; i < heroSlots.size(); ++i) {
        AVAMapHeroSlot* slot = heroSlots[i].Get();
        if (!slot) {
            continue;
        }
        std::shared_ptr<ObjectiveAssignedCharacterData> defender;
        if (assignedCharacters) {
            // The slot number decides, not the position in the list: a defender with `slotID` 2
            // goes to the third slot even if it is the only one. Of two with the same number, the
            // first is taken.
            const auto found = std::find_if(assignedCharacters->begin(), assignedCharacters->end(),
                                            [i](const auto& d) { return d && d->slotID == static_cast<int>(i); });
            if (found != assignedCharacters->end()) {
                defender = *found;
            }
        }
        // Portrait and frame exclude each other, so a slot reused from another node does not keep
        // the look of its former content.
        SceneObjects::Show(slot->CurrentHeroPortrait(), defender != nullptr);
        SceneObjects::Show(slot->Frame(), defender == nullptr);
        SceneObjects::Show(slot->LockedIndicator(), false);
        SceneObjects::Show(slot->UnlockedIndicator(), false);
        // The order of the cases matters: a defender the objective already reports comes before a
        // purchase still waiting, and only a slot with neither counts as free.
        if (defender) {
            slot->Initialise(defender, static_cast<int>(i), mobilise);
        } else if (const std::shared_ptr<CharacterProgressData> hero = WaitingHeroAt(static_cast<int>(i))) {
            // Its resolve is bought, and the server places it or its price comes back: the slot is taken meanwhile.
            const std::shared_ptr<ObjectiveAssignedCharacterData> waiting =
                AssignedCharDataFromCharProgress(hero, false);
            // `AssignedCharDataFromCharProgress` leaves the slot and the owner unset, so they are
            // filled in here. The player is the owner, because the waiting placement is their own
            // purchase.
            waiting->slotID = static_cast<int>(i);
            waiting->assignedBy = CurrentPlayer().GetPublicGUID();
            // The calls above treated this slot as empty, so portrait and frame have to be
            // switched over again.
            SceneObjects::Show(slot->CurrentHeroPortrait(), true);
            SceneObjects::Show(slot->Frame(), false);
            slot->Initialise(waiting, static_cast<int>(i), mobilise);
            slot->ShowWaiting(true);
        } else {
            // A free slot offers the add button only while heroes can still be placed on this
            // front.
            SceneObjects::Show(slot->AddHeroButton(), mobilise);
        }
    }
}

// Handles the placement phase ending while the roster is open. The current slot is pressed again,
// and because `canMobiliseOnFront` is now false, `OnHeroSlotPressed` chooses the view-only mode.
// That moves the window out of `DefenderSelect`, so later calls return at the guard. If input is
// blocked, the press does nothing and a later call tries again.
void AVASegmentMapUI::FollowPlacementPhase() {
    const AVAMaps* maps = window();
    if (!maps || maps->state() != State::DefenderSelect || canMobiliseOnFront() || currSlotIndex < 0 ||
        currSlotIndex >= static_cast<int>(heroSlots.size()) || !heroSlots[static_cast<size_t>(currSlotIndex)]) {
        return;
    }
    OnHeroSlotPressed(heroSlots[static_cast<size_t>(currSlotIndex)].Get());
}

// Looks for slots still drawn as waiting whose request is no longer pending, meaning that it has
// been answered.
void AVASegmentMapUI::FollowWaitingPlacements() {
    AVAMaps* maps = window();
    GameClient* client = GameClient::GetInstance();
    if (!maps || maps->closed || !client) {
        return;
    }
    bool settled = false;
    for (size_t i = 0; i < heroSlots.size(); ++i) {
        AVAMapHeroSlot* slot = heroSlots[i].Get();
        if (slot && slot->ShowsWaiting() && !WaitingHeroAt(static_cast<int>(i))) {
            slot->ShowWaiting(false);  // Once: the refresh fills it again.
            settled = true;
        }
    }
    // However many slots have settled, the node is reloaded once. While the roster is open the
    // reload is left out, so the player's choice is not disturbed.
    if (settled && currNode && maps->state() != State::DefenderSelect) {
        SetCurrentNode(currNode.Get(), true);
    }
}

// Goes from the pending request at this front, objective and slot to its hero instance, then to
// the comic and its progress. A missing link gives null, which callers read as nothing waiting in
// the slot.
std::shared_ptr<CharacterProgressData> AVASegmentMapUI::WaitingHeroAt(int slot) const {
    const AVAMaps* maps = AVAMaps::Instance;
    const std::shared_ptr<ResolvePurchaseRequest> waiting =
        maps ? war::WaitingPlacementAt(maps->currFrontId(), currObjectiveIndex, slot) : nullptr;
    const std::optional<ResolvePurchaseRequest::Placement> where = waiting ? waiting->Where() : std::nullopt;
    const ComicManager* comics = ComicManager::GetInstance();
    const std::shared_ptr<ComicCharacter> comic =
        where && comics ? comics->GetCharacterComic(where->instanceId) : nullptr;
    return comic ? comic->GetCharacterProgressData() : nullptr;
}

void AVASegmentMapUI::SetHeroSlotsEmpty() {
    for (const Ref<AVAMapHeroSlot>& slot : heroSlots) {
        if (slot) {
            slot->SetEmpty();
        }
    }
}

// Selects a slot and opens either the roster or the view-only panel for it. A state passed to
// restore overrides both the input block and the choice of mode, so the window can be put back as
// it was while input is still blocked.
void AVASegmentMapUI::OnHeroSlotPressed(AVAMapHeroSlot* selectedSlot, std::optional<State> quickRestoreState) {
    AVAMaps* maps = window();
    if (!maps || !selectedSlot || (maps->blockInput() && !quickRestoreState)) {
        return;
    }
    // This has to come before the `targetPosition` test further down, which decides whether the
    // roster is built afresh.
    if (defenderSelectionUI && !defenderSelectionUI->Object().ActiveSelf()) {
        defenderSelectionUI->Object().SetActive(true);
        if (defenderSelectSlidingPanel) {
            defenderSelectSlidingPanel->Move(0, true);
        }
    }
    const auto at = std::find_if(heroSlots.begin(), heroSlots.end(),
                                 [selectedSlot](const Ref<AVAMapHeroSlot>& s) { return s.Get() == selectedSlot; });
    // A slot that is not one of this panel's gives -1, which matches no regular slot and which
    // `FollowPlacementPhase` rejects. The index is also kept in a static of `AVAMaps`, so it
    // outlives this panel.
    currSlotIndex = at == heroSlots.end() ? -1 : static_cast<int>(at - heroSlots.begin());
    AVAMaps::lastViewedSlotIndex = currSlotIndex;

    std::shared_ptr<ObjectiveAssignedCharacterData> current;
    if (currObjective) {
        for (const auto& defender : currObjective->assignedCharacters) {
            if (defender && defender->slotID == currSlotIndex) {
                current = defender;
                break;
            }
        }
    }
    // Only the player who placed a hero may replace it. An empty slot gives false here too.
    const bool own = current && current->assignedBy == CurrentPlayer().GetPublicGUID();
    const bool mobilise = canMobiliseOnFront();
    // While placing is possible, an empty slot or the player's own hero opens the roster, and
    // another player's hero opens the view. Once placing has ended, each slot opens the view. A
    // restored state wins over these rules.
    State mode = State::DefenderSelect;
    if (quickRestoreState) {
        mode = *quickRestoreState;
    } else if (!mobilise || (current && !own)) {
        mode = State::DefenderMapView;
    }

    // The id is copied into the callback, so the remove button still names this hero if the
    // objective's data is refreshed in the meantime.
    const std::string currentId = current ? current->characterID : std::string();
    const Delegate<void()> remove = {this, [this, currentId] { OnRemoveHeroButtonPressed(currentId); }};
    if (mode == State::DefenderSelect && defenderSelectionUI) {
        // Gathers the groups of the defenders on the objective, including the hero in the pressed
        // slot, for the roster to lock heroes by. The same group may be added twice, which does no
        // harm to a search for membership. The vector is local and is passed by address, so the
        // receiver must not keep the pointer beyond the call.
        std::vector<std::string> playGroups;
        if (currObjective) {
            for (const auto& defender : currObjective->assignedCharacters) {
                const CharacterBaseData* definition =
                    defender ? CharacterManager::GetData(defender->characterID) : nullptr;
                if (!definition) {
                    continue;
                }
                for (const std::string& group : definition->GetCharacterPlayGroups()) {
                    playGroups.push_back(group);
                }
            }
        }
        // Without front data there is no limit to pass on, and an empty optional says so, where a
        // 0 would read as a real limit.
        const std::optional<int> maxStars =
            maps->currFrontData ? std::optional(maps->currFrontData->starLimit) : std::nullopt;
        // A panel already heading for position 1 is open, so moving from slot to slot does not ask
        // for a full rebuild of the roster.
        const bool reinitialise = !defenderSelectSlidingPanel || defenderSelectSlidingPanel->targetPosition != 1;
        defenderSelectionUI->InitialiseRoster({this, &AVASegmentMapUI::OnAssignCharacter}, remove,
                                              {this,
                                               [this, currentId, own](std::shared_ptr<CharacterProgressData> hero,
                                                                      std::optional<int> resolve, int purchases) {
                                                   // The roster gets this callback for empty slots and
                                                   // restored states as well, so ownership is checked
                                                   // again when it fires.
                                                   if (own) {
                                                       OnReplaceCharacter(currentId, hero, resolve, purchases);
                                                   }
                                               }},
                                              current, selectedSlot->portraitInfo(), maxStars, reinitialise,
                                              &playGroups, mobilise);
        SlideAll(1, false);
    } else if (defenderSelectionUI) {
        defenderSelectionUI->InitialiseViewOnly(remove, current, selectedSlot->portraitInfo(), mobilise);
        // The view has no roster of its own to open, so the other panels go to position 1 if the
        // roster menu is visible and to 2 if it is not.
        const int position = rosterMenuIsVisible() ? 1 : 2;
        for (const Ref<SlidingPanel>* panel : {&gridSlidingPanel, &actionButtonSlidingPanel}) {
            if (*panel) {
                (*panel)->Move(position, false);
            }
        }
        for (const Ref<SlidingPanel>& panel : attackButtonSlidingPanels) {
            if (panel) {
                panel->Move(position, false);
            }
        }
    }
    // Each slot is updated, not just the pressed one, so the mark of the previously chosen slot is
    // cleared.
    for (const Ref<AVAMapHeroSlot>& slot : heroSlots) {
        if (slot) {
            SceneObjects::Show(slot->ActiveSlotIndicator(), slot.Get() == selectedSlot);
        }
    }
    // The state changes last, once the panels have been filled for the new mode. The follow
    // methods above read it to tell whether the roster is open.
    maps->SetState(mode);
}

// --- Placing, replacing, removing.

bool AVASegmentMapUI::CheckCharacterForBannedSupport(const CharacterProgressData& selectedChar,
                                                     std::string_view missionId) const {
    // Compares the recruitment group of the support the hero has equipped with the groups the
    // mission locks. No support, no group or an unknown mission all count as not banned, so the
    // placement goes on without a question.
    const std::shared_ptr<SupportProgressData> support =
        CurrentPlayer().GetSupportProgressDataEquippedToCharacter(selectedChar.GetComicInstanceID());
    if (!support || support->GetRecruitmentGroup().empty()) {
        return false;
    }
    const MissionManager* missions = MissionManager::GetInstance();
    const Mission* mission = missions ? missions->GetMission(missionId) : nullptr;
    if (!mission) {
        return false;
    }
    const std::vector<HString>& locked = mission->GetLockedSupportRGs();
    return std::any_of(locked.begin(), locked.end(),
                       [&](const HString& group) { return group.ToString() == support->GetRecruitmentGroup(); });
}

// Decides what has to be asked before a hero is placed. Each question returns at once, so one
// press opens at most one dialog, and the dialog's answer continues the placement.
void AVASegmentMapUI::OnAssignCharacter(const std::shared_ptr<CharacterProgressData>& selectedChar,
                                        std::optional<int> remainingResolve, int resolvePurchaseCount) {
    if (!selectedChar) {
        return;
    }
    const GameSettingsData& settings = GameSettingsManager::settings();
    const bool supports = settings.GetSupportsEnabledInAvA();
    if (supports && CheckCharacterForBannedSupport(*selectedChar, DefenderMissionId())) {
        UIGenericTextDialogue::ShowMessage(
            LocalizationManager::GetString("UI_AvA_Msg_Assign_Defender_Title"),
            LocalizationManager::GetString("UI_AvA_Msg_Assign_Defender_Banned_Support_Body"), "UI_Button_Cancel",
            "UI_Button_Assign", {this, [this, selectedChar](int option) {
                                     // Option 1 is the second button, Assign. The hero is then
                                     // placed with `includeSupport` false, leaving the banned
                                     // support out.
                                     if (option == 1) {
                                         AssignCharacter(selectedChar, false, false, nullptr);
                                     }
                                 }});
        return;
    }
    // Only a known value of zero leads to the purchase. A resolve of 2 goes straight to placement,
    // and so does an unknown one, which leaves the decision to the server.
    if (settings.avaCanPurchaseResolve && remainingResolve && *remainingResolve == 0) {
        PromptToConfirmAssignment(selectedChar, supports, resolvePurchaseCount, std::nullopt, &settings);
        return;
    }
    AssignCharacter(selectedChar, supports, false, nullptr);
}

// Asks the same questions as `OnAssignCharacter`, but carries the id of the hero to be removed
// through each path, so every answer ends in a replacement.
void AVASegmentMapUI::OnReplaceCharacter(std::string_view previousCharID,
                                         const std::shared_ptr<CharacterProgressData>& newAssignedChar,
                                         std::optional<int> remainingResolve, int resolvePurchaseCount) {
    AVAMaps* maps = window();
    if (!maps || maps->blockInput() || !newAssignedChar) {
        return;
    }
    const GameSettingsData& settings = GameSettingsManager::settings();
    const bool supports = settings.GetSupportsEnabledInAvA();
    // The view may not outlive this call, while the dialog and the purchase routine use the id
    // later, so it is copied into a string.
    const std::string previous(previousCharID);
    if (supports && CheckCharacterForBannedSupport(*newAssignedChar, DefenderMissionId())) {
        UIGenericTextDialogue::ShowMessage(
            LocalizationManager::GetString("UI_AvA_Msg_Assign_Defender_Title"),
            LocalizationManager::GetString("UI_AvA_Msg_Assign_Defender_Banned_Support_Body"), "UI_Button_Cancel",
            "UI_Button_Assign", {this, [this, previous, newAssignedChar](int option) {
                                     if (option == 1) {
                                         ReplaceCharacter(previous, newAssignedChar, false, false, nullptr);
                                     }
                                 }});
        return;
    }
    if (settings.avaCanPurchaseResolve && remainingResolve && *remainingResolve == 0) {
        PromptToConfirmAssignment(newAssignedChar, supports, resolvePurchaseCount, previous, &settings);
        return;
    }
    ReplaceCharacter(previous, newAssignedChar, supports, false, nullptr);
}

// The last price applies to all further purchases. With costs 50, 100, 200, index 1 gives 100 and
// index 5 is clamped to 2 and gives 200; a negative index gives 50. An empty list gives 0, and
// testing for it first also keeps the clamp's upper bound from falling below its lower one.
int64_t AVASegmentMapUI::ResolvePrice(const std::vector<int>& costs, int index) {
    if (costs.empty()) {
        return 0;
    }
    return costs[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(costs.size()) - 1))];
}

// Shows the price and starts the routine that waits for the answer; nothing is spent here. A
// replaced character id, if given, decides later whether the hero replaces another or fills a free
// slot.
void AVASegmentMapUI::PromptToConfirmAssignment(const std::shared_ptr<CharacterProgressData>& selectedChar,
                                                bool supportsEnabled, int purchaseCount,
                                                std::optional<std::string> replacedCharacterId,
                                                const GameSettingsData* gameSettings) {
    if (!selectedChar) {
        return;
    }
    const GameSettingsData& settings = gameSettings ? *gameSettings : GameSettingsManager::settings();
    // `AssignCharacter` reads this count later for the request and the spending record, so it has
    // to be set before the purchase is confirmed.
    lastResolvePurchaseCount = purchaseCount;
    const std::vector<int>& prices = settings.avaResolvePurchaseCostsInHP;
    // The phase may have ended since the roster was opened, in which case no purchase is offered.
    if (!canMobiliseOnFront()) {
        return;
    }
    Cost cost;
    cost.Insert(CurrencyType::HeroPoints, ResolvePrice(prices, purchaseCount), true);
    // The rally is sold for the phase that lets the hero be placed: the server places none after it.
    std::optional<DateTime> phaseEnd;
    if (const AVAMaps* maps = window(); maps && maps->currOperationData && maps->currOperationData->currentOffensive) {
        phaseEnd = maps->currOperationData->currentOffensive->endsAtUTC;
    }
    // The popup gets the price due now and the one after it. With costs 50, 100, 200 and one
    // purchase made, these are 100 and 200; after two purchases both are 200.
    UIMovieHelpers::ShowConfirmationPopup(ConfirmationType::AvAResolve, cost, HeroName(*selectedChar),
                                          ResolvePrice(prices, purchaseCount + 1), nullptr, phaseEnd);
    // An earlier wait is stopped first. Otherwise two routines could read the same answer, and one
    // confirmation would be handled for two heroes.
    waitForSpendPopupHandle.Stop();
    waitForSpendPopupHandle = StartRoutine(WaitForAndHandleResolvePurchaseConfirmation(
        selectedChar, supportsEnabled, cost, replacedCharacterId, phaseEnd));
}

// The parameters are taken by value because the routine runs on after its caller has returned, and
// references to the caller's locals would dangle.
Routine AVASegmentMapUI::WaitForAndHandleResolvePurchaseConfirmation(
    std::shared_ptr<CharacterProgressData> selectedChar, bool includeSupport, Cost cost,
    std::optional<std::string> replacedCharacterId, std::optional<DateTime> phaseEnd) {
    GameStateData* state = GameStateData::GetInstance();
    // The answer is an optional bool that stays empty while the popup is open. The game state is
    // fetched again after each frame, because it may disappear during the wait, which ends the
    // routine.
    while (state && !state->confirmationPopupConfirmed) {
        co_await NextFrame();
        state = GameStateData::GetInstance();
    }
    if (!state) {
        co_return;
    }
    // The popup can stay open past the end of the phase, so the time is compared again on the
    // server's clock. A confirmation that comes too late spends nothing, and without a known end
    // only the answer counts.
    if (*state->confirmationPopupConfirmed && (!phaseEnd || GameClient::GetServerTimeOnDeviceClock() < *phaseEnd)) {
        PlayerData& player = CurrentPlayer();
        if (player.CanAffordCurrencies(cost)) {
            if (replacedCharacterId) {
                ReplaceCharacter(*replacedCharacterId, selectedChar, includeSupport, true, &cost);
            } else {
                AssignCharacter(selectedChar, includeSupport, true, &cost);
            }
        } else {
            // The pack offered covers just the shortfall: a price of 100 with 30 in hand asks for
            // 70. The placement is not resumed afterwards, so the player has to choose the hero
            // again.
            const int64_t price = cost.GetValueOrDefault(CurrencyType::HeroPoints);
            const int64_t missing = price - player.GetCurrency(CurrencyType::HeroPoints);
            UIMovieHelpers::ShowPurchaseCurrencyPack({CurrencyType::HeroPoints, missing}, kResolveSpentOn, nullptr);
        }
    }
    // The answer is cleared whether it was yes, no or too late. Left in place, it would be taken
    // for the reply to the next popup at once.
    state->confirmationPopupConfirmed.reset();
}

// Builds the description of a defender that is sent to the server and drawn in a waiting slot. The
// result is never null, and null progress gives an empty body. Slot, owner and purchase fields are
// left for the caller to fill.
std::shared_ptr<ObjectiveAssignedCharacterData> AVASegmentMapUI::AssignedCharDataFromCharProgress(
    const std::shared_ptr<CharacterProgressData>& data, bool includeSupport) {
    auto body = std::make_shared<ObjectiveAssignedCharacterData>();
    if (!data) {
        return body;
    }
    std::shared_ptr<SupportProgressData> support;
    if (includeSupport) {
        support = CurrentPlayer().GetSupportProgressDataEquippedToCharacter(data->GetComicInstanceID());
    }
    // The support goes into the health calculation as well as into its own fields, so leaving it
    // out also removes its effect on maximum health.
    std::vector<std::shared_ptr<SupportProgressData>> supports;
    if (support) {
        supports.push_back(support);
    }
    body->characterID = data->GetAvAIdentifier(false);
    body->instanceID = data->GetComicInstanceID();
    body->maximumHealth = data->GetMaxHealthIncludingSupportAndMissionModifiers(DefenderMissionId(), supports);
    // A defender being placed starts at full health, whatever it had before.
    body->currentHealth = body->maximumHealth;
    body->effLevel = data->GetCurrentEffectiveLevel();
    if (const CharacterBaseData* definition = data->BaseCharacterData()) {
        // Levels are added in slot order, so the position in the list is the ability slot.
        for (int slot = 0; slot < definition->GetNumAbilitySlots(); ++slot) {
            body->abilityLevels.push_back(data->GetAbilitySlotUpgradeLevel(slot));
        }
    }
    body->isChampion = data->IsChampionStatusUnlocked();
    body->supportID = support ? support->GetRecruitmentGroup() : std::string();
    // A level and rank of -1 mean that no support goes with the hero; its id is then empty as
    // well.
    body->supportLevel = support ? support->GetLevel() : -1;
    body->supportRank = support ? support->GetRank() : -1;
    body->costumeID = data->GetCostumeID().ToString();
    body->originProgressData = data;
    return body;
}

// Places the hero in the current slot, by one of two routes. Without a purchase it sends one
// request and shows the result. With a purchase it takes the price first and uses a request that
// can wait for its answer, which is why that route needs separate handling for waiting and for the
// final outcome.
void AVASegmentMapUI::AssignCharacter(const std::shared_ptr<CharacterProgressData>& selectedChar, bool includeSupport,
                                      bool purchase, const Cost* cost) {
    AVAMaps* maps = window();
    GameClient* client = GameClient::GetInstance();
    if (!maps || !client || !selectedChar) {
        return;
    }
    const std::shared_ptr<ObjectiveAssignedCharacterData> body =
        AssignedCharDataFromCharProgress(selectedChar, includeSupport);
    // The slot is read now, when the request is made, and not when the hero was picked.
    body->slotID = currSlotIndex;
    body->purchase = purchase;
    body->purchase_count = lastResolvePurchaseCount;
    // `cost` points into the caller's data, while the callbacks run after the caller has returned,
    // so they capture this copy instead.
    const std::optional<Cost> paid = purchase && cost ? std::optional(*cost) : std::nullopt;
    PlayerData& player = CurrentPlayer();
    if (purchase) {
        // The price is paid, and written, before the server is asked: a placement that the server made is never had
        // for nothing, whatever ends the game or closes the window after it.
        CurrencySpendParameters spend;
        spend.spentOn = kResolveSpentOn;
        spend.sendAnalytics = true;
        // The record gives the number of this purchase, counted from 1, and the hero: with two
        // bought before, it reads "3|" followed by the identifier.
        spend.description = fmt::format("{}|{}", lastResolvePurchaseCount + 1, selectedChar->GetIdentifier());
        // A purchase with no cost, an empty cost or a failed payment stops here, before a request
        // is sent. The checks run left to right, so spending is tried only with a real price. Past
        // this block, a purchase therefore always has `paid` set.
        if (!paid || paid->IsEmpty() || !player.SpendCurrencies(*paid, spend)) {
            maps->ShowErrorDialog(WithCharacter("UI_AvAMap_Error_CantAffordResolvePlacement", HeroName(*selectedChar)),
                                  {}, {}, true);
            return;
        }
        Deref(GameStateData::GetInstance()).SetAllCurrencyUpdateValues(true);
    }
    // Both are fixed before the request goes out, so it names the objective the hero was chosen
    // for even if the player moves to another one.
    const int front = maps->currFrontId();
    const int objective = currObjectiveIndex;
    // The scope is shared by the callbacks that may end the wait, and it lives as long as one of
    // them holds it. On the paid route `Done` can be called twice, first when the request starts
    // waiting and again when it settles.
    auto scope = std::make_shared<WaitScope>(maps->refreshingOverlay());
    // What the window shows of the answer, while it stands.
    const GameClient::AvAMessageCallback shown{
        this, [this, scope, body, selectedChar, purchase, paid](bool success, const std::string& message) {
            // The window is looked up again instead of being captured, because it may have closed
            // while the server was answering.
            AVAMaps* maps = window();
            if (!maps || maps->closed) {
                return;
            }
            scope->Done();
            // The purchase is reported only once the placement has succeeded, and from the first
            // entry of the cost.
            if (success && purchase && paid && !paid->IsEmpty()) {
                const auto first = paid->begin();
                AnalyticsEvents::OnAvAResolvePurchased(selectedChar->GetAvAIdentifier(true),
                                                       static_cast<int>(first->value), first->key);
            }
            if (success) {
                const MissionManager* missions = MissionManager::GetInstance();
                const Mission* defence = missions ? missions->GetMission(maps->GetAvABattleId(true)) : nullptr;
                // The mission's own analytics id is preferred, and the plain battle id stands in
                // when the mission or its war data is not available.
                const std::string battleId = defence && defence->GetAVAData()
                                                 ? defence->GetAVAData()->GetAnalyticsBattleId(defence->GetIdentifier())
                                                 : maps->GetAvABattleId(true);
                AnalyticsEvents::OnAvADefenseSet(battleId, maps->currFrontData ? maps->currFrontData->starLimit : 0,
                                                 maps->offensiveEngagementCount, body->characterID);
                // The roster closes on success only. After a refusal it stays open behind the
                // error, so another hero can be chosen.
                ExitCharacterSelect();
            } else {
                maps->ShowErrorDialog(WithCharacter("UI_AvAMap_Error_AssignCharacter", body->characterID), message, {},
                                      true);
            }
            // The node is reloaded after a failure too, because a refusal may mean that the
            // objective has changed on the server.
            if (currNode) {
                SetCurrentNode(currNode.Get(), true);
            }
        }};
    if (paid) {
        // The request gives the price back if the server refuses, shown or not, and is sent again until the server
        // answers. While it waits, the slot shows the hero waiting; its answer then refreshes the objective.
        int64_t heroPoints = 0;
        // Hero points alone are added up, because a single amount is what the request and the
        // refusal messages carry.
        for (const auto& price : *paid) {
            heroPoints += price.key == CurrencyType::HeroPoints ? price.value : 0;
        }
        // Runs when the request has no answer yet. It ends the wait and closes the roster, so the
        // player is not held up, and the reload lets `InitialiseHeroSlots` draw the hero as
        // waiting.
        const Delegate<void()> waiting{this, [this, scope] {
                                           AVAMaps* maps = window();
                                           if (!maps || maps->closed) {
                                               return;
                                           }
                                           scope->Done();
                                           ExitCharacterSelect();
                                           if (currNode) {
                                               SetCurrentNode(currNode.Get(), true);
                                           }
                                       }};
        // Handles the final answer unless it was an immediate success, so an immediate refusal
        // comes here too and not to `shown`.
        const GameClient::AvAMessageCallback settled{
            this, [this, scope, selectedChar, heroPoints](bool placed, const std::string& message) {
                AVAMaps* maps = window();
                if (!maps || maps->closed) {
                    // A refusal that finds the map closed is stored, as there is no dialog to show
                    // it in. A placement needs no such note.
                    if (!placed) {
                        KeepUntold(*selectedChar, heroPoints);
                    }
                    return;
                }
                scope->Done();
                if (!placed) {
                    // What became of the price, above the war's refusal in the player's words.
                    std::string text = ResolveGivenBack(HeroName(*selectedChar), heroPoints);
                    // A message that is a known token is translated and put below the text about
                    // the price. Another message is passed to the dialog separately as it came, so
                    // it does not appear in the middle of the translated text.
                    const bool token = LocalizationManager::IsValidToken(message);
                    if (token) {
                        text += "\n\n" + LocalizationManager::GetString(message);
                    }
                    maps->ShowErrorDialog(text, token ? std::string_view{} : std::string_view(message), {}, true);
                }
                // The player may be choosing another hero meanwhile: the slots follow once the roster closes.
                if (currNode && maps->state() != State::DefenderSelect) {
                    SetCurrentNode(currNode.Get(), true);
                }
            }};
        // The callback may run more than once for one request, so the flag is shared and remembers
        // that an earlier call reported waiting.
        auto waited = std::make_shared<bool>(false);
        client->PlaceDefenderWithResolve(player.GetPublicGUID(), front, objective, *body, heroPoints,
                                         [shown, waiting, settled, waited, selectedChar, heroPoints](
                                             ResolvePlacementAnswer answer, const std::string& message) {
                                             if (answer == ResolvePlacementAnswer::Waiting) {
                                                 *waited = true;
                                                 // By now the roster has been closed and the overlay
                                                 // ended, so a later success must go to `settled`;
                                                 // `shown` would call `ExitCharacterSelect` again on
                                                 // whatever the player has opened since.
                                                 waiting();
                                             } else if (answer == ResolvePlacementAnswer::Placed && !*waited) {
                                                 shown(true, message);
                                             } else if (settled) {
                                                 // Both refusals and late placements end here. The
                                                 // delegate is tested first because the map it
                                                 // belongs to may be gone, and then just a refusal
                                                 // has to be recorded.
                                                 settled(answer == ResolvePlacementAnswer::Placed, message);
                                             } else if (answer == ResolvePlacementAnswer::Refused) {
                                                 KeepUntold(*selectedChar, heroPoints);  // The map has gone.
                                             }
                                         });
        return;
    }
    // The unpaid route: `shown` handles success and failure itself, since there is no price to
    // give back.
    client->AssignCharacterToObjective(player.GetPublicGUID(), front, objective, shown, *body);
}

// A replacement takes two requests, first removing the old hero and then, from the reply, placing
// the new one. The slot has to be free before the second can be made.
void AVASegmentMapUI::ReplaceCharacter(std::string_view previousCharID,
                                       const std::shared_ptr<CharacterProgressData>& newAssignedChar,
                                       bool includeSupport, bool purchase, const Cost* cost) {
    AVAMaps* maps = window();
    GameClient* client = GameClient::GetInstance();
    if (!maps || !client) {
        return;
    }
    const std::string previous(previousCharID);
    // The copy travels with the callback, as `cost` may point to data that is gone when the reply
    // arrives.
    const std::optional<Cost> paid = cost ? std::optional(*cost) : std::nullopt;
    auto scope = std::make_shared<WaitScope>(maps->refreshingOverlay());
    client->RemoveCharacterFromObjective(
        CurrentPlayer().GetPublicGUID(), maps->currFrontId(), currObjectiveIndex, previous, currSlotIndex,
        {this,
         [this, scope, previous, newAssignedChar, includeSupport, purchase, paid](bool success,
                                                                                  const std::string& message) {
             AVAMaps* maps = window();
             if (!maps || maps->closed) {
                 return;
             }
             scope->Done();
             if (success) {
                 // The price is taken inside `AssignCharacter`, so a failed removal costs the
                 // player nothing. The pointer refers to the callback's own copy, and
                 // `AssignCharacter` copies it again for its own callbacks.
                 AssignCharacter(newAssignedChar, includeSupport, purchase, paid ? &*paid : nullptr);
                 return;
             }
             maps->ShowErrorDialog(WithCharacter(AVAMaps::ErrorCode::errorCharacterRemovalLocKey, previous), message,
                                   {}, true);
             // After a failed removal the roster is left only if the node could be set again.
             if (currNode && SetCurrentNode(currNode.Get(), true)) {
                 ExitCharacterSelect();
             }
         }},
        GameClient::DEFAULT_AVA_OPERATION_ID, false);
}

// Leaves the roster at once and lets the reply refresh the node, without waiting for the server
// before closing.
void AVASegmentMapUI::OnRemoveHeroButtonPressed(std::string_view characterID) {
    AVAMaps* maps = window();
    GameClient* client = GameClient::GetInstance();
    if (!maps || !client || maps->blockInput()) {
        return;
    }
    const std::string character(characterID);
    // Front, objective and slot are read before `ExitCharacterSelect`, so the request names the
    // slot that was open whatever leaving the roster changes.
    const int front = maps->currFrontId();
    const int objective = currObjectiveIndex;
    const int slot = currSlotIndex;
    ExitCharacterSelect();
    auto scope = std::make_shared<WaitScope>(maps->refreshingOverlay());
    client->RemoveCharacterFromObjective(
        CurrentPlayer().GetPublicGUID(), front, objective, character, slot,
        {this,
         [this, scope, character](bool success, const std::string& message) {
             AVAMaps* maps = window();
             if (!maps || maps->closed) {
                 return;
             }
             scope->Done();
             if (!success) {
                 maps->ShowErrorDialog(WithCharacter(AVAMaps::ErrorCode::errorCharacterRemovalLocKey, character),
                                       message, {}, true);
             }
             // The reload follows both outcomes: after a success it shows the free slot, and after
             // a failure it shows what the server holds.
             if (currNode) {
                 SetCurrentNode(currNode.Get(), true);
             }
         }},
        GameClient::DEFAULT_AVA_OPERATION_ID, false);
}

// --- Developer aids.

void AVASegmentMapUI::SetDefendersOnServer(const std::vector<std::string>& characterIds) {
    std::vector<std::shared_ptr<CharacterProgressData>> defenders;
    for (const std::string& id : characterIds) {
        if (!id.empty()) {
            defenders.push_back(std::make_shared<CharacterProgressData>(id, 1, false, false, false));
        }
    }
}

void AVASegmentMapUI::SetRandomDefendersOnServer() {}

void AVASegmentMapUI::SetRandomPartiallyDefeatedDefendersLocal() {}

// Draws heroes at random until one fits, at most 100 times. Null can therefore also mean that a
// fitting hero exists but was not drawn, so callers must expect it.
std::shared_ptr<CharacterProgressData> AVASegmentMapUI::GetRandomCharacterOfMaxRarity(int maxStars) const {
    const auto heroes = CurrentPlayer().GetAllCharacterProgressData();
    if (heroes.empty()) {
        return nullptr;
    }
    for (int draw = 0; draw < 100; ++draw) {
        const auto& hero =
            heroes[static_cast<size_t>(engine::Random::Decoration().Range(0, static_cast<int>(heroes.size())))];
        if (hero && hero->GetRarityValue() <= maxStars) {
            return hero;
        }
    }
    return nullptr;
}

// The limit of 6 is the highest rarity accepted for the draw, and the support the hero has
// equipped is included. A draw without a result gives null, not an empty body.
std::shared_ptr<ObjectiveAssignedCharacterData> AVASegmentMapUI::randomAssignedCharacterData() const {
    const std::shared_ptr<CharacterProgressData> hero = GetRandomCharacterOfMaxRarity(6);
    return hero ? AssignedCharDataFromCharProgress(hero, true) : nullptr;
}

// --- Attacks.

void AVASegmentMapUI::OnFightButtonPressed() {
    AVAMaps* maps = window();
    GameClient* client = GameClient::GetInstance();
    if (!maps || !client) {
        return;
    }
    Defenders defenders;
    if (currObjective) {
        for (const auto& defender : currObjective->assignedCharacters) {
            // Defeated defenders stay assigned to the objective with zero health, so they are left
            // out of the battle here.
            if (defender && defender->currentHealth != 0) {
                defenders.push_back(defender);
            }
        }
    }
    // The server's order is not relied on: defenders from slots 2, 0, 1 are fought as 0, 1, 2.
    // Those with equal slots keep the order they came in.
    StableSort(defenders, [](const auto& a, const auto& b) { return a->slotID < b->slotID; });
    if (defenders.empty()) {
        auto scope = std::make_shared<WaitScope>(maps->refreshingOverlay());
        client->TryAttackObjective(
            CurrentPlayer().GetPublicGUID(), maps->currFrontId(), currObjectiveIndex,
            {this, [this, scope](bool success, const CombatState* combatState, const std::string& message) {
                 // The wait ends before the result is handled, because the handler opens a dialog.
                 // It also returns early if the window has closed, and the scope must be done in
                 // that case too.
                 scope->Done();
                 OnAutoResolveCombat(success, combatState, message);
             }});
        return;
    }
    std::string name = currNode ? currNode->labelText() : std::string();
    // A node without a label still needs a name, as the mission state and the attack panel both
    // use it.
    if (name.empty()) {
        name = "Objective";
    }
    // The attack panel opens only if the mission state could be set up from the front's data,
    // because it shows that mission.
    if (maps->currFrontData && maps->SetMissionGameState(defenders, *maps->currFrontData, currObjectiveIndex, name,
                                                         maps->currBuffId, maps->currAffiliationId)) {
        maps->OpenPIPWithAttackMission(name, currObjectiveIndex);
    }
}

// Reports the result of an attack made without a battle. The map is reloaded when the dialog
// closes, not when the reply arrives, so the node does not change behind the message.
void AVASegmentMapUI::OnAutoResolveCombat(bool success, const CombatState* combatState, const std::string& message) {
    AVAMaps* maps = window();
    if (!maps || maps->closed) {
        return;
    }
    if (success) {
        UIGenericTextDialogue::ShowMessage(LocalizationManager::GetString("UI_AvA_Attack_Success_title"),
                                           LocalizationManager::GetString(message), "UI_Button_Ok", {},
                                           {this, &AVASegmentMapUI::OnCaptureCurrentNode}, false);
        // A captured front is reported against the board mission; if that mission cannot be found,
        // the report is left out and the rest goes on.
        if (combatState && combatState->frontCaptured) {
            const GameStateData* state = GameStateData::GetInstance();
            const MissionManager* missions = MissionManager::GetInstance();
            if (const Mission* mission = state && missions ? missions->GetMission(state->gameBoardMission) : nullptr) {
                AnalyticsEvents::OnAvAFrontCaptured(*mission, true);
            }
        }
        maps->UpdateMorale();
        return;
    }
    // The server may send a localization token or plain text, so a token is translated and other
    // text is shown as it is.
    const auto resolve = [](std::string_view text) {
        return LocalizationManager::IsValidToken(text) ? LocalizationManager::GetString(text) : std::string(text);
    };
    // These two failures mean that the objective or the front is already taken, so the map on
    // screen is out of date and is reloaded when the dialog closes. After other failures
    // `onClosed` stays empty and closing does nothing more.
    const bool taken = message == ObjectiveAttackResults::kMessageObjectiveTaken ||
                       message == ObjectiveAttackResults::kMessageFrontAlreadyOwned;
    Delegate<void(int)> onClosed;
    if (taken) {
        onClosed = {this, &AVASegmentMapUI::OnCaptureCurrentNode};
    }
    UIGenericTextDialogue::ShowMessage(resolve("UI_AvA_Attack_Failed_title"), resolve(message), "UI_Button_Ok", {},
                                       onClosed, false);
}

// Serves as the dialogs' closing callback, so it ignores which button was pressed.
void AVASegmentMapUI::OnCaptureCurrentNode(int /*buttonOption*/) {
    UpdateForMapsState();
    AVAMaps* maps = window();
    if (!maps) {
        return;
    }
    // The front is fetched before the node is set again, since the node is drawn from the front's
    // data. If no front comes back, the node is left as it is.
    maps->RefreshCurrentFront({this, [this](const FrontData* front) {
                                   if (front && currNode) {
                                       SetCurrentNode(currNode.Get(), true);
                                   }
                               }});
}

}  // namespace tsr
