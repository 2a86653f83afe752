/*
 * Turns key bindings and taps into actions on the battle screen, according to the panel that has
 * focus. OnBindingDown gives a press to the focused panel's handler first and then handles the
 * bindings that work across the screen, while OnBindingUp ends ability hints and passes releases
 * to the tiles. Focus moves through SetPanelFocus, which keeps focusedPanel, the ability lists and
 * the tiles in step. GetTilesOnBoard stands apart and answers a query on the current battle's
 * board.
 */
#include "battle/abilities/inputs/tile_type_filter.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/characters/status_type.h"
#include "battle/rules/game_mode_game_board.h"
#include "battle/screen/hud/ability_selection_menu.h"
#include "battle/screen/hud/character_info_panel.h"
#include "battle/screen/hud/character_selection_panel.h"
#include "battle/screen/hud/game_status.h"
#include "battle/screen/hud/tabbed_ability_list.h"
#include "battle/screen/panels/tile_info_panel.h"
#include "battle/screen/panels/tile_prompt_panel.h"
#include "battle/screen/tiles/ui_game_board_tiles_behavior.h"
#include "battle/screen/view/game_board.h"

namespace tsr {

void GameBoard::SetUIPlatform(bool isControllerDriven) {
    controllerDriven = isControllerDriven;
    characterInfoPanel->SetUIPlatform(controllerDriven);
    heroAbilities->SetUIPlatform(controllerDriven);
    villainAbilities->SetUIPlatform(controllerDriven);
}

std::vector<TileLocation> GameBoard::GetTilesOnBoard(const std::vector<TileType>& types,
                                                     const std::vector<TileSubType>& subTypes,
                                                     const std::vector<TileFrozenType>& frozenTypes, bool requireAlly,
                                                     bool requireEnemy, bool excludeAlly, bool excludeEnemy) {
    std::vector<TileLocation> result;
    // Without a valid battle the answer is an empty list, and the flow is not touched.
    if (!BattleFlow::IsValid()) {
        return result;
    }
    GameModeGameBoard& rules = Deref(BattleFlow::Current()->GetGameBoard());
    AbilityUtilityTileTypeFilter filter;
    filter.Setup(types, subTypes, frozenTypes, requireAlly, requireEnemy, excludeAlly, excludeEnemy);
    // The player's first regular character is the owner for every tile tested, so the filter is
    // applied from the player's side.
    Character* owner = At(rules.ListRegularCharacters(kPlayerTeam), 0);
    const GameBoardTileBoard& board = rules.GetBoard();
    for (const TileLocation loc : board.Locations()) {
        if (filter.Matches(owner, board.At(loc), &rules, nullptr)) {
            result.push_back(loc);
        }
    }
    return result;
}

void GameBoard::PauseGame() {
    gameStatus->PauseClicked();
}

void GameBoard::OnCharSelected(int team, int character) {
    // The first tap on another enemy makes it the target, and a tap on the current one opens its
    // info. With enemy 1 current, tapping 2 targets it and tapping 1 shows its page. The player's
    // own characters go straight to the info, except under a controller, where it opens through
    // the focus.
    if (team == kEnemyTeam && character != teams[team].curChar) {
        StartSoundEvent("onSelectHero");
        Flow().SelectedTarget(team, character);
    } else if (!controllerDriven) {
        TryShowCharacterInfoPanel(team, character);
    }
}

void GameBoard::SetPanelFocus(FocusPanel panel) {
    // Lets the character info panel give the focus back to where it came from when it closes.
    previousFocusedPanel = focusedPanel;
    if (panel == focusedPanel) {
        return;
    }
    // Tile info belongs to the tiles, so it goes when the focus leaves them.
    if (focusedPanel == PANEL_Tiles) {
        HideTileInfoPanel(false);
    }
    heroAbilities->SetHasFocus(panel == PANEL_HeroAbilities);
    villainAbilities->SetHasFocus(panel == PANEL_VillainAbilities);
    if (panel == PANEL_CharacterInfo) {
        // Focus on the character info also opens it, starting with the player's front character.
        ShowCharacterInSlot(kPlayerTeam, 0);
    }
    // Changed only after the steps above, which still need the old focus; the tiles are told once
    // the new one is in place.
    focusedPanel = panel;
    gameBoardTiles->behavior().PanelFocusChanged(panel);
}

void GameBoard::OnBindingDown(std::string_view binding) {
    // Whatever "UI.Cancel" closes, it does not also pause the game.
    const bool wasOnTiles = focusedPanel == PANEL_Tiles;
    // The handler may move the focus. "UI.Cancel" in an ability list sets it to the tiles, but
    // wasOnTiles stays false, so the same press does not reach the pause below.
    switch (focusedPanel) {
        case PANEL_Tiles: OnBindingDownTiles(binding); break;
        case PANEL_HeroAbilities: OnBindingDownAbilities(kPlayerTeam, binding); break;
        case PANEL_VillainAbilities: OnBindingDownAbilities(kEnemyTeam, binding); break;
        case PANEL_CharacterInfo: OnBindingDownCharacterInfo(binding); break;
    }
    if (binding == "UI.Start" || binding == "UI.GameBoard.Pause") {
        PauseGame();
    } else if (binding == "UI.OtherAction") {
        if (IsTilePromptPanelOpen()) {
            // Confirm does nothing while the prompt's OK button is disabled, so the press is then
            // used up without targeting an enemy.
            tilePromptPanel->Confirm();
        } else if (focusedPanel == PANEL_Tiles) {
            TargetNextEnemy();
        }
    } else if (binding == "UI.Cancel") {
        // The order decides what a press closes: the prompt comes before the character info, then
        // the tile info, then the ability menu. This chain acts on one of them at most, and pauses
        // only if none is open.
        if (IsTilePromptPanelOpen()) {
            tilePromptPanel->Cancel();
        } else if (characterInfoPanel->IsVisible()) {
            OnCharacterInfoPanelClose();
        } else if (tileInfoPanel->IsActiveAndEnabled()) {
            HideTileInfoPanel(true);
        } else if (AbilitySelectionMenu* menu = AbilitySelectionMenu::OpenedSelectionMenu.Get()) {
            menu->CloseAbilityMenu();
        } else if (wasOnTiles) {
            PauseGame();
        }
    }
}

void GameBoard::OnBindingUp(std::string_view binding) {
    // The hint is shown only while the key is held: the press turns it on in
    // OnBindingDownAbilities, and the release turns it off here.
    if (binding == "UI.MoreInformation" && focusedPanel == PANEL_HeroAbilities) {
        heroAbilities->ShowAbilityHintForFocus(false);
    } else if (binding == "UI.MoreInformation" && focusedPanel == PANEL_VillainAbilities) {
        villainAbilities->ShowAbilityHintForFocus(false);
    } else if (focusedPanel == PANEL_Tiles) {
        gameBoardTiles->behavior().OnBindingButtonEvent(binding,
                                                        UIGameBoardTilesBehavior::ButtonEventType::ButtonReleased);
    }
}

void GameBoard::OnBindingDownTiles(std::string_view binding) {
    if (binding == "UI.PageRight") {
        SetPanelFocus(PANEL_VillainAbilities);
    } else if (binding == "UI.PageLeft") {
        SetPanelFocus(PANEL_HeroAbilities);
    } else if (binding == "UI.MoreInformation") {
        SetPanelFocus(PANEL_CharacterInfo);
    } else {
        // Everything else goes to the tiles, "UI.Cancel" included, before OnBindingDown handles it
        // for the whole screen.
        gameBoardTiles->behavior().OnBindingButtonEvent(binding,
                                                        UIGameBoardTilesBehavior::ButtonEventType::ButtonPressed);
    }
}

void GameBoard::OnBindingDownAbilities(int team, std::string_view binding) {
    TabbedAbilityList& list = AbilityList(team);
    const bool isHeroes = team == kPlayerTeam;
    if (binding == "UI.PageRight") {
        SetPanelFocus(isHeroes ? PANEL_VillainAbilities : PANEL_Tiles);
    } else if (binding == "UI.PageLeft") {
        SetPanelFocus(isHeroes ? PANEL_Tiles : PANEL_HeroAbilities);
    } else if (binding == "UI.Cancel") {
        SetPanelFocus(PANEL_Tiles);
    } else if (binding == "UI.MoreInformation") {
        list.ShowAbilityHintForFocus(true);
    } else if (binding == "UI.Right" || binding == "UI.Left") {
        // The heroes' tabs run from the right.
        list.MoveTab((binding == "UI.Right") == isHeroes ? -1 : 1);
    } else if (binding == "UI.Down" || binding == "UI.Up") {
        list.MoveFocus(binding == "UI.Down" ? 1 : -1);
    } else if (const int focus = list.GetFocus(); binding == "UI.Action" && isHeroes && focus != -1) {
        // Only the heroes' abilities can be activated from here, and a focus of -1 means that no
        // entry is focused.
        Flow().TryActivateHeroAbility(list.GetAbilityOwner(focus), list.GetAbilityOwnerIndex(focus));
    }
}

void GameBoard::OnBindingDownCharacterInfo(std::string_view binding) {
    // The page keys change the character, while left and right move through the pages or abilities
    // of the one shown.
    if (binding == "UI.PageRight") {
        characterInfoPanel->NextCharacter();
    } else if (binding == "UI.PageLeft") {
        characterInfoPanel->PreviousCharacter();
    } else if (binding == "UI.Right") {
        characterInfoPanel->NextPageOrAbility();
    } else if (binding == "UI.Left") {
        characterInfoPanel->PreviousPageOrAbility();
    } else if (binding == "UI.Cancel") {
        characterInfoPanel->Dismiss();
        // SetPanelFocus overwrites previousFocusedPanel at its start, but it takes its argument by
        // value, so the focus still goes to the panel remembered here.
        SetPanelFocus(previousFocusedPanel);
    }
}

void GameBoard::TargetNextEnemy() {
    // Starts at slot 1, so the enemy in front is passed over.
    for (int slot = 1; slot < HudCharacterCount(kEnemyTeam); ++slot) {
        const int character = GetCharSelectPanel(kEnemyTeam).GetCharInSlot(slot);
        // The first enemy that is not downed is taken: with slot 1 downed and slot 2 standing,
        // slot 2 is selected. If all of them are downed, nothing happens.
        if (parseInt(HudValue(kEnemyTeam, character, UIValueType::Status)) != static_cast<int>(StatusType::Downed)) {
            return OnCharSelected(kEnemyTeam, character);
        }
    }
}

}  // namespace tsr
