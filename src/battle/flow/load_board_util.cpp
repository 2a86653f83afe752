/*
 * Copies a static board's tile setup and drop list into the game state, turning the names of the
 * drops into tile types. The tables are read in order, so a key that both hold ends with the value
 * from overwriteGameState, and a key in neither leaves the state as it was.
 */
#include "battle/flow/load_board_util.h"

#include "content/records/mission_records.h"
#include "content/records/tile_type.h"
#include "engine/base/checked.h"
#include "engine/reflect/enum.h"
#include "save/game_state_data.h"

namespace tsr::LoadBoardUtil {
namespace {

// Keeps the order and the duplicates of the names.
std::vector<TileType> ParseDropList(const std::vector<HString>& names) {
    std::vector<TileType> types;
    for (const HString name : names) {
        const std::optional<TileType> type = ParseEnum<TileType>(name.ToString());
        if (!type) {
            ThrowMisuse("a static board drops the unknown tile \"" + name.ToString() + "\"");
        }
        types.push_back(*type);
    }
    return types;
}

}  // namespace

void LoadStaticBoardInfoFromFile(const StaticBoard& data) {
    static const HString kTileSetup = HString::Create("GameBoard_TileSetup");
    static const HString kTileDropList = HString::Create("GameBoard_TileDropList");
    GameStateData& state = Deref(GameStateData::GetInstance());
    // Despite its name, the first table overwrites too.
    for (const auto* table : {&data.setGameStateIfNotSet, &data.overwriteGameState}) {
        if (table->ContainsKey(kTileSetup)) {
            state.gameBoardTileSetup = (*table)[kTileSetup];
        }
        if (table->ContainsKey(kTileDropList)) {
            // The list is parsed whole before it is assigned, so an unknown name leaves the old
            // drop list in place.
            state.gameBoardTileDropList = ParseDropList((*table)[kTileDropList]);
        }
    }
}

}  // namespace tsr::LoadBoardUtil
