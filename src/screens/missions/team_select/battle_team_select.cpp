/*
 * Runs the screen on which the player fills battle slots from a roster and then fights, heals,
 * trains or recruits. The base class's hooks drive it: OnLoad prepares the slots and menus,
 * outside calls fill the roster and slots, and DoneLoading selects a slot and brings up the
 * buttons. A roster pick goes through OnRosterCharSelected to the selected slot. Changes to the
 * team end in UpdateFightButtonState, which chooses the button to offer, and Update calls it again
 * when the heroes' health counts move. Keyboard focus passes between slots and roster through
 * rosterKey, which is set only while the roster holds the keys.
 */
#include "screens/missions/team_select/battle_team_select.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/currency_widget.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/records/kelm_feature.h"
#include "content/services/puzzle_mode_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/display/dynamic_images.h"
#include "core/display/ui_utils.h"
#include "core/hierarchy/scene_objects.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/event_system.h"
#include "heroes/character_base_data.h"
#include "heroes/non_player_teammate_data.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/roster/character_portrait_filter.h"
#include "screens/comics/roster/character_portrait_filtered_list.h"
#include "screens/comics/roster/character_portrait_list.h"
#include "screens/comics/roster/character_portrait_search.h"
#include "screens/comics/roster/character_portrait_sorter.h"
#include "screens/comics/roster/character_portrait_widget.h"
#include "screens/comics/saved_teams/saved_teams_popup.h"
#include "screens/comics/teamups/team_ups_slots_widget.h"
#include "screens/missions/team_select/battle_team_slot_widgets.h"
#include "screens/missions/team_select/battle_team_slots.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {
namespace {

using SceneObjects::Show;

// Leaves an animation alone when its label is already current. UpdateFightButtonState runs many
// times with the same result, and replaying "injured" each time would restart the clip. A null
// animator is accepted and ignored.
void PlayIfNew(SimpleAnimator* animator, std::string_view label) {
    if (animator && animator->GetCurrentLabel() != label) {
        animator->GotoAndPlayByLabel(label);
    }
}

// Reads the mission from the game state on every call, so a caller that must recognise the mission
// later has to store the identifier itself, as OnExitState does.
const std::string& BoardMission() {
    return Deref(GameStateData::GetInstance()).gameBoardMission;
}

}  // namespace

TSR_TYPE(BattleTeamSelect, UIBattleTeamSelect) {
    TSR_FIELDS(teamSlots, btnBack, btnFight, btnTeamUps, teamUpsSlotsWidget, btnComicStoreRecruit, txtBoosButtonText,
               btnBoost, btnPuzzleModeShutter, teamUpsButton, fightButton, fightButtonStatesFightWhileInjured,
               txtFightButtonNumberOfDownedCharacters, txtFightButtonCharacterToRevive, txtButtonLabel,
               txtComicStoreRecruitText, txtComicStoreRecruitTextShadow, txtPuzzleMode, character1ShieldIcon,
               character2ShieldIcon, character3ShieldIcon, comicStoreRecruitButtonImageSpot, characterPortraitList,
               characterPortraitFilteredList, characterPortraitFilter, characterPortraitSorter, characterPortraitSearch,
               characterPortraitScroller);
    // These five names are the labels that UpdateFightButtonState plays, so a label added or
    // renamed there has to change here too.
    TSR_FIELD(fightButtonStates).Clips("fight injured injuredVIP revive reviveVIP");
    // Its labels hold spaces, which the clip list cannot name; the template gives all eight.
    TSR_FIELD(puzzleModeShutter);
    // A template may lack these. OnCreate and OnLoad therefore test them before calling a member
    // through them.
    TSR_OPTIONAL_FIELDS(btnMissionInfo, btnRequiredCharacterSelectInfo, savedTeamsButtons, currencyWidget);
    // Methods registered here can be bound by name from the template, as the top bar's back button
    // is, so renaming one also touches the templates.
    TSR_METHOD(OnBackClicked);
    TSR_METHOD(OnFightClicked);
    TSR_METHOD(OnComicStoreRecruitClicked);
    TSR_METHOD(TrainUnderleveledCharacter);
    TSR_METHOD(OnPuzzleModeShutterButtonClicked);
    TSR_METHOD(OnShowRequiredCharacterButtonClicked);
    TSR_METHOD(OnShowMissionInfoButtonClicked);
    TSR_METHOD(OnTeamUpsClicked);
}

void BattleTeamSelect::OnCreate() {
    // The Team-Ups button gets no listener here, because whether it may be used depends on the
    // player's progress, which DoneLoading checks.
    UIBattleTeamSelect::OnCreate();
    // The back button is the top bar's, which the template binds to OnBackClicked.
    btnFight->AddListener({this, &BattleTeamSelect::OnFightClicked});
    btnComicStoreRecruit->AddListener({this, &BattleTeamSelect::OnComicStoreRecruitClicked});
    btnBoost->AddListener({this, &BattleTeamSelect::TrainUnderleveledCharacter});
    btnPuzzleModeShutter->AddListener({this, &BattleTeamSelect::OnPuzzleModeShutterButtonClicked});
    if (btnRequiredCharacterSelectInfo) {
        btnRequiredCharacterSelectInfo->AddListener({this, &BattleTeamSelect::OnShowRequiredCharacterButtonClicked});
    }
    if (btnMissionInfo) {
        btnMissionInfo->AddListener({this, &BattleTeamSelect::OnShowMissionInfoButtonClicked});
    }
}

// --- Loading.

void BattleTeamSelect::OnLoad() {
    // Before the logic's load, which fills the slots and says so.
    TeamSelectConditionScreen::SetLive(this);
    // The screen is made before any player is loaded; saved teams unlock later in the game.
    if (savedTeamsButtons) {
        savedTeamsButtons->EnableIfFeatureSupported();
    }
    // The action buttons start hidden because no team is known yet. UpdateFightButtonState shows
    // the one that fits, and DoneLoading decides on Team-Ups.
    Show(btnFight, false);
    Show(teamUpsButton.Get(), false);
    Show(btnComicStoreRecruit, false);
    Show(btnBoost, false);
    teamUpsSlotsWidget->InitReadOnly();
    txtBoosButtonText->SetText(LocalizationManager::Localize("UI_RosterManagement_LevelButton"));
    Show(btnMissionInfo, false);
    Show(btnRequiredCharacterSelectInfo, false);
    teamSlots->Init();
    // The menus are emptied each time the window goes back to its pool, so each showing builds them again, and their
    // saved choices come back for the same mission as they are built.
    EnableMenuSaveStates(true);
    characterPortraitFilter->Initialise(6, false);
    characterPortraitSorter->Initialise(false);
    characterPortraitScroller->getCharInfoStatus = {this, &BattleTeamSelect::GetCharInfoStatus};
    // Leaving for the battle or back disables the filtered roster; without it again, the list would go on showing the
    // heroes, levels and lent teammates of the screen's previous showing.
    characterPortraitFilteredList->SetEnabled(true);
    if (currencyWidget) {
        currencyWidget->UpdateCurrencies();
    }
    // The base load comes last so that whatever it fills finds the slots initialised, the menus
    // built and the roster enabled.
    UIBattleTeamSelect::OnLoad();
}

// Remembers the selected slot together with its mission when the screen is really being left, so
// that DoneLoading can restore it. While the screen is still part of the next state, nothing is
// stored and the roster keeps its status callback.
void BattleTeamSelect::OnExitState(UIState* previous, UIState* next, bool isInNext) {
    UIBattleTeamSelect::OnExitState(previous, next, isInNext);
    if (!isInNext) {
        lastSelectedSlotMissionIdentifier = BoardMission();
        lastSelectedSlot = teamSlots ? teamSlots->selectedSlot() : -1;
        // The callback points at this screen, so it is dropped on leaving and set again by the
        // next OnLoad.
        characterPortraitScroller->getCharInfoStatus = {};
    }
}

void BattleTeamSelect::OnReleasedToPool() {
    TeamSelectConditionScreen::ClearLive(this);
    // The window is switched off only after this, when the menus would be empty: the choices are saved first.
    EnableMenuSaveStates(false);
    characterPortraitFilter->ClearItems();
    characterPortraitSorter->ClearItems();
    UIBattleTeamSelect::OnReleasedToPool();
}

// Switches the remembering of filter and sorter choices on or off. It has to be on before the
// menus are built and off before they are emptied, otherwise the empty menus would be what gets
// remembered. Either component may be absent.
void BattleTeamSelect::EnableMenuSaveStates(bool enabled) {
    if (auto* filterSaveState = characterPortraitFilter->GetComponent<CharacterPortraitFilterSaveState>()) {
        filterSaveState->SetEnabled(enabled);
    }
    if (auto* sorterSaveState = characterPortraitSorter->GetComponent<CharacterPortraitSorterSaveState>()) {
        sorterSaveState->SetEnabled(enabled);
    }
}

void BattleTeamSelect::OnDestroy() {
    // Repeated here for a window destroyed without first going back to its pool, so that the live
    // pointer does not outlast the screen.
    TeamSelectConditionScreen::ClearLive(this);
    UIBattleTeamSelect::OnDestroy();
}

// Returns false for a slot that is missing or holds nobody, and then leaves both outputs
// untouched, so callers must check the result before reading them.
bool BattleTeamSelect::GetCurrentAndMaxHealth(int slot, int& current, int& maximum) const {
    const BattleCharacterSlot* widget = teamSlots ? teamSlots->GetCharacterSlot(slot) : nullptr;
    if (!widget || !widget->GetCharacterInfo()) {
        return false;
    }
    std::tie(current, maximum) = widget->GetCharacterInfo()->GetCurrentAndMaxHealth();
    return true;
}

// Ignores keys while another window is on top. Cancel works in two stages: with a menu open,
// CloseOpenMenus closes it and the press ends there; the next press, with nothing left to close,
// plays the sound and goes back.
void BattleTeamSelect::OnBindingDown(std::string_view bindingName) {
    if (!IsTop()) {
        return;
    }
    if (bindingName == "UI.Cancel" && !CloseOpenMenus()) {
        StartSoundEvent("UIBack");
        GoBack();
    } else if (bindingName == "UI.Action") {
        // The slot drawn selected is the one that Return presses.
        teamSlots->PressSelectedSlot();
    } else if (bindingName == "UI.Left" || bindingName == "UI.Right") {
        // In landscape the roster stands right of the slots, so Right from the last slot goes on into it.
        if (!teamSlots->MoveSelection(bindingName == "UI.Right" ? 1 : -1) && bindingName == "UI.Right" &&
            WindowManager::Mode().Value() == WindowMode::Landscape) {
            // Reached only after MoveSelection has refused a step to the right. A refused step to
            // the left, from the first slot, does nothing.
            GiveRosterKeys(0);
        }
    } else if (bindingName == "UI.Down" && WindowManager::Mode().Value() != WindowMode::Landscape) {
        // In portrait the roster stands under the slots.
        GiveRosterKeys(0);
    }
}

// Finds the button that currently draws a roster entry. The list recycles its views, so an entry
// can exist without one; null covers that case as well as an inactive view and a missing list. The
// result holds for the moment only, since the same button may draw another entry after scrolling.
TSRButton* BattleTeamSelect::RosterButtonAt(int index) const {
    const ReRecycleScrollingList* list =
        characterPortraitScroller ? characterPortraitScroller->scrollingList() : nullptr;
    auto* item = list ? dynamic_cast<BattleTeamSelectItemWrapper*>(list->GetElementAt(index)) : nullptr;
    CharacterPortraitWidget* widget = item && item->Object().ActiveInHierarchy() ? item->GetWidget() : nullptr;
    return widget ? widget->GetButton() : nullptr;
}

// Moves keyboard focus to a roster entry and returns false, with nothing changed, when the entry
// has no active button. The move handler is assigned on every call because a recycled list may
// present a different button for the same index.
bool BattleTeamSelect::GiveRosterKeys(int index) {
    TSRButton* button = RosterButtonAt(index);
    if (!button || !button->Object().ActiveInHierarchy()) {
        return false;
    }
    rosterKey = index;
    button->onMove = {this, &BattleTeamSelect::OnRosterKeyMove};
    if (auto* scroller = button->GetComponentInParent<engine::ScrollView>()) {
        scroller->Reveal(button->GetTransform());
    }
    engine::EventSystem::Current().SetSelected(&button->Object());
    return true;
}

// Brings rosterKey back in line with the event system's selection once a frame. There are three
// outcomes: the selected button is found in the list and its index is taken, the selection has
// vanished and is given again, or something else holds it and the roster lets go.
void BattleTeamSelect::KeepRosterKeys() {
    if (!rosterKey) {
        return;
    }
    const engine::EventSystem& events = engine::EventSystem::Current();
    const engine::SceneObject* selected = events.Selected();
    const ReRecycleScrollingList* list =
        characterPortraitScroller ? characterPortraitScroller->scrollingList() : nullptr;
    const int count = list ? list->Count() : 0;
    for (int index = 0; selected && events.KeysFollowSelection() && index < count; ++index) {
        // The match is on the button object, not the index, because recycling can leave the
        // selected button drawing another entry.
        if (const TSRButton* button = RosterButtonAt(index); button && &button->Object() == selected) {
            rosterKey = index;
            return;
        }
    }
    // A pick refills the list, whose views may then show other heroes or none: the keys stay on the same place.
    if ((!selected || !selected->ActiveInHierarchy()) && IsTop() && count > 0) {
        // Clamped because the refilled list may be shorter: with key 7 and 5 entries left, entry 4
        // gets the keys. If that entry has no active button yet, rosterKey stays set and the next
        // frame tries again.
        GiveRosterKeys(std::min(*rosterKey, count - 1));
        return;
    }
    // A tap, or another control, took the selection.
    rosterKey.reset();
}

// Handles an arrow key while the roster has focus by scoring the entries that lie in the pressed
// direction. It returns false only when there is no list or no valid current entry; at an edge it
// still returns true, although no entry is chosen.
bool BattleTeamSelect::OnRosterKeyMove(engine::MoveDirection direction) {
    const ReRecycleScrollingList* list =
        characterPortraitScroller ? characterPortraitScroller->scrollingList() : nullptr;
    if (!list || !rosterKey || *rosterKey >= list->Count()) {
        return false;
    }
    using enum engine::MoveDirection;
    // The entries' places run from the list's top left, with y growing downwards.
    const Vec2 way = direction == Left    ? Vec2(-1, 0)
                     : direction == Right ? Vec2(1, 0)
                     : direction == Up    ? Vec2(0, -1)
                                          : Vec2(0, 1);
    const Rect from = list->PositionAt(*rosterKey);
    std::optional<int> nearest;
    float nearestScore = 0;
    for (int index = 0; index < list->Count(); ++index) {
        const Vec2 offset = list->PositionAt(index).Center() - from.Center();
        // "along" is the distance in the pressed direction, negative for entries behind; "across"
        // is the sideways distance. For Down, an entry 100 to the right and 120 below gives along
        // 120 and across 100.
        const float along = offset.x * way.x + offset.y * way.y;
        const float across = std::abs(offset.x * way.y - offset.y * way.x);
        // Left and Right keep to the row; Up and Down go to the nearest of the row above or below.
        const bool inLine = way.x == 0 || across < from.height / 2;
        // Skips the current entry, entries that are not ahead, entries outside the row for Left
        // and Right, and entries without a button to focus. With a height of 120, an entry 120
        // lower fails the row test, since 120 is not under 60.
        if (index == *rosterKey || along < 1 || !inLine || !RosterButtonAt(index)) {
            continue;
        }
        // Sideways distance counts double, so the entry straight ahead is preferred: for Down, one
        // directly below at 120 scores 120, while its neighbour 100 to the side scores 320. On a
        // tie the lower index stays, because only a smaller score replaces it.
        if (const float score = along + 2 * across; !nearest || score < nearestScore) {
            nearest = index;
            nearestScore = score;
        }
    }
    if (nearest) {
        GiveRosterKeys(*nearest);
        return true;
    }
    // The edge that faces the slots gives the keys back to them, their selection as it was.
    const bool towardSlots =
        WindowManager::Mode().Value() == WindowMode::Landscape ? direction == Left : direction == Up;
    if (towardSlots) {
        // Cleared together with the selection. If rosterKey stayed set, KeepRosterKeys would see
        // nothing selected on the next frame and pull the keys back into the roster.
        rosterKey.reset();
        engine::EventSystem::Current().SetSelected(nullptr);
    }
    return true;
}

// Shows one shield icon per usable slot: a value of 2 shows the first two and hides the third, and
// 0 hides them all.
void BattleTeamSelect::SetMaxSlots(int value) {
    maxSlots = value;
    Show(character1ShieldIcon.Get(), maxSlots > 0);
    Show(character2ShieldIcon.Get(), maxSlots > 1);
    Show(character3ShieldIcon.Get(), maxSlots > 2);
}

void BattleTeamSelect::SetupTeamRequirements(const BattleTeamSelectSlotRequirements& value) {
    // The slots get the requirements before the info button is updated, because its visibility is
    // asked of the slots. The copy kept here supplies the text of the requirements popup.
    teamSlots->SetRequirements(value);
    requirements = value;
    UpdateVisibleRequiredCharacterButton();
}

// Finishes a showing once the data is in: decides on Team-Ups, selects a slot, then brings the
// Fight button and the roster up to date.
void BattleTeamSelect::DoneLoading() {
    const FTUESettingsManager* ftueSettings = FTUESettingsManager::GetInstance();
    const OldFTUEManager* oldFtue = OldFTUEManager::GetInstance();
    const bool newRuns = ftueSettings && ftueSettings->IsNewFTUEEnabled();
    // The old tutorial counts as running only when the new one is disabled, so at most one of the
    // two flags is true.
    const bool oldRuns =
        !newRuns && ftueSettings && ftueSettings->IsOldFTUEEnabled() && oldFtue && !oldFtue->IsFTUEFinished();
    // While a tutorial runs, Team-Ups waits for it: the new one needs the feature unlocked, the
    // old one its own permission. With neither running, which includes missing settings, Team-Ups
    // is available.
    const bool available = (newRuns && CurrentPlayer().IsFeatureUnlocked(KelmFeature::TeamUps)) ||
                           (oldRuns && oldFtue->IsTeamUpSelectionEnabled()) || (!newRuns && !oldRuns);
    if (available) {
        btnTeamUps->AddListener({this, &BattleTeamSelect::OnTeamUpsClicked});
    }
    Show(teamUpsButton.Get(), available);

    // The remembered slot is used once and only for the mission it was stored with. Leaving
    // mission A on slot 2 and returning to A selects slot 2; opening mission B selects slot 0.
    if (lastSelectedSlot >= 0 && lastSelectedSlotMissionIdentifier == BoardMission()) {
        teamSlots->SelectSlot(lastSelectedSlot);
        lastSelectedSlot = -1;
    } else {
        teamSlots->SelectSlot(0);
    }
    teamSlots->SetReadyToShowTeam(true);
    UpdateFightButtonState();
    characterPortraitFilteredList->QueueRefresh();
}

// --- The roster.

void BattleTeamSelect::ClearCharacterData() {
    descendedCharacters.reset();
    // The slots are deselected before the list behind them is emptied. A pick made afterwards
    // finds no selected slot and falls back to slot 0.
    teamSlots->DeselectAllSlots();
    characterPortraitList->Clear();
}

void BattleTeamSelect::AddOwnedCharacterData(const std::string& instanceId, bool isLocked, bool matchesAnyRequirement) {
    // Owned, loaned and descended entries share one callback, and OnRosterCharSelected tells them
    // apart when one is picked.
    characterPortraitList->AddOwnedCharacterData(instanceId, isLocked, matchesAnyRequirement,
                                                 {this, &BattleTeamSelect::OnRosterCharSelected});
}

void BattleTeamSelect::AddLoanedCharacterData(const INonPlayerTeammateData& teammate) {
    characterPortraitList->AddLoanedCharacterData(teammate, {this, &BattleTeamSelect::OnRosterCharSelected}, false);
}

void BattleTeamSelect::AddDescendedCharacterData(const INonPlayerTeammateData& teammate) {
    characterPortraitList->AddDescendedCharacterData(teammate, {this, &BattleTeamSelect::OnRosterCharSelected}, false);
}

// Closes a refill that began with ClearCharacterData and the Add calls. The list is marked
// finished before the refresh is queued, so entries added after this call would need another one.
void BattleTeamSelect::DoneAddingCharacters() {
    characterPortraitList->SetFinishedAddingCharacters();
    characterPortraitFilteredList->QueueRefresh();
}

// Sends a roster pick to the selected slot through the handler for its kind. The slot itself is
// not written here. An entry that is neither owned nor descended and has no base data is ignored.
void BattleTeamSelect::OnRosterCharSelected(Info* entry) {
    if (!entry) {
        return;
    }
    if (teamSlots->selectedSlot() < 0) {
        teamSlots->SelectSlot(0);
        // Asked again because selecting slot 0 may not succeed; without a valid slot the pick is
        // dropped instead of being passed on with a negative index.
        if (teamSlots->selectedSlot() < 0) {
            return;
        }
    }
    const int slot = teamSlots->selectedSlot();
    if (entry->IsOwned()) {
        SelectedOwnedCharacterFromRoster(slot, entry->InstanceID);
    } else if (entry->IsDescended()) {
        SelectedDescendedCharacterFromRoster(slot, entry->ProgressDataView);
    } else if (entry->BaseDataView) {
        SelectedLoanedCharacterFromRoster(slot, entry->BaseDataView->GetIdentifier());
    }
}

// Tells the roster whether an entry is already in the team. The second value of the lookup is the
// slot index, negative when the hero is in none.
bool BattleTeamSelect::GetCharInfoStatus(const Info& entry) const {
    return teamSlots && teamSlots->GetSlotForCharacter(&entry).second >= 0;
}

// --- The slots.

void BattleTeamSelect::SetCharInTeamSlot(int slot, const std::string& comicInstanceId) {
    const Info::Ptr entry = characterPortraitList && !comicInstanceId.empty()
                                ? characterPortraitList->GetOwnedData(comicInstanceId)
                                : nullptr;
    if (entry) {
        teamSlots->SetCharInSlot(slot, entry);
        UpdateFightButtonState();
        return;
    }
    // An empty or unknown identifier empties the slot. SetLoanedCharInTeamSlot differs: when its
    // lookup fails, it leaves the slot as it was.
    teamSlots->SetCharInSlot(slot, nullptr);
    UpdateFightButtonState();
}

int BattleTeamSelect::SelectedTeamSlot() const {
    return teamSlots ? teamSlots->selectedSlot() : -1;
}

void BattleTeamSelect::SelectTeamSlot(int slot) {
    // Negative values are ignored, so the -1 that SelectedTeamSlot returns for "none" can be
    // passed straight back in.
    if (teamSlots && slot >= 0) {
        teamSlots->SelectSlot(slot);
    }
}

void BattleTeamSelect::SetLoanedCharInTeamSlot(int slot, const std::string& characterId,
                                               const std::string& ascendedId) {
    if (const Info::Ptr entry = characterPortraitList->GetLoanedData(characterId, ascendedId)) {
        teamSlots->SetCharInSlot(slot, entry);
        UpdateFightButtonState();
    }
}

void BattleTeamSelect::SetFullTeamIsLoaded(bool value) {
    // The flag is set before the button update, which reads it and hides the fight, recruit and
    // boost buttons while the team is not ready.
    teamSlots->SetIsReadyToShowTeam(value);
    Show(&teamSlots->Object(), value);
    UpdateFightButtonState();
}

void BattleTeamSelect::ShowTeamUpInSlot(int slot, const TeamUpWidgetConfig& config) {
    // A slot index without a widget is skipped silently, here and in the two methods below.
    if (TeamUpsPopupSlot* widget = teamUpsSlotsWidget->GetSlot(slot)) {
        widget->ShowTeamUp(1, config);
    }
}

void BattleTeamSelect::ShowBoostInSlot(int slot, const BoostWidgetConfig& config) {
    if (TeamUpsPopupSlot* widget = teamUpsSlotsWidget->GetSlot(slot)) {
        widget->ShowBoost(1, config);
    }
}

void BattleTeamSelect::ShowEmptySlot(int slot) {
    if (TeamUpsPopupSlot* widget = teamUpsSlotsWidget->GetSlot(slot)) {
        widget->ShowEmpty();
    }
}

// --- The Fight button and its looks.

bool BattleTeamSelect::IsVipWithTimeReduction() {
    const PlayerData* player = CurrentPlayerOrNull();
    // Both multipliers must shorten the wait; 0.5 for downed heroes with 1.0 for health gives
    // false. Comparing with 0.999 instead of 1 keeps a float that is a hair under 1 from counting
    // as a reduction.
    return player && player->IsVip() &&
           static_cast<double>(ComicManager::GetVipDownedRecoveryTimeMultiplier()) < 0.999 &&
           static_cast<double>(ComicManager::GetVipHealthRecoveryTimeMultiplier()) < 0.999;
}

// Works in two steps. The first sets the look of the Fight button from the team's health, with
// downed heroes taking precedence over injured ones. The second decides which button is visible at
// all, so the look is prepared even when Fight ends up hidden.
void BattleTeamSelect::UpdateFightButtonState() {
    if (!teamSlots->isReadyToShowTeam()) {
        Show(fightButton, false);
        Show(btnComicStoreRecruit, false);
        Show(btnBoost, false);
        return;
    }
    const Info::Ptr downed = teamSlots->GetDownedCharacterInfo();
    // Stored so that Update can compare later counts with the ones drawn now and call back only
    // when they differ.
    shownHurtCounts = HurtCounts();
    const auto [downedCount, injuredCount] = shownHurtCounts;
    const bool vip = IsVipWithTimeReduction();
    if (downed) {
        Show(fightButtonStatesFightWhileInjured.Get(), false);
        static constexpr const char* kDowned[] = {"UI_RosterManagement_OneDownedCharacter",
                                                  "UI_RosterManagement_TwoDownedCharacters",
                                                  "UI_RosterManagement_ThreeDownedCharacters"};
        // The range check guards the table index: two downed heroes read kDowned[1], while a count
        // outside 1 to 3 leaves the previous text standing.
        if (downedCount >= 1 && downedCount <= 3) {
            txtFightButtonNumberOfDownedCharacters->SetText(LocalizationManager::Localize(kDowned[downedCount - 1]));
        }
        // The hero may have no widget config, in which case the name is left blank.
        const ComicWidgetSmallConfig* config = downed->ComicWidgetConfig();
        txtFightButtonCharacterToRevive->SetText(config ? config->name : std::string());
        PlayIfNew(fightButtonStates.Get(), vip ? "reviveVIP" : "revive");
        Show(txtButtonLabel, false);
    } else {
        std::string style = "UI_BattleTeamSelect_FightButtonStyle";
        std::string state = "fight";
        // The window is pooled: a team with nobody hurt must not keep the count of the team shown before it.
        Show(fightButtonStatesFightWhileInjured.Get(), injuredCount > 0);
        if (injuredCount > 0) {
            Show(fightButtonStatesFightWhileInjured.Get(), true);
            static constexpr const char* kInjured[] = {"UI_RosterManagement_OneHeroInjured",
                                                       "UI_RosterManagement_TwoHeroesInjured",
                                                       "UI_RosterManagement_ThreeHeroesInjured"};
            if (injuredCount <= 3) {
                // The label that names the downed hero in the other branch carries the injured
                // count here, so each branch has to set it anew.
                txtFightButtonCharacterToRevive->SetText(LocalizationManager::Localize(kInjured[injuredCount - 1]));
            }
            style = "UI_BattleTeamSelect_FightButtonInjuredStyle";
            state = vip ? "injuredVIP" : "injured";
        }
        PlayIfNew(fightButtonStates.Get(), state);
        // The style string holds a ${Text} placeholder that receives the localized word for Fight,
        // so the styling can vary with the team's health while the word stays the same.
        txtButtonLabel->SetText(LocalizationManager::LocalizeAndReplace(
            style, "${Text}", LocalizationManager::Localize("UI_RosterManagement_Fight")));
        Show(txtButtonLabel, true);
    }

    // The order of these tests is the priority. A team lacking a required hero gets the recruit
    // button even if another member could be trained; training is offered only when recruiting is
    // not needed, and Fight only when neither applies.
    if (teamSlots->TeamMissingRequiredCharacters() ||
        teamSlots->TeamHasUnderleveledWithoutHighEnoughMaxLevelCharacter()) {
        Show(fightButton, false);
        Show(btnComicStoreRecruit, true);
        Show(btnBoost, false);
    } else if (teamSlots->TeamHasUnderleveledWithHighEnoughMaxLevelCharacter()) {
        Show(fightButton, false);
        Show(btnComicStoreRecruit, false);
        Show(btnBoost, true);
    } else {
        // An empty team gets no button at all. Both the container and btnFight are switched,
        // because OnLoad hid btnFight separately.
        Show(fightButton, !teamSlots->IsTeamEmpty());
        Show(btnFight, !teamSlots->IsTeamEmpty());
        Show(btnComicStoreRecruit, false);
        Show(btnBoost, false);
    }
}

// Starts the fight when the team can fight; otherwise the press goes to healing one downed hero. A
// selected hero who is downed is treated first, else the selection moves to the first downed one.
// With nobody downed the press does nothing.
void BattleTeamSelect::OnFightClicked() {
    if (teamSlots->CanTeamFight()) {
        TryStartFight();
        return;
    }
    const int first = teamSlots->GetFirstDownedCharacterIdx();
    if (first < 0) {
        return;
    }
    if (!teamSlots->IsSelectedCharacterDowned()) {
        teamSlots->SelectSlot(first);
    }
    teamSlots->TryUseHealthPackOnSelectedCharacter();
}

void BattleTeamSelect::StartFight() {
    ClearRosterSearch();
    UIManager::TriggerTransition("Fight");
}

void BattleTeamSelect::TrainUnderleveledCharacter() {
    // The hero is handed over before the transition so that the choice is in place when it starts.
    SelectedCharacterToTrain(teamSlots->GetUnderleveledCharacterID());
    UIManager::TriggerTransition("Train");
}

void BattleTeamSelect::OnTeamUpsClicked() {
    UIManager::TriggerTransition("TeamUpsPopup");
}

void BattleTeamSelect::OnShowRequiredCharacterButtonClicked() {
    GameStateData& state = Deref(GameStateData::GetInstance());
    // The generic dialogue is given its text through the game state, so title and body must be
    // written before the transition is triggered. The list comes from the first requirement alone.
    state.genericTextDialogueTitle = LocalizationManager::Localize("UI_BattleTeamSelect_RequiredPopup_Title");
    state.genericTextDialogueBody =
        LocalizationManager::LocalizeAndReplace("UI_BattleTeamSelect_RequiredPopup_Body_Format", "${RequiredList}",
                                                requirements.requirement0.localizedCategories);
    UIManager::TriggerTransition("ShowGenericTextDialogue");
}

void BattleTeamSelect::UpdateVisibleRequiredCharacterButton() {
    if (btnRequiredCharacterSelectInfo) {
        Show(btnRequiredCharacterSelectInfo,
             teamSlots->ShouldUseSingleInfoButtonForRequirements() && teamSlots->IsGlobalRequirementBannerVisible());
    }
}

void BattleTeamSelect::ShowMissionInfoButton() {
    Show(btnMissionInfo, true);
}

// --- The recruit button.

void BattleTeamSelect::ResetRecruitButton() {
    // Clears the images that AddRecruitButtonBackgroundImage collected, so that a new recruit
    // offer does not draw over the previous one.
    SceneObjects::ClearList(dynamicRecruitButtonBackgroundBitmaps);
    txtComicStoreRecruitText->SetText("");
    txtComicStoreRecruitTextShadow->SetText("");
}

void BattleTeamSelect::SetRecruitButtonText(const std::string& text) {
    // The shadow is a separate label, so both must receive the same text or they drift apart.
    txtComicStoreRecruitText->SetText(text);
    txtComicStoreRecruitTextShadow->SetText(text);
}

void BattleTeamSelect::AddRecruitButtonBackgroundImage(const std::vector<DynamicTextureSubstitutionSpec>& specs,
                                                       int /*counter*/) {
    for (const DynamicTextureSubstitutionSpec& spec : specs) {
        // Only images that were actually obtained are recorded, which keeps null entries out of
        // the list that ResetRecruitButton clears.
        if (engine::Image* image =
                UIUtilities::SetDynamicImage(spec, "recruitImage", *comicStoreRecruitButtonImageSpot)) {
            dynamicRecruitButtonBackgroundBitmaps.emplace_back(image);
        }
    }
}

// --- The puzzle-mode shutter.

void BattleTeamSelect::InitPuzzleModeShutter() {
    const bool puzzle = MissionManager::IsPuzzleModeMission(BoardMission());
    Show(puzzleModeShutter, puzzle);
    // The description is built for puzzle missions only; for others the shutter is hidden and its
    // old text stays unseen.
    if (puzzle) {
        UIUtils::FormatText(*txtPuzzleMode, FormatPuzzleModeDescription());
    }
}

std::string BattleTeamSelect::FormatPuzzleModeDescription() const {
    const std::string& mission = BoardMission();
    std::string text = LocalizationManager::LocalizeAndReplace(
        "UI_MetagameMap_WinCondition", "${WinTitle}", PuzzleModeManager::GetWinConditionTitleLocalized(mission));
    // Rules are appended with no separator, so any line break has to come from the localized
    // strings. A mission without rules shows just its win condition.
    for (const std::string& rule : PuzzleModeManager::GetRuleModifierDescriptionsLocalized(mission)) {
        text += LocalizationManager::LocalizeAndReplace("UI_MetagameMap_RuleModifier", "${Rule}", rule);
    }
    return text;
}

// Toggles the shutter from a resting label to the opposite movement in the same aspect ratio:
// "close end 9x16" goes to "open start 9x16" with the expanding sound. Only "end" labels are
// listed as starting points, so a press during a movement, while a "start" label is current, is
// ignored.
void BattleTeamSelect::OnPuzzleModeShutterButtonClicked() {
    struct Step {
        std::string_view from, to, sound;
    };
    static constexpr Step kSteps[] = {
        {"close end 9x16", "open start 9x16", "onShutterExpanded"},
        {"open end 9x16", "close start 9x16", "onShutterCollapsed"},
        {"close end 16x9", "open start 16x9", "onShutterExpanded"},
        {"open end 16x9", "close start 16x9", "onShutterCollapsed"},
    };
    const std::string& current = puzzleModeShutter->GetCurrentLabel();
    for (const Step& step : kSteps) {
        if (current == step.from) {
            puzzleModeShutter->GotoAndPlayByLabel(step.to);
            StartSoundEvent(step.sound);
            return;
        }
    }
}

// --- Back.

void BattleTeamSelect::ClearRosterSearch() {
    // The filtered roster stays disabled after this until the next OnLoad enables it, so this
    // belongs only on paths that leave the screen.
    characterPortraitFilteredList->SetEnabled(false);
    characterPortraitSearch->Clear();
}

void BattleTeamSelect::GoBack() {
    ClearRosterSearch();
    // Going back also drops the stored support identifier, which StartFight leaves in place.
    Deref(GameStateData::GetInstance()).supportInfoSupportId.clear();
    UIManager::TriggerTransition("BattleTeamSelectBack");
}

// --- Each frame.

void BattleTeamSelect::Update() {
    UIBattleTeamSelect::Update();
    KeepRosterKeys();
    bool changed = false;
    for (int slot = 0; slot < PlayerTeamDescriptionFromGameStateData::kSlotCount; ++slot) {
        BattleCharacterSlot* widget = teamSlots->GetCharacterSlot(slot);
        if (!widget || !widget->GetCharacterInfo()) {
            continue;
        }
        // The |= evaluates the call for every filled slot; a short-circuiting || would stop
        // refreshing the later heroes after the first change.
        changed |= widget->GetCharacterInfo()->UpdateStatus(true);
        widget->UpdateCharacterInfo(false);
    }
    // The roster's list and a health pack's own refresh look at the same entries and take their change first, so the
    // counts that Fight shows are held against the team's as they stand.
    if (changed || HurtCounts() != shownHurtCounts) {
        UpdateFightButtonState();
    }
}

// Downed comes first and injured second, the order in which UpdateFightButtonState unpacks the
// pair. Keeping both lets Update notice a hero going from downed to injured, (1, 0) to (0, 1),
// where a plain total would stay at 1.
std::pair<size_t, size_t> BattleTeamSelect::HurtCounts() const {
    return {teamSlots->GetDownedCharacterInfos().size(), teamSlots->GetInjuredCharacterInfos().size()};
}

}  // namespace tsr
