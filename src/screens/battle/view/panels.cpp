/*
 * Opens, fills and closes the panels that the battle board lays over its tiles: the tile info
 * panel and the prompt for an ability's answer. Tile info takes one of two paths. In the vertical
 * layout each step writes straight to tileInfoPanel, while in the other layout the steps fill
 * tileInfoPanelHInfo, which is drawn in one go at the end. The prompts share one panel, and their
 * Show methods meet in OnPromptOpened as their Hide methods meet in HideTilePromptPanel. Ability
 * input is worked out again from the prompt's state each time that state changes.
 */
#include <algorithm>
#include <cstdlib>

#include "app/common/kelm_constants.h"
#include "app/ui/ui_manager.h"
#include "battle/abilities/ability.h"
#include "battle/flow/picture_keys.h"
#include "content/localization/localization_manager.h"
#include "content/records/team_type.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "screens/battle/hud/ability_selection_menu.h"
#include "screens/battle/hud/ap_bars.h"
#include "screens/battle/hud/character_info_panel.h"
#include "screens/battle/hud/character_selection_panel.h"
#include "screens/battle/hud/tabbed_ability_list.h"
#include "screens/battle/panels/tile_info_panel.h"
#include "screens/battle/panels/tile_prompt_panel.h"
#include "screens/battle/tiles/tile_widget_mono.h"
#include "screens/battle/tiles/ui_game_board_tiles_behavior.h"
#include "screens/battle/view/game_board.h"

namespace tsr {
namespace {

// One event serves both opening and closing, so it does not say which happened. Callers change
// ftueTileInfo first, and a listener can then tell the two apart through GetDisplayedTile.
void AnnounceTileInfoToggled() {
    UIManager::BroadcastEvent(GameBoard::verticalLayout() ? "SCRIPT_OnTileInfoToggled" : "SCRIPT_OnTileHoverToggled");
}

}  // namespace

// The rules describe the tile in one go; the panel takes it in its steps.
void GameBoard::ShowTileInfoPanel(const TileInfo& info, bool keepOpen) {
    // This must come first: it replaces the stored record and clears the old ability data, so
    // anything set before it would be lost.
    InitTileInfoPanel(info);
    // Abilities past the panel's limit are dropped without notice, and an empty list skips the
    // loop.
    for (int i = 0; i < std::min(Count(info.abilityInfos), TileInfoPanelMC::kcMaxAbilities); ++i) {
        SetTileInfoPanelAbilityData(i, info.abilityInfos[i]);
    }
    SetTileInfoPanelSpecialTileTotals(info.friendly, info.enemy);
    SetTileInfoPanelReady(info, keepOpen);
}

void GameBoard::InitTileInfoPanel(const TileInfo& tile) {
    if (verticalLayout()) {
        tileInfoPanel->SetBaseData(tile, Values(kPlayerTeam).GetAPForColor(tile.color),
                                   Values(tile.owningTeam).GetAPCapForColor(tile.color));
        tileInfoPanel->ClearAbilityData();
    } else {
        // The tile's name and description take the two text lines for now.
        // SetTileInfoPanelAbilityData replaces them if the tile holds an ability.
        tileInfoPanelHInfo = {tile.name, tile.desc,    tile.owningTeam,    tile.color,
                              tile.type, tile.subType, tile.subTypeDisplay};
    }
    // Kept in both layouts, since GetDisplayedTile answers from this copy and not from either
    // panel.
    ftueTileInfo = {tile.type, tile.subType, tile.frozen, tile.owningTeam};
    AnnounceTileInfoToggled();
}

void GameBoard::SetTileInfoPanelAbilityData(int n, const TileInfo::AbilityInfo& ability) {
    if (verticalLayout()) {
        // The index matters only here. The single line of the other layout has room for one
        // ability, so each call there overwrites the last: with two abilities, the second one's
        // text stays.
        tileInfoPanel->SetAbilityData(n, ability);
    } else if (TileInfoPanelMC::HoldsAbility(tileInfoPanelHInfo.tileSubType)) {
        tileInfoPanelHInfo.line1 = ability.name;
        tileInfoPanelHInfo.line2 = ability.desc;
    }
}

// The totals have no place in the horizontal line, so that layout ignores them.
void GameBoard::SetTileInfoPanelSpecialTileTotals(const TileInfo::Totals& friendly, const TileInfo::Totals& enemy) {
    if (verticalLayout()) {
        tileInfoPanel->SetSpecialTileTotals(friendly, enemy);
    }
}

void GameBoard::SetTileInfoPanelReady(const TileInfo& tile, bool forceOpen) {
    if (!verticalLayout()) {
        // The horizontal line is drawn from the stored record alone, so neither the tile nor
        // forceOpen has a say in this layout.
        return ShowTileInfoPanelH();
    }
    tileInfoPanel->ShowForTile(tile.loc, forceOpen);
    // A tile that holds an ability opens on that ability, at index 0. For other tiles forceOpen
    // decides which end of the charge order is shown first.
    if (TileInfoPanelMC::HoldsAbility(tile.subType)) {
        tileInfoPanel->ShowAbility(0);
    } else if (forceOpen) {
        tileInfoPanel->ShowLowestChargedAbility();
    } else {
        tileInfoPanel->ShowHighestChargedAbility();
    }
}

// Reads only tileInfoPanelHInfo, so the Init and ability steps must have run for the same tile
// before it.
void GameBoard::ShowTileInfoPanelH() {
    const TileInfoPanelHInfo& info = tileInfoPanelHInfo;
    txtTileInfoPanelLine1H->SetText(info.line1);
    txtTileInfoPanelLine2H->SetText(info.line2);
    // One widget is reused for each tile shown, so every property is written again here. One left
    // out would keep the look of the tile before.
    TileWidgetMono& tile = *tileInfoPanelTileWidgetH;
    tile.SetOwningTeam(info.ownerTeam);
    // The colour is converted twice: first to a colour frame index, then to the frame that the
    // tile widget uses for it.
    tile.SetColorFrameIndex(TileWidgetFrame(KelmConstants::ColorToColorFrameIndex(static_cast<int>(info.tileColor))));
    tile.type = static_cast<int>(info.tileType);
    tile.SetSubType(info.tileSubType);
    tile.SetSubTypeDisplay(info.tileSubTypeDisplay);
    tile.SetBaseIconSymbol(info.tileColor == ColorType::Auxiliary ? std::string(PictureKeys::kTileColorAuxArtSymbol)
                                                                  : "");
    tile.SetReadyPulse(false);
    tile.SetAbilityPulse(false);
    // Shown last, once the texts and the tile are in place.
    tileInfoLine->SetActive(true);
}

// Hides the line and nothing more. TileHoveredChanged adds the closing steps where they are due.
void GameBoard::ClearTileInfoPanelH() {
    tileInfoLine->SetActive(false);
}

void GameBoard::HideTileInfoPanel(bool deselectTile) {
    // There is no layout check here, so tileInfoPanel has to exist in both layouts.
    tileInfoPanel->Hide(deselectTile);
}

// The panel's close is heard here, so that the view forgets the tile and help hears that it closed.
void GameBoard::OnTileInfoPanelClosed() {
    Flow().TileInfoPanelClosed();
    // Emptied before the announcement, so that a listener asking for the displayed tile gets none.
    ftueTileInfo.reset();
    AnnounceTileInfoToggled();
}

void GameBoard::OnTileAreaPressed() {
    // A press on the board leaves the panel open while input is blocked or a tutorial highlight is
    // on, so a tutorial can keep pointing at it.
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

// The line has no close of its own: it closes when the pointer leaves the tile.
void GameBoard::TileHoveredChanged(TileLocation) {
    // Must be read before the line is hidden, or it would be false every time. It keeps a pointer
    // that moves between tiles with no line showing from announcing a close.
    const bool wasShown = tileInfoLine->ActiveSelf();
    ClearTileInfoPanelH();
    if (wasShown) {
        OnTileInfoPanelClosed();
    }
}

bool GameBoard::IsTilePromptPanelOpen() const {
    return tilePromptPanel->IsOpen();
}

bool GameBoard::IsCharacterInfoPanelVisible() const {
    // The panel may not exist, which counts as not visible. The two queries below treat a missing
    // panel the same way.
    return characterInfoPanel && characterInfoPanel->IsVisible();
}

bool GameBoard::IsCharacterInfoPanelOnAbilitiesPage() const {
    return characterInfoPanel && characterInfoPanel->IsOnAbilitiesPage();
}

bool GameBoard::IsCharacterInfoPanelOnFriendlyCharacter() const {
    return characterInfoPanel && characterInfoPanel->IsOnFriendlyCharacter();
}

bool GameBoard::IsAbilitySelectionMenuOpen() const {
    // The open menu is held in a static member, so the answer is not tied to this board.
    return static_cast<bool>(AbilitySelectionMenu::OpenedSelectionMenu);
}

std::optional<BattleBoardConditionView::DisplayedTile> GameBoard::GetDisplayedTile() const {
    // The record is there from InitTileInfoPanel until OnTileInfoPanelClosed empties it.
    if (!ftueTileInfo) {
        return std::nullopt;
    }
    return DisplayedTile{ftueTileInfo->tileType, ftueTileInfo->tileSubType, ftueTileInfo->tileFrozenType,
                         static_cast<TeamType>(ftueTileInfo->tileOwningTeam)};
}

// No second ability can be fired while the first waits for its answer.
void GameBoard::UpdateAbilityInput() {
    const bool isFree = !IsTilePromptPanelOpen();
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        AbilityList(team).canSwitchTabs = isFree;
        // Firing also needs acceptGameplayInput, while switching tabs does not: with no prompt
        // open and input blocked, the player can still browse the tabs.
        Indicator(team).SetAcceptInput(isFree && acceptGameplayInput);
    }
}

// Nothing else is touched while an ability waits for its answer.
void GameBoard::OnPromptOpened() {
    gameBoardTiles->behavior().ShowTilePromptPanel();
    // Both panels stand on the same spot, in either layout.
    HideTileInfoPanel(false);
    ClearTileInfoPanelH();
    UpdateAbilityInput();
    SetPanelFocus(PANEL_Tiles);
    UIManager::BroadcastEvent("SCRIPT_OnAbilityInputPanelToggled");
}

void GameBoard::ShowTilePromptPanel(const std::string& message, int totalTiles) {
    tilePromptPanel->ShowTilePromptPanel(message, totalTiles);
    OnPromptOpened();
}

void GameBoard::UpdateTilePromptMessage(const std::string& message, bool enableDone, int selected) {
    tilePromptPanel->UpdateTilePromptMessage(message, enableDone, selected);
    UpdateAbilityInput();
}

void GameBoard::HideTilePromptPanel() {
    gameBoardTiles->behavior().HideTilePromptPanel();
    // The panel is hidden before ability input is updated, since that update reads the panel's
    // open state.
    tilePromptPanel->HideTilePromptPanel();
    UpdateAbilityInput();
    UIManager::BroadcastEvent("SCRIPT_OnAbilityInputPanelToggled");
}

void GameBoard::ShowRuckusInput(int cost, int64_t points, HString costumeID) {
    tilePromptPanel->ShowRuckusInput(cost, points, costumeID);
    OnPromptOpened();
}

void GameBoard::UpdateRuckusPoints(int cost, int64_t points) {
    tilePromptPanel->UpdateRuckusInputPointDisplay(cost, points);
    // The cost and points are shown a second time beside the ability: on the player's charge
    // indicator in the vertical layout, in the hero ability list otherwise.
    if (verticalLayout()) {
        Indicator(kPlayerTeam).SetRuckusPointInfo(cost, points);
    } else {
        heroAbilities->SetRuckusPointInfo(cost, points);
    }
}

// The choices come three to a team, and their buttons stand as the portraits do.
void GameBoard::AddInputCharacterChoice(const std::string& choice, const std::string& imageKey, bool enabled,
                                        int team) {
    // The count so far gives the new choice its place, so choices must be added in order, one
    // whole team before the other. With kMaxTeamSize at 3, the fifth choice finds 4 added and
    // becomes character 4 - 3 = 1 of the second team.
    const int added = tilePromptPanel->GetNumCharacterChoices();
    const int character = added > 2 ? added - kMaxTeamSize : added;
    const CharacterSelectionPanelBase& panel = GetCharSelectPanel(team);
    int slot = character;
    if (team == kEnemyTeam) {
        slot = panel.GetSlotForChar(character);
    } else if (team != kPlayerTeam || !verticalLayout()) {
        // Here the order is mirrored: with 3 characters shown, character 0 goes to slot 3 - 1 - 0
        // = 2 and character 2 to slot 0.
        slot = panel.numChars() - 1 - character;
    }
    // A character that the panel does not show keeps its own place.
    if (slot < 0) {
        slot = character;
    }
    // The first part picks the group of buttons by the order of adding, not by team. The fifth
    // choice with slot 1 lands on button 3 + 1 = 4. The name is looked up by character, since slot
    // may differ from it.
    tilePromptPanel->AddInputCharacterChoice((added > 2 ? kMaxTeamSize : 0) + slot, choice, imageKey, enabled,
                                             HudValue(team, character, UIValueType::NameCaps));
}

void GameBoard::ShowCharacterChoiceInput(const std::string& prompt) {
    tilePromptPanel->ShowCharacterChoiceInput(prompt);
    OnPromptOpened();
}

// A choice is captioned with its effect set's name where the language tables hold a text for that name.
void GameBoard::AddInputEffectSetChoice(const std::string& choice, const std::string& imageKey, bool enabled) {
    const Ability* pending = Flow().GetPendingInputAbility();
    // The choice arrives as text holding an index. Text that is not a number reads as 0 and so
    // means the first effect set.
    const int index = std::atoi(choice.c_str());
    const HString set = pending && IsValidIndex(pending->GetBaseData()->Core().effectSetChoices, index)
                            ? pending->GetBaseData()->GetEffectSetChoice(index)
                            : HString();
    std::string caption = set.IsEmpty() ? std::string() : LocalizationManager::Localize(set);
    // A lookup that gives back the name itself found no text, so the caption is dropped rather
    // than showing a raw key to the player.
    if (caption == set.ToString()) {
        caption.clear();
    }
    tilePromptPanel->AddInputEffectSetChoice(choice, imageKey, enabled, caption);
}

void GameBoard::ShowEffectSetChoiceInput(const std::string& headerText, int numChoices,
                                         const std::string& backgroundKey, bool isShowcase) {
    tilePromptPanel->ShowEffectSetChoiceInput(headerText, numChoices, backgroundKey, isShowcase);
    OnPromptOpened();
}

void GameBoard::AddInputPatternChoice(const std::string& choice, const std::string& imageKey, bool enabled) {
    tilePromptPanel->AddInputPatternChoice(choice, imageKey, enabled);
}

void GameBoard::ShowPatternInput(const std::string& headerText, int patternLength) {
    tilePromptPanel->ShowPatternInput(headerText, patternLength);
    OnPromptOpened();
}

void GameBoard::HideRuckusInput() {
    // This input has no content of its own to take down, unlike the three below, which first hide
    // their choices and then run the shared close.
    HideTilePromptPanel();
}

void GameBoard::HideCharacterChoiceInput() {
    tilePromptPanel->HideCharacterChoiceInput();
    HideTilePromptPanel();
}

void GameBoard::HideEffectSetChoiceInput() {
    tilePromptPanel->HideEffectSetChoiceInput();
    HideTilePromptPanel();
}

void GameBoard::HidePatternInput() {
    tilePromptPanel->HidePatternInput();
    HideTilePromptPanel();
}

}  // namespace tsr
