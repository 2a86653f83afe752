#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/game_settings/game_settings_manager.h"
#include "engine/scene/clock.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/engine/fresh_process.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"
#include "support/test_settings.h"

namespace tsr {
namespace {

// A shared list of rewards "r0", "r1" and so on.
std::string CatalogueWithRewards(int count) {
    std::string list;
    for (int index = 0; index < count; ++index) {
        list += (index ? ",\"r" : "\"r") + std::to_string(index) + "\"";
    }
    return R"({"vipRewardsData": {"Rewards": [)" + list + "]}}";
}

void NextDay() {
    Clock::SetUtcNow(Clock::UtcNow().AddDays(1));
}

// One claim a play day; a mode goes on along the shared list, and starts it over when a whole mode no longer fits.
TEST(Vip, AModeClaimsOneRewardADayAlongTheSharedList) {
    InFreshProcess([] {
        const int length = GameSettingsManager::settings().GetVipModeLength();
        const TestContent catalogue({{"comics/catalogue.json", CatalogueWithRewards(3 * length + 5)}});
        TestEngine engine;
        engine.Spawn<GameStateData>();
        Clock::SetUtcNow(DateTime(2026, 12, 1, 12));
        PlayerData player(true);
        player.InitDayZeroTime();
        NextDay();

        player.BeginVipMode(false);
        ASSERT_EQ(static_cast<int>(player.GetExpectedVipRewards().size()), length);
        EXPECT_EQ(player.GetExpectedVipRewards().front(), "r0");
        EXPECT_EQ(player.GetCurrentVipDay(), 1);
        for (int day = 0; day < length; ++day) {
            EXPECT_EQ(player.GetNextVipReward(), "r" + std::to_string(day));
            ASSERT_TRUE(player.ClaimVipReward()) << "day " << day;
            EXPECT_FALSE(player.ClaimVipReward()) << "a second claim on day " << day;
            if (day + 1 < length) {
                NextDay();
            }
        }
        EXPECT_EQ(player.lastVipRewardIndex, length - 1);
        EXPECT_TRUE(player.IsVip()) << "the day of the last claim still counts";
        EXPECT_TRUE(player.HasPendingVipResubscribeMessage());
        player.SawVipResubscribeMessage();
        EXPECT_FALSE(player.IsVip());

        player.BeginVipMode(false);
        EXPECT_EQ(player.GetExpectedVipRewards().front(), "r" + std::to_string(length));

        player.lastVipRewardIndex = 2 * length + 10;  // Not a whole mode left.
        player.BeginVipMode(false);
        EXPECT_EQ(player.GetExpectedVipRewards().front(), "r0");
        EXPECT_EQ(player.lastVipRewardIndex, -1);
    });
}

// In a process of its own, a VIP mode along the shared list whose first two days are claimed, on 2 and 3 December.
void InAModeWithTwoDaysClaimed(const std::function<void(PlayerData&, DateTime)>& body) {
    InFreshProcess([&] {
        const int length = GameSettingsManager::settings().GetVipModeLength();
        const TestContent catalogue({{"comics/catalogue.json", CatalogueWithRewards(length)}});
        TestEngine engine;
        engine.Spawn<GameStateData>();
        Clock::SetUtcNow(DateTime(2026, 12, 1, 12));
        PlayerData player(true);
        player.InitDayZeroTime();
        NextDay();
        player.BeginVipMode(false);
        ASSERT_TRUE(player.ClaimVipReward());
        NextDay();
        ASSERT_TRUE(player.ClaimVipReward());
        body(player, Clock::UtcNow());
    });
}

// A day's reward claimed, then the clock set back and forward again: no day is claimed twice or skipped, and the
// mode's days go on along the list from where they stood.
TEST(Vip, AClockSetBackAndForwardAgainClaimsEachDayOnce) {
    const struct {
        const char* why;
        TimeSpan back;
    } cases[] = {{"an hour", TimeSpan::FromHours(1)},
                 {"a day", TimeSpan::FromDays(1)},
                 {"ten days", TimeSpan::FromDays(10)},
                 {"a month", TimeSpan::FromDays(30)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        InAModeWithTwoDaysClaimed([&](PlayerData& player, DateTime claimed) {
            Clock::SetUtcNow(claimed - c.back);
            EXPECT_FALSE(player.HasPendingVipReward()) << "nothing for a day gone by";
            EXPECT_FALSE(player.ClaimVipReward());
            EXPECT_TRUE(player.IsVip());
            Clock::SetUtcNow(claimed.AddHours(1));
            EXPECT_FALSE(player.ClaimVipReward()) << "the day's reward was claimed already";
            EXPECT_EQ(player.GetCurrentVipDay(), 2);
            Clock::SetUtcNow(claimed.AddDays(1));
            EXPECT_EQ(player.GetNextVipReward(), "r2");
            EXPECT_TRUE(player.ClaimVipReward());
            EXPECT_FALSE(player.ClaimVipReward());
            EXPECT_EQ(player.lastVipRewardIndex, 2);
        });
    }
}

// Two days' rewards claimed, then the clock moved ahead or back (looking only, or claiming there), then the right time:
// the next real day's reward is claimed, the day claimed while the clock stood ahead is not claimed again when it
// comes, and a day left unclaimed there is claimed when it comes; the mode's days go on along the list, one a claim.
TEST(Vip, AClockMovedEitherWayAndPutRightClaimsEachDayOnce) {
    const struct {
        const char* why;
        TimeSpan moved;
        bool claimThere;
    } cases[] = {{"an hour ahead", TimeSpan::FromHours(1), true},
                 {"a day ahead, claimed there", TimeSpan::FromDays(1), true},
                 {"a week ahead", TimeSpan::FromDays(7), false},
                 {"a week ahead, claimed there", TimeSpan::FromDays(7), true},
                 {"a month ahead, claimed there", TimeSpan::FromDays(30), true},
                 {"a year ahead, claimed there", TimeSpan::FromDays(365), true},
                 {"a day back", TimeSpan::FromDays(-1), true},
                 {"ten days back", TimeSpan::FromDays(-10), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        InAModeWithTwoDaysClaimed([&](PlayerData& player, DateTime claimed) {
            const DateTime moved = claimed + c.moved;
            const bool dayOfItsOwn = moved.Date() > claimed.Date();
            int claims = 2;
            Clock::SetUtcNow(moved);
            EXPECT_EQ(player.HasPendingVipReward(), dayOfItsOwn);
            if (c.claimThere) {
                EXPECT_EQ(player.ClaimVipReward(), dayOfItsOwn);
                claims += dayOfItsOwn ? 1 : 0;
            }
            Clock::SetUtcNow(claimed.AddHours(1));
            EXPECT_FALSE(player.HasPendingVipReward()) << "the day's reward was claimed already";
            EXPECT_FALSE(player.ClaimVipReward());
            EXPECT_EQ(player.GetCurrentVipDay(), claims);
            Clock::SetUtcNow(claimed.AddDays(1));
            const bool nextClaimedAhead = c.claimThere && moved.Date() == claimed.AddDays(1).Date();
            EXPECT_EQ(player.HasPendingVipReward(), !nextClaimedAhead) << "the next real day's";
            if (!nextClaimedAhead) {
                EXPECT_EQ(player.GetNextVipReward(), "r" + std::to_string(claims));
                EXPECT_TRUE(player.ClaimVipReward());
                ++claims;
            }
            EXPECT_FALSE(player.ClaimVipReward());
            if (moved.Date() > claimed.AddDays(1).Date()) {
                Clock::SetUtcNow(moved.AddMinutes(1));
                EXPECT_EQ(player.HasPendingVipReward(), !c.claimThere) << "that day's when it comes, once";
                if (!c.claimThere) {
                    EXPECT_TRUE(player.ClaimVipReward());
                    ++claims;
                }
                EXPECT_FALSE(player.ClaimVipReward());
            }
            EXPECT_EQ(player.lastVipRewardIndex, claims - 1);
        });
    }
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// Up to the last threshold of the day, a paying player is offered the bonus; each bonus taken counts.
TEST(MonetizerBonus, IsOfferedWithinTheWindowAfterAPurchaseUpToTheDaysLimit) {
    InFreshProcess([] {
        const TestSettings config("monetizer_bonus", R"({"Enabled": true, "DaysSinceLastPurchaseToGiveRewards": 7,
            "DisplayProbabilityMonetizer": [{"ViewCount": 1, "Probability": 1}],
            "DropTables": {"battle_end": [{"ComicID": "Kessa", "Weight": 1}]}})");
        TestEngine engine;
        engine.Spawn<GameStateData>();
        Clock::SetUtcNow(DateTime(2026, 12, 1, 12));
        PlayerData player(true);
        player.InitDayZeroTime();
        player.everSpentMoney = true;
        player.lastRealMoneySpentTime = Clock::UtcNow().AddDays(-1);

        ASSERT_TRUE(player.ShouldGiveMonetizerBonus());
        player.OnGetMonetizerBonus("battle_end", 2);
        EXPECT_EQ(player.monetizerBonusCountToday, 1);
        EXPECT_EQ(player.monetizerBonusRewardCount, 1);
        EXPECT_TRUE(player.ShouldGiveMonetizerBonus());
        player.OnGetMonetizerBonus("battle_end", 1);
        EXPECT_FALSE(player.ShouldGiveMonetizerBonus()) << "two today";
        player.OnGetMonetizerBonus("no_such_table", 1);
        EXPECT_EQ(player.monetizerBonusCountToday, 2);

        Clock::SetUtcNow(Clock::UtcNow().AddDays(1));
        EXPECT_TRUE(player.ShouldGiveMonetizerBonus()) << "a new day";
        Clock::SetUtcNow(Clock::UtcNow().AddDays(7));
        EXPECT_FALSE(player.ShouldGiveMonetizerBonus()) << "the window has closed";
    });
}

}  // namespace
}  // namespace tsr
