/*
 * Binds the tile description to its JSON keys and looks up teams in the forbidden list.
 */
#include "battle/board/display/game_board_tile_spec.h"

#include <algorithm>

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(GameBoardTileSpec) {
    TSR_FIELD(tileTypes).Key("TileTypes").With(EnumConverter());
    TSR_FIELD(tileSubTypes).Key("TileSubTypes").With(EnumConverter());
    TSR_FIELD(tileFrozenTypes).Key("TileFrozenTypes").With(EnumConverter());
    TSR_FIELD(requiredTeam).Key("RequiredTeam");
    TSR_FIELD(forbiddenTeams).Key("ForbiddenTeams");
}

// The name must match exactly, including case. An empty list forbids neither side, and one list
// can forbid both.
bool GameBoardTileSpec::ForbidAlly() const {
    return std::ranges::find(forbiddenTeams, kFriendlyTeamName) != forbiddenTeams.end();
}

bool GameBoardTileSpec::ForbidEnemy() const {
    return std::ranges::find(forbiddenTeams, kEnemyTeamName) != forbiddenTeams.end();
}

}  // namespace tsr
