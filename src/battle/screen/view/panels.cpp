/*
 * Shows and hides the description of a tile and the prompt that an ability waits for, and answers
 * the flow's questions about what is open. Tile information goes to a panel in the vertical layout
 * and to a line of text with a sample tile in the horizontal one; both paths meet in
 * `ftueTileInfo` and a script event. Each prompt first fills the shared panel and then runs
 * OnPromptOpened(), which clears the tile information, locks the abilities and moves the focus to
 * the tiles. Closing goes through HideTilePromptPanel(), which recomputes the lock once the panel
 * is hidden.
 */
#include "app/common/kelm_constants.h"
#include "app/ui/ui_manager.h"
#include "battle/board/team_type.h"
#include "battle/flow/picture_keys.h"
#include "battle/screen/hud/ability_selection_menu.h"
#include "battle/screen/hud/ap_bars.h"
#include "battle/screen/hud/character_info_panel.h"
#include "battle/screen/hud/character_selection_panel.h"
#include "battle/screen/hud/tabbed_ability_list.h"
#include "battle/screen/panels/tile_info_panel.h"
#include "battle/screen/panels/tile_prompt_panel.h"
#include "battle/screen/tiles/tile_widget_mono.h"
#include "battle/screen/tiles/ui_game_board_tiles_behavior.h"
#include "battle/screen/view/game_board.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"

namespace tsr {
namespace {

// The layout picks the event name, and one event serves both opening and closing. A listener has
// to ask the board which of the two happened.
void AnnounceTileInfoToggled() {
    UIManager::BroadcastEvent(GameBoard::verticalLayout() ? "SCRIPT_OnTileInfoToggled" : "SCRIPT_OnTileHoverToggled");
}

}  // namespace

void GameBoard::ShowTileInfoPanel(const TileInfo& info, bool keepOpen) {
    if (verticalLayout()) {
        // `owningTeam` is used as an index into the team values here, so it has to name one of the
        // two teams.
        tileInfoPanel->ShowForTile(info, Values(kPlayerTeam).GetAPForColor(info.color),
                                   Values(info.owningTeam).GetAPCapForColor(info.color), keepOpen);
    } else {
        // The emptiness test protects the back() calls below, which are undefined on an empty
        // vector. With two abilities listed, the second one's name and description are shown; a
        // tile whose subtype holds none shows its own.
        const bool showsAbility = TileInfoPanelMC::HoldsAbility(info.subType) && !info.abilityInfos.empty();
        txtTileInfoPanelLine1H->SetText(showsAbility ? info.abilityInfos.back().name : info.name);
        txtTileInfoPanelLine2H->SetText(showsAbility ? info.abilityInfos.back().desc : info.desc);
        TileWidgetMono& tile = *tileInfoPanelTileWidgetH;
        // One widget stands in for whichever tile is hovered, so each property is set on each
        // call. A setter left out would let the look of the previous tile show through.
        tile.SetOwningTeam(info.owningTeam);
        tile.SetColorFrameIndex(TileWidgetFrame(KelmConstants::ColorToColorFrameIndex(static_cast<int>(info.color))));
        tile.type = static_cast<int>(info.type);
        tile.SetSubType(info.subType);
        tile.SetSubTypeDisplay(info.subTypeDisplay);
        tile.SetBaseIconSymbol(info.color == ColorType::Auxiliary ? std::string(PictureKeys::kTileColorAuxArtSymbol)
                                                                  : "");
        tile.SetReadyPulse(false);
        tile.SetAbilityPulse(false);
        tileInfoLine->SetActive(true);
    }
    // Recorded for both layouts, and before the announcement, since the board's open and hover
    // queries read this record.
    ftueTileInfo = {info.type, info.subType, info.frozen, info.owningTeam};
    AnnounceTileInfoToggled();
}

void GameBoard::HideTileInfoPanel(bool deselectTile) {
    tileInfoPanel->Hide(deselectTile);
}

void GameBoard::OnTileInfoPanelClosed() {
    // The flow hears of the closing while the record is still set, so GetDisplayedTile() would
    // still name the tile during this call. The script event below comes after the reset.
    Flow().TileInfoPanelClosed();
    ftueTileInfo.reset();
    AnnounceTileInfoToggled();
}

void GameBoard::OnTileAreaPressed() {
    // A tutorial highlight keeps the information open, so a tap elsewhere cannot dismiss what the
    // tutorial is pointing at.
    if (acceptGameplayInput && !tutorialHighlightOn) {
        HideTileInfoPanel(false);
    }
}

void GameBoard::SwapTile(TileLocation, TileLocation) {
    HideTileInfoPanel(false);
}

void GameBoard::InvalidSwapTile(TileLocation, TileLocation) {
    HideTileInfoPanel(false);
}

void GameBoard::TileHoveredChanged(TileLocation) {
    // Hover changes also arrive when no line is showing. Without this test each of them would
    // report a closing to the flow and broadcast an event; with it, one shown line gives one
    // report.
    if (tileInfoLine->ActiveSelf()) {
        tileInfoLine->SetActive(false);
        OnTileInfoPanelClosed();
    }
}

bool GameBoard::IsTilePromptPanelOpen() const {
    return tilePromptPanel->IsOpen();
}

bool GameBoard::IsCharacterInfoPanelVisible() const {
    // The panel may be absent, which counts as not visible. The two queries below follow the same
    // rule.
    return characterInfoPanel && characterInfoPanel->IsVisible();
}

bool GameBoard::IsCharacterInfoPanelOnAbilitiesPage() const {
    return characterInfoPanel && characterInfoPanel->IsOnAbilitiesPage();
}

bool GameBoard::IsCharacterInfoPanelOnFriendlyCharacter() const {
    return characterInfoPanel && characterInfoPanel->IsOnFriendlyCharacter();
}

bool GameBoard::IsAbilitySelectionMenuOpen() const {
    // The open menu is tracked by AbilitySelectionMenu itself, not by the board, so this answer
    // holds no state of its own here.
    return static_cast<bool>(AbilitySelectionMenu::OpenedSelectionMenu);
}

std::optional<BattleBoardConditionView::DisplayedTile> GameBoard::GetDisplayedTile() const {
    if (!ftueTileInfo) {
        return std::nullopt;
    }
    return DisplayedTile{ftueTileInfo->tileType, ftueTileInfo->tileSubType, ftueTileInfo->tileFrozenType,
                         static_cast<TeamType>(ftueTileInfo->tileOwningTeam)};
}

// No second ability can be fired while the first waits for its answer.
void GameBoard::UpdateAbilityInput() {
    // Read from the panel at this moment, so this method has to run after the panel opens or
    // hides. With no prompt but gameplay input off, tabs can still be switched while the
    // indicators refuse input; with a prompt open, both are locked.
    const bool isFree = !IsTilePromptPanelOpen();
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        AbilityList(team).canSwitchTabs = isFree;
        Indicator(team).SetAcceptInput(isFree && acceptGameplayInput);
    }
}

// The common ending of the prompts. Call it after the panel has been told to show, or
// UpdateAbilityInput() would find it closed and leave the abilities unlocked.
void GameBoard::OnPromptOpened() {
    gameBoardTiles->behavior().ShowTilePromptPanel();
    HideTileInfoPanel(false);
    UpdateAbilityInput();
    SetPanelFocus(PANEL_Tiles);
    UIManager::BroadcastEvent("SCRIPT_OnAbilityInputPanelToggled");
}

void GameBoard::ShowTilePromptPanel(const std::string& message, int totalTiles) {
    tilePromptPanel->ShowTileSelection(message, totalTiles);
    OnPromptOpened();
}

void GameBoard::UpdateTilePromptMessage(const std::string& message, bool enableDone, int selected) {
    tilePromptPanel->UpdateTileSelection(message, enableDone, selected);
    UpdateAbilityInput();
}

void GameBoard::HideTilePromptPanel() {
    gameBoardTiles->behavior().HideTilePromptPanel();
    // Has to come before UpdateAbilityInput(), which would otherwise still see an open prompt and
    // keep the abilities locked. The focus is not changed here, although opening a prompt moved it
    // to the tiles.
    tilePromptPanel->Hide();
    UpdateAbilityInput();
    UIManager::BroadcastEvent("SCRIPT_OnAbilityInputPanelToggled");
}

void GameBoard::ShowRuckusInput(int cost, int64_t points, HString) {
    tilePromptPanel->ShowRuckus(cost, points);
    OnPromptOpened();
}

void GameBoard::UpdateRuckusPoints(int cost, int64_t points) {
    tilePromptPanel->UpdateRuckusInputPointDisplay(cost, points);
    // The prompt is refreshed in either layout, but the points stand on the player's indicator in
    // the vertical one and on the hero ability list in the horizontal one.
    if (verticalLayout()) {
        Indicator(kPlayerTeam).SetRuckusPointInfo(cost, points);
    } else {
        heroAbilities->SetRuckusPointInfo(cost, points);
    }
}

// The choices come three to a team, and their buttons stand as the portraits do.
void GameBoard::AddInputCharacterChoice(const std::string& choice, const std::string& imageKey, bool enabled,
                                        int team) {
    // With three to a team and four choices already added, `character` is 1 and `firstButton` is
    // 3, so this choice falls in the second team's group of buttons.
    const int character = tilePromptPanel->GetNumChoices() % kMaxTeamSize;
    const int firstButton = tilePromptPanel->GetNumChoices() - character;
    int slot = character;
    if (character < HudCharacterCount(team) && team == kEnemyTeam) {
        // Enemy portraits can stand in another order than the character numbers, so the selection
        // panel is asked for the slot.
        slot = GetCharSelectPanel(team).GetSlotForChar(character);
    } else if (character < HudCharacterCount(team) && !verticalLayout()) {
        // Mirrors the player's team in the horizontal layout: of three characters, 0, 1 and 2 go
        // to slots 2, 1 and 0. With two characters, 0 and 1 trade places, and the unused third
        // choice keeps slot 2 because it fails the count test.
        slot = HudCharacterCount(team) - 1 - character;
    }
    tilePromptPanel->AddChoice(firstButton + slot, choice, imageKey, enabled,
                               HudValue(team, character, UIValueType::NameCaps));
}

void GameBoard::ShowCharacterChoiceInput(const std::string& prompt) {
    tilePromptPanel->ShowCharacterChoice(prompt);
    OnPromptOpened();
}

void GameBoard::AddInputEffectSetChoice(const std::string& choice, const std::string& imageKey, bool enabled) {
    // The count before adding is the next free button: 0 for the first choice, 1 for the second.
    tilePromptPanel->AddChoice(tilePromptPanel->GetNumChoices(), choice, imageKey, enabled);
}

void GameBoard::ShowEffectSetChoiceInput(const std::string& headerText, int, const std::string& backgroundKey,
                                         bool isShowcase) {
    tilePromptPanel->ShowEffectSetChoice(headerText, backgroundKey, isShowcase);
    OnPromptOpened();
}

void GameBoard::AddInputPatternChoice(const std::string& choice, const std::string& imageKey, bool enabled) {
    AddInputEffectSetChoice(choice, imageKey, enabled);
}

void GameBoard::ShowPatternInput(const std::string& headerText, int patternLength) {
    tilePromptPanel->ShowPattern(headerText, patternLength);
    OnPromptOpened();
}

void GameBoard::HideRuckusInput() {
    HideTilePromptPanel();
}

void GameBoard::HideCharacterChoiceInput() {
    HideTilePromptPanel();
}

void GameBoard::HideEffectSetChoiceInput() {
    HideTilePromptPanel();
}

void GameBoard::HidePatternInput() {
    HideTilePromptPanel();
}

}  // namespace tsr
