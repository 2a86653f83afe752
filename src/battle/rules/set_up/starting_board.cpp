/*
 * Sets up a battle's tiles in two stages. SetUpTiles first writes the shared per-type settings in
 * GameBoardTileData and, when a mission is being played, takes in its fixed board and drop rate
 * changes. It then ends in ResetBoard, which can also deal a new board without redoing those
 * settings. ResetBoard copies a parsed layout if there is a usable one and fills the cells at
 * random otherwise, then queues the drop for the view and brings the abilities up to date.
 */
#include <algorithm>
#include <span>

#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/game_board_tile_data.h"
#include "battle/board/grid/match_cells.h"
#include "battle/characters/battle_missions.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/load_board_util.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/holders/presentation_holders.h"
#include "content/records/mission_records.h"
#include "content/records/player_reward_type.h"
#include "save/game_state_data.h"

namespace tsr {
namespace {

// With too few kinds of tile in play, no draw may avoid a line and no board may offer a move.
constexpr int kMaxDrawsPerCell = 100;
constexpr int kMaxFills = 100;

// The types of a fixed board, two letters each; empty unless it gives every cell one.
std::vector<TileType> ParseLayout(const std::vector<HString>& lines, size_t cellCount) {
    std::string text;
    for (const HString line : lines) {
        text += line.ToString();
    }
    // Spaces and line breaks don't count, so a layout may be split into rows in any way. A board
    // of 64 cells needs exactly 128 letters after this.
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
    if (text.size() != 2 * cellCount) {
        return {};
    }

    std::vector<TileType> layout;
    for (size_t at = 0; at < text.size(); at += 2) {
        const std::string_view code = std::string_view(text).substr(at, 2);
        int type = 0;
        // Tries the types in order from 0. One unknown code rejects the whole layout, not just its
        // own cell.
        while (EnumUtils::ToSubstring(static_cast<TileType>(type)) != code) {
            if (++type == static_cast<int>(TileType::Count)) {
                return {};
            }
        }
        layout.push_back(static_cast<TileType>(type));
    }
    return layout;
}

void FillWithoutLines(GameModeGameBoard& battle) {
    GameBoardTileBoard& board = battle.GetBoard();
    // One search for the whole fill, which reads each tile as it is at the time.
    const MatchCells cells(board);
    // Counting starts one cell away from loc, so the drawn type need not be on the board yet. Two
    // matching tiles there and this one make a line of three.
    const auto makesLine = [&](TileLocation loc, TileType type, Vec2 direction) {
        ColorType color = TileTypeExtension::GetColorForType(type);
        int dupeTally = 0;
        return cells.CountMatchingTilesInDirection(loc + direction, direction, type, color, dupeTally) >= 2;
    };
    // Looking up and left alone is enough only as long as Locations() gives those cells before
    // this one.
    for (const TileLocation loc : board.Locations()) {
        TileType type = TileType::None;
        int draws = 0;
        // After the last permitted draw the type is kept even if it makes a line, so the loop
        // always ends with a tile for the cell.
        do {
            type = battle.GetRandomDroppableType();
        } while (++draws < kMaxDrawsPerCell &&
                 (makesLine(loc, type, GameBoardTileBoard::kUp) || makesLine(loc, type, GameBoardTileBoard::kLeft)));
        board.At(loc).SetType(type);
    }
}

}  // namespace

void GameModeGameBoard::SetUpTiles() {
    GameBoardTileData::SetStandardMatches();
    const BattleMissions* missions = mission ? BattleMissions::Find() : nullptr;
    if (const StaticBoard* fixed = missions ? missions->FindMissionStaticBoard(missionIdentifier) : nullptr) {
        LoadBoardUtil::LoadStaticBoardInfoFromFile(*fixed);
    }
    const std::span<const TileModifier> modifiers =
        missions ? missions->GetMissionTileDropRateModifiers(missionIdentifier) : std::span<const TileModifier>();
    for (const TileType type : TileTypeExtension::kBasicTypes) {
        // A type that the modifiers don't name keeps its base factor. A factor of 10 with a
        // modifier of 1.5 becomes 15, and only the first modifier for a type counts.
        float factor = static_cast<float>(data.tileDropFactors[type]);
        if (const auto found = std::ranges::find(modifiers, type, &TileModifier::tileType); found != modifiers.end()) {
            factor *= found->modifier;
        }
        GameBoardTileData::OfType(type).SetDropFactor(factor);
    }
    ResetBoard();
}

void GameModeGameBoard::ResetBoard() {
    const std::vector<TileLocation>& cells = board->Locations();
    // The codes follow the order of Locations(): the first two letters belong to the first cell.
    const std::vector<TileType> layout =
        ParseLayout(Deref(GameStateData::GetInstance()).gameBoardTileSetup, cells.size());
    if (layout.empty()) {
        int fills = 0;
        // If no fill offers a move, the last one stays on the board.
        do {
            FillWithoutLines(*this);
        } while (++fills < kMaxFills && !AnyPossibleMatchesForSwaps());
    } else {
        for (size_t i = 0; i < cells.size(); ++i) {
            board->At(cells[i]).SetType(layout[i]);
        }
    }

    ++resolves;
    UI->QueueDropTiles(cells);
    ++resolves;
    UpdateAbilityCosts(-1, -1, false);
    UpdateAbilityColors(-1);
    RefreshAbilityTexts();
}

}  // namespace tsr
