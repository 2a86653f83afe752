/*
 * Describes the war standings and turns an alliance's line into the form that player leaderboards
 * use.
 */
#include "net/war/war_leaderboard.h"

#include <fmt/format.h>

#include "alliance/war_map.h"
#include "engine/reflect/describe.h"
#include "save/leaderboard.h"

namespace tsr {

TSR_TYPE(LeaderboardRanking) {
    TSR_FIELD(allianceGuid).Key("alliance");
    TSR_FIELD(allianceName).Key("alliance_name");
    TSR_FIELD(standing).Key("rank");
    TSR_FIELD(score);
}

TSR_TYPE(LeaderboardData) {
    TSR_FIELD(rankings);
    TSR_FIELD(ownAllianceRanking).Key("alliance_rank");
}

TSR_TYPE(LeaderboardResult, AvARequestResult) {
    TSR_FIELD(leaderboard);
}

std::string LeaderboardRanking::ToString() const {
    return fmt::format("#{}: {}: {}", standing, allianceName, score);
}

// Only standing and score come from the ranking. The guid is the player's own, whichever alliance
// the line belongs to, and the name is a fixed text that a caller must replace before showing it.
LeaderboardPlayer LeaderboardRanking::AsLeaderboardPlayer() const {
    LeaderboardPlayer player;
    player.name = "unset";
    player.guid = OwnPublicGUID();
    player.standing = standing;
    player.score = score;
    return player;
}

}  // namespace tsr
