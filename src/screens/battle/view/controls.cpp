/*
 * Turns key bindings, taps on portraits and focus moves into requests to the flow and calls on the
 * panels. OnBindingDown takes a press to the handler of the focused panel or of a card that stands
 * open, then tries the bindings for pause, next target and Escape, and last serves an open tile
 * prompt. SetPanelFocus moves the keys between panels and keeps focusedPanel and
 * previousFocusedPanel in step. Among the portraits the focus is a team, focusedTeamInStatus,
 * together with the focused slot in that team's panel.
 */
#include "battle/abilities/inputs/tile_type_filter.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/rules/game_mode_game_board.h"
#include "engine/scene/scene_object.h"
#include "heroes/status_type.h"
#include "screens/battle/hud/ability_selection_menu.h"
#include "screens/battle/hud/character_info_panel.h"
#include "screens/battle/hud/character_selection_panel.h"
#include "screens/battle/hud/game_status.h"
#include "screens/battle/hud/tabbed_ability_list.h"
#include "screens/battle/panels/tile_info_panel.h"
#include "screens/battle/panels/tile_prompt_panel.h"
#include "screens/battle/tiles/ui_game_board_tiles_behavior.h"
#include "screens/battle/view/game_board.h"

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
    // Without a running battle there are no rules to ask, and the list comes back empty.
    if (!BattleFlow::IsValid()) {
        return result;
    }
    GameModeGameBoard& rules = Deref(BattleFlow::Current()->GetGameBoard());
    AbilityUtilityTileTypeFilter filter;
    filter.Setup(types, subTypes, frozenTypes, requireAlly, requireEnemy, excludeAlly, excludeEnemy);
    // The filter judges allies and enemies with the player's first regular character as the owner,
    // so the player's team needs at least one.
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
    // The first tap on an enemy makes it the target. A tap on the enemy that is current already,
    // or on one of the player's own characters, opens the card instead, unless a controller is in
    // use.
    if (team == kEnemyTeam && character != teams[team].curChar) {
        SendSelectedTarget(team, character);
    } else if (!controllerDriven) {
        TryShowCharacterInfoPanel(team, character);
    }
}

void GameBoard::SendSelectedTarget(int team, int character) {
    StartSoundEvent("onSelectHero");
    Flow().SelectedTarget(team, character);
}

void GameBoard::TryActivateFocusedHeroAbility() {
    // A focus of -1 means that no ability is focused, and then nothing is sent.
    if (const int focus = heroAbilities->GetFocus(); focus != -1) {
        Flow().TryActivateHeroAbility(heroAbilities->GetAbilityOwner(focus),
                                      heroAbilities->GetAbilityOwnerIndex(focus));
    }
}

// Delta 1 is to the right. On the player's side it becomes step -1, so from slot 2 the focus goes
// to slot 1, and from slot 0 it crosses to the enemy's slot 0. On the enemy's side delta -1 from
// slot 0 crosses back.
void GameBoard::MoveGameStatusFocus(int delta) {
    const int team = focusedTeamInStatus;
    // The player's portraits run from the middle leftwards, the enemies' rightwards.
    const int step = team != kPlayerTeam ? delta : -delta;
    CharacterSelectionPanelBase& panel = GetCharSelectPanel(team);
    if (step < 0 && panel.focusedSlot() == 0) {
        // The old side is cleared before the team changes, or both teams would show a focused
        // portrait.
        panel.SetFocusedSlot(-1);
        focusedTeamInStatus = team == kPlayerTeam ? kEnemyTeam : kPlayerTeam;
        GetCharSelectPanel(focusedTeamInStatus).SetFocusedSlot(0);
    } else if (const int slot = panel.focusedSlot() + step;
               slot >= 0 && slot < kMaxTeamSize && slot < panel.numChars() && panel.GetCharInSlot(slot) != -1) {
        // Reached only for a filled slot within the team; at the outer end the focus stays where
        // it is.
        panel.SetFocusedSlot(slot);
    }
}

void GameBoard::TargetFocusedCharacter() {
    // The player's own characters are no targets.
    if (focusedTeamInStatus == kPlayerTeam) {
        return;
    }
    CharacterSelectionPanelBase& panel = GetCharSelectPanel(focusedTeamInStatus);
    SendSelectedTarget(focusedTeamInStatus, panel.GetFocusedChar());
    // The focused character has been read and sent by now, so the focus can go back to the slot at
    // the middle.
    panel.SetFocusedSlot(0);
}

void GameBoard::ShowInfoForFocusedCharacter() {
    TryShowCharacterInfoPanel(focusedTeamInStatus, GetCharSelectPanel(focusedTeamInStatus).GetFocusedChar());
}

// The console stands only while Shift is held, as OnButtonReleasedEvent takes it away again. Both
// return false even when they have acted on the key.
bool GameBoard::OnButtonDownEvent(KeyCode key) {
    if (cheatsEnabled && (key == KeyCode::RightShift || key == KeyCode::LeftShift)) {
        debugConsole->SetActive(true);
    }
    return false;
}

bool GameBoard::OnButtonReleasedEvent(KeyCode key) {
    if (cheatsEnabled && (key == KeyCode::RightShift || key == KeyCode::LeftShift)) {
        debugConsole->SetActive(false);
    }
    return false;
}

// Takes the rows first, whereas the call that sends the swap takes the column first.
void GameBoard::TrySwapSelectedTile(int deltaRows, int deltaCols) {
    const int row = selectedTileRow + deltaRows;
    const int col = selectedTileCol + deltaCols;
    // A neighbour beyond the edge is ignored: with eight rows, a step down from row 7 gives row 8
    // and sends nothing.
    if (row >= 0 && row < rows && col >= 0 && col < cols) {
        SendTrySwapTileWithSelected(col, row);
    }
}

void GameBoard::SendTrySwapTileWithSelected(int col, int row) {
    Flow().TrySwapTileWithSelected(col, row);
}

void GameBoard::SetPanelFocus(FocusPanel panel) {
    // Portrait shows its abilities on the charge widgets, not on the lists: keys there would fire an ability that is
    // never drawn selected.
    if (verticalLayout() && (panel == PANEL_HeroAbilities || panel == PANEL_VillainAbilities)) {
        return;
    }
    // Escape on a focused character card goes back to this panel, so it is noted before
    // focusedPanel is overwritten.
    previousFocusedPanel = focusedPanel;
    if (panel == focusedPanel) {
        return;
    }
    // The board's cursor and the tile it describes are drawn only while the keys are on the board.
    if (focusedPanel == PANEL_Tiles) {
        HideTileInfoPanel(false);
        ClearTileInfoPanelH();
    }
    // Whichever panel gets the keys, the portraits lose their mark; the team that was focused is
    // remembered.
    GetCharSelectPanel(focusedTeamInStatus).SetFocusedSlot(-1);
    // Both lists are told at each change, so the one that had the focus loses it without a check
    // of its own.
    heroAbilities->OnFocus(panel == PANEL_HeroAbilities);
    villainAbilities->OnFocus(panel == PANEL_VillainAbilities);
    if (panel == PANEL_CharacterInfo) {
        // Focus alone would show nothing, so the card is requested here, starting with the
        // player's front slot.
        ShowCharacterInSlot(kPlayerTeam, 0);
    }
    focusedPanel = panel;
    gameBoardTiles->behavior().PanelFocusChanged(panel);
}

void GameBoard::OnBindingDown(std::string_view binding) {
    // Read before any handler runs, because a handler may open or close a prompt. A press that has
    // just opened one must not go on to confirm or cancel it at the end of this method.
    const bool promptWasOpen = IsTilePromptPanelOpen();
    // A character's card that a tap opened stands over the board and the lists: it takes their keys as with its own
    // focus, but for Escape, which closes it below, and the pause.
    if (focusedPanel != PANEL_CharacterInfo && characterInfoPanel->IsVisible() && !promptWasOpen) {
        if (binding != "UI.Cancel" && binding != "UI.Start" && binding != "UI.GameBoard.Pause") {
            OnBindingDownCharacterInfo(binding);
            return;
        }
    } else {
        // This is also the way while a prompt is open, so the focused panel sees the key before
        // the prompt does.
        switch (focusedPanel) {
            case PANEL_Tiles: OnBindingDownTiles(binding); break;
            case PANEL_HeroAbilities: OnBindingDownHeroAbilities(binding); break;
            case PANEL_VillainAbilities: OnBindingDownVillainAbilities(binding); break;
            case PANEL_CharacterInfo: OnBindingDownCharacterInfo(binding); break;
        }
    }
    if (binding == "UI.Start" || binding == "UI.GameBoard.Pause") {
        PauseGame();
    } else if (binding == "UI.OtherAction" && focusedPanel == PANEL_Tiles && !promptWasOpen) {
        // With a prompt open the same key confirms the prompt further down, so it must not change
        // the target too.
        TargetNextEnemy();
    } else if (binding == "UI.Cancel") {
        // A panel that stands closes first; with nothing over the board the game pauses, also as the keys come back
        // to it from a list or a character's card, and a prompt is cancelled with the pause. A prompt over a
        // character's card is what stands on top: Escape cancels it alone and leaves the card.
        const bool cardStands = characterInfoPanel->IsVisible();
        // A standing card ends the search even when a prompt keeps it open; otherwise the same
        // Escape would go on to the tile's panel, the ability menu or the pause.
        if (cardStands) {
            if (!promptWasOpen) {
                OnCharacterInfoPanelClose();
            }
        } else if (tileInfoPanel->IsActiveAndEnabled()) {
            HideTileInfoPanel(true);
        } else if (AbilitySelectionMenu* menu = AbilitySelectionMenu::OpenedSelectionMenu.Get()) {
            menu->CloseAbilityMenu();
        } else {
            PauseGame();
        }
    }
    if (promptWasOpen) {
        OnBindingDownTilePromptPanel(binding);
    }
}

void GameBoard::OnBindingDownTilePromptPanel(std::string_view binding) {
    if (binding == "UI.OtherAction") {
        tilePromptPanel->ConfirmTilePromptPanel();
    } else if (binding == "UI.Cancel") {
        tilePromptPanel->CancelTilePromptPanel();
    }
}

// Goes by the focus at the moment of release, which may have moved since the press. A character
// card has no use for releases.
void GameBoard::OnBindingUp(std::string_view binding) {
    if (focusedPanel == PANEL_HeroAbilities) {
        OnBindingUpHeroAbilities(binding);
    } else if (focusedPanel == PANEL_VillainAbilities) {
        OnBindingUpVillainAbilities(binding);
    } else if (focusedPanel == PANEL_Tiles) {
        gameBoardTiles->behavior().OnBindingButtonEvent(binding,
                                                        UIGameBoardTilesBehavior::ButtonEventType::ButtonReleased);
    }
}

void GameBoard::OnBindingUpHeroAbilities(std::string_view binding) {
    if (binding == "UI.MoreInformation") {
        // The hint stands as long as the key is held: the press shows it, this hides it.
        heroAbilities->ShowAbilityHintForFocus(false);
    }
}

void GameBoard::OnBindingUpVillainAbilities(std::string_view binding) {
    if (binding == "UI.MoreInformation") {
        villainAbilities->ShowAbilityHintForFocus(false);
    }
}

// Three bindings move the focus, and the rest go to the board's own behaviour, among them those
// that OnBindingDown acts on afterwards, such as Escape.
void GameBoard::OnBindingDownTiles(std::string_view binding) {
    if (binding == "UI.PageRight") {
        SetPanelFocus(PANEL_VillainAbilities);
    } else if (binding == "UI.PageLeft") {
        SetPanelFocus(PANEL_HeroAbilities);
    } else if (binding == "UI.MoreInformation") {
        SetPanelFocus(PANEL_CharacterInfo);
    } else {
        gameBoardTiles->behavior().OnBindingButtonEvent(binding,
                                                        UIGameBoardTilesBehavior::ButtonEventType::ButtonPressed);
    }
}

// The heroes' tabs run from the right, so their arrows are the other way round.
void GameBoard::OnBindingDownHeroAbilities(std::string_view binding) {
    // The lists lie on either side of the board. Paging right from here goes straight to the
    // villains without stopping at the board, while paging left returns to the board, so the
    // paging keys run in a ring.
    if (binding == "UI.PageRight") {
        SetPanelFocus(PANEL_VillainAbilities);
    } else if (binding == "UI.PageLeft" || binding == "UI.Cancel") {
        SetPanelFocus(PANEL_Tiles);
    } else if (binding == "UI.MoreInformation") {
        heroAbilities->ShowAbilityHintForFocus(true);
    } else if (binding == "UI.Action") {
        TryActivateFocusedHeroAbility();
    } else if (binding == "UI.Right" || binding == "UI.Left") {
        heroAbilities->MoveTab(binding == "UI.Right" ? -1 : 1);
    } else if (binding == "UI.Down" || binding == "UI.Up") {
        heroAbilities->MoveFocus(binding == "UI.Down" ? 1 : -1);
    }
}

// There is no branch for UI.Action, so an enemy's ability can be focused and read but not
// activated.
void GameBoard::OnBindingDownVillainAbilities(std::string_view binding) {
    if (binding == "UI.PageRight" || binding == "UI.Cancel") {
        SetPanelFocus(PANEL_Tiles);
    } else if (binding == "UI.PageLeft") {
        SetPanelFocus(PANEL_HeroAbilities);
    } else if (binding == "UI.MoreInformation") {
        villainAbilities->ShowAbilityHintForFocus(true);
    } else if (binding == "UI.Right" || binding == "UI.Left") {
        villainAbilities->MoveTab(binding == "UI.Right" ? 1 : -1);
    } else if (binding == "UI.Down" || binding == "UI.Up") {
        villainAbilities->MoveFocus(binding == "UI.Down" ? 1 : -1);
    }
}

// Serves a card that has the focus and also one opened by a tap. For a tapped card OnBindingDown
// holds Escape back, so the change of focus below belongs to the focused card alone.
void GameBoard::OnBindingDownCharacterInfo(std::string_view binding) {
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
        // Gives the keys back to the panel that had them before the card.
        SetPanelFocus(previousFocusedPanel);
    }
}

void GameBoard::TargetNextEnemy() {
    // Starts behind the front slot and takes the nearest enemy that is not downed: with slot 1
    // downed, slot 2 is chosen. When none is left, nothing happens.
    for (int slot = 1; slot < HudCharacterCount(kEnemyTeam); ++slot) {
        const int character = GetCharSelectPanel(kEnemyTeam).GetCharInSlot(slot);
        if (parseInt(HudValue(kEnemyTeam, character, UIValueType::Status)) != static_cast<int>(StatusType::Downed)) {
            // Goes the way of a tap, so an enemy that is current already gets its card opened
            // instead of being targeted again.
            return OnCharSelected(kEnemyTeam, character);
        }
    }
}

}  // namespace tsr
