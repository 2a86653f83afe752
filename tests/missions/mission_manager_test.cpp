/*
 * Runs a loaded game on a small missions file and checks how the mission manager shows, locks and
 * scores missions. The tests hand the manager what a server would answer, such as flags,
 * cooldowns, scores and win counts, and read the result from the missions or from the player's
 * save. Visibility is worked out by _Update, and locks that hang on time are renewed by
 * UpdateClockBasedTasks, so a test calls one of them between changing such input and looking at a
 * mission. Times are offsets from one moment read at the start, so that each case can be reckoned
 * by hand.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>

#include "content/records/mission_replies.h"
#include "engine/scene/clock.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/mission_task.h"
#include "net/game_client.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// One story chapter. "Rival" shares the first pin with "Normal" and its heroic form "Heroic", which name each other.
constexpr char kManagerMissions[] = R"({
    "chapters": {"Story": {"ID": "Story"}, "Fair": {"ID": "Fair"}, "Hidden": {"ID": "Hidden", "ServerVisibilityPrereqs": ["never_sent"]}},
    "missions": {
        "Normal": {"ID": "Normal", "Chapter": "Story", "Locations": [0], "PairedHeroicMission": "Heroic"},
        "Heroic": {"ID": "Heroic", "Chapter": "Story", "Locations": [0], "Heroic": true,
                   "PairedHeroicMission": "Normal"},
        "Rival": {"ID": "Rival", "Chapter": "Story", "Locations": [0, 3]},
        "Flagged": {"ID": "Flagged", "Chapter": "Story", "Locations": [1],
                    "Tasks": [{"Type": "MissionTaskVisFlag", "ID": "open", "Flags": ["harvest", "moon"]}]},
        "Resting": {"ID": "Resting", "Chapter": "Story", "Locations": [2], "CooldownGroup": "arena",
                    "Tasks": [{"Type": "MissionTaskCooldown", "ID": "rest"}]},
        "Hunt": {"ID": "Hunt", "Chapter": "Story", "Locations": [4], "Horde": true,
                 "HordeWaves": [{"ContainerMission": "Hunt_Wave_01"}, {"ContainerMission": "Hunt_Wave_02"}]},
        "Hunt_Wave_01": {"ID": "Hunt_Wave_01", "Chapter": "Story"},
        "Hunt_Wave_02": {"ID": "Hunt_Wave_02", "Chapter": "Story"},
        "Hidden_First": {"ID": "Hidden_First", "Chapter": "Hidden", "Locations": [0]},
        "Toss": {"ID": "Toss", "Chapter": "Fair", "UseDifficultyAdjustment": true},
        "Hidden_Second": {"ID": "Hidden_Second", "Chapter": "Hidden", "Locations": [1],
                          "VisibilityPrereqs": ["Hidden_First"]}
    }
})";

// Each test gets a game of its own, with the missions above at the path of the missions file. A
// failed load in SetUp is fatal, so gtest skips the test's body and nothing is checked on a
// half-loaded game.
class Missions : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }
    static MissionManager& Manager() { return Deref(MissionManager::GetInstance()); }
    static Mission& Get(std::string_view id) { return Deref(Manager().GetMission(id)); }

    TestGame game{{.files = {{"missions/missions.json", kManagerMissions}}}};
    // Declared after the game because members are built in order of declaration: the server's time
    // is asked once the game exists, though before SetUp runs the loading.
    const DateTime now = GameClient::GetCurrentServerTime();
};

TEST_F(Missions, APinTakesOneMissionButAHeroicFormJoinsItsNormalOne) {
    Manager()._Update();
    // Which of the two takes pin 0 is left open. The test asks that exactly one does, and measures
    // the heroic form against whatever became of Normal.
    const bool normal = Get("Normal").visible;
    const bool rival = Get("Rival").visible;
    EXPECT_NE(normal, rival) << "equal scores block one another";
    EXPECT_EQ(Get("Heroic").visible, normal) << "the heroic form is never blocked by its normal one";
    // Rival also lists pin 3, which no other mission here wants. Losing pin 0 must hide it, not
    // move it there.
    EXPECT_FALSE(Get("Rival").visible && Get("Rival").visibleLocation == 3) << "only the first pin is tried";
    for (const Mission* shown : Manager().GetVisibleMissions()) {
        EXPECT_TRUE(shown->visible);
    }
}

TEST_F(Missions, TheDevelopersForcedChapterShowsEvenMissionsThatAreNotOpenYet) {
    Manager()._Update();
    EXPECT_FALSE(Get("Hidden_First").visible) << "the chapter waits for a server flag";
    // This is a static member and not a part of the manager's instance, so the test clears it
    // again itself. Hidden_First wants pin 0 as Normal and Rival do, yet one of those two must
    // stay visible beside it.
    MissionManager::ChapterForceID = "Hidden";
    Manager()._Update();
    EXPECT_TRUE(Get("Hidden_First").visible);
    EXPECT_TRUE(Get("Hidden_Second").visible) << "even before the mission it waits for is won";
    EXPECT_TRUE(Get("Normal").visible || Get("Rival").visible) << "the other chapters go on as before";
    MissionManager::ChapterForceID.clear();
    Manager()._Update();
    EXPECT_FALSE(Get("Hidden_First").visible);
}

TEST_F(Missions, AFlagsFirstWindowDecidesTheClockButAnyOpenWindowShowsIt) {
    // Each entry gives the flag's name, then the window's end, then its start. The first harvest
    // window ran from three hours ago to one hour ago, the second runs from an hour ago until two
    // hours from now, and moon's reaches five hours to either side. So harvest is open by its
    // second window alone.
    Manager().OnReceiveServerVisibilityFlags({{"harvest", now.AddHours(-1), now.AddHours(-3)},
                                              {"harvest", now.AddHours(2), now.AddHours(-1)},
                                              {"moon", now.AddHours(5), now.AddHours(-5)}});
    EXPECT_TRUE(Manager().IsServerVisibilityFlagActive("harvest"));
    // A flag that the server has not sent counts as closed.
    EXPECT_FALSE(Manager().IsServerVisibilityFlagActive("tide"));
    Manager()._Update();
    const MissionTask& task = *Get("Flagged").GetTasks().front();
    ASSERT_TRUE(Get("Flagged").visible);
    // The refresh ends with the clock's view, which goes by each flag's first window: for "harvest" that is over.
    EXPECT_FLOAT_EQ(task.GetPercentComplete(), 50);
    // The clock finds moon open and harvest over, 1 of 2, hence the 50 above. Short of 100 the
    // task is not complete, and it holds the mission shut although the mission is visible.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_FALSE(Get("Flagged").CanBeStarted()) << "a flag task relocks";

    // Asked this way, harvest counts by its second window and 2 of 2 gives 100. The clock's own
    // view has stayed at 1 of 2, so the last call reports no change.
    Get("Flagged").NotifyTasksOnSetVisibile();
    EXPECT_FLOAT_EQ(task.GetPercentComplete(), 100) << "asked directly, both flags are open";
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(Manager().UpdateClockBasedTasks(now)) << "nothing changed for the clock";
}

TEST_F(Missions, ACooldownLocksItsGroupUntilItEnds) {
    Manager()._Update();
    Mission& resting = Get("Resting");
    ASSERT_TRUE(resting.visible);
    EXPECT_TRUE(resting.CanBeStarted());
    // Two ends for one group in one reply, the later one first: taking whichever came last would
    // give 10 minutes instead of 30.
    Manager().UpdateMissionCooldowns({{"arena", now.AddMinutes(30)}, {"arena", now.AddMinutes(10)}});
    EXPECT_EQ(Manager().GetMissionCooldownEnd("arena"), now.AddMinutes(30)) << "the latest end";
    EXPECT_TRUE(Manager().UpdateClockBasedTasks(now));
    EXPECT_FALSE(resting.CanBeStarted());

    // An end in the past beats the 30 minutes still stored, so a reply can release a group early.
    // A group without a cooldown reads as a default DateTime.
    Manager().UpdateMissionCooldowns({{"arena", now.AddMinutes(-1)}});
    EXPECT_EQ(Manager().GetMissionCooldownEnd("arena"), DateTime()) << "an ended cooldown clears its whole group";
    Manager().UpdateClockBasedTasks(now);
    EXPECT_TRUE(resting.CanBeStarted());
}

// A mission's rest is the server's: it ends by the server's time on the device's calendar, so that a calendar moved
// past its end frees the mission at once, before the server answers again, and a rest told again with the calendar
// moved back into it locks it again.
TEST_F(Missions, ACooldownEndsByTheServersTimeOnTheDevicesCalendar) {
    Manager()._Update();
    Mission& resting = Get("Resting");
    // Read before any case moves the calendar, so the cases' minutes count from one fixed point
    // and do not add up: 29 after 31 is two minutes back.
    const DateTime device = Clock::UtcNow();
    const DateTime end = GameClient::GetServerTimeOnDeviceClock().AddMinutes(30);
    Manager().UpdateMissionCooldowns({{"arena", end}});
    const struct {
        const char* why;
        int calendarMovedMinutes;
        bool resting;
    } cases[] = {{"as the server answered", 0, true},
                 {"the calendar past the rest's end", 31, false},
                 {"the rest told again, the calendar back into it", 29, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Clock::SetUtcNow(device.AddMinutes(c.calendarMovedMinutes));
        // The middle case gets no new reply, so there the moved calendar alone must end the rest.
        if (c.resting) {
            Manager().UpdateMissionCooldowns({{"arena", end}});
        }
        // Asked before the clock's pass below, so the end has to read as cleared without waiting
        // for the tasks to be renewed.
        EXPECT_EQ(Manager().GetMissionCooldownEnd("arena"), c.resting ? end : DateTime());
        Manager().UpdateClockBasedTasks(GameClient::GetServerTimeOnDeviceClock());
        EXPECT_EQ(resting.CanBeStarted(), !c.resting);
    }
}

// A mission's points come back at a time of the server's: the pin's popup counts it down by the server's time on the
// device's calendar, as the mission's rest ends, so that a moved calendar moves it at once.
TEST_F(Missions, PointsComeBackByTheServersTimeOnTheDevicesCalendar) {
    Mission& resting = Get("Resting");
    const DateTime device = Clock::UtcNow();
    const DateTime full = GameClient::GetServerTimeOnDeviceClock().AddMinutes(30);
    // Set once, before the loop. The cases change nothing but the calendar, so the countdown must
    // be worked out afresh at each call.
    resting.SetFullPointsReturnTime(full);
    const struct {
        const char* why;
        int calendarMovedMinutes;
        int64_t minutesLeft;
    } cases[] = {{"as the server answered", 0, 30},
                 {"the calendar 20 minutes on", 20, 10},
                 {"the calendar past the time", 31, 0},
                 {"the calendar an hour back", -60, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Clock::SetUtcNow(device.AddMinutes(c.calendarMovedMinutes));
        // What is left is 30 minutes less the move: 20 on leaves 10, 60 back leaves 90. At 31 the
        // difference would be minus one minute, and the countdown stops at zero instead.
        EXPECT_NEAR(resting.GetTimeUntilPointsFull().TotalSeconds(), static_cast<double>(c.minutesLeft * 60), 1.0);
    }
}

TEST_F(Missions, WaveRepliesAddUpAndKeepTheHighestTotals) {
    Manager().ResetMissionScoreTracking("Hunt");
    // Both waves are announced before either reply comes in, so the question about Hunt has to
    // fail while one of them is still owed.
    Manager().ExpectTrackMission("Hunt_Wave_01");
    Manager().ExpectTrackMission("Hunt_Wave_02");
    Manager().TrackLastCompletedMissionPoints("Hunt_Wave_01", 30, 130, 900, 1, 4, true);
    MissionManager::ReceivedScore received;
    EXPECT_TRUE(Manager().GetReceivedScoreAndDelta("Hunt_Wave_01", received)) << "one wave asked alone";
    EXPECT_EQ(received.scoreDelta, 30);
    EXPECT_FALSE(Manager().GetReceivedScoreAndDelta("Hunt", received)) << "the other wave has not answered";

    // Deltas add up, 30 + 20 = 50, while the totals keep their highest: 150 over 130, 900 over
    // 800. Elsewhere was not announced, so its 99 stays out. The struct passed in still holds the
    // 30 of the earlier question, and 50 instead of 80 shows that it is filled anew.
    Manager().TrackLastCompletedMissionPoints("Hunt_Wave_02", 20, 150, 800, 2, 5, true);
    Manager().TrackLastCompletedMissionPoints("Elsewhere", 99, 1, 1, 1, 1, true);
    EXPECT_TRUE(Manager().GetReceivedScoreAndDelta("Hunt", received));
    EXPECT_EQ(received.scoreDelta, 50);
    EXPECT_EQ(received.score, 150);
    EXPECT_EQ(received.parentScore, 900) << "a lower total from a later wave is not taken";
    EXPECT_EQ(received.wins, 2);
}

TEST_F(Missions, AHordesWorthIsThatOfItsWaves) {
    // The largest scores add up to 50 + 50 = 100. The points in the reply are 30 + 20, half of
    // that, yet the scale below stays 1. An id with no mission behind it is passed over.
    Manager().OnReceiveCompleteMissionScores({{.missionID = "Hunt_Wave_01", .pointValue = 30, .maxPossibleScore = 50},
                                              {.missionID = "Hunt_Wave_02", .pointValue = 20, .maxPossibleScore = 50},
                                              {.missionID = "Unknown", .pointValue = 7}});
    const Mission& hunt = Get("Hunt");
    EXPECT_EQ(hunt.GetCompletionEventMaxScore(), 100);
    EXPECT_FLOAT_EQ(hunt.GetCurrentDiminishingReturnsScale(), 1) << "a story mission is worth its whole";
    // The answer is the zero-based index of the first wave not yet completed, and -1 once both
    // are.
    EXPECT_EQ(hunt.GetHordeWaveOfNextUnearnedReward(), 0);
    Get("Hunt_Wave_01").SetCompleted(true, false);
    EXPECT_EQ(hunt.GetHordeWaveOfNextUnearnedReward(), 1);
    Get("Hunt_Wave_02").SetCompleted(true, false);
    EXPECT_EQ(hunt.GetHordeWaveOfNextUnearnedReward(), -1);
    EXPECT_EQ(Get("Hunt_Wave_01").owningHordeMission, HString("Hunt")) << "derived from the horde's waves";
}

// The server's count of a run's wins is the game's, unless it is lower than the save's count of that run: an answer
// that has lost wins costs the player none. The same holds for the count that the server sealed, which is what a server
// that has lost the player takes back. A count of an earlier run is no floor.
TEST_F(Missions, AServersCountOfARunsWinsNeverLowersTheSavesCount) {
    // A run under way, begun an hour ago and ending in a day. The expiry of the counts is checked
    // against its end, so the chapter must really find this leaderboard before the cases begin.
    auto fair = std::make_shared<Leaderboard>();
    fair->guid = "fair-2";
    fair->chapter = "Fair";
    fair->startTime = now.AddHours(-1);
    fair->previewAfterTime = now.AddHours(-2);
    fair->endTime = now.AddHours(24);
    Deref(EventsManager::GetInstance()).OnReceiveLeaderboards(true, {fair});
    ASSERT_EQ(Deref(EventsManager::GetInstance()).GetChapterLeaderboard("Fair"), fair);
    PlayerData& player = Deref(PlayerDataLoader::LoadedPlayerData());
    const struct {
        const char* why;
        int saved;
        DateTime savedUntil;
        int answered;
        int after;
    } cases[] = {
        {"a higher count is taken", 3, fair->endTime, 5, 5},
        {"a lower count is not", 3, fair->endTime, 0, 3},
        {"an equal one stays", 3, fair->endTime, 3, 3},
        {"the save's count of an earlier run is no floor", 3, now.AddHours(-2), 1, 1},
    };
    // A saved count belongs to the run whose end it expires with. For the current run the higher
    // number stands, so 3 against 0 stays 3. A count that expired two hours ago is replaced by the
    // answer, 3 becoming 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The plain and the sealed count are both written anew for each case, so no case leans on
        // the one before.
        player.SetMissionWins("Toss", c.saved, c.savedUntil);
        player.SetServersMissionWins("Toss", c.saved, fmt::format("seal of {}", c.saved), c.savedUntil);
        Manager().OnReceiveCompleteMissionScores(
            {{.missionID = "Toss", .winCount = c.answered, .winCountSeal = fmt::format("seal of {}", c.answered)}});
        const MissionWinLossCount count = player.GetMissionWinLossCount("Toss");
        EXPECT_EQ(count.wins, c.after);
        EXPECT_EQ(count.sealedWins, c.after);
        // The seal has to go with the number it was made for: a kept 3 keeps the seal of 3 and
        // does not take the answer's seal of 0. The expiry is the current run's end even where the
        // saved one was older.
        EXPECT_EQ(count.winsSeal, fmt::format("seal of {}", c.after));
        EXPECT_EQ(count.expiresAt, fair->endTime);
    }
}

}  // namespace
}  // namespace tsr
