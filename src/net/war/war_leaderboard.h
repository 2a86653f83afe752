#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/war/ava_request_result.h"

namespace tsr {

struct LeaderboardPlayer;

// One alliance's line on a war leaderboard.
struct LeaderboardRanking {
    std::string ToString() const;
    // As the player's own line.
    LeaderboardPlayer AsLeaderboardPlayer() const;

    std::string allianceGuid;
    std::string allianceName;
    int standing = 0;
    int score = 0;
};

// The standings of an operation or an offensive.
struct LeaderboardData {
    std::vector<LeaderboardRanking> rankings;
    std::optional<LeaderboardRanking> ownAllianceRanking;
};

// The reply with the standings.
struct LeaderboardResult : AvARequestResult {
    std::shared_ptr<LeaderboardData> data() const { return leaderboard; }

    std::shared_ptr<LeaderboardData> leaderboard;
};

}  // namespace tsr
