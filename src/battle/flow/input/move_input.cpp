/*
 * Turns taps, drags and hovers on the board into selections, swaps and answers to a tile prompt.
 * `selectedTiles` is the shared state: in normal play it holds the tiles of a swap in the making,
 * and during a prompt the tiles chosen for the ability. `SelectedTile` is the main entrance and
 * sends a tap one way or the other. Changes are made to the flow's lists at once, while their
 * marks are queued for the view. A successful swap clears the selection and then ends the player's
 * turn.
 */
#include <algorithm>

#include "battle/abilities/ability.h"
#include "battle/abilities/inputs/ability_effect_input_tile_list.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/match_records.h"
#include "battle/flow/battle_help.h"
#include "battle/flow/queue/draw_commands.h"
#include "battle/rules/game_mode_game_board.h"
#include "engine/base/block_pool.h"
#include "engine/reflect/record_type.h"
#include "heroes/abilities/ability_base_data.h"
#include "heroes/abilities/ability_core_data.h"

namespace tsr {
namespace {

// Every tile list under a value of the ability's definition, whatever effect or set holds it.
void FindTileLists(const engine::ValueType& type, const void* value,
                   std::vector<const AbilityEffectInputTileList*>& found) {
    // Ends the search on a member that holds nothing.
    if (!value) {
        return;
    }
    // There is no return after a hit, so the members of the list itself are searched as well.
    if (type.Is<AbilityEffectInputTileList>()) {
        found.push_back(static_cast<const AbilityEffectInputTileList*>(value));
    }
    if (const auto* record = type.To<engine::RecordType>()) {
        for (const engine::Member& member : record->Members()) {
            // A member that cannot be read is skipped.
            if (member.CanGet()) {
                member.Inspect(value, [&](const void* field) { FindTileLists(member.Type(), field, found); });
            }
        }
    } else if (const auto* list = type.To<engine::ListType>()) {
        list->ForEach(value, [&](const void* item) { FindTileLists(list->Item(), item, found); });
    } else if (const auto* map = type.To<engine::MapType>()) {
        // Only the values of a map are searched, not its keys.
        map->ForEach(value, [&](const void*, const void* item) { FindTileLists(map->Value(), item, found); });
    } else if (const auto* box = type.To<engine::BoxType>()) {
        // An empty box has no address. A full one is followed by the type of its content, so lists
        // inside polymorphic effects are found too.
        if (const engine::BoxType::Content content = box->Open(value); content.address) {
            FindTileLists(*content.type, content.address, found);
        }
    }
}

// Tells whether `loc` is covered when the shape is laid on `center`. A column or row reaches
// across the whole board. For a box the larger of the two distances counts: from (3, 3), the cell
// (5, 2) is 2 across and 1 down, so it is inside the 5x5 box but outside the 3x3 one.
bool InShape(const AbilityEffectInputTileList& shape, TileLocation center, TileLocation loc) {
    const int across = std::abs(loc.Col() - center.Col());
    const int down = std::abs(loc.Row() - center.Row());
    switch (shape.pattern) {
        case TileListPattern::Column: return across == 0;
        case TileListPattern::Row: return down == 0;
        case TileListPattern::Box3x3: return std::max(across, down) <= 1;
        case TileListPattern::Box5x5: return std::max(across, down) <= 2;
        default: break;
    }
    // The other patterns use explicit steps of columns, then rows. A step of {1, -1} from (3, 4)
    // covers (4, 3). Steps with fewer than two numbers are ignored.
    return std::ranges::any_of(shape.relativePatternLocs, [&](const std::vector<int>& step) {
        return step.size() >= 2 && loc.Col() - center.Col() == step[0] && loc.Row() - center.Row() == step[1];
    });
}

}  // namespace

// The cells that the pending ability's shapes add around the chosen tiles, each once, the chosen ones left out.
BattleFlow::Locations BattleFlow::TilePromptBlast() const {
    const Ability* ability = inputPendingAbility.ability;
    if (!ability || !tileInputWaiting || selectedTiles.empty()) {
        return {};
    }
    std::vector<const AbilityEffectInputTileList*> lists;
    const AbilityCoreData& core = Deref(ability->GetBaseData()).Core();
    FindTileLists(engine::TypeOf<AbilityCoreData>(), &core, lists);
    // Leaves out lists that take no input from the player, and those that have neither a pattern
    // nor steps and so add no cells.
    std::erase_if(lists, [](const AbilityEffectInputTileList* list) {
        return !list->useInput || (list->pattern == TileListPattern::None && list->relativePatternLocs.empty());
    });
    Locations blast;
    // The walk goes over the board and not over the shapes, so overlapping shapes cannot add a
    // cell twice, and steps that leave the board add nothing.
    for (const TileLocation loc : Rules().GetBoard().Locations()) {
        const bool inBlast = std::ranges::any_of(selectedTiles, [&](TileLocation center) {
            return std::ranges::any_of(lists, [&](const auto* list) { return InShape(*list, center, loc); });
        });
        if (inBlast && !std::ranges::count(selectedTiles, loc)) {
            blast.push_back(loc);
        }
    }
    return blast;
}

void BattleFlow::MarkTilePromptBlast() {
    // Old marks are taken off before new ones are put on, so a cell that is in both blasts ends up
    // marked.
    for (const TileLocation loc : tilePromptBlast) {
        QueueSelectTile(loc, false);
    }
    tilePromptBlast = TilePromptBlast();
    for (const TileLocation loc : tilePromptBlast) {
        QueueSelectTile(loc, true);
    }
}

void BattleFlow::SelectedTile(int col, int row, bool drag, bool tipAllowed) {
    // The position is checked by the rules before it is used to look up a tile below.
    if (!AcceptingInput() || gameBoardBlockingInputWaiting || !Rules().ValidateTileSelection(col, row)) {
        return;
    }
    const TileLocation loc{col, row};
    bool forceTIPOpen = false;
    BattleHelp* help = BattleHelp::Find();
    if (help && help->HasTileSelectRestrictions()) {
        // While the help restricts the choice, drags are refused outright, and so are tiles that
        // do not fit.
        if (drag || !TileFulfillsHelpPopupManagerTileSelectRestrictions(Rules().GetBoard().At(loc))) {
            return;
        }
        forceTIPOpen = help->NotifySelectedValidTileDuringTileRestrictions(col, row);
    } else if (help && !drag) {
        help->NotifySelectedTile(col, row);
    }

    // During a prompt a tap adds or removes a tile, and never starts a swap or opens the
    // information panel.
    if (tileInputWaiting) {
        return ToggleInputTile(loc);
    }
    // A second tap on the same tile adds no duplicate. The count stays at 1, so the tap falls
    // through to the information panel.
    if (!std::ranges::count(selectedTiles, loc)) {
        selectedTiles.push_back(loc);
        QueueSelectTile(loc, true);
    }
    if (selectedTiles.size() == 2) {
        AttemptSwap(drag ? SwapType::PlayerSwapDrag : SwapType::PlayerSwapTap, forceTIPOpen);
    } else if (tipAllowed) {
        QueueShowTileInfoPanel(loc, forceTIPOpen);
    }
}

// Requires that the help exists, which the caller has checked. `None` for the subtype or the
// colour accepts any, but the owning team must always match.
bool BattleFlow::TileFulfillsHelpPopupManagerTileSelectRestrictions(const GameBoardTile& tile) {
    const BattleHelp& help = Deref(BattleHelp::Find());
    const TileSubType subType = help.GetTileSelectRestrictedToSubType();
    const ColorType color = help.GetTileSelectRestrictedToColorType();
    return (subType == TileSubType::None || tile.GetSubTypes().HasSubType(subType)) &&
           (color == ColorType::None || color == tile.GetColor()) &&
           tile.ownerTeam == help.GetTileSelectRestrictedToTeam();
}

// A tap while an ability waits for its tiles.
void BattleFlow::ToggleInputTile(TileLocation loc) {
    // The erase doubles as the test: if it removed nothing, the tile was not chosen and this tap
    // chooses it.
    const bool select = std::erase(selectedTiles, loc) == 0;
    if (select) {
        // A full choice ignores further tiles until one is given back. With 2 needed and 2 chosen,
        // a third tile does nothing, but a tap on a chosen one still removes it.
        if (Count(selectedTiles) >= tileInputTilesNeeded) {
            return;
        }
        selectedTiles.push_back(loc);
    }
    QueueSelectTile(loc, select);
    MarkTilePromptBlast();
    const int count = Count(selectedTiles);
    const bool enableDone = select && count == tileInputTilesNeeded;
    // The counts and the message are fixed now, while `NameAimedAbility` runs only when the
    // command is drawn.
    QueueDraw(Phase::None, UIInteractionType::UIIUpdateTilePromptMessage,
              [=, this, message = MakeTilePromptString(tileInputTilesNeeded, tileInputTilesNeeded - count)](
                  BattleView& ui) { ui.UpdateTilePromptMessage(NameAimedAbility(message), enableDone, count); });
}

void BattleFlow::AttemptSwap(SwapType swapType, bool forceTIPOpen) {
    // Copied because a successful swap empties `selectedTiles`.
    const TileLocation first = selectedTiles[0];
    const TileLocation second = selectedTiles[1];
    const SwapResult result = SwapSelectedTiles(swapType);
    if (result == SwapResult::Success) {
        return;
    }
    // A refused move between neighbours is shown going out and back, and nothing stays selected.
    // For tiles further apart the second tap counts as a fresh start: after (1, 1) and then (4,
    // 4), only (4, 4) is selected, ready to be the first half of the next swap.
    if (first.IsAdjacent(second)) {
        ClearSelection();
        QueueInvalidSwapTiles(first, second, swapType, result);
    } else {
        QueueShowTileInfoPanel(second, forceTIPOpen);
        QueueSelectTile(first, false);
        selectedTiles = {second};
    }
}

// The whole of a move, if it is legal. A refusal leaves the two tiles selected.
SwapResult BattleFlow::SwapSelectedTiles(SwapType swapType) {
    GameModeGameBoard& rules = Rules();
    const TileLocation first = selectedTiles[0];
    const TileLocation second = selectedTiles[1];
    // Protectors step forward before the tiles move, but only for a move that will be made.
    if (rules.ValidateAndSwapTiles(first, second, swapType, true, true) == SwapResult::Success) {
        rules.DoUpkeepForProtectingForAllTeams();
    }
    const SwapResult result = rules.ValidateAndSwapTiles(first, second, swapType, false, true);
    if (result == SwapResult::Success) {
        // The selection is emptied before the turn ends, so nothing that follows from the move
        // meets the two old tiles in it.
        ClearSelection();
        const TileMatchSettings settings{.didPlayerSwapTiles = true};
        rules.HandleEndPlayerTurn(&settings, MakePooled<GameBoardEvent>(GameBoardEventType::TileSwapped));
    }
    return result;
}

void BattleFlow::TrySwapTileWithSelected(int col, int row) {
    const TileLocation loc{col, row};
    // An ability that waits for its answer has the board to itself.
    if (!AcceptingInput() || tileInputWaiting || gameBoardBlockingInputWaiting || selectedTiles.size() != 1 ||
        selectedTiles[0] == loc) {
        return;
    }
    // Added for the moment, because `SwapSelectedTiles` reads both tiles from the list.
    selectedTiles.push_back(loc);
    QueueSelectTile(loc, true);
    // On success the list is already empty. On refusal it is unchanged, so `pop_back` removes just
    // the tile added here and the earlier one stays selected.
    if (SwapSelectedTiles(SwapType::AISwap) != SwapResult::Success) {
        selectedTiles.pop_back();
        QueueSelectTile(loc, false);
    }
}

// Does not test for accepted input, since the flow also calls it in the middle of a move or an
// activation. `DeselectSelectedTiles` is the guarded way in.
void BattleFlow::ClearSelection() {
    for (const TileLocation loc : selectedTiles) {
        QueueSelectTile(loc, false);
    }
    selectedTiles.clear();
    // With no tile selected the new blast is empty, so this only removes the old marks.
    MarkTilePromptBlast();
}

void BattleFlow::DeselectSelectedTiles() {
    if (AcceptingInput()) {
        ClearSelection();
    }
}

void BattleFlow::DeselectedTile(int col, int row) {
    const TileLocation loc{col, row};
    if (AcceptingInput() && std::erase(selectedTiles, loc) > 0) {
        QueueSelectTile(loc, false);
    }
}

// Passed on even while no input is accepted, as hovering changes nothing in the rules. The
// position is captured by value for the later draw.
void BattleFlow::TileHoveredChanged(int col, int row) {
    QueueDraw(Phase::None, UIInteractionType::UIITileHoveredChanged,
              [=](BattleView& ui) { ui.TileHoveredChanged({col, row}); });
}

// The active character is changed first, and then the Countdown tiles of the chosen target are
// sent for highlighting.
void BattleFlow::SelectedTarget(int team, int character) {
    if (AcceptingInput()) {
        Rules().CycleActiveCharIndex(team, character, true, false);
        Rules().SendUIForHighlightOwnedTilesOfSubtype(team, character, false, TileSubType::Countdown);
    }
}

}  // namespace tsr
