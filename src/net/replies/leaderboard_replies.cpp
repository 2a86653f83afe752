/*
 * Describes the fields of the leaderboard replies to the reflection layer, with explicit keys
 * where the server's name differs from the member's.
 */
#include "net/replies/leaderboard_replies.h"

#include "engine/reflect/describe.h"

namespace tsr {

// No field here is given a key, unlike leaderboardGuid in the page that lists these lines.
TSR_TYPE(LeaderboardAlliance) {
    TSR_FIELD(allianceName);
    TSR_FIELD(allianceGuid);
    TSR_FIELD(standing);
    TSR_FIELD(score);
}

TSR_TYPE(LeaderboardPlayersResult) {
    TSR_FIELD(players);
    TSR_FIELD(leaderboardGuid).Key("leaderboard_guid");
    TSR_FIELD(currentPlayer).Key("current_player");
}

TSR_TYPE(LeaderboardAlliancesResult) {
    TSR_FIELD(alliances);
    TSR_FIELD(leaderboardGuid).Key("leaderboard_guid");
}

TSR_TYPE(CurrentPlayerRanksResult) {
    TSR_FIELD(playerRanks).Key("player_ranks");
}

TSR_TYPE(LeaderboardByGuidResult) {
    TSR_FIELD(leaderboard);
}

}  // namespace tsr
