/*
 * Turns mouse and key events into tile selections and swaps, which it sends to the battle flow.
 * With the mouse, a press records a tile, a move to another cell becomes a drag, and a release on
 * the recorded tile is a click. The keys work through a focused tile and a selected tile of their
 * own, and any main mouse button press or release clears the focus. waitForMouseUp makes a
 * finished drag ignore the rest of that press. While a prompt is open, drags are off and the list
 * of valid locations, if one was started, limits what can be picked.
 */
#include <algorithm>
#include <utility>

#include <glm/common.hpp>

#include "app/settings/board_tile_settings.h"
#include "battle/flow/battle_flow.h"
#include "screens/battle/tiles/ui_game_board_tiles_behavior.h"

namespace tsr {

void UIGameBoardTilesBehavior::OnMouseRollOver(Vec2i cell) {
    // The delay restarts only when the cell changes, so it can run down while the pointer moves
    // about inside one tile.
    if (cell != currentHoverTile) {
        flow.TileHoveredChanged(cell.x, cell.y);
        currentHoverTile = cell;
        hoverTimeRemaining = settings.horizontalTileInfoPanelHoverDelaySeconds;
    }
}

namespace {

bool IsMainMouseButton(InputDevice device, int button) {
    return device == InputDevice::Mouse && button == 0;
}

}  // namespace

bool UIGameBoardTilesBehavior::OnButtonEvent(InputDevice device, int button, ButtonEventType event) {
    if (!IsMainMouseButton(device, button) || event == ButtonEventType::ButtonRepeat) {
        return false;
    }
    return OnMouseButton(event == ButtonEventType::ButtonPressed, false);
}

// A release has to get through even while input is blocked. Otherwise the button would still count
// as held, and the recorded tile and waitForMouseUp would outlast the press they belong to.
void UIGameBoardTilesBehavior::OnButtonEventWhileInputBlocked(InputDevice device, int button, ButtonEventType event) {
    if (IsMainMouseButton(device, button) && event == ButtonEventType::ButtonReleased) {
        OnMouseButton(false, true);
    }
}

void UIGameBoardTilesBehavior::ResetTracking() {
    isOutOfBoardMouseDownTile = false;
    outOfBoardMouseDownTile = {};
    isCurrentMouseDownTile = false;
    currentMouseDownTile = {};
}

// Ends the drag whether or not it led to a swap. Moves are then ignored until the button comes up,
// so one press gives one swap at most.
void UIGameBoardTilesBehavior::EndDrag() {
    ResetTracking();
    waitForMouseUp = true;
}

bool UIGameBoardTilesBehavior::OnMouseButton(bool down, bool alreadyCaptured) {
    // The button's state is updated before any of the early returns below, so OnMouseMove can rely
    // on it even when this event is otherwise ignored.
    const bool wasDown = std::exchange(mouseButtonDown, down);
    if (const TileWidgetPtr focused = std::exchange(pfocusedTile, nullptr)) {
        focused->focused = false;
    }
    focusedTile = kNoCell;

    if (alreadyCaptured) {
        if (!down) {
            waitForMouseUp = false;
            ResetTracking();
        }
        return false;
    }
    // The release that ends a finished drag clears the flag and stops here, so it is not also
    // taken for a click.
    if (waitForMouseUp) {
        waitForMouseUp = down;
        return false;
    }
    if (swapping || !gameBoardIsAcceptingInput) {
        return false;
    }
    const std::optional<Vec2i> cell = owner.TileHitTest();
    if (down) {
        if (cell) {
            currentMouseDownTile = *cell;
            isCurrentMouseDownTile = true;
        }
        // True tells the caller that the press landed on a tile; a release returns false even when
        // it selects one.
        return cell.has_value();
    }
    // A click is a press and release on one cell: down and up on (2, 3) selects it, while down on
    // (2, 3) and up on (3, 3) selects nothing. During a prompt the cell must also be allowed.
    if (wasDown && cell && isCurrentMouseDownTile && *cell == currentMouseDownTile && PromptAllows(*cell)) {
        flow.SelectedTile(cell->x, cell->y, false, true);
    }
    ResetTracking();
    return false;
}

void UIGameBoardTilesBehavior::OnMouseMove() {
    if (waitForMouseUp || tilePromptPanelOpen || !gameBoardIsAcceptingInput || !mouseButtonDown) {
        return;
    }
    const std::optional<Vec2i> cell = owner.TileHitTest();
    if (!cell) {
        // Leaving the board with a tile held drops the drag. If no tile is held yet, the latest
        // outside position is kept, to tell later from which side the pointer comes in.
        if (isCurrentMouseDownTile) {
            EndDrag();
        } else {
            outOfBoardMouseDownTile = owner.mouseXY;
            isOutOfBoardMouseDownTile = true;
        }
    } else if (isCurrentMouseDownTile) {
        Drag(currentMouseDownTile, *cell);
    } else if (!isOutOfBoardMouseDownTile || IsEdgeTile(*cell)) {
        currentMouseDownTile = *cell;
        isCurrentMouseDownTile = true;
    } else {
        DragFromOutside(*cell);
    }
}

// The pointer came in so fast that it skipped the edge tile, which is the one that the player meant.
void UIGameBoardTilesBehavior::DragFromOutside(Vec2i cell) {
    if (!IsAdjacentDirection(cell, outOfBoardMouseDownTile)) {
        EndDrag();
        return;
    }
    // The step points from outside into the board, and going back a whole board size and clamping
    // finds the edge. On an 8 by 8 board, from (-1, 3) to (2, 3) the step is (1, 0), (-6, 3)
    // clamps to (0, 3), and the swap is between (0, 3) and (1, 3).
    const Vec2i step = glm::sign(cell - outOfBoardMouseDownTile);
    const Vec2i size(owner.GetGameBoardWidth(), owner.GetGameBoardHeight());
    const Vec2i edge = glm::clamp(cell - size * step, Vec2i(0), size - 1);
    Drag(edge, edge + step);
}

// However far the pointer has gone, the swap is with the neighbour.
void UIGameBoardTilesBehavior::Drag(Vec2i from, Vec2i towards) {
    if (towards == from) {
        return;
    }
    // From (2, 3) towards (5, 3) the sign is (1, 0), so the partner is (3, 3). Older selections
    // are dropped first, so that these two are the only pair. A direction that fails the test ends
    // the drag without a swap.
    if (IsAdjacentDirection(from, towards)) {
        const Vec2i neighbour = from + glm::sign(towards - from);
        flow.DeselectSelectedTiles();
        flow.SelectedTile(from.x, from.y, true, false);
        flow.SelectedTile(neighbour.x, neighbour.y, true, false);
    }
    EndDrag();
}

bool UIGameBoardTilesBehavior::IsEdgeTile(Vec2i cell) const {
    return cell.x == 0 || cell.y == 0 || cell.x == owner.GetGameBoardWidth() - 1 ||
           cell.y == owner.GetGameBoardHeight() - 1;
}

bool UIGameBoardTilesBehavior::IsTileSelected(Vec2i cell) const {
    const TileWidgetPtr tile = owner.GetTile(cell);
    return tile && tile->selected;
}

void UIGameBoardTilesBehavior::ShowTilePromptPanel() {
    tilePromptPanelOpen = true;
    // Tiles start out as valid locations, and stay so unless a list is given between
    // StartTilePromptValidLocations and EndTilePromptValidLocations.
    owner.ResetAllTilePromptLocationFlags(true);
}

void UIGameBoardTilesBehavior::HideTilePromptPanel() {
    tilePromptPanelOpen = false;
    tilePromptSpecifyValidLocs = false;
    tilePromptValidLocs.clear();
}

void UIGameBoardTilesBehavior::StartTilePromptValidLocations() {
    tilePromptSpecifyValidLocs = true;
    tilePromptValidLocs.clear();
}

void UIGameBoardTilesBehavior::EndTilePromptValidLocations() {
    // Flags are cleared before the listed cells are marked, so nothing remains from the prompt's
    // opening. Cells without a tile are skipped.
    owner.ResetAllTilePromptLocationFlags(false);
    for (const Vec2i cell : tilePromptValidLocs) {
        if (const TileWidgetPtr tile = owner.GetTile(cell)) {
            tile->validTilePromptLocation = true;
        }
    }
}

// Without a list every cell is allowed, but a list that was started and left empty allows none.
bool UIGameBoardTilesBehavior::PromptAllows(Vec2i cell) const {
    return !tilePromptPanelOpen || !tilePromptSpecifyValidLocs || std::ranges::count(tilePromptValidLocs, cell) > 0;
}

bool UIGameBoardTilesBehavior::OnBindingButtonEvent(std::string_view bindingName, ButtonEventType event) {
    static constexpr std::pair<std::string_view, Vec2i> kSteps[] = {
        {"UI.Up", {0, -1}}, {"UI.Down", {0, 1}}, {"UI.Left", {-1, 0}}, {"UI.Right", {1, 0}}};
    if (!gameBoardIsAcceptingInput) {
        return false;
    }
    if (bindingName == "UI.Action") {
        return OnActionKey(event);
    }
    for (const auto& [name, step] : kSteps) {
        // Only the press of a direction key moves; its repeats and release are left unhandled.
        if (name == bindingName && event == ButtonEventType::ButtonPressed) {
            HandleTileMovement(step);
            return true;
        }
    }
    return false;
}

// In a prompt the key toggles a tile; otherwise it holds one.
bool UIGameBoardTilesBehavior::OnActionKey(ButtonEventType event) {
    const bool pressed = event == ButtonEventType::ButtonPressed;
    if (event == ButtonEventType::ButtonRepeat || (tilePromptPanelOpen && !pressed)) {
        return false;
    }
    // In a prompt, a press on the selected tile deselects it and the release was already turned
    // away above. Outside one, the press selects and the release deselects. A cell that the prompt
    // refuses still uses up the key.
    if (tilePromptPanelOpen ? IsFocusedTileSelected() : !pressed) {
        DeselectFocusedTile();
    } else if (PromptAllows(focusedTile)) {
        SelectFocusedTile();
    }
    return true;
}

void UIGameBoardTilesBehavior::HandleTileMovement(Vec2i step) {
    if (swapping) {
        return;
    }
    // With a tile held, a direction swaps it. In a prompt a selected tile is an answer, so the
    // direction moves the focus instead.
    if (IsSelectedTileSelected() && !tilePromptPanelOpen) {
        TrySwapSelectedTile(step);
    } else {
        MoveTileFocus(step);
    }
}

void UIGameBoardTilesBehavior::PanelFocusChanged(int panel) {
    focusedPanel = panel;
    // The tile stays remembered while another panel has the focus, so its mark comes back when
    // panel 0 is focused again.
    if (pfocusedTile) {
        pfocusedTile->focused = panel == 0;
    }
}

void UIGameBoardTilesBehavior::SetTileFocus(Vec2i cell) {
    const TileWidgetPtr tile = owner.GetTile(cell);
    // Stepping to a cell without a tile leaves the focus where it was, which also stops it at the
    // board's edge.
    if (!tile) {
        return;
    }
    if (pfocusedTile) {
        pfocusedTile->focused = false;
    }
    tile->focused = true;
    pfocusedTile = tile;
    focusedTile = cell;
    // A prompt stands where the tile's panel would, and the player reads it: as under the mouse, the cursor then
    // describes no tile.
    if (!tilePromptPanelOpen) {
        flow.ShowTileInfoPanelForColRow(cell.x, cell.y);
    }
}

void UIGameBoardTilesBehavior::MoveTileFocus(Vec2i step) {
    const Vec2i middle(owner.GetGameBoardWidth() / 2, owner.GetGameBoardHeight() / 2);
    // Without a valid focus the first key press ignores its direction and lands in the middle, (4,
    // 4) on an 8 by 8 board.
    SetTileFocus(owner.IsTileLocValid(focusedTile) ? focusedTile + step : middle);
}

void UIGameBoardTilesBehavior::TrySwapSelectedTile(Vec2i step) {
    const Vec2i cell = selectedTile + step;
    if (owner.IsTileLocValid(cell)) {
        flow.SelectedTile(cell.x, cell.y, false, true);
        // Selection and focus both end on the destination, so that DeselectFocusedTile finds them
        // equal when the key is let go.
        selectedTile = cell;
        flow.TrySwapTileWithSelected(cell.x, cell.y);
        SetTileFocus(cell);
    }
}

void UIGameBoardTilesBehavior::SelectFocusedTile() {
    // A cell that is already selected is not sent to the flow a second time.
    if (owner.IsTileLocValid(focusedTile) && focusedTile != selectedTile) {
        flow.SelectedTile(focusedTile.x, focusedTile.y, false, true);
        selectedTile = focusedTile;
    }
}

void UIGameBoardTilesBehavior::DeselectFocusedTile() {
    if (owner.IsTileLocValid(focusedTile) && focusedTile == selectedTile) {
        flow.DeselectedTile(focusedTile.x, focusedTile.y);
        selectedTile = kNoCell;
    }
}

}  // namespace tsr
