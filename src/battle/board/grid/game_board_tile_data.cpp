/*
 * Keeps the table of which tile types match which and picks a type for a new tile by weight.
 * Matches are stored as one bit per type, and a draw walks the basic types in order until their
 * running sum of weights passes it.
 */
#include "battle/board/grid/game_board_tile_data.h"

#include <algorithm>

#include "battle/characters/battle_missions.h"
#include "engine/scene/random.h"
#include "save/game_state_data.h"

namespace tsr {

constinit decltype(GameBoardTileData::data) GameBoardTileData::data;
constinit GameBoardTileData GameBoardTileData::invalidTileData;

// Matches reads only the flags of its first type, so both directions are written to make the
// answer independent of argument order.
void GameBoardTileData::SetTilesToMatchEachOther(TileType type1, TileType type2) {
    OfType(type1).SetMatchesType(type2);
    OfType(type2).SetMatchesType(type1);
}

void GameBoardTileData::SetStandardMatches() {
    // Laid afresh, so that no pairing made for an earlier board outlives it.
    for (GameBoardTileData& entry : data) {
        entry.matchFlags = 0;
    }
    // The loop above clears the flags without SetMatchesType, so the write is counted here.
    ++matchWrites;
    // No two types share a colour, so matching itself covers that.
    for (int n = 0; n < Count(data); ++n) {
        const auto type = static_cast<TileType>(n);
        SetTilesToMatchEachOther(type, type);
        SetTilesToMatchEachOther(type, TileType::Crit);
    }
}

void GameBoardTileData::SetDropFactor(float factor) {
    dropFactor = factor;
    dropFactorTotalDirty = true;
}

TileType GameBoardTileData::GetRandomDroppableType() {
    return GetRandomDroppableType(GameStateData::GetInstance());
}

TileType GameBoardTileData::GetRandomDroppableType(const GameStateData* state) {
    std::span<const TileType> restricted;
    if (const BattleMissions* missions = state && !state->gameBoardMission.empty() ? BattleMissions::Find() : nullptr) {
        restricted = missions->GetMissionRestrictedTiles(state->gameBoardMission);
    }
    return GetDroppableType(Random::Rules().Value(), restricted);
}

TileType GameBoardTileData::GetDroppableType(float draw, std::span<const TileType> restrictedTypes) {
    const auto weightOf = [&](TileType type) {
        return std::ranges::find(restrictedTypes, type) == restrictedTypes.end() ? OfType(type).dropFactor : 0;
    };
    if (std::exchange(dropFactorTotalDirty, false)) {
        dropFactorTotal = 0;
        for (const TileType type : TileTypeExtension::kBasicTypes) {
            dropFactorTotal += weightOf(type);
        }
    }
    const float threshold = draw * dropFactorTotal;
    float sum = 0;
    for (const TileType type : TileTypeExtension::kBasicTypes) {
        sum += weightOf(type);
        // Weights 1 and 3 with a draw of 0.5 give a threshold of 2: the sum 1 fails, 4 passes, and
        // the second type is returned. Being strict, the test skips a type of weight 0 even at a
        // draw of 0.
        if (threshold < sum) {
            return type;
        }
    }
    // Reached when every weight is 0, for then no sum can pass the threshold.
    return TileType::Auxiliary;
}

}  // namespace tsr
