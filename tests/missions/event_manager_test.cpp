#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/clock.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "net/pending_request.h"
#include "net/replies/versus_records.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "support/engine/expect_log.h"
#include "support/server_clock.h"
#include "support/test_game.h"

namespace tsr {
namespace {

using Board = std::shared_ptr<Leaderboard>;

// The chapter of the versus events, with its one slot.
constexpr char kArena[] = R"({
    "chapters": {"Arena": {"ID": "Arena"}},
    "missions": {"Slot1": {"ID": "Slot1", "Chapter": "Arena", "PVP": true, "Locations": [0]}},
    "shuffledPVPMissionIDs": ["Slot1"]
})";

class Events : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(events);
        now = GameClient::GetCurrentServerTime();
    }

    // Running since an hour ago, for a day.
    Board Event(const std::string& guid, const std::string& chapter, int priority = 0, const std::string& parent = "") {
        auto board = std::make_shared<Leaderboard>();
        board->guid = guid;
        board->chapter = chapter;
        board->priority = priority;
        board->parentGuid = parent;
        board->startTime = now.AddHours(-1);
        board->previewAfterTime = now.AddHours(-2);
        board->endTime = now.AddHours(24);
        return board;
    }

    // The frame cache keeps answers within a frame: step to the next.
    void NextFrame() { game.RunFor(0.02f); }

    TestGame game{{.files = {{"missions/missions.json", kArena}}}};
    EventsManager* events = EventsManager::GetInstance();
    DateTime now;
};

TEST_F(Events, AChapterRunsItsHighestPriorityEventThatHasStartedAndNotEnded) {
    const Board first = Event("first", "harbour");
    const Board same = Event("same", "harbour");
    const Board never = Event("never", "harbour", -1);
    const Board unended = Event("zero-end", "harbour", 9);
    unended->endTime = DateTime();
    const Board future = Event("future", "harbour", 5);
    future->startTime = future->previewAfterTime = now.AddHours(1);
    events->OnReceiveLeaderboards(true, {never, unended, future, first, same});
    EXPECT_EQ(events->GetChapterLeaderboard("harbour"), first) << "the first of equal priority";
    EXPECT_EQ(events->GetALeaderboardGuidForChapter("harbour"), "first");

    const Board higher = Event("higher", "harbour", 3);
    events->OnReceiveLeaderboards(true, {first, higher});
    EXPECT_EQ(events->GetChapterLeaderboard("harbour"), first) << "answered from this frame's cache";
    NextFrame();
    EXPECT_EQ(events->GetChapterLeaderboard("harbour"), higher);

    events->OnReceiveLeaderboards(true, {never});
    NextFrame();
    const Board none = events->GetChapterLeaderboard("harbour");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->IsValid()) << "a priority of -1 is never chosen, and a miss is never null";
    EXPECT_EQ(events->GetChapterLeaderboard(""), none);
}

TEST_F(Events, ChainsFollowParentsAndStopAtCyclesAndGaps) {
    events->OnReceiveLeaderboards(true, {Event("self", "a", 0, "self"), Event("x", "cx", 0, "y"),
                                         Event("y", "cy", 0, "x"), Event("child", "c", 0, "gone")});
    EXPECT_EQ(events->GetLeaderboardChain("self"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(events->GetLeaderboardChain("x").size(), 4u) << "as many as there are events";
    EXPECT_EQ(events->GetLeaderboardChain("child"), (std::vector<std::string>{"c"}));
    EXPECT_FALSE(events->GetRootLeaderboard("child")->IsValid()) << "a missing parent gives no root";
    EXPECT_EQ(events->GetRootLeaderboard("self")->guid, "self");
}

TEST_F(Events, AGuidListFetchesOnlyNewEventsAndDropsThoseNotListed) {
    events->OnReceiveLeaderboards(true, {Event("kept", "a"), Event("dropped", "b")});
    const size_t before = game.Server().Requests("leaderboard/batch").size();
    events->OnReceiveLeaderboardGuids(true, {"kept"});
    EXPECT_EQ(game.Server().Requests("leaderboard/batch").size(), before) << "nothing new to fetch";
    EXPECT_TRUE(events->GetLeaderboardInfo("kept", false)->IsValid());
    EXPECT_FALSE(events->GetLeaderboardInfo("dropped", false)->IsValid());
    events->OnReceiveLeaderboardGuids(true, {"kept", "fresh"});
    EXPECT_TRUE(game.RunUntil([&] { return game.Server().Requests("leaderboard/batch").size() == before + 1; }));
}

TEST_F(Events, IntakeKeepsTheFirstBuffOfAHeroTakesOnlyPositiveTotalsAndPutsTheNameInSafely) {
    const Board event = Event("ev", "a");
    event->characterBuffs = {{.characterRecruitmentGroup = "Kessa", .effectiveLevelDeltaAdd = 1},
                             {.characterRecruitmentGroup = "Kessa", .effectiveLevelDeltaAdd = 2},
                             {.characterRecruitmentGroup = "Pim"},
                             {.characterRecruitmentGroup = "Kessa", .effectiveLevelDeltaAdd = 3}};
    event->nameLocalized = "${PlayerName}'s trial";
    event->totalScore = 40;
    CurrentPlayer().SetName("<color=red>${Guid}");
    events->OnReceiveLeaderboards(true, {event});
    ASSERT_EQ(event->characterBuffs.size(), 2u);
    EXPECT_EQ(event->characterBuffs[0].effectiveLevelDeltaAdd, 1);
    EXPECT_EQ(event->nameLocalized.find("<color"), std::string::npos) << event->nameLocalized;
    EXPECT_EQ(event->nameLocalized.find("${"), std::string::npos) << event->nameLocalized;

    events->UpdateTotalScores({{.leaderboardGuid = "ev", .totalScore = -1, .targetScore = 90, .targetScoreRound = -1}});
    EXPECT_EQ(event->totalScore, 40);
    EXPECT_EQ(event->targetScore, 90);
}

TEST_F(Events, ARankForAPausedEventWaitsForTheMapAndAPredictionIsNotARank) {
    GameStateData& state = Deref(GameStateData::GetInstance());
    int calls = 0;
    events->RefreshLeaderboardRank("ev", {[&](bool, const std::string&) { ++calls; }});
    state.leaderboardGuidRankPaused = "ev";
    LeaderboardPlayer rank{.name = "Me", .guid = "me", .standing = 3, .score = 120};
    events->OnGetLeaderboardRank(true, "ev", rank);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(events->GetCachedLeaderboardRank("ev").IsInitialized());
    const size_t asked = game.Server().Requests("leaderboard/ev/self").size();
    events->RefreshLeaderboardRank("ev", {[&](bool, const std::string&) { ++calls; }});
    EXPECT_EQ(game.Server().Requests("leaderboard/ev/self").size(), asked) << "the first request is still out";

    events->TryUpdatePendingRank();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(events->GetCachedLeaderboardRank("ev").standing, 3);
    EXPECT_TRUE(state.leaderboardGuidRankPaused.empty());

    events->SetLocallyPredictedScore("other", 77);
    EXPECT_EQ(events->GetCachedLeaderboardRank("other").score, 77);
    EXPECT_FALSE(events->UpdateLeaderboardWidget("other", false)) << "still loading";
}

// A versus result sent at start, for a battle that the game was closed in, is answered after the event's rank was read:
// the rank shown next is asked for again, and not the one kept from before the result counted.
TEST_F(Events, AnAnsweredVersusResultHasTheNextRankDisplayAskAgain) {
    events->OnGetLeaderboardRank(true, "ev", LeaderboardPlayer{.name = "Me", .guid = "me", .standing = 9, .score = 0});
    ASSERT_TRUE(events->UpdateLeaderboardWidget("ev", false)) << "the rank kept is shown";

    game.Server().AddFault({.path = "/result/",
                            .status = 200,
                            .body = R"({"leaderboard": "ev", "attacker_rating": 980, "attacker_rating_delta": -20})"});
    const auto result = std::make_shared<PVPBattleResultRequest>(PVPBattleResult{.leaderboardGuid = "ev"});
    CurrentPlayer().AddRequiredRequest(result);
    GameClient::GetInstance()->AttemptSendRequest(result);
    ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().HasPendingRequests(); }));

    EXPECT_FALSE(events->UpdateLeaderboardWidget("ev", false)) << "the rank kept predates the result";
    EXPECT_TRUE(events->UpdateLeaderboardWidget("ev", false)) << "asked again once only";
}

// A run that ends asks the server at once for the list, which names the run that follows; the screens that show an
// event redraw whenever a run joins the list or leaves it, and not for a list that holds the same runs.
TEST_F(Events, ARunsEndAsksForTheNextRunOnceAndAChangedListRedrawsTheScreens) {
    GameStateData& state = *GameStateData::GetInstance();
    const Board ending = Event("ring-1", "Arena");
    ending->endTime = now.AddSeconds(30);
    events->OnReceiveLeaderboards(true, {ending});
    EXPECT_TRUE(state.metagameMapForceRefresh) << "a run that the list did not hold";
    ASSERT_TRUE(game.RunUntil([&] { return !events->RefreshIsInProgress(); }));
    state.metagameMapForceRefresh = false;
    events->OnReceiveLeaderboards(true, {Event("ring-1", "Arena")});
    EXPECT_FALSE(state.metagameMapForceRefresh) << "the same runs";
    events->OnReceiveLeaderboards(true, {ending});

    const size_t before = game.Server().Requests("activity/refresh").size();
    game.RunFor(20);
    EXPECT_EQ(game.Server().Requests("activity/refresh").size(), before) << "the run still runs";
    game.RunFor(15);
    EXPECT_EQ(game.Server().Requests("activity/refresh").size(), before + 1) << "asked at its end";
    ASSERT_TRUE(game.RunUntil([&] { return !events->RefreshIsInProgress(); }));
    events->OnReceiveLeaderboards(true, {ending});
    game.RunFor(60);
    EXPECT_EQ(game.Server().Requests("activity/refresh").size(), before + 1) << "an ended run asks once";

    events->OnReceiveLeaderboards(true, {Event("ring-2", "Arena")});
    EXPECT_TRUE(state.metagameMapForceRefresh) << "the next run";
    state.metagameMapForceRefresh = false;
    events->OnReceiveLeaderboardGuids(true, {"other"});
    EXPECT_TRUE(state.metagameMapForceRefresh) << "a run that left the list";
}

// The periodic refresh is due on the device's clock: a clock moved back a day asks for the list at once, as the
// calendar's runs may be others, rather than a day later.
TEST_F(Events, AClockMovedBackAsksForTheListAtOnce) {
    events->OnReceiveLeaderboards(true, {Event("ring-2", "Arena")});
    ASSERT_TRUE(game.RunUntil([&] { return !events->RefreshIsInProgress(); }));
    game.RunFor(5);
    const size_t before = game.Server().Requests("activity/refresh").size();
    game.RunFor(60);
    EXPECT_EQ(game.Server().Requests("activity/refresh").size(), before) << "not yet due";
    Clock::SetUtcNow(Clock::UtcNow().AddDays(-1));
    game.RunFor(1);
    EXPECT_EQ(game.Server().Requests("activity/refresh").size(), before + 1);
    Clock::SetUtcNow(Clock::UtcNow().AddDays(1));
}

TEST_F(Events, AVersusEventsQueuesAreRefreshedOnceItHasRunForTheDelay) {
    // The queues ask the server for battles of these events, which only this test knows of: its refusal of a run that
    // it does not know, as of one learned of while the clock stood ahead, is no logged fault.
    // The delay is 900 s: events that start in 5 and 15 minutes are refreshed in 20 and 30.
    const DateTime utc = Clock::UtcNow();
    const auto versus = [&](const char* guid, int minutesFromNow) {
        Board board = Event(guid, "Arena");
        board->isPvp = true;
        board->startTime = utc.AddMinutes(minutesFromNow - 15);
        return board;
    };
    const Board running = versus("running", 10);
    const Board soon = versus("soon", 20);
    const Board later = versus("later", 30);
    events->OnReceiveLeaderboards(true, {running, soon, later});
    EXPECT_EQ(events->GetNextMatchmakingRefreshTime(), utc.AddMinutes(20)) << "a running event is not waited for";
    game.RunFor(21 * 60);
    EXPECT_EQ(events->GetNextMatchmakingRefreshTime(), utc.AddMinutes(30)) << "the other is still to come";
    EXPECT_TRUE(events->ShouldUpdatePvpQueue("later"));
    EXPECT_FALSE(events->ShouldUpdatePvpQueue("missing"));
    EXPECT_FALSE(game.Server().Requests("/v3/battles/").empty()) << "asked, and refused";
}

TEST_F(Events, AChapterTakesTheFirstContextWhoseWindowHoldsTheServerTime) {
    events->OnReceiveChapterContexts({{"harbour", "over", now.AddHours(-3), now.AddHours(-2)},
                                      {"harbour", "first", now.AddHours(-1), now.AddHours(1)},
                                      {"harbour", "second", now.AddHours(-1), now.AddHours(1)}});
    EXPECT_EQ(events->GetChapterContext("harbour"), "first");
    EXPECT_EQ(events->GetChapterContext("elsewhere"), "");
    events->OnReceiveChapterContexts({});
    EXPECT_EQ(events->GetChapterContext("harbour"), "") << "each intake replaces them all";
}

TEST_F(Events, TheNewPlayerEventCompletesOnceItRunsNoLonger) {
    PlayerData& player = CurrentPlayer();
    // The shipped tutorial names no conditions that hide the new-player event, so loading has hidden it.
    player.CheatOnResetNewPlayerEvent();
    player.SetNewPlayerEventGuid("starter");
    events->OnReceiveLeaderboards(true, {Event("starter", "intro")});
    events->CheckForCompletingFtueEvent();
    EXPECT_FALSE(player.IsNewPlayerEventComplete()) << "it still runs";
    events->OnReceiveLeaderboards(true, {Event("other", "intro")});
    events->CheckForCompletingFtueEvent();
    EXPECT_TRUE(player.IsNewPlayerEventComplete()) << "a guid that names no running event";
}

// A versus event's queue asks for battles until the event's end by the server's time, which gives that end, on a device
// whose calendar is months behind the server's or ahead of it.
TEST_F(Events, AVersusEventsQueueIsRefreshedUntilItsEndByTheServersTime) {
    for (const ServerClockCase& c : kServerClockCases) {
        SCOPED_TRACE(c.why);
        const DateTime server = AnswerWithTheServersTime(c.serverAheadDays);
        Board board = Event("arena", "Arena");
        board->isPvp = true;
        board->startTime = server.AddHours(-2);
        board->endTime = server.AddHours(c.endsInHours);
        events->OnReceiveLeaderboards(true, {board});
        EXPECT_EQ(events->ShouldUpdatePvpQueue("arena"), c.holds);
    }
}

// A coming versus run's first matchmaking refresh falls due at its start, a time of the server's, and runs by the
// server's time on the device's calendar, which decides then whether the run's battles are asked for: on a device
// months behind the server it runs once the calendar has passed it, not months later.
TEST_F(Events, AComingVersusRunsMatchmakingRefreshIsDueByTheServersTimeOnTheDevicesCalendar) {
    // The queue asks the server for battles of this run, which only this test knows of: no logged fault.
    const DateTime server = AnswerWithTheServersTime(306);
    const DateTime device = Clock::UtcNow();
    Board board = Event("arena", "Arena");
    board->isPvp = true;
    board->startTime = server.AddMinutes(1);
    board->endTime = server.AddDays(1);
    events->OnReceiveLeaderboards(true, {board});
    events->MatchmakingQueueCreated("arena");
    const DateTime due = events->GetNextMatchmakingRefreshTime();
    ASSERT_NE(due, DateTime());
    NextFrame();
    EXPECT_EQ(events->GetNextMatchmakingRefreshTime(), due) << "before the run's start";
    Clock::SetUtcNow(device + (due - server) + TimeSpan::FromMinutes(1));
    NextFrame();
    EXPECT_EQ(events->GetNextMatchmakingRefreshTime(), DateTime()) << "the refresh has not run";
}

}  // namespace
}  // namespace tsr
