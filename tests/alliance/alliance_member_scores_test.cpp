#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alliance/screens/alliance_member_scores.h"
#include "engine/base/sort.h"
#include "missions/leaderboard.h"

namespace tsr {
namespace {

LeaderboardPlayer Entry(std::string name, std::string guid, int score, AllianceRole role) {
    LeaderboardPlayer player;
    player.name = std::move(name);
    player.guid = std::move(guid);
    player.score = score;
    player.allianceRole = role;
    return player;
}

TEST(AllianceMemberScoresOrder, BestFirstThenByNameThenByIdOrRole) {
    std::vector<LeaderboardPlayer> players = {
        Entry("Teo", "g5", 0, AllianceRole::Member),   Entry("Ash", "g4", 120, AllianceRole::Member),
        Entry("Bryn", "g3", 120, AllianceRole::Admin), Entry("Bryn", "g2", 120, AllianceRole::Member),
        Entry("Bryn", "g1", 120, AllianceRole::Admin), Entry("Zed", "g6", 300, AllianceRole::Member),
    };
    engine::StableSort(players, &UIAllianceMemberScores::CompareMembers);
    std::vector<std::string> order;
    for (const LeaderboardPlayer& player : players) {
        order.push_back(player.guid);
    }
    // Equal names: the lower role first; equal roles by id.
    EXPECT_EQ(order, (std::vector<std::string>{"g6", "g4", "g2", "g1", "g3", "g5"}));
}

}  // namespace
}  // namespace tsr
