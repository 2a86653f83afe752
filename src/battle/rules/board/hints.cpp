/*
 * Finds the move that is hinted to the player, tells whether that hint still holds, and shuffles
 * the board, as when no swap makes a line. The hint lives in currHintTiles, currentHintSwapTiles
 * and emphasizedMoveHint, which FindAndSendMoveHint sets anew and IsMoveHintStillValid later
 * compares with the board and the tutorial. A tutorial's own hint comes first; otherwise the
 * board's answers for its swaps are searched from a random cell. The same answers decide whether a
 * shuffle is needed and whether its result can be played on.
 */
#include <algorithm>
#include <span>
#include <utility>

#include "app/ui/ui_manager.h"
#include "battle/board/ftue_active_step_native_state.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/match_cells.h"
#include "battle/board/grid/swap_answers.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/board/tutorial_limits.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/old_ftue_records.h"
#include "content/records/script_events.h"
#include "engine/base/checked.h"
#include "engine/scene/random.h"

namespace tsr {
namespace {

// Shuffles tried after the last that avoids lines, before the board is taken as it lies.
constexpr int kMaxFreeShuffles = 200;

// The runs are counted as the board counts them, by one reader of its tiles as they lie.
bool WouldMakeLine(const MatchCells& board, const GameBoardTile& tile, TileLocation loc) {
    const bool isDupe = tile.GetFrozenType() == TileFrozenType::Dupe;
    int dupeTally = 0;
    const auto makesLine = [&](Vec2 direction) {
        ColorType color = tile.GetColor();
        const int run =
            board.CountMatchingTilesInDirection(loc + direction, direction, tile.GetTileType(), color, dupeTally);
        // Three dupes in a row are no match.
        return run >= 2 && !(isDupe && dupeTally == 3);
    };
    // The shuffle fills the cells from the top left, so only the cells above and to the left have
    // had their turn. Two matching neighbours are enough, as the tile itself makes the third.
    return makesLine(GameBoardTileBoard::kUp) || makesLine(GameBoardTileBoard::kLeft);
}

// Gives each cell in turn a random tile. True when the board can be played on: it has a line, or a move.
bool TryShuffle(GameModeGameBoard& battle, std::span<const TileLocation> cells, bool avoidLines) {
    GameBoardTileBoard& board = battle.GetBoard();
    const MatchCells tiles(board);
    for (const TileLocation cell : cells) {
        // The draw covers the whole list, the cells already done and the cell itself included, so
        // a later swap can still move a tile that was placed before.
        const TileLocation other = cells[Random::Rules().Range(0, Count(cells))];
        // Only the tile that comes to this cell is tested, not the one that goes to the other.
        // Giving up here leaves the earlier swaps in place, and the next attempt goes on from that
        // half-shuffled board.
        if (avoidLines && WouldMakeLine(tiles, board.At(other), cell)) {
            return false;
        }
        board.SwapTiles(&battle, cell, other);
    }
    // A line that was made on the way may have been broken up again.
    return battle.AnyPossibleMatchesForSwaps() ||
           std::ranges::any_of(cells, [&](TileLocation loc) { return board.IsTileInAMatch(loc); });
}

// Tiles that drop in anew have lost their badges on screen.
void ShowOwnersAndCounters(const GameBoardTileBoard& board, BattleFlow& ui) {
    for (const TileLocation loc : board.Locations()) {
        const GameBoardTile& tile = board.At(loc);
        ui.QueueAssignTileOwner(loc, tile.ownerTeam);
        ui.QueueAssignTileDisplayAsOwner(loc, tile.displayAsOwnerTeam);
        if (tile.GetSubTypes().IsCountingSubType() && tile.counterTurnsLeft > 0) {
            ui.QueueSetTileCounterText(loc, std::to_string(tile.counterTurnsLeft), tile.counterVisible);
        }
    }
}

// Crit tiles go with any colour.
bool AreOfOneColor(const GameBoardTileBoard& board, std::span<const TileLocation> cells) {
    // There must be at least one cell, which IsMoveHintStillValid makes sure of before it calls.
    ColorType lineColor = board.At(cells.front()).GetColor();
    if (lineColor == ColorType::Blank) {
        return false;
    }
    for (const TileLocation loc : cells.subspan(1)) {
        const GameBoardTile& tile = board.At(loc);
        if (!tile.IsValid() || tile.GetColor() == ColorType::Wild) {
            continue;
        }
        // A line that begins with crit tiles takes its colour from the first tile that has one:
        // Wild, Red, Red passes, and Wild, Red, Blue fails at the third.
        if (lineColor == ColorType::Wild) {
            lineColor = tile.GetColor();
        } else if (tile.GetColor() != lineColor) {
            return false;
        }
    }
    return true;
}

}  // namespace

void GameModeGameBoard::FindAndSendMoveHint() {
    // An empty list means that there is no hint, so IsMoveHintStillValid answers false if nothing
    // is found below.
    currHintTiles.clear();
    emphasizedMoveHint = false;
    // Drawn before it is known whether the tutorial dictates the hint, so these two draws from the
    // rules' random numbers are made either way.
    const int startColumn = Random::Rules().Range(0, GetNumCols());
    const int startRow = Random::Rules().Range(0, GetNumRows());

    // A board that no shuffle helps is left alone until something happens, or the player would never get to act.
    if (resolves != hopelessShuffleAt && !AnyPossibleMatchesForSwaps()) {
        ShuffleBoard(false);
    }

    if (TakeHintFromTutorial()) {
        UI->QueueSetMoveHint(currHintTiles, currentHintSwapTiles, emphasizedMoveHint);
    } else {
        // The tutorial may have asked for emphasis without dictating any tiles, so the flag is
        // passed on here too.
        InternalFindAndSendMoveHint({startColumn, startRow}, useOptimalMatchHint, emphasizedMoveHint);
    }
}

// Answers whether the tutorial dictated the hint's tiles. Emphasis is gathered from the turns and
// the step even when the answer is false.
bool GameModeGameBoard::TakeHintFromTutorial() {
    bool dictated = false;
    for (const MissionFTUETurn* turn : CurrentTutorialTurns(*this)) {
        const std::vector<TileLocation> validLocs = turn->GetOldFTUEValidLocs();
        emphasizedMoveHint |= !validLocs.empty();
        // The first turn with an override wins. It must have two valid locations as well, since
        // those become the swap.
        if (std::vector<TileLocation> cells = turn->GetOldFTUEMoveHintOverride(); !dictated && !cells.empty()) {
            currHintTiles = std::move(cells);
            currentHintSwapTiles = {At(validLocs, 0), At(validLocs, 1)};
            dictated = true;
        }
    }
    // Looked at after the turns, so that an override of the active step replaces theirs.
    if (const FTUEActiveStepNativeState* step = CurrentTutorialStep()) {
        emphasizedMoveHint |= step->ValidMatchLocIsSet();
        if (step->MoveHintOverrideIsSet()) {
            currHintTiles = step->GetMoveHintOverrideVector();
            currentHintSwapTiles = {step->validMatchLoc1, step->validMatchLoc2};
            dictated = true;
        }
    }
    return dictated;
}

// Takes the first swap that makes a line, or with bFindOptimalMatch the one with the longest. When
// there is none, it answers false and leaves the hint's tiles as they were.
bool GameModeGameBoard::InternalFindAndSendMoveHint(TileLocation start, bool bFindOptimalMatch, bool bEmphasize) {
    const std::vector<TileLocation>& cells = board->Locations();
    // The cells lie row by row: with 8 columns, row 2 and column 3 give 2 * 8 + 3 = 19.
    const int startIndex = start.Row() * GetNumCols() + start.Col();
    int bestLine = 0;
    const SwapAnswers::Answer* best = nullptr;
    const SwapAnswers& answers = board->EverySwap();
    const std::span<const std::array<SwapAnswers::Answer, 2>> swaps = answers.All();
    const auto searching = [&] { return bestLine == 0 || bFindOptimalMatch; };
    const auto consider = [&](const SwapAnswers::Answer& swap, TileLocation loc, bool down) {
        // Of equally long lines the first one met stays, so the random start varies the hint. The
        // search is checked again here because each cell offers two swaps, and the first may have
        // settled it.
        if (searching() && swap.match && swap.largestLine > bestLine) {
            bestLine = swap.largestLine;
            best = &swap;
            currentHintSwapTiles = {loc, down ? loc.Down() : loc.Right()};
        }
    };
    const auto look = [&](int cell) {
        const auto& [down, right] = At(swaps, cell);
        const TileLocation loc = At(cells, cell);
        consider(down, loc, true);
        consider(right, loc, false);
    };

    // From the cell after the start, and the start cell last. Most swaps make no line, and only those that do are
    // looked at.
    const std::span<const int> matching = answers.Matching();
    // This needs the matching cells in ascending order. With cells 3, 19 and 40 and a start at 19,
    // 40 is looked at first, then 3, then 19.
    const auto after = std::ranges::upper_bound(matching, startIndex);
    for (auto cell = after; cell != matching.end() && searching(); ++cell) {
        look(*cell);
    }
    for (auto cell = matching.begin(); cell != after && searching(); ++cell) {
        look(*cell);
    }
    if (!best) {
        return false;
    }
    // The answers hold the tiles of each swap's longest line, of the board as it stands.
    best->line.Report(currentHintSwapTiles.first, currentHintSwapTiles.second, currHintTiles);
    UI->QueueSetMoveHint(currHintTiles, currentHintSwapTiles, bEmphasize);
    return true;
}

// A hint goes stale when the tutorial's emphasis or tiles differ from it, when its tiles no longer
// share a colour, or when its swap no longer makes a match.
bool GameModeGameBoard::IsMoveHintStillValid() const {
    if (currHintTiles.empty()) {
        return false;
    }
    bool emphasis = std::ranges::any_of(
        CurrentTutorialTurns(*this), [](const MissionFTUETurn* turn) { return !turn->GetOldFTUEValidLocs().empty(); });
    if (const FTUEActiveStepNativeState* step = CurrentTutorialStep(); step && step->MoveHintOverrideIsSet()) {
        const std::array dictated = {step->moveHintOverrideLoc1, step->moveHintOverrideLoc2,
                                     step->moveHintOverrideLoc3};
        // Order and number count too, so only a hint of exactly these three tiles passes.
        if (!std::ranges::equal(currHintTiles, dictated)) {
            return false;
        }
        emphasis |= step->ValidMatchLocIsSet();
    }
    return emphasizedMoveHint == emphasis && AreOfOneColor(*board, currHintTiles) &&
           board->DoesSwapResultInAMatch(currentHintSwapTiles.first, currentHintSwapTiles.second);
}

bool GameModeGameBoard::AnyPossibleMatchesForSwaps() const {
    return AnyPossibleMatchesForSwapsOfSize(0);
}

bool GameModeGameBoard::AnyPossibleMatchesForSwapsOfSize(int size) const {
    const SwapAnswers& answers = board->EverySwap();
    // With a size of 4, a swap whose longest line is 3 doesn't count; a size of 0 lets any match
    // through.
    const auto matches = [&](const SwapAnswers::Answer& swap) { return swap.match && swap.largestLine >= size; };
    return std::ranges::any_of(answers.Matching(), [&](int cell) {
        const auto& [down, right] = At(answers.All(), cell);
        return matches(down) || matches(right);
    });
}

void GameModeGameBoard::ShuffleBoard(bool bAllowMatches) {
    std::vector<TileLocation> cells = board->Locations();
    std::erase_if(cells, [&](TileLocation loc) { return board->At(loc).DoesNotShuffle(); });

    const int retries = std::max(GameSettingsManager::settings().GetMaxShuffleRetryCount(), 0);
    bool playable = false;
    // With 10 retries and no matches allowed, attempts 1 to 9 stop at the first line they would
    // make, and 10 to 210 let lines happen. The bound ends the loop on a board that no shuffle
    // makes playable.
    for (int attempt = 1; !playable && attempt <= retries + kMaxFreeShuffles; ++attempt) {
        playable = TryShuffle(*this, cells, !bAllowMatches && attempt < retries);
    }

    ++resolves;
    UI->QueueDropTiles(cells);
    ++resolves;
    ShowOwnersAndCounters(*board, *UI);
    ++resolves;
    ResolveBoard(false);
    if (!playable) {
        // Noted after ResolveBoard, so that it equals the count that FindAndSendMoveHint compares
        // it with. Once resolves moves on, that method may shuffle again.
        hopelessShuffleAt = resolves;
    }
    UIManager::BroadcastEvent(ScriptEventComparatorConstants::kOnBoardShuffledScriptEvent);
}

}  // namespace tsr
