// When the battle's help popups are queued: what the battle, the board and the swaps report.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/global_cache_manager.h"
#include "battle/abilities/ability.h"
#include "battle/characters/character.h"
#include "battle/rules/battle_types.h"
#include "content/localization/localization_manager.h"
#include "content/records/color_type.h"
#include "content/records/old_ftue_records.h"
#include "content/records/tile_sub_type.h"
#include "content/records/tile_type.h"
#include "content/records/tutorial_records.h"
#include "core/display/aspect_ratio_util.h"
#include "core/values/current_window_mode.h"
#include "heroes/progress/player_mission_data.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "triggers/help_popup_manager.h"
#include "triggers/old_ftue_manager.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

namespace {

// Gives the counters of the loaded player. With no player loaded, each caller shares one static
// scratch object, so callers can count and compare without a null check, but those counts never
// reach a player.
HelpPopupTracking& PopupTracking() {
    if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
        return player->GetHelpPopupTracking();
    }
    static HelpPopupTracking scratch;
    return scratch;
}

// Works in place. The search resumes after the inserted value, so a value that contains the key is
// not expanded again. The key must not be empty, since an empty key matches at every position and
// the loop would not end.
void ReplaceAll(std::string& text, std::string_view key, std::string_view value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
        text.replace(at, key.size(), value);
    }
}

bool IsLandscape() {
    return CurrentWindowMode().Value() == WindowMode::Landscape;
}

// The older tutorial's answers; without one in the scene its help stays off.
int OldThreshold(int (OldFTUEManager::*query)() const) {
    const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
    // Callers test the result with needed >= 0 before comparing, so -1 switches their help off,
    // and so does a negative threshold from the tutorial itself.
    return tutorial ? (tutorial->*query)() : -1;
}

// The yes-or-no counterpart of OldThreshold: the tutorial itself judges the count, and without a
// tutorial the answer is false.
bool OldTest(bool (OldFTUEManager::*query)(int) const, int count) {
    const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
    return tutorial && (tutorial->*query)(count);
}

}  // namespace

// --- The battle ---

void HelpPopupManager::NotifyBattleStarted(std::string_view missionId) {
    // The reset comes first, before anything for the new battle is queued.
    ResetHelpPopupState();
    // Stays null for an empty id, without a mission manager, or when the manager returns none; the
    // team-up check below then treats no tiles as restricted.
    const Mission* mission = nullptr;
    if (!missionId.empty()) {
        if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
            if (const auto record = player->AcquireMissionData(missionId)) {
                record->SetBattleStarted(true);
            }
        }
        if (const MissionManager* missions = MissionManager::GetInstance()) {
            mission = missions->GetMission(missionId);
        }
        // TryQueueStartMessagePopup may reset the popup state a second time, so it has to run
        // before the turn notification and the team-up tiles help; run after them, its reset would
        // hit what they had set up.
        if (mission) {
            TryQueueStartMessagePopup(*mission, true);
        }
        NotifyPlayerTurnStarted(0, 0);
    }
    const HelpPopupTracking& tracking = PopupTracking();
    const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
    // Without a tutorial the need is 0, not -1, so unlike the helps that go through OldThreshold
    // this one stays available when the scene has no tutorial.
    const int battlesNeeded =
        tutorial ? tutorial->GetCompletedThisManyBattlesAndWhenBattleStartsThenShowTeamUpTilesPopup() : 0;
    bool teamUpTilesRestricted = false;
    if (mission) {
        const std::vector<TileType> restricted = mission->GetRestrictedTiles();
        // A mission that restricts Auxiliary tiles gets no help about them.
        teamUpTilesRestricted = std::ranges::find(restricted, TileType::Auxiliary) != restricted.end();
    }
    // With battlesNeeded at 2, the help is first queued at the start of a battle that finds two
    // battles completed, and again at later starts until displayedHelpTeamUpTiles is set.
    if (tracking.battlesCompleted >= battlesNeeded && !teamUpTilesRestricted && !tracking.displayedHelpTeamUpTiles) {
        QueueSimplePopup(HelpPopupType::TeamUpTiles, "UI_HelpTeamUpTiles_Title", "UI_HelpTeamUpTiles_Body");
    }
}

// Meant to be asked both on and off the game board: a start message belongs to exactly one of the
// two, as StartMessageIsInGameBoard says, while the puzzle message is due on the board only. A
// puzzle mission with an on-board message queues both when isOnGameBoard is true, start message
// first, and neither when it is false.
void HelpPopupManager::TryQueueStartMessagePopup(const Mission& mission, bool isOnGameBoard) {
    const bool hasMessage = mission.HasStartMissionMessagePopup();
    const bool messageOnBoard = hasMessage && mission.StartMessageIsInGameBoard();
    const bool puzzleDue = isOnGameBoard && mission.IsPuzzleModeMission();
    const bool startDue = isOnGameBoard ? messageOnBoard : hasMessage && !messageOnBoard;
    // The state is reset only when something is about to be queued, so a call with nothing due
    // leaves the existing popups alone.
    if (startDue || puzzleDue) {
        ResetHelpPopupState();
        if (startDue) {
            QueuePopup(HelpPopupInfo(HelpPopupType::StartMessage));
        }
    }
    if (puzzleDue) {
        QueuePopup(HelpPopupInfo(HelpPopupType::PuzzleModeMessage));
    }
}

// --- Swaps ---

void HelpPopupManager::QueueMatchPopup(HelpPopupType type, const std::vector<ColorType>& colors, bool hideDone) {
    // Match help is described as a tutorial turn and handed to QueueFTUETurnInfoPopup, instead of
    // filling a HelpPopupInfo as the tile helps do. The three public variants differ only in the
    // type they pass.
    MissionFTUETurn turn;
    turn.SetHelpPopupType(type);
    turn.SetPopupTileColors(colors);
    turn.SetDoesPopupHideDone(hideDone);
    turn.SetHelpPopupLayoutType(HelpPopupLayout::TopPortraitPanelOnly);
    turn.SetBlockNonGameboardInput(true);
    turn.SetDoesValidInputDisableAfterwards(false);
    QueueFTUETurnInfoPopup(turn, false);
}

void HelpPopupManager::QueueMatchThreePopup(const std::vector<ColorType>& colors, bool hideDone) {
    QueueMatchPopup(HelpPopupType::Match3, colors, hideDone);
}

void HelpPopupManager::QueueMatchFourPopup(const std::vector<ColorType>& colors, bool hideDone) {
    QueueMatchPopup(HelpPopupType::Match4, colors, hideDone);
}

void HelpPopupManager::QueueMatchFivePopup(const std::vector<ColorType>& colors, bool hideDone) {
    QueueMatchPopup(HelpPopupType::Match5, colors, hideDone);
}

// A legal swap does three jobs: it moves the ability reminder countdown on, ends a run of illegal
// swaps, and restarts the wait for the swap reminder. The kind of swap makes no difference.
void HelpPopupManager::NotifySwapMade(SwapType) {
    OnPlayerAction(HelpPopupActionType::SwapMade);
    HelpPopupTracking& tracking = PopupTracking();
    ++tracking.swapsMade;
    ++swapsMadeThisBattle;
    // The countdown fires on the swap that finds it at 1, so a value of 3 shows the reminder on
    // the third swap. ShowNextPopupInAbilityTutorialSequence then sets the next countdown itself,
    // which is why the decrement is in the other branch. At 0 or below it no longer fires until a
    // new value is set.
    if (movesUntilShowNextAbilityReminder == 1) {
        ShowNextPopupInAbilityTutorialSequence();
    } else {
        --movesUntilShowNextAbilityReminder;
    }
    tracking.illegalSwapsInARow = 0;
    tracking.lastSwapWasIllegal = false;
    // TryQueueSwapReminder measures from this mark, so the full wait starts over with each legal
    // swap.
    timeLastMatchWasMadeOrTileHelpShown = secondsSinceMatchStart;
}

void HelpPopupManager::NotifyIllegalSwapMade() {
    HelpPopupTracking& tracking = PopupTracking();
    // The first illegal swap after a legal one starts the run at 1, and further ones add to it.
    // With a threshold of 3, illegal, legal, illegal, illegal leaves the run at 2 and queues
    // nothing.
    if (tracking.lastSwapWasIllegal) {
        ++tracking.illegalSwapsInARow;
    } else {
        tracking.illegalSwapsInARow = 1;
        tracking.lastSwapWasIllegal = true;
    }
    OnPlayerAction(HelpPopupActionType::IllegalSwapMade);
    const int needed = OldThreshold(&OldFTUEManager::GetIfIMakeThisManyIllegalSwapsInARowThenShowPopup);
    // The run is not cleared here, so once the threshold is reached each further illegal swap
    // qualifies again, as long as CanQueueMorePopups allows it.
    if (needed >= 0 && CanQueueMorePopups() && tracking.illegalSwapsInARow >= needed) {
        // A threshold of 0 or more can only have come from an existing tutorial, so the instance
        // dereferenced here is the one OldThreshold asked.
        QueueMatchPopup(HelpPopupType::Match3, Deref(OldFTUEManager::GetInstance()).GetIllegalSwapsPopupTileColors(),
                        false);
    }
}

void HelpPopupManager::NotifySecondsInBattleElapsed(int seconds) {
    // Takes the total since the start, not a step. It must be stored before the reminder check,
    // which compares it with the time of the last swap.
    secondsSinceMatchStart = seconds;
    TryQueueSwapReminder();
}

void HelpPopupManager::TryQueueSwapReminder() {
    const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
    if (!tutorial) {
        return;
    }
    // Where the current mission has its own tutorial record, its wait and battle limit replace the
    // general ones completely, even when they are negative.
    const MissionFTUE* missionTutorial = tutorial->GetMissionFTUEPointer(tutorial->GetCurrentMission());
    const int wait = missionTutorial ? missionTutorial->numSecondsToWaitForSwapReminder
                                     : tutorial->GetHaventMadeAnySwapsAndIfThisManySecondsElapsesThenShowPopup();
    const int battleLimit = missionTutorial ? missionTutorial->numBattlesCompletedToStopShowingSwapTimeout
                                            : tutorial->GetNumBattlesCompletedToStopShowingSwapTimeout();
    // With a wait of 10 and the last swap at second 25, the reminder is due from second 35. The
    // battle limit is inclusive: a limit of 3 still reminds a player with three completed battles
    // and stops at four. A negative wait turns the reminder off, and an open ability menu holds it
    // back.
    const bool due = wait >= 0 && PopupTracking().battlesCompleted <= battleLimit &&
                     secondsSinceMatchStart - timeLastMatchWasMadeOrTileHelpShown >= wait && CanQueueMorePopups() &&
                     !abilityMenuIsOpen;
    if (!due) {
        return;
    }
    // The match-3 help, with the mission's colours for the reminder, else the tutorial's.
    const std::vector<ColorType>& colors =
        missionTutorial && !missionTutorial->haventMadeAnySwapsPopupTileColors.empty()
            ? missionTutorial->haventMadeAnySwapsPopupTileColors
            : tutorial->GetHaventMadeAnySwapsPopupTileColors();
    QueueMatchThreePopup(colors, false);
}

// --- Team-ups ---

void HelpPopupManager::NotifyTeamUpAbilityCharged() {
    const int needed = OldThreshold(
        &OldFTUEManager::GetHaventUsedTeamUpAbilitiesInThisManyBattlesAndIfChargedTeamUpAbilityThenShowPopup);
    const HelpPopupTracking& tracking = PopupTracking();
    // Meant for players who have never used a team-up ability: enough battles must have ended
    // without one, and the help must not have been shown in this battle or more than once overall.
    // The queue check stops a second charge from adding a duplicate while the first popup still
    // waits.
    if (needed >= 0 && tracking.battlesEndedWithoutUsingTeamUpAbilities >= needed &&
        !tracking.playerEverUsedTeamUpAbilities && !displayedHelpAuxiliaryAbilitiesThisBattle &&
        tracking.displayedHelpTeamUpAbilitiesOverall <= 1 && !HasPopupOfTypeQueued(HelpPopupType::TeamUpAbilities)) {
        QueueSimplePopup(HelpPopupType::TeamUpAbilities, "UI_HelpTeamUpAbilities_Title", "UI_HelpTeamUpAbilities_Body");
    }
    // Recorded whether or not the help was queued.
    chargedAtLeastOneAuxiliaryAbilityThisBattle = true;
}

// --- Comic information ---

void HelpPopupManager::NotifyComicInfoOpened() {
    const int needed = OldThreshold(
        &OldFTUEManager::GetOpenedComicInfoThisManyTimesWithoutViewingDetailsAndIfIOpenAnotherComicThenShowPopup);
    const HelpPopupTracking& tracking = PopupTracking();
    // Closing does the counting and opening does the testing. With a threshold of 3, the first
    // opening after three closes without viewing details queues the help.
    if (needed >= 0 && tracking.closedComicInfoWithoutViewingDetails >= needed && !tracking.displayedHelpComicInfo) {
        QueueSimplePopup(HelpPopupType::ComicInfo, "UI_HelpComicInfo_Title", "UI_HelpComicInfo_Body");
    }
}

void HelpPopupManager::NotifyComicInfoClosedWithoutViewingDetails() {
    ++PopupTracking().closedComicInfoWithoutViewingDetails;
}

// --- Special tiles ---

void HelpPopupManager::QueueSpecialTileInfoPopup(HelpPopupType type, std::string_view titleToken,
                                                 std::string_view bodyToken, TileSubType subType, ColorType color,
                                                 bool helpOnTop, bool isEnemy, int col, int row) {
    HelpPopupInfo popup(type);
    popup.popupTitleText.SetToken(titleToken);
    popup.popupBodyText.SetToken(bodyToken);
    // This help is tied to a particular tile: the restriction goes together with the colour, sub
    // type, team and position filled in below.
    popup.restrictTiles = true;
    popup.hideDone = true;
    popup.helpTileColor = color;
    popup.tileSubType = subType;
    // Team 0 is the hero side and team 1 the enemy side.
    popup.tileDisplayTeam = isEnemy ? 1 : 0;
    popup.col = col;
    popup.row = row;
    // Outside landscape the selectable team follows the tile's owner; landscape uses -2 whoever
    // owns the tile.
    popup.tileSelectTeam = IsLandscape() ? -2 : popup.tileDisplayTeam;
    popup.layout = helpOnTop ? HelpPopupLayout::TopHalf : HelpPopupLayout::BottomHalf;
    QueuePopup(std::move(popup));
}

namespace {

// One row of data for each kind of special tile, so that NotifySpecialTile can serve them all. The
// constants below fill it by position, so a change in the order of the fields has to be repeated
// in each of them.
struct SpecialTileHelp {
    // Points to the member rather than to a value, because the tracking object depends on the
    // player loaded at the time of the call.
    int HelpPopupTracking::* counter;
    // Asked with the count that already includes the new tile.
    bool (OldFTUEManager::*test)(int) const;
    HelpPopupType type;
    std::string_view title;
    std::string_view body;
    TileSubType subType;
    // Hero and enemy rows share sub types, for example Blade for both strike tiles, so this flag
    // is what tells the displayed tiles apart.
    bool isEnemy;
};

// The counter and the test must belong to the same kind of tile; a mismatched pair would still
// compile, as the pointer types are equal.
constexpr SpecialTileHelp kHeroStrike{&HelpPopupTracking::timesHeroStrikeTilesCreated,
                                      &OldFTUEManager::ShowHeroStrikeTileHelp,
                                      HelpPopupType::HeroStrikeTiles,
                                      "UI_HelpHeroStrikeTiles_Title",
                                      "UI_HelpHeroStrikeTiles_Body",
                                      TileSubType::Blade,
                                      false};
constexpr SpecialTileHelp kHeroProtect{&HelpPopupTracking::timesHeroProtectTilesCreated,
                                       &OldFTUEManager::ShowHeroProtectTileHelp,
                                       HelpPopupType::HeroProtectTiles,
                                       "UI_HelpHeroProtectTiles_Title",
                                       "UI_HelpHeroProtectTiles_Body",
                                       TileSubType::Shield,
                                       false};
constexpr SpecialTileHelp kHeroWeb{&HelpPopupTracking::timesHeroWebTilesCreated,
                                   &OldFTUEManager::ShowHeroWebTileHelp,
                                   HelpPopupType::HeroWebTiles,
                                   "UI_HelpHeroWebTiles_Title",
                                   "UI_HelpHeroWebTiles_Body",
                                   TileSubType::Web,
                                   false};
constexpr SpecialTileHelp kHeroDamageOverTime{&HelpPopupTracking::timesHeroDamageOverTimeTilesCreated,
                                              &OldFTUEManager::ShowHeroDamageOverTimeTileHelp,
                                              HelpPopupType::HeroDamageOverTimeTiles,
                                              "UI_HelpHeroDamageOverTimeTiles_Title",
                                              "UI_HelpHeroDamageOverTimeTiles_Body",
                                              TileSubType::DamageOverTime,
                                              false};
// From here on come the enemy rows. They have their own counters, so strike tiles made by heroes
// do not bring the enemy strike help any closer.
constexpr SpecialTileHelp kEnemyStrike{&HelpPopupTracking::timesEnemyStrikeTilesCreated,
                                       &OldFTUEManager::ShowEnemyStrikeTileHelp,
                                       HelpPopupType::EnemyStrikeTiles,
                                       "UI_HelpEnemyStrikeTiles_Title",
                                       "UI_HelpEnemyStrikeTiles_Body",
                                       TileSubType::Blade,
                                       true};
constexpr SpecialTileHelp kEnemyProtect{&HelpPopupTracking::timesEnemyProtectTilesCreated,
                                        &OldFTUEManager::ShowEnemyProtectTileHelp,
                                        HelpPopupType::EnemyProtectTiles,
                                        "UI_HelpEnemyProtectTiles_Title",
                                        "UI_HelpEnemyProtectTiles_Body",
                                        TileSubType::Shield,
                                        true};
constexpr SpecialTileHelp kEnemyWeb{&HelpPopupTracking::timesEnemyWebTilesCreated,
                                    &OldFTUEManager::ShowEnemyWebTileHelp,
                                    HelpPopupType::EnemyWebTiles,
                                    "UI_HelpEnemyWebTiles_Title",
                                    "UI_HelpEnemyWebTiles_Body",
                                    TileSubType::Web,
                                    true};
constexpr SpecialTileHelp kEnemyDamageOverTime{&HelpPopupTracking::timesEnemyDamageOverTimeTilesCreated,
                                               &OldFTUEManager::ShowEnemyDamageOverTimeTileHelp,
                                               HelpPopupType::EnemyDamageOverTimeTiles,
                                               "UI_HelpEnemyDamageOverTimeTiles_Title",
                                               "UI_HelpEnemyDamageOverTimeTiles_Body",
                                               TileSubType::DamageOverTime,
                                               true};

// Counts the tile, and queues its help when the older tutorial wants it at this count.
bool NotifySpecialTile(HelpPopupManager& help, const SpecialTileHelp& kind, ColorType color, bool showOnTop, int col,
                       int row) {
    // The counter goes up before the test, so the first tile is tested as 1. It also goes up when
    // no help follows, which keeps it a true count of the tiles reported.
    const int count = ++(PopupTracking().*kind.counter);
    if (!OldTest(kind.test, count)) {
        return false;
    }
    help.QueueSpecialTileInfoPopup(kind.type, kind.title, kind.body, kind.subType, color, showOnTop, kind.isEnemy, col,
                                   row);
    // True means that help was queued, not that the tile was counted.
    return true;
}

}  // namespace

// This and the seven functions after it only choose the row; counting, testing and queueing happen
// in NotifySpecialTile.
bool HelpPopupManager::NotifyHeroStrikeTileCreated(ColorType color, bool showOnTop, int col, int row) {
    return NotifySpecialTile(*this, kHeroStrike, color, showOnTop, col, row);
}

bool HelpPopupManager::NotifyHeroProtectTileCreated(ColorType color, bool showOnTop, int col, int row) {
    return NotifySpecialTile(*this, kHeroProtect, color, showOnTop, col, row);
}

bool HelpPopupManager::NotifyHeroWebTileCreated(ColorType color, bool showOnTop, int col, int row) {
    return NotifySpecialTile(*this, kHeroWeb, color, showOnTop, col, row);
}

bool HelpPopupManager::NotifyHeroDamageOverTimeTileCreated(ColorType color, bool showOnTop, int col, int row) {
    return NotifySpecialTile(*this, kHeroDamageOverTime, color, showOnTop, col, row);
}

bool HelpPopupManager::NotifyEnemyStrikeTileCreated(ColorType color, bool showOnTop, int col, int row) {
    return NotifySpecialTile(*this, kEnemyStrike, color, showOnTop, col, row);
}

bool HelpPopupManager::NotifyEnemyProtectTileCreated(ColorType color, bool showOnTop, int col, int row) {
    return NotifySpecialTile(*this, kEnemyProtect, color, showOnTop, col, row);
}

bool HelpPopupManager::NotifyEnemyWebTileCreated(ColorType color, bool showOnTop, int col, int row) {
    return NotifySpecialTile(*this, kEnemyWeb, color, showOnTop, col, row);
}

bool HelpPopupManager::NotifyEnemyDamageOverTimeTileCreated(ColorType color, bool showOnTop, int col, int row) {
    return NotifySpecialTile(*this, kEnemyDamageOverTime, color, showOnTop, col, row);
}

// Does not go through NotifySpecialTile, because its popup is of another sort: it names no tile
// position or team, restricts no tiles, and closes on any action. The parameters are therefore
// unused.
bool HelpPopupManager::NotifyHeroCritTileCreated(bool, int, int) {
    const int count = ++PopupTracking().timesHeroCritTilesCreated;
    if (!OldTest(&OldFTUEManager::ShowHeroCritTileHelp, count)) {
        return false;
    }
    HelpPopupInfo popup(HelpPopupType::HeroCritTiles);
    popup.popupTitleText.SetToken("UI_HelpCritTiles_Title");
    popup.popupBodyText.SetToken("UI_HelpCritTiles_Body");
    popup.helpTileColor = ColorType::Wild;
    popup.restrictTiles = false;
    popup.hideDone = true;
    popup.layout = HelpPopupLayout::TopPortraitPanelOnly;
    popup.SetCloseOnAllActions(true);
    QueuePopup(std::move(popup));
    return true;
}

// Two helps hang on one counter: a general one and a more detailed one tied to the tile. Each has
// its own test, so one call can queue none, either or both, with the general one first. The result
// is true if at least one was queued.
bool HelpPopupManager::NotifyCountdownTileCreated(ColorType color, int turnsLeft, bool showOnTop, int col, int row,
                                                  bool isEnemy) {
    const int count = ++PopupTracking().timesCountdownTilesCreated;
    const bool wide = AspectRatioUtil::CurrentAspectRatioIsWidescreen();
    bool queued = false;
    if (OldTest(&OldFTUEManager::CheckIfThisManyCountdownTilesHaveBeenCreatedThenShowPopup, count)) {
        HelpPopupInfo popup(HelpPopupType::CountdownTiles);
        popup.popupTitleText.SetToken("UI_HelpCountdownTiles_Title");
        popup.popupBodyText.SetToken("UI_HelpCountdownTiles_Body");
        popup.helpTileColor = color;
        popup.countdown = turnsLeft;
        popup.restrictTiles = false;
        popup.layout = HelpPopupLayout::TopPortraitPanelOnly;
        popup.SetCloseOnAllActions(true);
        QueuePopup(std::move(popup));
        queued = true;
    }
    // Without a widescreen, an open ability menu rules out the detailed help. The tile has been
    // counted by then, so its number is used up for that test.
    if (!wide && abilityMenuIsOpen) {
        return queued;
    }
    if (!OldTest(&OldFTUEManager::CheckIfThisManyCountdownTilesHaveBeenCreatedThenShowMoreHelpPopup, count)) {
        return queued;
    }
    HelpPopupInfo popup(HelpPopupType::MoreCountdownTiles);
    popup.popupTitleText.SetToken("UI_HelpMoreCountdownTiles_Title");
    popup.popupBodyText.SetToken("UI_HelpMoreCountdownTiles_Body");
    popup.countdown = turnsLeft;
    popup.helpTileColor = color;
    popup.tileSubType = TileSubType::Countdown;
    // Unlike the general help, this one restricts tiles and carries the tile's sub type, team and
    // position.
    popup.restrictTiles = true;
    popup.hideDone = true;
    popup.tileDisplayTeam = isEnemy ? 1 : 0;
    popup.col = col;
    popup.row = row;
    popup.layout = showOnTop ? HelpPopupLayout::TopHalf : HelpPopupLayout::BottomHalf;
    // On narrower screens the popup also gives way to firing an ability and to opening or closing
    // the tile info panel or the ability menu.
    if (!wide) {
        popup.closeOnActionAbilityFire = true;
        popup.closeOnActionOpenedTileInfoPanel = popup.closeOnActionClosedTileInfoPanel = true;
        popup.closeOnActionOpenedAbilityMenu = popup.closeOnActionClosedAbilityMenu = true;
        popup.tileSelectTeam = 1;
    } else {
        popup.tileSelectTeam = -2;
    }
    QueuePopup(std::move(popup));
    return true;
}

// Closes the current help, then may follow it with the TIP popup. The result is false on every
// path, so callers cannot tell from it whether a tip was shown.
bool HelpPopupManager::NotifySelectedValidTileDuringTileRestrictions(int, int) {
    CloseCurrentHelpPopup(false);
    // Evaluated after the close above, so it looks at whatever popup is active by then. There is
    // no tip in landscape or on top of an Abilities popup.
    if (IsLandscape() || (activePopup && activePopup->helpPopupType == HelpPopupType::Abilities)) {
        return false;
    }
    // The count is only read here, not raised.
    if (!OldTest(&OldFTUEManager::ShouldShowTIPHelp, PopupTracking().timesTIPHelpShown)) {
        return false;
    }
    if (activePopup) {
        activePopup->disableInputAfterwards = true;
    }
    HelpPopupInfo tip(HelpPopupType::TIP);
    tip.popupTitleText.SetToken("UI_HelpTIP_Title");
    tip.popupBodyText.SetToken("UI_HelpTIP_Body");
    tip.layout = HelpPopupLayout::TIPHelp;
    tip.closeOnActionClosedTileInfoPanel = true;
    tip.hideDone = true;
    // The tip is put next in line before the queue is told to show, so it comes ahead of popups
    // already waiting.
    ShowThisPopupNext(std::move(tip));
    ShowQueuedPopupHelp();
    return false;
}

// --- Abilities ---

void HelpPopupManager::NotifyAbilityCharged(GameModeGameBoard* board, Ability* ability, ColorType color) {
    OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
    if (!tutorial || tutorial->GetCurrentMission().empty() || !ability) {
        return;
    }
    MissionFTUEInfo* counter = tutorial->GetMissionFTUEInfoPointer(tutorial->GetCurrentMission());
    if (!counter) {
        NotifyAbilityChargedWithSequence(board, ability, color);
    } else if (counter->numberOfTimesLeftToShowAbilityPopupWhenCharged > 0) {
        const Character* owner = ability->GetOwner();
        ShowAbilityUseTutorial(owner ? std::string_view(owner->GetName()) : std::string_view(), ability->GetName(),
                               color, true);
        // With a number of 2, the first two charged abilities bring the tutorial and the third
        // does not.
        --counter->numberOfTimesLeftToShowAbilityPopupWhenCharged;
    }
    chargedAtLeastOneAbilityThisBattle = true;
}

void HelpPopupManager::NotifyAbilityChargedWithSequence(GameModeGameBoard*, Ability* ability, ColorType color) {
    const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
    const MissionManager* missions = MissionManager::GetInstance();
    if (!tutorial || !ability) {
        return;
    }
    // Without a mission manager the player counts as having completed no missions, which skips the
    // battle check further down.
    const int completed = missions ? missions->GetNumOfCompletedMissions() : 0;
    // A sequence starts only when none is running: a pending countdown or a stage other than 0
    // means an earlier ability still owns abilityChargedInfo, and a new charge would overwrite it.
    if (displayedHelpAbilitiesThisBattle ||
        completed >= tutorial->GetMaxNumberOfMissionsToShowAbilityTutorialsSequence() ||
        movesUntilShowNextAbilityReminder > 0 || currentAbilityTutorialSequenceStage != 0) {
        return;
    }
    const Character* owner = ability->GetOwner();
    const std::string ownerName = owner ? owner->GetName() : std::string();
    const HelpPopupTracking& tracking = PopupTracking();
    // Until the first walkthrough has been displayed, a charge asks for the use tutorial directly
    // and no reminders are scheduled.
    if (!tracking.displayedVeryFirstAbilityWalkthrough) {
        ShowAbilityUseTutorial(ownerName, ability->GetName(), color, false);
        return;
    }
    // A player with completed missions needs either enough battles ended without using abilities
    // or a current mission on the forced list. One with none goes straight on to the sequence.
    if (completed != 0 &&
        tracking.battlesEndedWithoutUsingAbilities <
            tutorial->GetHaventUsedAbilitiesInThisManyBattlesAndIfIChargeAnAbilityThenShowAbilityTutorialsSequence()) {
        const GameStateData* state = GameStateData::GetInstance();
        const auto& forced = tutorial->GetMissionsWithForcedAbilityTutorialSequence();
        const bool forcedHere = state && !state->gameBoardMission.empty() &&
                                std::ranges::find(forced, HString(state->gameBoardMission)) != forced.end();
        if (!forcedHere) {
            return;
        }
    }
    const std::vector<int>& sequence = tutorial->GetAbilityTutorialsSequence();
    if (sequence.empty() || HasPopupOfTypeQueued(HelpPopupType::Abilities)) {
        return;
    }
    // The sequence holds the number of swaps to wait before each step. The stage is 0 here because
    // of the check above, so this is the first entry.
    movesUntilShowNextAbilityReminder = sequence[static_cast<size_t>(currentAbilityTutorialSequenceStage)];
    // The names and colour are kept because later steps are triggered by swaps, when the ability
    // is no longer at hand.
    abilityChargedInfo = HelpPopupAbilityChargedInfo(ownerName, ability->GetName());
    abilityChargedInfo.abilityColor = color;
    // A first entry of 0 means no wait, so the first reminder comes with the charge itself.
    if (movesUntilShowNextAbilityReminder <= 0) {
        ShowNextPopupInAbilityTutorialSequence();
    }
}

// Runs one step. With a sequence of 0, 3, 5 the charge shows a reminder at once, the third swap
// after it shows another, and the fifth swap after that asks for the use tutorial and ends the
// sequence. A single entry has no reminders, only the use tutorial.
void HelpPopupManager::ShowNextPopupInAbilityTutorialSequence() {
    const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
    static const std::vector<int> kNone;
    const std::vector<int>& sequence = tutorial ? tutorial->GetAbilityTutorialsSequence() : kNone;
    const int stage = currentAbilityTutorialSequenceStage;
    // Past the last reminder (or with none configured) comes the use tutorial itself.
    if (sequence.empty() || stage >= static_cast<int>(sequence.size()) - 1) {
        ShowAbilityUseTutorial(abilityChargedInfo.charName, abilityChargedInfo.abilityName,
                               abilityChargedInfo.abilityColor, false);
        // Back to the idle state: stage 0 lets a later charge start again, and -1 neither fires in
        // NotifySwapMade nor counts as pending.
        currentAbilityTutorialSequenceStage = 0;
        movesUntilShowNextAbilityReminder = -1;
        return;
    }
    // With the older tutorial switched off the popup is left out, but the stage and countdown
    // below still advance, so the sequence reaches its end all the same.
    if (const FTUESettingsData* settings = GlobalCacheManager::Data().FTUESettingsData;
        settings && settings->IsOldFTUEEnabled()) {
        HelpPopupInfo popup(HelpPopupType::Abilities);
        popup.popupTitleText.SetToken(abilityChargedInfo.abilityName);
        // The body is localized here and set as a finished string, because the names have to be
        // put in place of its markers; the title can stay a token.
        std::string body = LocalizationManager::Localize("UI_HelpAbilities_Body");
        ReplaceAll(body, "${CharName}", LocalizationManager::Localize(abilityChargedInfo.charName));
        ReplaceAll(body, "${AbilityName}", LocalizationManager::Localize(abilityChargedInfo.abilityName));
        popup.popupBodyText.SetString(body);
        popup.restrictTiles = false;
        popup.layout = HelpPopupLayout::TopPortraitPanelOnly;
        popup.useImages = false;
        popup.SetCloseOnAllActions(true);
        QueuePopup(std::move(popup));
    }
    ++currentAbilityTutorialSequenceStage;
    // In range because the last stage has already returned above, so the raised stage is at most
    // the last index.
    movesUntilShowNextAbilityReminder = sequence[static_cast<size_t>(currentAbilityTutorialSequenceStage)];
}

void HelpPopupManager::ShowAbilityUseTutorial(std::string_view owner, std::string_view abilityName, ColorType color,
                                              bool force) {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // Forced requests come from missions with their own counter and skip the player's say.
    // Unforced ones need a loaded player who should still see the tutorial.
    if (!force && !(player && player->ShouldShowAbilityUseTutorial())) {
        return;
    }
    // Only notes the request; no popup is queued here. Duplicates are kept, so an ability noted
    // twice has to be removed twice.
    pendingAbilityUseData.push_back({std::string(owner), std::string(abilityName), color});
}

void HelpPopupManager::RemoveQueuedAbilityUseTutorial(std::string_view owner, std::string_view abilityName,
                                                      ColorType color) {
    const PendingAbilityUseData wanted{std::string(owner), std::string(abilityName), color};
    // Takes out only the first equal entry, and does nothing when there is none.
    if (const auto found = std::ranges::find(pendingAbilityUseData, wanted); found != pendingAbilityUseData.end()) {
        pendingAbilityUseData.erase(found);
    }
    // The forced popups serve all pending requests together, so they close only once the last one
    // is gone. This also runs when nothing matched and the list was already empty.
    if (pendingAbilityUseData.empty()) {
        CloseAndRemoveAllPopupsOfType(HelpPopupType::AbilityUseForced);
        CloseAndRemoveAllPopupsOfType(HelpPopupType::AbilityActivateForced);
    }
}

void HelpPopupManager::ClearAllAbilityUseTutorials() {
    pendingAbilityUseData.clear();
    CloseAndRemoveAllPopupsOfType(HelpPopupType::AbilityUseForced);
    CloseAndRemoveAllPopupsOfType(HelpPopupType::AbilityActivateForced);
}

}  // namespace tsr
