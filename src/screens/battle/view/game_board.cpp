/*
 * Sets up the widgets of a battle screen and the per-team data behind them, and hands later calls
 * to the widget that the team and window layout select. OnCreate connects callbacks and copies the
 * board's size, and OnLoad prepares the tiles and the status area. The team calls then depend on
 * order: InitNumTeams empties both teams, InitTeam sizes one team and its portrait panel, and
 * PostInitialize reads the values stored in `teams` since then. While enabled, the board is also
 * registered as the live one for condition checks.
 */
#include "screens/battle/view/game_board.h"

#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "content/records/kelm_feature.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/battle/hud/ability_charge_widgets.h"
#include "screens/battle/hud/ability_selection_menu.h"
#include "screens/battle/hud/battle_messages.h"
#include "screens/battle/hud/character_info_panel.h"
#include "screens/battle/hud/character_selection_panel.h"
#include "screens/battle/hud/game_status.h"
#include "screens/battle/hud/tabbed_ability_list.h"
#include "screens/battle/panels/battle_banners.h"
#include "screens/battle/panels/tile_info_panel.h"
#include "screens/battle/panels/tile_prompt_panel.h"
#include "screens/battle/tiles/board_pieces.h"
#include "screens/battle/tiles/tile_widget_mono.h"
#include "screens/battle/tiles/ui_game_board_tiles_behavior.h"

namespace tsr {

TSR_TYPE(GameBoard, UIGameBoard) {
    TSR_FIELD(gameBoardTiles);
    TSR_FIELD(gameStatus);
    TSR_FIELD(charSelectLeftH);
    TSR_FIELD(charSelectRightH);
    TSR_FIELD(heroAbilities);
    TSR_FIELD(villainAbilities);
    TSR_FIELD(bmpGameBoardBG);
    TSR_FIELD(bmpGameStatusBG);
    TSR_FIELD(gameStatusBackground);
    TSR_FIELD(characterInfoPanel);
    TSR_FIELD(tileInfoPanel);
    TSR_FIELD(debugConsole);
    TSR_FIELD(tileInfoLine);
    TSR_FIELD(txtTileInfoPanelLine1H);
    TSR_FIELD(txtTileInfoPanelLine2H);
    TSR_FIELD(tileInfoPanelTileWidgetH);
    TSR_FIELD(tilePromptPanel);
    TSR_FIELD(puzzleModeShutter);
    TSR_FIELD(txtPuzzleMode);
    TSR_FIELD(txtPuzzleModeProgress);
    TSR_FIELD(banners);
    TSR_FIELD(messageContainer);
    TSR_FIELD(abilityActivatedMessagePosition);
    TSR_FIELD(tileMessageTemplate);
    TSR_FIELD(abilityActivatedMessageTemplate);
    TSR_FIELD(damageNumberTemplate);
    TSR_FIELD(rowExplosionTemplate);
    TSR_FIELD(extraMoveMessage);
    TSR_FIELD(tutorialTileHighlight);
    TSR_METHOD(OnPuzzleModeShutterButtonClicked);
}

// Asks for the window mode on each call and keeps nothing, so a result held across a mode change
// can be out of date.
bool GameBoard::verticalLayout() {
    return WindowManager::Mode().Value() == WindowMode::Portrait;
}

void GameBoard::OnCreate() {
    UIGameBoard::OnCreate();
    Deref(gameBoardTiles->GetComponentInChildren<VisibleBoardArea>())
        .SetOnMouseDown({this, &GameBoard::OnTileAreaPressed});
    debugConsole->SetActive(false);
    gameStatus->Init();
    tilePromptPanel->Init(Flow());
    tileInfoPanel->Init(Flow(), {this, &GameBoard::OnTileInfoPanelClosed});
    characterInfoPanel->fnCloseCallback = {this, &GameBoard::OnCharacterInfoPanelClose};
    villainAbilities->GotoAndStop(2);
    // The size is copied once here; a later change to the state's columns or rows does not reach
    // `cols` and `rows`.
    const GameStateData& state = Deref(GameStateData::GetInstance());
    cols = state.gameBoardCols;
    rows = state.gameBoardRows;
}

void GameBoard::OnLoad() {
    gameBoardTiles->Initialize(Flow());
    cheatsEnabled = false;
    UIGameBoard::OnLoad();
    gameStatus->Setup();
}

void GameBoard::OnEnable() {
    UIGameBoard::OnEnable();
    BattleBoardConditionView::SetLive(this);
}

// Undoes OnEnable in reverse: the board stops being the live one before the base class is
// disabled. The selected ability is static and would outlast this board, so it is cleared too.
void GameBoard::OnDisable() {
    BattleBoardConditionView::ClearLive(this);
    UIGameBoard::OnDisable();
    AbilitySelectionMenu::Destruct();
    MenuAbilityData::selectedAbility = nullptr;
}

BattleTileView& GameBoard::Tiles() {
    return gameBoardTiles->behavior();
}

FxFactory* GameBoard::GetFx() {
    return fxFactory.get();
}

float GameBoard::GetEffectDuration(const std::string& fxId) {
    return GetFxDuration(fxId);
}

// In portrait both teams' panels come from the status area; in landscape they are two separate
// fields, and a team other than the player's gets the right one. Look the panel up again after a
// layout change, as the other layout uses a different source.
CharacterSelectionPanelBase& GameBoard::GetCharSelectPanel(int team) const {
    if (verticalLayout()) {
        return Deref(gameStatus->GetCharSelectPanel(team));
    }
    return team == kPlayerTeam ? *charSelectLeftH : *charSelectRightH;
}

AbilityChargeIndicator& GameBoard::Indicator(int team) const {
    return Deref(gameStatus->GetAbilityChargeIndicator(team));
}

TabbedAbilityList& GameBoard::AbilityList(int team) const {
    return team == kPlayerTeam ? *heroAbilities : *villainAbilities;
}

void GameBoard::SetShowAPBar(bool show) {
    gameStatus->SetShowAPBar(show);
}

void GameBoard::SetEnvironmentPictures(const SpriteReference& gameStatusFG, const SpriteReference& boardBG) {
    // A place without pictures keeps the template's.
    if (gameStatusFG.IsSet()) {
        AssetReferenceLoader::SetSprite(*bmpGameStatusBG, gameStatusFG);
    }
    if (boardBG.IsSet()) {
        AssetReferenceLoader::SetSprite(*bmpGameBoardBG, boardBG);
    }
}

void GameBoard::DisableAP(int team) {
    gameStatus->DisableAP(team);
}

void GameBoard::EnableAuxiliaryRelatedUI(bool enable) {
    // The request counts only once the player has unlocked the feature. With `enable` true and
    // TeamUps still locked, the flag becomes false and both teams' auxiliary charges are switched
    // off.
    showAuxiliaryTab = enable && CurrentPlayer().IsFeatureUnlocked(KelmFeature::TeamUps);
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        Indicator(team).EnableAuxiliaryCharge(showAuxiliaryTab);
    }
}

// The count is ignored because `teams` is a fixed array of two. Both entries are reset, so a call
// after InitTeam would throw away the characters it made.
void GameBoard::InitNumTeams(int) {
    teams = {};
}

void GameBoard::InitTeam(int team, int numCharacters) {
    // Replaces the whole list with blank entries, so values set for this team earlier are lost. A
    // count of 3 gives characters 0 to 2, and the loop below shows the same three health slots.
    At(teams, team).characters.assign(numCharacters, {});
    CharacterSelectionPanelBase& panel = GetCharSelectPanel(team);
    panel.SetTeam(team);
    panel.SelectedCharCallback = {this, &GameBoard::OnCharSelected};
    panel.SetFlipped(team == kEnemyTeam);
    panel.SetNumChars(numCharacters);
    for (int slot = 0; slot < numCharacters; ++slot) {
        gameStatus->SetHealthStatusVisible(team, slot, true);
    }
}

// Needs both teams filled in already, since the mission bonuses are read from the stored values
// here and a bonus stored later is not picked up by this pass. The first argument is unused.
void GameBoard::PostInitialize(float, int metaCost, int64_t points) {
    ruckusMetaCost = metaCost;
    ruckusPoints = points;
    Indicator(kPlayerTeam).SetRuckusPointInfo(ruckusMetaCost, ruckusPoints);
    InitAbilityList(kPlayerTeam);
    InitAbilityList(kEnemyTeam);
    gameStatus->PostInitialize(*this);
    gameBoardTiles->behavior().PostInitialize();
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        CharacterSelectionPanelBase& panel = GetCharSelectPanel(team);
        // The count is the size of this team's `characters`, so the index stays in range and an
        // empty team skips straight to the frame update.
        for (int i = 0; i < HudCharacterCount(team); ++i) {
            const CharacterValues& values = teams[team].characters[i];
            panel.SetCharacterMissionBonus(i, values.IsOn(UIValueType::HasMissionBonus),
                                           values.Text(UIValueType::MissionBonusFrameName));
        }
        panel.UpdateSlotFrames();
    }
}

void GameBoard::SetAcceptGameplayInput(bool accept) {
    acceptGameplayInput = accept;
    gameBoardTiles->behavior().SetAcceptGameplayInput(accept);
    // Takes no argument, so the new flag has to be stored before this call for it to be seen.
    UpdateAbilityInput();
}

void GameBoard::DisablePauseButton() {
    gameStatus->DisablePauseButton(true);
}

// Only fires one of two screen transitions; the board's own data is left as it was.
void GameBoard::NotifyBattleEnded(bool showPostMissionDialog) {
    UIManager::TriggerTransition(showPostMissionDialog ? UITrigger::kPostBattleDialog : UITrigger::kBattleEnded);
}

}  // namespace tsr
