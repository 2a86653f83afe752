/*
 * Queues help popups and shows them one at a time. ShowQueuedPopupHelp moves the front entry into
 * activePopup and starts a UI transition; helpPopupOpen follows only when NotifyHelpPopupOpened is
 * called, and either of the two holds back the next entry. Closing is mostly a request to the
 * loaded screen: the popup stays active until NotifyHelpPopupClosed clears it and starts what
 * follows it. Notices from the battle close popups and keep counts, some for this battle and some
 * in the player's record. An unfinished older tutorial is kept in step through its count of locks.
 */
#include "triggers/help_popup_manager.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "app/ui/ui_manager.h"
#include "battle/flow/battle_flow.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/tile_type.h"
#include "content/records/tutorial_records.h"
#include "core/values/current_window_mode.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "triggers/old_ftue_manager.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

TSR_TYPE(HelpPopupManager, Component) {}

namespace {

constexpr std::string_view kHelpPopupTrigger = "HelpPopup";
constexpr std::string_view kHelpPopupDoneTrigger = "HelpPopup.Done";

// The counts live in the loaded record; with none, a scratch record keeps the manager working.
HelpPopupTracking& Tracking() {
    // Asked afresh on each call, because the loaded record can appear or change between calls.
    // What is counted in the scratch record is not carried over into a record loaded later.
    if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
        return player->GetHelpPopupTracking();
    }
    static HelpPopupTracking scratch;
    return scratch;
}

// Match4And5 is left out, so that popup neither forces the move hint nor restarts the time since
// the last match.
bool IsMatchHelp(HelpPopupType type) {
    return type == HelpPopupType::Match3 || type == HelpPopupType::Match4 || type == HelpPopupType::Match5;
}

// The battle tells the help popups what happens through the interface that it owns, and finds them by it.
const bool kFoundByTheBattle = [] {
    BattleHelp::SetFinder([]() -> BattleHelp* { return HelpPopupManager::GetInstance(); });
    return true;
}();

}  // namespace

void HelpPopupManager::OnCreate() {
    ManagerBehaviour::OnCreate();
    UIManager::TriggerFired().Add({this, [this](std::string_view trigger) {
                                       // The help popup's screen says it is done as it is shown, and reports nothing
                                       // else: the popup that it showed is then over.
                                       if (trigger == kHelpPopupDoneTrigger && activePopup && !helpPopupOpen) {
                                           NotifyHelpPopupClosed(false);
                                       }
                                   }});
}

void HelpPopupManager::OnDestroy() {
    // The handler added in OnCreate captures this object, so it must be gone before the object is.
    UIManager::TriggerFired().RemoveTarget(this);
    ManagerBehaviour::OnDestroy();
}

// --- The queue ---

void HelpPopupManager::QueuePopup(HelpPopupInfo popup) {
    if (OldFTUEManager* tutorial = OldFTUEManager::GetInstance(); tutorial && !tutorial->IsFTUEFinished()) {
        // Each popup queued during the tutorial adds one lock, and NotifyHelpPopupOpened takes one
        // off. Code that queues popups must go through here to keep that count in step.
        ++tutorial->locksPlaced;
    }
    popupList.push_back(std::move(popup));
}

void HelpPopupManager::QueueSimplePopup(HelpPopupType type, std::string_view titleToken, std::string_view bodyToken) {
    HelpPopupInfo popup(type);
    popup.popupTitleText.SetToken(titleToken);
    popup.popupBodyText.SetToken(bodyToken);
    QueuePopup(std::move(popup));
}

void HelpPopupManager::ShowThisPopupNext(HelpPopupInfo popup) {
    popupList.insert(popupList.begin(), std::move(popup));
}

void HelpPopupManager::RemoveNextPopup() {
    if (!popupList.empty()) {
        popupList.erase(popupList.begin());
    }
}

bool HelpPopupManager::HasPopupOfTypeQueued(HelpPopupType type) const {
    // Looks at waiting entries only; a popup of this type that is already active does not count.
    return std::ranges::any_of(popupList, [type](const HelpPopupInfo& popup) { return popup.helpPopupType == type; });
}

bool HelpPopupManager::CanQueueMorePopups() const {
    return popupList.empty() && !helpPopupOpen && !activePopup;
}

// --- Opening ---

void HelpPopupManager::ShowQueuedPopupHelp(BattleFlow& battle) {
    ShowQueuedPopupHelp(&battle);
}

void HelpPopupManager::ShowQueuedPopupHelp() {
    ShowQueuedPopupHelp(nullptr);
}

void HelpPopupManager::ShowQueuedPopupHelp(BattleFlow* battle) {
    // A null battle skips the check for ability input, which is how Update and the overload
    // without arguments call it. Calling this while a popup is active changes nothing, so callers
    // may repeat it freely.
    if (helpPopupOpen || activePopup || (battle && battle->IsWaitingForAbilityInput()) || popupList.empty()) {
        return;
    }
    // From here on the entry counts as active although nothing is on screen yet. Each path below
    // must therefore either start a transition or clear activePopup, or the rest of the queue
    // would never be shown.
    activePopup = std::move(popupList.front());
    popupList.erase(popupList.begin());
    HelpPopupTracking& tracking = Tracking();
    switch (activePopup->helpPopupType) {
        case HelpPopupType::None:
            // Nothing shows, so nothing would ever finish it.
            FinishWithoutShowing();
            return;
        case HelpPopupType::ComicInfo: tracking.displayedHelpComicInfo = true; break;
        case HelpPopupType::HeroStrikeTiles:
        case HelpPopupType::HeroProtectTiles:
        case HelpPopupType::EnemyStrikeTiles:
        case HelpPopupType::EnemyProtectTiles:
        case HelpPopupType::HeroWebTiles:
        case HelpPopupType::EnemyWebTiles:
        case HelpPopupType::HeroDamageOverTimeTiles:
        case HelpPopupType::EnemyDamageOverTimeTiles:
            if (highlightTileDelegate) {
                // The tile is lit before the popup's transition starts, and stays so until the
                // popup ends and hideHighlightTileDelegate runs.
                highlightTileDelegate(activePopup->col, activePopup->row);
            }
            break;
        case HelpPopupType::TIP: ++tracking.timesTIPHelpShown; break;
        case HelpPopupType::StartMessage:
            // The two message popups have transitions of their own and skip Open. They are marked
            // open at once, so the done trigger handled in OnCreate does not end them.
            UIManager::TriggerTransition("MessagePopup");
            NotifyHelpPopupOpened();
            return;
        case HelpPopupType::PuzzleModeMessage:
            UIManager::TriggerTransition("PuzzleModeMessagePopup");
            NotifyHelpPopupOpened();
            return;
        case HelpPopupType::Match3:
            // The texts of the match popups are fixed here and replace whatever the caller put
            // into the entry.
            activePopup->popupTitleText.SetToken("UI_HelpTiles_Title");
            activePopup->popupBodyText.SetToken("UI_HelpTiles_Body");
            break;
        case HelpPopupType::Match4:
            activePopup->popupTitleText.SetToken("UI_Help4Tiles_Title");
            activePopup->popupBodyText.SetToken("UI_Help4Tiles_Body");
            break;
        case HelpPopupType::Match5:
            activePopup->popupTitleText.SetToken("UI_Help5Tiles_Title");
            activePopup->popupBodyText.SetToken("UI_Help5Tiles_Body");
            break;
        case HelpPopupType::Match4And5:
            activePopup->popupTitleText.SetToken("UI_Help45Tiles_Title");
            activePopup->popupBodyText.SetToken("UI_Help45Tiles_Body");
            break;
        case HelpPopupType::TeamUpTiles:
            if (tracking.displayedHelpTeamUpTiles) {
                // Shown once already: this one shows nothing, and is done.
                FinishWithoutShowing();
                return;
            }
            tracking.displayedHelpTeamUpTiles = true;
            break;
        case HelpPopupType::TeamUpAbilities:
            displayedHelpAuxiliaryAbilitiesThisBattle = true;
            ++tracking.displayedHelpTeamUpAbilitiesOverall;
            break;
        default: break;
    }
    Open();
}

void HelpPopupManager::Open() {
    if (activePopup) {
        UIManager::TriggerTransition(kHelpPopupTrigger);
    }
}

// Frees the place of the active popup without going through NotifyHelpPopupClosed, so the entry's
// follow-up task and extra turn do not happen.
void HelpPopupManager::FinishWithoutShowing() {
    activePopup.reset();
    if (hideHighlightTileDelegate) {
        hideHighlightTileDelegate();
    }
}

void HelpPopupManager::Update() {
    // Counts down by frame time and asks for the close once. With 0.5 seconds left and frames of
    // 0.2, the timer goes to 0.3, then 0.1, then below zero, so the third frame closes the popup.
    if (closePopupTimer > 0) {
        closePopupTimer -= Clock::DeltaTime();
        if (closePopupTimer <= 0) {
            closePopupTimer = 0;
            CloseCurrentHelpPopup(false);
        }
    } else if (activePopup && activePopup->helpPopupType == HelpPopupType::TIP && !tipOpened) {
        // A tip closes by itself, but the countdown starts only while no tile info panel is open.
        // If the tip is still active after the timer runs out, for instance because its screen had
        // not loaded, the next Update starts the delay again and so retries the close.
        closePopupTimer = GameSettingsManager::settings().GetPCTileInfoPopupCloseDelay();
    }
    // Only the front entry is looked at: one that waits for an opportunity starts from here once
    // nothing is active, but not while an entry without that flag stands before it.
    if (!helpPopupOpen && !activePopup && !popupList.empty() && popupList.front().waitForOpportunityToLaunch) {
        ShowQueuedPopupHelp(nullptr);
    }
}

// --- Closing ---

void HelpPopupManager::CloseCurrentHelpPopup(bool bCloseImmediately) {
    // Without a loaded screen there is nothing to close, and the request is lost. Callers that
    // must not lose it set waitingToClose instead, as CloseAndRemoveAllPopupsOfType does.
    if (!activeHelpPopupScreen) {
        return;
    }
    activeHelpPopupScreen->BlockInputUntilClosed();
    if (activePopup) {
        // The buttons that the popup allowed are withdrawn at once, as is the tutorial's locked
        // button, since the popup itself can stay up for a while after the request.
        activePopup->validButtonInputForPopup.clear();
    }
    if (OldFTUEManager* tutorial = OldFTUEManager::GetInstance()) {
        tutorial->ClearLockedButton();
    }
    if (bCloseImmediately) {
        UIManager::TriggerTransition(kHelpPopupDoneTrigger);
    }
}

void HelpPopupManager::OnHelpPopupLoaded(IHelpPopupScreen& screen) {
    activeHelpPopupScreen = &screen;
    // Honours a close that was asked for between the start of the transition and the loading of
    // the screen. It closes immediately, so the popup does not linger.
    if (activePopup && activePopup->waitingToClose) {
        CloseCurrentHelpPopup(true);
    }
}

void HelpPopupManager::NotifyHelpPopupOpened() {
    helpPopupOpen = true;
    if (OldFTUEManager* tutorial = OldFTUEManager::GetInstance()) {
        --tutorial->locksPlaced;
    }
}

void HelpPopupManager::NotifyHelpPopupClosed(bool failedToOpen) {
    helpPopupOpen = false;
    OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
    if (failedToOpen) {
        if (tutorial) {
            // A failed opening sets the count of locks to zero instead of taking one off, which
            // also drops the locks of entries still queued.
            tutorial->locksPlaced = 0;
        }
    } else if (activePopup) {
        if (IsMatchHelp(activePopup->helpPopupType)) {
            timeLastMatchWasMadeOrTileHelpShown = secondsSinceMatchStart;
        }
        if (activePopup->disableInputAfterwards && tutorial && !tutorial->IsFTUEFinished()) {
            // Places a new lock as the popup goes, for popups that want input to stay disabled
            // afterwards. Nothing in this class pairs it with a release.
            ++tutorial->locksPlaced;
        }
    }
    GameStateData* state = GameStateData::GetInstance();
    // A task that follows the popup does not start over the options screen.
    const std::string nextTask =
        activePopup && !(state && state->UIOptionsOpen) ? activePopup->taskToSpawnOnDone : std::string();
    const bool advanceExtraTurn = activePopup && activePopup->advanceExtraTurnOnDone;
    activePopup.reset();
    if (hideHighlightTileDelegate) {
        hideHighlightTileDelegate();
    }
    if (advanceExtraTurn && state) {
        state->gameBoardAdvanceExtraTurn = true;
    }
    if (!nextTask.empty() && tutorial) {
        // Comes last, when no popup is active or open any more, so that a task which shows another
        // popup finds the place free.
        tutorial->SpawnOutsideFTUETask(nextTask);
    }
}

void HelpPopupManager::CloseAndRemoveAllPopupsOfType(HelpPopupType type) {
    if (activePopup && activePopup->helpPopupType == type) {
        if (activeHelpPopupScreen) {
            CloseCurrentHelpPopup(false);
        } else {
            // The screen is not loaded yet, so the wish is stored in the entry and
            // OnHelpPopupLoaded carries it out.
            activePopup->waitingToClose = true;
        }
    }
    // Each match takes the place of the last entry still kept, which is looked at next.
    size_t kept = popupList.size();
    // The order of the remaining entries can change. With T the type to remove, the queue T, A, B
    // becomes B, A, T after one swap and is then cut to B, A. The index stays put after a swap,
    // because the entry brought forward may match as well.
    for (size_t i = 0; i < kept;) {
        if (popupList[i].helpPopupType == type) {
            std::swap(popupList[i], popupList[kept - 1]);
            --kept;
        } else {
            ++i;
        }
    }
    popupList.resize(kept);
}

bool HelpPopupManager::CanPopupCloseOnAction(const HelpPopupInfo& popup, HelpPopupActionType action) {
    switch (action) {
        case HelpPopupActionType::OpenedTileInfoPanel: return popup.closeOnActionOpenedTileInfoPanel;
        case HelpPopupActionType::ClosedTileInfoPanel: return popup.closeOnActionClosedTileInfoPanel;
        case HelpPopupActionType::OpenedAbilityMenu: return popup.closeOnActionOpenedAbilityMenu;
        case HelpPopupActionType::ClosedAbilityMenu: return popup.closeOnActionClosedAbilityMenu;
        case HelpPopupActionType::FiredAbility: return popup.closeOnActionAbilityFire;
        case HelpPopupActionType::SwapMade: return popup.closeOnActionSwapMade;
        case HelpPopupActionType::IllegalSwapMade: return popup.closeOnActionIllegalSwapMade;
        case HelpPopupActionType::SelectedTile: return popup.closeOnActionSelectedTile;
        // No action means no close, even for a popup set to close on all actions.
        case HelpPopupActionType::None: return false;
    }
    return false;
}

void HelpPopupManager::OnPlayerAction(HelpPopupActionType action) {
    if (activePopup && CanPopupCloseOnAction(*activePopup, action)) {
        CloseCurrentHelpPopup(false);
    }
}

bool HelpPopupManager::ShouldForceShowMoveHint() const {
    return activePopup && IsMatchHelp(activePopup->helpPopupType);
}

// --- Tile picks ---

bool HelpPopupManager::HasTileSelectRestrictions() const {
    // The getters below report the popup's tile whether or not picks are restricted, so this is
    // the question to ask first.
    return activePopup && activePopup->restrictTiles;
}

TileSubType HelpPopupManager::GetTileSelectRestrictedToSubType() const {
    return activePopup ? activePopup->tileSubType : TileSubType::None;
}

ColorType HelpPopupManager::GetTileSelectRestrictedToColorType() const {
    if (!activePopup || activePopup->tileSubType != TileSubType::None) {
        // The value outside the palette says that no colour applies: either no popup is active, or
        // its special tile type decides instead. Callers must compare with it before using the
        // result as a colour.
        return static_cast<ColorType>(-1);
    }
    return activePopup->helpTileColor;
}

int HelpPopupManager::GetTileSelectRestrictedToTeam() const {
    return activePopup ? activePopup->tileSelectTeam : 0;
}

void HelpPopupManager::SetHighlightTileDelegates(Delegate<void(int, int)> highlight, Delegate<void()> turnOff) {
    highlightTileDelegate = std::move(highlight);
    hideHighlightTileDelegate = std::move(turnOff);
}

void HelpPopupManager::ResetHighlightTileDelegates() {
    // A tile that is lit at this moment is not turned off first, and a popup that ends later no
    // longer turns it off.
    highlightTileDelegate = {};
    hideHighlightTileDelegate = {};
}

void HelpPopupManager::NotifyTileInfoPanelOpened(ColorType color, TileSubType subType) {
    // Recorded in every window mode, because Update relies on it to hold back the countdown of a
    // tip.
    tipOpened = true;
    if (CurrentWindowMode().Value() != WindowMode::Landscape || !HasTileSelectRestrictions()) {
        return;
    }
    // A popup about a special tile type is matched by that type alone, and the colour counts only
    // when it has none. A popup about protect tiles is thus not satisfied by a plain tile of the
    // same colour.
    const bool showsTheTile =
        activePopup->tileSubType != TileSubType::None
            ? activePopup->tileSubType == subType
            : activePopup->helpTileColor != static_cast<ColorType>(-1) && activePopup->helpTileColor == color;
    if (showsTheTile) {
        // The player has found the tile, so picks are free again and the popup closes after the
        // delay. As the restriction is now off, opening further panels does not restart the timer.
        activePopup->restrictTiles = false;
        closePopupTimer = GameSettingsManager::settings().GetPCTileInfoPopupCloseDelay();
    }
}

void HelpPopupManager::NotifyTileInfoPanelClosed() {
    tipOpened = false;
    OnPlayerAction(HelpPopupActionType::ClosedTileInfoPanel);
}

// These do nothing.
void HelpPopupManager::NotifySelectedTile(int, int) {}
void HelpPopupManager::NotifyTIPAbilitySelected() {}
void HelpPopupManager::OnCascadesAndPowersFinished(BattleFlow&) {}

// --- The battle ---

void HelpPopupManager::ResetHelpPopupState() {
    // Clears what belongs to one battle and leaves the counts in the player's record alone. The
    // active popup is dropped without NotifyHelpPopupClosed, so its follow-up task does not start.
    displayedHelpAbilitiesThisBattle = false;
    displayedHelpAuxiliaryAbilitiesThisBattle = false;
    secondsSinceMatchStart = 0;
    timeLastMatchWasMadeOrTileHelpShown = 0;
    chargedAtLeastOneAbilityThisBattle = false;
    playerUsedAbilityThisGame = false;
    chargedAtLeastOneAuxiliaryAbilityThisBattle = false;
    playerUsedAuxiliaryAbilityThisGame = false;
    showStartOfMatchPopupAfterNMoves = -1;
    movesUntilShowNextAbilityReminder = -1;
    swapsMadeThisBattle = 0;
    currentAbilityTutorialSequenceStage = 0;
    popupList.clear();
    activePopup.reset();
    helpPopupOpen = false;
}

void HelpPopupManager::NotifyBattleEnded() {
    HelpPopupTracking& tracking = Tracking();
    ++tracking.battlesCompleted;
    // Only waiting entries go; a popup that is already active stays until its own close is
    // reported.
    popupList.clear();
    swapsMadeThisBattle = 0;
    ClearAllAbilityUseTutorials();
    // Counts battles in a row in which an ability was charged but not used. Two such battles bring
    // the count to 2, a battle with a use sets it back to 0, and one in which nothing was charged
    // leaves it as it is. ResetHelpPopupState clears the flags read here, so it must not run
    // before this.
    if (playerUsedAbilityThisGame) {
        tracking.battlesEndedWithoutUsingAbilities = 0;
        tracking.playerEverUsedAbilities = true;
        playerUsedAbilityThisGame = false;
    } else if (chargedAtLeastOneAbilityThisBattle) {
        chargedAtLeastOneAbilityThisBattle = false;
        ++tracking.battlesEndedWithoutUsingAbilities;
    }
    // The same count for team-up abilities, kept apart so that using one sort does not hide that
    // the other is being ignored.
    if (playerUsedAuxiliaryAbilityThisGame) {
        tracking.battlesEndedWithoutUsingTeamUpAbilities = 0;
        tracking.playerEverUsedTeamUpAbilities = true;
        playerUsedAuxiliaryAbilityThisGame = false;
    } else if (chargedAtLeastOneAuxiliaryAbilityThisBattle) {
        chargedAtLeastOneAuxiliaryAbilityThisBattle = false;
        ++tracking.battlesEndedWithoutUsingTeamUpAbilities;
    }
}

void HelpPopupManager::NotifyPlayerActivatedAbility(std::string_view characterName, std::string_view abilityName,
                                                    ColorType color) {
    // Done for both sorts of ability, before the split below: a tutorial for an ability the player
    // has just used has nothing left to teach.
    RemoveQueuedAbilityUseTutorial(characterName, abilityName, color);
    if (color == ColorType::Auxiliary) {
        playerUsedAuxiliaryAbilityThisGame = true;
        // A team-up ability ends here, so it neither puts off the ability reminder nor closes a
        // popup that waits for an ability to be fired.
        return;
    }
    HelpPopupTracking& tracking = Tracking();
    // The first use on the player's record only marks the walkthrough as seen. From the second use
    // on, it counts as this battle's ability help.
    if (tracking.displayedVeryFirstAbilityWalkthrough) {
        displayedHelpAbilitiesThisBattle = true;
    } else {
        tracking.displayedVeryFirstAbilityWalkthrough = true;
    }
    playerUsedAbilityThisGame = true;
    movesUntilShowNextAbilityReminder = -1;
    currentAbilityTutorialSequenceStage = 0;
    // Sent after the flags are updated, so whatever the close sets off sees the ability as used.
    OnPlayerAction(HelpPopupActionType::FiredAbility);
}

void HelpPopupManager::NotifyAbilityMenuOpened() {
    abilityMenuIsOpen = true;
    OnPlayerAction(HelpPopupActionType::OpenedAbilityMenu);
}

void HelpPopupManager::NotifyAbilityMenuClosed() {
    abilityMenuIsOpen = false;
    OnPlayerAction(HelpPopupActionType::ClosedAbilityMenu);
}

}  // namespace tsr
