/*
 * Runs one battle from loading to disposal, between the rules in gameBoard and an optional view.
 * The rules queue commands here, and Update plays them; only when the queue is empty and the
 * battle still runs does it go on to help popups and idle time. Load begins a battle and Dispose
 * ends it, with isRunning as the switch: while it is false, commands are dropped and updates do
 * nothing. Commands and event listeners may queue more or close the battle, so the state is read
 * again after they run. Without a view the rules still run, but nothing is shown.
 */
#include "battle/flow/battle_flow.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "app/settings/environment_manager.h"
#include "app/settings/global_cache_manager.h"
#include "app/ui/ui_manager.h"
#include "battle/board/events/game_board_event_type.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/team.h"
#include "battle/characters/battle_missions.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_help.h"
#include "battle/flow/queue/commands.h"
#include "battle/flow/queue/draw_commands.h"
#include "battle/rules/battle_tutorial.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/boosts/game_boost.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/script_events.h"
#include "core/events/event_dispatcher.h"
#include "core/math/math_utils.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {
namespace {

using Type = UIInteractionType;

// Does not own the flow. Load sets it and Dispose clears it.
BattleFlow* current = nullptr;

// Raised whenever the queue empties or fills.
const EventDispatcher::EventId kInputStateChanged{
    ScriptEventComparatorConstants::kOnBattleInputStateChangedScriptEvent};

// True when a help popup was queued for it.
bool ReportNewSpecialTile(BattleHelp& help, const GameBoardTile& tile, bool showOnTop, int col, int row) {
    using Report = bool (BattleHelp::*)(ColorType, bool, int, int);
    static constexpr struct {
        TileSubType kind;
        // Indexed by the tile's owner team: the hero's report first, then the enemy's.
        std::array<Report, 2> byTeam;
    } kReports[] = {
        {TileSubType::Blade, {&BattleHelp::NotifyHeroStrikeTileCreated, &BattleHelp::NotifyEnemyStrikeTileCreated}},
        {TileSubType::Shield, {&BattleHelp::NotifyHeroProtectTileCreated, &BattleHelp::NotifyEnemyProtectTileCreated}},
        {TileSubType::Web, {&BattleHelp::NotifyHeroWebTileCreated, &BattleHelp::NotifyEnemyWebTileCreated}},
        {TileSubType::DamageOverTime,
         {&BattleHelp::NotifyHeroDamageOverTimeTileCreated, &BattleHelp::NotifyEnemyDamageOverTimeTileCreated}},
    };
    // Only the enemy's countdown tiles are reported. One of the player's finds no entry in the
    // table and ends in false.
    if (tile.GetPrimarySubType() == TileSubType::Countdown && tile.ownerTeam == kEnemyTeam) {
        return help.NotifyCountdownTileCreated(tile.GetColor(), tile.counterTurnsLeft, showOnTop, col, row, true);
    }
    for (const auto& [kind, byTeam] : kReports) {
        // The index check passes over tiles whose owner is not one of the two teams.
        if (kind == tile.GetPrimarySubType() && IsValidIndex(byTeam, tile.ownerTeam)) {
            return (help.*byTeam[tile.ownerTeam])(tile.GetColor(), showOnTop, col, row);
        }
    }
    return false;
}

}  // namespace

BattleFlow::BattleFlow(BattleView* view, const BattleTimings& timings) : timings(timings), view(view) {}

BattleFlow::~BattleFlow() {
    // Does nothing if the battle was already disposed of.
    Guarded("the end of a battle", [this] { Dispose(); });
}

BattleFlow* BattleFlow::Current() {
    return current;
}

// The board exists from the first Load on. Dispose shuts it down but keeps the object, so it can
// still be read until the next Load replaces it.
GameModeGameBoard& BattleFlow::Rules() const {
    return Deref(gameBoard);
}

// Builds the battle in a fixed order: clear the old one, create the rules, initialize them, apply
// the mission's settings, then fire the opening abilities. It can be called again on a flow that
// is still running.
void BattleFlow::Load() {
    Dispose();
    ResetState();
    UIManager::SetCondition("AtGameBoard", true);
    if (view) {
        view->SetShowAPBar(CurrentPlayer().showAPBar);
    }
    gameBoard = std::make_unique<GameModeGameBoard>(*this, Deref(GlobalCacheManager::Data().gameBoardData));
    GameModeGameBoard& rules = *gameBoard;
    // Set before Initialize, because anything queued while this is false would be dropped. The
    // board must also be in place by then, as each queued command reads its counters.
    isRunning = true;
    current = this;
    if (view) {
        UpdateEnvironmentTextures(EnvironmentManager::GetEnvironmentTypeForCurrentMission());
    }
    rules.Initialize(timings.tileColorIconContext);
    QueuePostInitialize();
    rules.UpdatePuzzleModeText(false);
    if (view) {
        BindTilePictures();
        view->Tiles().InitSize(rules.GetNumCols(), rules.GetNumRows());
    }

    GameStateData& state = Deref(GameStateData::GetInstance());
    // A copy, so later changes to the saved state do not reach it.
    const std::string missionId = state.gameBoardMission;
    ApplyMissionSettings(missionId);
    if (view) {
        SetUpTeamDisplays();
    }
    ShowFirstStandingEnemy();
    // Comes after ApplyMissionSettings, which writes the same flag from the mission's canLose;
    // here the flag can be turned on regardless of that.
    if (UIManager::GetCondition("SkipMetagameMap") && UIManager::GetCondition("SkipTeamSelect")) {
        state.gameBoardKeepLastCharacterAlive = true;
    }
    BattleHelp* help = BattleHelp::Find();
    // Both delegates use the view unchecked and hold a pointer to this flow, so they are set only
    // with a view, and Dispose takes them back.
    if (help && view) {
        help->SetHighlightTileDelegates({this, [this](int col, int row) { view->ShowTutorialTileHighlight(col, row); }},
                                        {this, [this] { view->HideTutorialTileHighlight(); }});
    }

    // The announcements are queued before the boosts act.
    QueueBoostActivations();
    rules.ActivateBoosts();
    rules.LoadStartingAPValues();
    rules.ActivateEventAbilities(GameBoardEventType::BattleStarted, -1, -1, false);
    rules.ActivateEventAbilities(GameBoardEventType::ActionAllowed, rules.curTeam, -1, false);
    rules.ActivateEventAbilities(GameBoardEventType::EnemyActionAllowed, rules.GetTargetTeamIndex(), -1, false);
    rules.StartFirstTurnFTUEEvents();
    if (help) {
        help->NotifyBattleStarted(missionId);
    }
    rules.CheckForAndHandleEndGame();
    rules.SendBattleStartAnalytics(0);
    rules.CheckVfxPrefetch();
    if (state.gameBoardSuppressHint) {
        QueueSetHintSuppressed(true);
    }
}

// A window is reused, and its flow with it.
void BattleFlow::ResetState() {
    // Serves both Load and Dispose. It touches neither isRunning nor the board, and it leaves
    // input accepted, which Dispose has to undo afterwards.
    ClearQueue();
    abilityListWalks.Forget();
    acceptInput = true;
    paused = false;
    uiInteractionsWasEmpty = true;
    runningTimeSeconds = 0;
    // -1 stands for no character.
    uiActiveCharacters.fill(-1);
    selectedTiles.clear();
    inputPendingAbility = {};
    tileInputWaiting = false;
    gameBoardBlockingInputWaiting = false;
    patternInputChoices.clear();
    characterInfoPanelVisible = false;
    AllInputConsumed();
}

void BattleFlow::ApplyMissionSettings(const std::string& missionId) {
    // Missions are looked up only if the board has one. Without mission info the flags for losing
    // and retreating keep their values, while "ShowBattleEnd" is set to false.
    const BattleMissions* missions = Rules().GetMission() ? BattleMissions::Find() : nullptr;
    const std::optional<BattleMissions::MissionInfo> mission =
        missions ? missions->FindMissionInfo(Rules().GetMissionIdentifier()) : std::nullopt;
    if (mission) {
        if (view && !mission->abilitiesEnabledPlayer) {
            view->DisableAP(kPlayerTeam);
        }
        if (view && !mission->abilitiesEnabledEnemy) {
            view->DisableAP(kEnemyTeam);
        }
        GameStateData::GetInstance()->gameBoardKeepLastCharacterAlive = !mission->canLose;
        UIManager::SetCondition("SkipRetreatButton", !mission->canRetreat);
    }
    if (BattleTutorial* tutorial = BattleTutorial::Find()) {
        tutorial->OnMissionStarted(missionId);
    }
    UIManager::SetCondition("ShowBattleEnd", mission && (mission->versus || mission->earnsPointsForDamage));
    if (view) {
        // The auxiliary parts show unless the mission restricts that tile type. The test on
        // mission comes first because missions may be null without it.
        view->EnableAuxiliaryRelatedUI(
            !mission || !std::ranges::count(missions->GetMissionRestrictedTiles(Rules().GetMissionIdentifier()),
                                            TileType::Auxiliary));
    }
}

void BattleFlow::ShowFirstStandingEnemy() {
    const std::vector<Character*>& enemies = Rules().ListEnemyCharacters();
    const auto standing = std::ranges::find_if_not(enemies, &Character::IsDowned);
    // Nothing is queued when the first enemy stands or when none does. With two downed and the
    // third standing, the third is made active, index 2.
    if (standing != enemies.begin() && standing != enemies.end()) {
        QueueSetActiveCharacter(kEnemyTeam, static_cast<int>(standing - enemies.begin()), SetActiveCharContext::None,
                                false);
    }
}

void BattleFlow::QueueBoostActivations() {
    const Team* team = Rules().GetTeam(kPlayerTeam);
    for (int i = 0; team && i < Count(team->activeBoosts); ++i) {
        const auto [boost, stackSize] = team->activeBoosts[i];
        if (!boost) {
            continue;
        }
        // Numbered by position in the list, so an empty entry leaves a gap: with the second of
        // three missing, the keys end in 0 and 2. The icon is replaced at once but shown later, so
        // each boost needs a key of its own.
        const std::string key = fmt::format("GameBoard_BoostIcon{}", i);
        UIManager::UpdateTextureReplacement(key, boost->GetIconFilePath());
        QueueDraw(
            Phase::None, Type::UIIActivateBoost,
            [=](BattleView& ui) {
                ui.DisplayBoostActivation(boost->GetLocName(stackSize), boost->GetLocSubtitle(stackSize), key);
            },
            GameSettingsManager::settings().GetBoostActivationUIDelayTime());
    }
}

void BattleFlow::Update(float deltaSeconds) {
    if (paused || !isRunning) {
        return;
    }
    if (view) {
        // Tiles keep moving whether or not commands are waiting.
        view->Tiles().Advance(deltaSeconds);
    }
    // An empty queue is not run at all, so the frame goes straight to the idle work.
    const bool isQueueEmpty = IsQueueEmpty() || RunQueue(deltaSeconds);
    // A command or a popup may have closed the battle.
    if (isRunning && isQueueEmpty && !gameBoard->gameEnded) {
        UpdateWhileIdle(deltaSeconds);
    }
    if (isRunning) {
        gameBoard->CheckVfxPrefetch();
    }
}

// Whether the queue is empty is asked again only after a call that may have queued something.
bool BattleFlow::RunQueue(float deltaSeconds) {
    if (uiInteractionsWasEmpty && view) {
        view->SetAcceptGameplayInput(false);
    }
    // May close the battle, in which case nothing below may act on it.
    bool isEmpty = RunCommands(deltaSeconds, view);
    if (!isRunning) {
        return isEmpty;
    }
    if (isEmpty) {
        if (view) {
            view->SetAcceptGameplayInput(true);
        }
        // Input stays off after an empty queue if the game has ended or a ruling is awaited.
        acceptInput = !gameBoard->gameEnded && !gameBoard->awaitingWarRuling;
        // Looking for a hint may queue a command, hence the second question below.
        if (!gameBoard->IsMoveHintStillValid()) {
            gameBoard->FindAndSendMoveHint();
        }
        isEmpty = IsQueueEmpty();
    }
    // Compared with the end of the previous run, so a queue that fills and drains within one call
    // raises no event.
    if (isEmpty != uiInteractionsWasEmpty) {
        EventDispatcher::Invoke(kInputStateChanged);
        isEmpty = IsQueueEmpty();
    }
    uiInteractionsWasEmpty = isEmpty;
    return isEmpty;
}

void BattleFlow::UpdateWhileIdle(float deltaSeconds) {
    // Counts idle time alone; seconds spent playing commands are left out.
    runningTimeSeconds += deltaSeconds;
    BattleHelp* help = BattleHelp::Find();
    if (help) {
        help->NotifySecondsInBattleElapsed(MathUtils::RoundToInt(runningTimeSeconds));
    }
    if (GameStateData& state = Deref(GameStateData::GetInstance()); state.gameBoardAdvanceExtraTurn) {
        gameBoard->AdvanceExtraTurnsSincePlayerTurnStarted();
        // Cleared once used, so one request advances the turns once.
        state.gameBoardAdvanceExtraTurn = false;
    }
    if (help) {
        // This call may queue commands of its own, which is why the tile check asks again whether
        // the queue is empty. Popups found by that check can be shown in the same frame.
        help->OnCascadesAndPowersFinished(*this);
        if (help->CanQueueMorePopups()) {
            CheckForNewTileHelpPopups();
        }
        help->ShowQueuedPopupHelp(*this);
    }
    lastUIInteractionPhase = Phase::None;
}

// Stops at the first tile that gets a popup. The others keep their marks for a later frame.
void BattleFlow::CheckForNewTileHelpPopups() {
    if (!IsQueueEmpty()) {
        return;
    }
    BattleHelp& help = Deref(BattleHelp::Find());
    GameBoardTileBoard& board = Rules().GetBoard();
    for (int row = board.GetNumRows() - 1; row >= 0; --row) {
        // For rows 2 and up; the popup for rows 0 and 1 goes elsewhere.
        const bool showOnTop = row > 1;
        for (int col = 0; col < board.GetNumCols(); ++col) {
            GameBoardTile& tile = board.At({col, row});
            if (tile.GetTileSubTypeConvertedSinceLastChecked() &&
                ReportNewSpecialTile(help, tile, showOnTop, col, row)) {
                return;
            }
            // Reached only if the special tile above gave no popup.
            if (tile.GetTileColorTypeConvertedSinceLastChecked() && tile.GetColor() == ColorType::Wild &&
                help.NotifyHeroCritTileCreated(showOnTop, col, row)) {
                return;
            }
        }
    }
}

void BattleFlow::Dispose() {
    // The flag falls before the teardown starts, so a repeated or nested call returns here and
    // commands queued on the way are dropped.
    if (!std::exchange(isRunning, false)) {
        return;
    }
    // Another flow may have been loaded since, and its entry must stay.
    if (current == this) {
        current = nullptr;
    }
    if (BattleHelp* help = BattleHelp::Find()) {
        help->ResetHighlightTileDelegates();
    }
    UIManager::SetCondition("AtGameBoard", false);
    if (view) {
        UnbindPictures();
    }
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->ResetBoostAndTeamUpInfo();
        state->gameBoardAdvanceExtraTurn = false;
    }
    ResetState();
    // Must follow ResetState, which turns input on.
    acceptInput = false;
    gameBoard->Dispose();
}

void BattleFlow::SetView(BattleView* newView) {
    // Runs while the old view is still set, because its pictures have to be unbound. A running
    // battle ends here, and the new view waits for the next Load.
    Dispose();
    view = newView;
}

bool BattleFlow::HasGameEnded() const {
    return Rules().gameEnded;
}

FxFactory* BattleFlow::GetFxFactory() const {
    return view ? view->GetFx() : nullptr;
}

void BattleFlow::SetAPBarState(bool showAPBar) {
    // Kept with the player, where the next Load reads it. A view already open is not called from
    // here.
    CurrentPlayer().showAPBar = showAPBar;
    UIManager::BroadcastEvent("SCRIPT_OnAPBarToggle");
}

void BattleFlow::DisablePauseButton() {
    if (view) {
        view->DisablePauseButton();
    }
}

void BattleFlow::RetreatEvent() {
    if (isRunning) {
        gameBoard->RetreatEvent();
    }
}

void BattleFlow::QueueUIInteraction(Phase phase, UIInteractionPtr command) {
    // The walks are told of every call, even when the command is null or gets dropped.
    abilityListWalks.NoteCommand();
    if (command && isRunning) {
        // Stamped with the board's resolve and cascade counts of this moment, not those of when it
        // runs.
        Append(phase, gameBoard->resolves, gameBoard->cascade, std::move(command));
    }
}

void BattleFlow::QueuePlaceholder(Phase phase, UIInteractionType type) {
    abilityListWalks.NotePlaceholder(phase, type);
    if (isRunning) {
        AppendPlaceholder(phase, gameBoard->resolves, gameBoard->cascade, type);
    }
}

void BattleFlow::QueueWaitForTime(Phase phase, float delaySec) {
    QueueUIInteraction(phase, std::make_unique<UIIWaitForTime>(delaySec));
}

// The waits are commands of their own in the same phase, placed around the delegate. A time of 0
// or less adds none, so 0.5 before and 0 after makes two commands.
void BattleFlow::QueueActivateDelegate(Phase phase, UIInteractionType delegateType,
                                       UIInteraction::GeneralDelegate deleg, float preWaitTime, float postWaitTime) {
    if (preWaitTime > 0) {
        QueueWaitForTime(phase, preWaitTime);
    }
    QueueUIInteraction(phase, std::make_unique<UIIActivateDelegate>(std::move(deleg), delegateType));
    if (postWaitTime > 0) {
        QueueWaitForTime(phase, postWaitTime);
    }
}

void BattleFlow::QueueAdvanceCountdownTiles(Phase phase, int turn, int team) {
    // The countdown moves when the command's turn comes, not when it is queued; turn and team are
    // copied for that.
    QueueActivateDelegate(phase, Type::UIIAdvanceCountdownTiles,
                          [=, this] { gameBoard->AdvanceCountdownTiles(turn, team); });
}

void BattleFlow::NotifyBattleEnded(bool showPostMissionDialog) {
    // Input stops at once, while the notice itself waits for the delay queued in the phase before
    // it.
    acceptInput = false;
    QueueWaitForTime(Phase::PreEndOfBattle, timings.battleEndedPostDelaySec);
    QueueDraw(Phase::EndOfBattle, Type::UIINotifyBattleEnded,
              [=](BattleView& ui) { ui.NotifyBattleEnded(showPostMissionDialog); });
}

}  // namespace tsr
