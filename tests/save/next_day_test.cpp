#include <gtest/gtest.h>
#include <signal.h>

#include "content/records/earned_from_data.h"
#include "engine/scene/clock.h"
#include "missions/events_manager.h"
#include "rewards/pending_reward.h"
#include "rewards/player_reward.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/engine/fresh_process.h"
#include "support/engine/temp_folder.h"
#include "support/test_game.h"

namespace tsr {
namespace {

const DateTime kFirstMorning = DateTime(2026, 12, 28, 9);

void FinishSaves(TestGame& game) {
    ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
}

// The game quits one morning and is started again the next.
TEST(NextDay, BringsOneDailyRewardRecoveredHealthPacksAndNoExpiredCovers) {
    TempFolder folder;
    int packsAtQuit = 0;
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path(), .load = false});
        Clock::SetUtcNow(kFirstMorning);
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        PlayerData& player = CurrentPlayer();
        player.UnlockFeature(KelmFeature::DailyRewards);
        player.CheckForDailyRewards();
        ASSERT_EQ(player.pendingDailyRewards.size(), 1u);
        player.healthPacks.ModifyValue(-player.GetNumHealthPacks(), false);
        player.AddPendingReward("Kessa", EarnedFromData(EarnedFrom::MissionReward), kFirstMorning.AddHours(2), false);
        player.AddPendingReward("Oswin", EarnedFromData(EarnedFrom::MissionReward), kFirstMorning.AddDays(3), false);
        player.SaveToSaveGame(0, true);
        FinishSaves(game);
        packsAtQuit = player.GetNumHealthPacks();
    });
    EXPECT_EQ(packsAtQuit, 0);

    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path(), .load = false});
        Clock::SetUtcNow(kFirstMorning.AddHours(25));
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        PlayerData& player = CurrentPlayer();
        EXPECT_EQ(player.GetNumHealthPacks(), player.GetMaxHealthPacks());
        ASSERT_EQ(player.GetAllPendingRewardsCount(), 1);
        EXPECT_EQ(player.GetAllPendingRewards().front()->GetComicID(), "Oswin");

        const size_t before = player.pendingDailyRewards.size();
        player.CheckForDailyRewards();
        player.CheckForDailyRewards();
        EXPECT_EQ(player.pendingDailyRewards.size(), before + 1) << "one reward for the new day";
    });
}

// The prize window takes the day's reward from the record while a save is on its way to the file: the game is killed
// once that save is written, and the next start still offers the reward.
TEST(NextDay, ADailyRewardHandedOverWhileASaveIsOnItsWayIsInTheFile) {
    TempFolder folder;
    InKilledProcess([&] {
        TestGame game({.dataFolder = folder.Path(), .load = false});
        Clock::SetUtcNow(kFirstMorning);
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        PlayerData& player = CurrentPlayer();
        player.SetOldFTUEFinished(true);
        player.UnlockFeature(KelmFeature::DailyRewards);
        player.CheckForDailyRewards();
        FinishSaves(game);
        ASSERT_EQ(player.pendingDailyRewards.size(), 1u);
        player.SaveToSaveGame(0, true);
        player.Tick();
        ASSERT_TRUE(player.IsSaving()) << "the save has begun, and is written at a later frame";
        player.TryShowQueuedDailyRewards();
        FinishSaves(game);
        raise(SIGKILL);
    });
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path(), .load = false});
        Clock::SetUtcNow(kFirstMorning.AddHours(1));
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        const EventsManager& events = Deref(EventsManager::GetInstance());
        const size_t offered = CurrentPlayer().pendingDailyRewards.size() + events.GetAllPendingPlayerRewards().size();
        ASSERT_EQ(offered, 1u) << "the reward is still offered, once";
        EXPECT_TRUE(CurrentPlayer().pendingDailyRewards.empty()) << "it was handed over before the save was written";
        EXPECT_EQ(events.GetFirstPendingPlayerReward()->leaderboardGuid, PlayerReward::DailyRewardLeaderboardGuid);
    });
}

// A start at that time, which looks for the day's reward as a won battle does when `looks`, and the rewards handed out
// since the first, in a process of its own.
void StartAt(const TempFolder& folder, DateTime at, bool looks, int handedOut, const char* what) {
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path(), .load = false});
        Clock::SetUtcNow(at);
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        PlayerData& player = CurrentPlayer();
        player.UnlockFeature(KelmFeature::DailyRewards);
        if (looks) {
            player.CheckForDailyRewards();
            player.CheckForDailyRewards();
        }
        player.SaveToSaveGame(0, true);
        FinishSaves(game);
        EXPECT_EQ(player.totalUniqueDaysPlayedABattle, handedOut) << what;
    });
}

// The day's reward taken, a start with the clock set back, and one at the right time again: no second reward for the
// day, and the next day's comes once.
TEST(NextDay, AClockSetBackAndForwardAgainBringsNoSecondRewardForTheDay) {
    const struct {
        const char* why;
        TimeSpan back;
    } cases[] = {{"an hour", TimeSpan::FromHours(1)},
                 {"a day", TimeSpan::FromDays(1)},
                 {"ten days", TimeSpan::FromDays(10)},
                 {"a month", TimeSpan::FromDays(30)}};
    const DateTime taken = kFirstMorning.AddDays(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder folder;
        StartAt(folder, taken, true, 1, "the first day's");
        StartAt(folder, taken - c.back, true, 1, "nothing for a day gone by");
        StartAt(folder, taken.AddHours(1), true, 1, "the day's reward was handed out already");
        StartAt(folder, taken.AddDays(1), true, 2, "the next day's, once");
    }
}

// The day's reward taken, one start with the clock moved ahead or back (looking only, or taking that day's reward),
// then the right time: nothing more for the day, the next real day's reward, and the day that the clock stood in has
// its reward once, when it comes, whether or not it was taken there.
TEST(NextDay, AClockMovedEitherWayAndPutRightBringsEachDaysRewardOnce) {
    const struct {
        const char* why;
        TimeSpan moved;
        bool takenThere;
    } cases[] = {{"an hour ahead, looking there", TimeSpan::FromHours(1), true},
                 {"a day ahead", TimeSpan::FromDays(1), false},
                 {"a day ahead, taken there", TimeSpan::FromDays(1), true},
                 {"a week ahead", TimeSpan::FromDays(7), false},
                 {"a week ahead, taken there", TimeSpan::FromDays(7), true},
                 {"a month ahead, taken there", TimeSpan::FromDays(30), true},
                 {"a year ahead, taken there", TimeSpan::FromDays(365), true},
                 {"a day back into a day not played, taken there", TimeSpan::FromDays(-1), true},
                 {"ten days back, before the first day", TimeSpan::FromDays(-10), true}};
    const DateTime first = kFirstMorning;
    const DateTime taken = first.AddDays(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder folder;
        StartAt(folder, first, true, 1, "the first day's");
        StartAt(folder, taken, true, 2, "the fourth day's");
        const DateTime moved = taken + c.moved;
        const bool sameDay = moved.Date() == taken.Date();
        const bool dayOfItsOwn = !sameDay && moved >= first;
        int handedOut = 2 + (c.takenThere && dayOfItsOwn ? 1 : 0);
        StartAt(folder, moved, c.takenThere, handedOut, "the day that the clock stood in");
        StartAt(folder, taken.AddHours(1), true, handedOut, "nothing more for the day");
        const bool nextDayTakenAhead = c.takenThere && moved.Date() == taken.AddDays(1).Date();
        handedOut += nextDayTakenAhead ? 0 : 1;
        StartAt(folder, taken.AddDays(1), true, handedOut, "the next real day's");
        if (moved > taken.AddDays(1)) {
            handedOut += c.takenThere ? 0 : 1;
            StartAt(folder, moved.AddMinutes(1), true, handedOut, "that day's when it comes, once");
        }
    }
}

}  // namespace
}  // namespace tsr
