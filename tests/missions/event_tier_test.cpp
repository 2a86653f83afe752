/*
 * Takes a tiered event from joining to the claimed reward against the test server, with a failed
 * report and a repeated reply on the way to show that nothing is counted twice. The fixture's game
 * supplies the event and its one mission, and the score is read from the server itself, not from
 * what the manager holds. A separate test calls EventsManager in a bare engine, where it sets the
 * refresh state by hand to fix the moment at which callbacks run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/json/json.h"
#include "engine/net/http.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "rewards/player_reward.h"
#include "save/game_state_data.h"
#include "support/engine/test_engine.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// An event chapter with one mission whose enemies grow with each win.
constexpr char kTierMissions[] = R"({
    "chapters": {"Trial": {"ID": "Trial", "DifficultyIncreasePerWin": 20}},
    "missions": {
        "TrialOne": {"ID": "TrialOne", "Chapter": "Trial", "Locations": [0], "UseDifficultyAdjustment": true,
                     "Enemies": ["Ashfang"], "EnemyEffectiveLevels": [12], "EnemyScaledAbilityLevels": [[1, 1, 1]]}
    }
})";

// A tiered event on that chapter until 2100: a won mission scores 40, and 30 points earn a reward.
constexpr char kTierEvents[] = R"({"leaderboards": [
    {"guid": "trial-1", "name": "Ember Trial", "chapter": "Trial", "starts_at": 0, "ends_at": 4102444800000000,
     "instance_type": 2, "tiers": [{"tier_index": 0, "level_requirement": 0, "max_allowed_level": 999}],
     "mission_points": [{"mission_identifier": "TrialOne", "point_value": 40}],
     "rewards": [{"guid": "r-30", "threshold": 30, "type": "progress_score", "rewards": ["Orix250"]}]}
]})";

class EventTier : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(events);
        // Event() looks the event up again at each try, because the entry is not valid until the
        // server's reply has come in.
        ASSERT_TRUE(game.RunUntil([this] { return Event()->IsValid(); })) << "the event came with the loading reply";
    }

    std::shared_ptr<Leaderboard> Event() const { return events->GetLeaderboardInfo("trial-1", false); }

    // The player's points as the server keeps them.
    int ServerScore() {
        // The request is sent past the game, so it borrows the device id from a refresh that the
        // game has already made; with it the server answers for the same player. Without such a
        // refresh, at(0) throws.
        const std::vector<server::Request> seen = game.Server().Requests("activity/refresh");
        HttpExchange exchange("GET", game.Server().Origin() + "/v3/leaderboard/trial-1/self/");
        exchange.requestHeaders.Set("X-Halvix-Device-Id", seen.at(0).headers.Find("X-Halvix-Device-Id").value_or(""));
        exchange.Send();
        exchange.Wait();
        return Json::Parse(exchange.Text())["player_ranks"].At(size_t{0})["score"].AsInt();
    }

    // Adds up the levels of all the mission's enemies, so that growth shows in a single number.
    static int EnemyLevels() {
        const std::vector<int>& levels =
            Deref(Deref(MissionManager::GetInstance()).GetMission("TrialOne")).GetEnemyEffectiveLevels();
        return std::accumulate(levels.begin(), levels.end(), 0);
    }

    TestGame game{{.files = {{"missions/missions.json", kTierMissions}, {"server/events.json", kTierEvents}}}};
    // Has to stay below the game, so that the manager is looked up after the game is built.
    EventsManager* events = EventsManager::GetInstance();
};

TEST_F(EventTier, JoiningTheOnlyTierAndWinningScoresScalesTheEnemiesAndClaimsTheRewardOnce) {
    ASSERT_TRUE(game.RegisterName("Wren"));
    // With this setting, an event with a single open tier is joined without asking. The one tier
    // here takes levels 0 to 999.
    GameSettingsManager::settings().autoSelectEventWithOneTierUnlocked = true;
    ASSERT_TRUE(events->TryShowEventJoinUI(Event()));
    ASSERT_TRUE(game.RunUntil([this] { return !game.Server().Requests("trial-1/tier/0/choose").empty(); }));
    EXPECT_EQ(Deref(GameStateData::GetInstance()).eventOffsetSelectPopupChapter, "")
        << "joined on the server, with no popup";
    game.Settle();

    // The first report of the win fails on the server's side and is sent again.
    game.Server().AddFault({.path = "TrialOne/completed", .status = 500});
    // Read before the win is reported, as the win changes the levels.
    const int levelsBefore = EnemyLevels();
    Deref(MissionManager::GetInstance()).NotifyMissionCompleted("TrialOne", 900, 6, 900, false);
    ASSERT_TRUE(game.RunUntil([this] { return events->HasPendingPlayerRewards(); }));
    // One request for the report that failed with 500 and one for the repeat.
    EXPECT_EQ(game.Server().Requests("TrialOne/completed").size(), 2u);
    EXPECT_GT(EnemyLevels(), levelsBefore) << "a win scales the event's enemies";
    const std::shared_ptr<PlayerReward> earned = events->GetFirstPendingPlayerReward();
    EXPECT_EQ(earned->rewardIDs, (std::vector<std::string>{"Orix250"}));

    // Two scored reports would make 80. The single 40 already passes the reward's threshold of 30.
    EXPECT_EQ(ServerScore(), 40) << "the resent report was scored once";

    bool claimed = false;
    // The flag takes the callback's success, so a failed claim leaves it false and the wait below
    // does not end well.
    events->ClaimFirstReward({[&](bool success, std::shared_ptr<PlayerReward>) { claimed = success; }});
    ASSERT_TRUE(game.RunUntil([&] { return claimed; }));
    EXPECT_FALSE(events->HasPendingPlayerRewards());

    // The reply that earned it arrives again, and so does the next refresh: neither brings it back.
    events->OnGetPlayerRewards({earned}, true);
    bool refreshed = false;
    events->RefreshEvents({[&](bool) { refreshed = true; }});
    ASSERT_TRUE(game.RunUntil([&] { return refreshed; }));
    game.Settle();
    EXPECT_FALSE(events->HasPendingPlayerRewards());
    // Still one request, so neither the repeated reply nor the refresh led to a second claim.
    EXPECT_EQ(game.Server().Requests("reward/claim").size(), 1u);
}

TEST(EventsRefresh, ItsCallbackRunsWhileTheRefreshStillCountsAsRunning) {
    TestEngine engine;
    EventsManager& events = engine.Spawn<EventsManager>();
    std::string heard;
    // Asks for another refresh from within the callback. That call returns false because the
    // running one is not marked as finished until the callbacks are through, which gives "true
    // true false;".
    const auto callback = [&](bool success) {
        heard += fmt::format("{} {} {};", success, events.RefreshIsInProgress(), events.RefreshEvents());
    };
    EXPECT_FALSE(events.RefreshEvents({callback})) << "no record yet, but the callback is taken";
    // Set by hand, as the refused call above started no refresh that could complete.
    events.refreshInProgress = true;
    events.OnRefreshComplete(true);
    EXPECT_EQ(heard, "true true false;");
    EXPECT_FALSE(events.RefreshIsInProgress());
    // The second completion passes false, so a callback still on the list would add a new entry to
    // the text.
    events.OnRefreshComplete(false);
    EXPECT_EQ(heard, "true true false;") << "a callback runs once";
}

}  // namespace
}  // namespace tsr
