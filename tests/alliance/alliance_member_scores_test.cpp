/*
 * Checks two things that the event score screens rely on: that each event type in the shipped
 * server data has its own icon, and that alliance members sort in a fixed order. The first reads
 * the real data file, so adding an event without an icon fails here; the second sorts made-up
 * players.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/widgets/event_display_manager.h"
#include "engine/base/sort.h"
#include "engine/content/asset_reference.h"
#include "engine/files/files.h"
#include "engine/files/folders.h"
#include "engine/json/json.h"
#include "save/leaderboard.h"
#include "screens/alliance/alliance_member_scores.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

// Sets just the four fields that the order test varies; the rest keep their defaults.
LeaderboardPlayer Entry(std::string name, std::string guid, int score, AllianceRole role) {
    LeaderboardPlayer player;
    player.name = std::move(name);
    player.guid = std::move(guid);
    player.score = score;
    player.allianceRole = role;
    return player;
}

// A member's score, an event's standings and its chapter show the event's icon by the type that the server gives the
// event; without one of its own, each would show the training's.
TEST(EventIcons, EachEventOfTheServerHasAnIconOfItsOwn) {
    TestEngine engine;
    const Result<std::string> text = Files::ReadText(Folders::ShippedData() / "server/events.json");
    ASSERT_TRUE(text);
    const Json events = Json::Parse(*text);
    // The empty type stands for an event with no icon of its own, so its icon is the one that no
    // real event may get.
    const SpriteReference& fallback = EventDisplayManager::GetEventIcon("");
    EXPECT_TRUE(fallback.IsSet());
    std::vector<std::string> types;
    for (const Json& event : events.At("leaderboards").Items()) {
        SCOPED_TRACE(event.At("guid").Text());
        // A missing or non-text type becomes empty and fails the next check, rather than stopping
        // the loop.
        const std::string type = event["type"].IsText() ? event["type"].Text() : "";
        EXPECT_FALSE(type.empty());
        const SpriteReference& icon = EventDisplayManager::GetEventIcon(type);
        EXPECT_TRUE(icon.IsSet());
        EXPECT_FALSE(icon == fallback);
        // Counted before the type is added, so an event does not clash with itself.
        EXPECT_EQ(std::ranges::count(types, type), 0) << "two events share the icon " << type;
        types.push_back(type);
    }
    // Without this, an empty list of events would pass with nothing checked.
    EXPECT_GE(types.size(), 2u) << "the Tidefair and the Iron Ring";
}

// Zed leads with 300, the four at 120 follow with Ash before the Bryns, and Teo comes last with 0.
TEST(AllianceMemberScoresOrder, BestFirstThenByNameThenByIdOrRole) {
    std::vector<LeaderboardPlayer> players = {
        Entry("Teo", "g5", 0, AllianceRole::Member),   Entry("Ash", "g4", 120, AllianceRole::Member),
        Entry("Bryn", "g3", 120, AllianceRole::Admin), Entry("Bryn", "g2", 120, AllianceRole::Member),
        Entry("Bryn", "g1", 120, AllianceRole::Admin), Entry("Zed", "g6", 300, AllianceRole::Member),
    };
    engine::StableSort(players, &UIAllianceMemberScores::CompareMembers);
    std::vector<std::string> order;
    for (const LeaderboardPlayer& player : players) {
        // Collects ids because three players share the name Bryn.
        order.push_back(player.guid);
    }
    // Equal names: the lower role first; equal roles by id.
    EXPECT_EQ(order, (std::vector<std::string>{"g6", "g4", "g2", "g1", "g3", "g5"}));
}

}  // namespace
}  // namespace tsr
