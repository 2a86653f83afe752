/*
 * Defines the client's alliance, leaderboard and deep link requests as bodies holding just the
 * TSR_UNBUILT marker. They return void, so a caller gets no result from the call itself.
 */
#include "engine/base/delegate.h"
#include "net/game_client.h"
#include "net/replies/save_result.h"
#include "net/war/ava_activity_log.h"
#include "save/player_data_loader.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void GameClient::GetLeaderboardAllianceMembers(std::string_view, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::ClaimPendingDeepLinkCampaigns() {
    TSR_UNBUILT();
}

// A std::set holds no duplicates, so a campaign can appear just once in a request.
void GameClient::ClaimDeepLinkCampaigns(const std::set<std::string>&) {
    TSR_UNBUILT();
}

void GameClient::SearchForAlliancesByName(std::string_view, bool, bool) {
    TSR_UNBUILT();
}

void GameClient::SearchForRandomAlliances() {
    TSR_UNBUILT();
}

void GameClient::GetAllianceData(std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GrantAllianceVIPStreakRewardWithoutIAP(std::string_view) {
    TSR_UNBUILT();
}

}  // namespace tsr

namespace tsr {}  // namespace tsr
