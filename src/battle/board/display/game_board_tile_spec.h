/*
 * Holds a tile description as plain data, with tests that compare its team names to two constants.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/board/tile_frozen_type.h"
#include "content/records/tile_sub_type.h"
#include "content/records/tile_type.h"

namespace tsr {

// Describes the tile that a tutorial points at.
class GameBoardTileSpec {
public:
    static constexpr std::string_view kFriendlyTeamName = "Friendly";
    static constexpr std::string_view kEnemyTeamName = "Enemy";

    // An empty or unknown name makes both Require tests false; since there is one name, they can't
    // both be true.
    bool RequireAlly() const { return requiredTeam == kFriendlyTeamName; }
    bool RequireEnemy() const { return requiredTeam == kEnemyTeamName; }
    bool ForbidAlly() const;
    bool ForbidEnemy() const;

    std::vector<TileType> tileTypes;
    std::vector<TileSubType> tileSubTypes;
    std::vector<TileFrozenType> tileFrozenTypes;
    std::string requiredTeam;
    std::vector<std::string> forbiddenTeams;
};

}  // namespace tsr
