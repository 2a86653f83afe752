#pragma once

#include <memory>
#include <string>
#include <vector>

#include "save/leaderboard.h"

namespace tsr {

// An alliance's line on a leaderboard.
struct LeaderboardAlliance {
    std::string allianceName;
    std::string allianceGuid;
    int standing = 0;
    int score = 0;
};

// A page of a leaderboard's players, or the player's neighbours on it.
struct LeaderboardPlayersResult {
    std::vector<LeaderboardPlayer> players;
    std::string leaderboardGuid;
    LeaderboardPlayer currentPlayer;
};

// A page of a leaderboard's alliances.
struct LeaderboardAlliancesResult {
    std::vector<LeaderboardAlliance> alliances;
    std::string leaderboardGuid;
};

// The player's own line on each leaderboard they are ranked in.
struct CurrentPlayerRanksResult {
    std::vector<LeaderboardPlayer> playerRanks;
};

// A whole leaderboard, also one that has ended.
struct LeaderboardByGuidResult {
    std::shared_ptr<Leaderboard> leaderboard;
};

}  // namespace tsr
