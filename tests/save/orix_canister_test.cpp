/*
 * Moves the clock ahead and back under one player record and checks that Orix canisters and
 * multipliers neither get lost, pay twice nor outlast their time. MonthsPlayed sets up the
 * content, the engine and a player with a part-filled March canister; its StartAt then plays the
 * part of each later start of the game. The record is not saved and loaded between starts: the
 * same object lives on, so each step builds on the fill, purchase and balance left by the one
 * before.
 */
#include <gtest/gtest.h>

#include <string>

#include "comics/comic_manager.h"
#include "engine/scene/clock.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/engine/clock_moves.h"
#include "support/engine/fresh_process.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

using enum CurrencyType;

// March and April 2026 meet without a gap, and nothing covers the time from May 2026 to March
// 2027. An income of 100 puts 100 x 1.5 = 150 into a canister, and the largest fill here, 450,
// stays far below the capacity.
constexpr char kMonths[] = R"({"OrixCanisterBaseData": {
    "mar": {"Identifier": "mar", "Capacity": 3000, "Multiplier": 1.5, "PurchasePrice": 150,
            "StartDate": "2026-03-01T00:00:00Z", "EndDate": "2026-04-01T00:00:00Z"},
    "apr": {"Identifier": "apr", "Capacity": 3000, "Multiplier": 1.5, "PurchasePrice": 150,
            "StartDate": "2026-04-01T00:00:00Z", "EndDate": "2026-05-01T00:00:00Z"},
    "mar27": {"Identifier": "mar27", "Capacity": 3000, "Multiplier": 1.5, "PurchasePrice": 150,
              "StartDate": "2027-03-01T00:00:00Z", "EndDate": "2027-04-01T00:00:00Z"}},
    "orixMultiplierBaseData": {
    "double": {"Capacity": 100000, "Multiplier": 1, "DurationDays": 3}}})";

// The three months' canisters, and a player whose first Orix filled March's with 150.
struct MonthsPlayed {
    // The clock has to stand in March before the grant, because the income goes to the canister of
    // the current month.
    MonthsPlayed() {
        engine.Spawn<GameStateData>();
        engine.Spawn<ComicManager>();
        StartAt(kPlayed);
        player.GrantCurrency(Orix, 100, {});
    }
    // The clock is set first, so that the check judges the canister by the new time.
    void StartAt(DateTime when) {
        Clock::SetUtcNow(when);
        player.CheckActiveCanister();
    }

    // From noon on 10 March an hour, a day or a week ahead is still March, 30 days reach 9 April,
    // and 365 days reach 10 March 2027.
    static inline const DateTime kPlayed = DateTime(2026, 3, 10, 12).WithKind(DateTimeKind::Utc);
    TestContent catalogue{{{"comics/catalogue.json", kMonths}}};
    TestEngine engine;
    PlayerData player;
};

// One start with the clock ahead, with no play or with the canister there filled and bought, then the right time and
// a few days' play: March's canister plays on with its fill, and a later month's record waits for its month whole.
TEST(OrixCanisterMonths, AStartWithTheClockAheadLeavesTheRunningMonthItsCanister) {
    const struct {
        const char* why;
        TimeSpan ahead;
        const char* monthAhead;
    } cases[] = {{"an hour", TimeSpan::FromHours(1), "mar"},
                 {"a day", TimeSpan::FromDays(1), "mar"},
                 {"a week", TimeSpan::FromDays(7), "mar"},
                 {"a month", TimeSpan::FromDays(30), "apr"},
                 {"a year", TimeSpan::FromDays(365), "mar27"}};
    for (const auto& c : cases) {
        for (const bool playedAhead : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.why << (playedAhead ? ", filled and bought there" : ", no play"));
            // The clock is set through a static call, so a process for each case keeps its time
            // from reaching the next.
            InFreshProcess([&] {
                MonthsPlayed months;
                PlayerData& player = months.player;
                ASSERT_EQ(player.GetActiveOrixCanister().canisterID, "mar");
                ASSERT_EQ(player.GetActiveOrixCanister().contents, 150);

                months.StartAt(MonthsPlayed::kPlayed + c.ahead);
                const bool anotherMonth = std::string_view(c.monthAhead) != "mar";
                if (playedAhead) {
                    // The income comes before the purchase because a month's canister begins at
                    // its first income; the claim then marks that one as bought.
                    player.GrantCurrency(Orix, 100, {});
                    player.OnClaimOrixCanisterItemComic();
                    ASSERT_EQ(player.GetActiveOrixCanister().canisterID, c.monthAhead);
                }

                months.StartAt(MonthsPlayed::kPlayed.AddMinutes(15));
                const OrixCanisterInfo& march = player.GetActiveOrixCanister();
                EXPECT_EQ(march.canisterID, "mar");
                // Played ahead within March, the second income went into the same canister: 150 +
                // 150 = 300. Income in another month must leave March at 150.
                EXPECT_EQ(march.contents, playedAhead && !anotherMonth ? 300 : 150) << "its fill kept";
                EXPECT_EQ(march.purchased, playedAhead && !anotherMonth) << "bought only in its own month";
                EXPECT_EQ(player.extraOrixCanisterPurchases, 0);

                months.StartAt(MonthsPlayed::kPlayed.AddDays(3));
                player.GrantCurrency(Orix, 100, {});
                EXPECT_EQ(player.GetActiveOrixCanister().canisterID, "mar");
                EXPECT_EQ(player.GetActiveOrixCanister().contents, playedAhead && !anotherMonth ? 450 : 300);

                if (anotherMonth) {
                    // An hour past the earlier visit, so the clock is in the later month again,
                    // this time having come there through March.
                    months.StartAt(MonthsPlayed::kPlayed + c.ahead + TimeSpan::FromHours(1));
                    const OrixCanisterInfo& later = player.GetActiveOrixCanister();
                    EXPECT_EQ(later.canisterID, playedAhead ? c.monthAhead : "None") << "begun at its first income";
                    if (playedAhead) {
                        EXPECT_EQ(later.contents, 150);
                        EXPECT_TRUE(later.purchased);
                    }
                }
                // The balance holds the plain incomes of 100 each, two or three of them. An opened
                // canister would have added its contents on top.
                EXPECT_EQ(player.GetCurrency(Orix), playedAhead ? 300 : 200) << "no canister opened";
            });
        }
    }
}

// A bought canister whose month the clock ahead ended opens there, once: back in its month it stays opened, fills no
// more and pays nothing again, and the next month's begins afresh.
TEST(OrixCanisterMonths, ABoughtCanisterOpenedByAClockAheadIsPaidOnce) {
    InFreshProcess([] {
        MonthsPlayed months;
        PlayerData& player = months.player;
        player.OnClaimOrixCanisterItemComic();
        months.StartAt(MonthsPlayed::kPlayed.AddDays(30));
        // The balance of 100 plus the canister's 150.
        EXPECT_EQ(player.GetCurrency(Orix), 250) << "opened at its end";

        months.StartAt(MonthsPlayed::kPlayed.AddMinutes(15));
        // This income reaches the balance, 250 + 100 = 350, but not the opened canister, whose
        // contents stay at 150.
        player.GrantCurrency(Orix, 100, {});
        EXPECT_EQ(player.GetActiveOrixCanister().canisterID, "mar");
        EXPECT_TRUE(player.GetActiveOrixCanister().opened);
        EXPECT_EQ(player.GetActiveOrixCanister().contents, 150);
        months.StartAt(MonthsPlayed::kPlayed.AddDays(30));
        EXPECT_EQ(player.GetCurrency(Orix), 350) << "not opened again";
        player.GrantCurrency(Orix, 100, {});
        EXPECT_EQ(player.GetActiveOrixCanister().canisterID, "apr");
        EXPECT_EQ(player.GetActiveOrixCanister().contents, 150);
    });
}

// An Orix multiplier claimed with the clock ahead, then the right time: it runs no longer than its three days from the
// right time, rather than until three days past the clock that claimed it.
TEST(OrixMultiplierDays, OneClaimedWithTheClockAheadRunsNoLongerThanItsOwnDaysFromTheRightTime) {
    for (const ClockMove& c : StartsAhead()) {
        SCOPED_TRACE(c.why);
        InFreshProcess([&] {
            MonthsPlayed months;
            PlayerData& player = months.player;
            const DateTime right = MonthsPlayed::kPlayed;
            Clock::SetUtcNow(right + c.by);
            player.OnClaimOrixMultiplierItemComic("double");
            ASSERT_EQ(player.GetActiveOrixMultiplier().multiplierID, "double");
            Clock::SetUtcNow(right.AddMinutes(15));
            // Run on the live record in place of a save and load; after it the expiry must fit the
            // clock that was put right.
            player.InternalPrepareLoadedData();
            // An upper bound of 13 March, 12:15, so an earlier expiry passes too.
            EXPECT_LE(player.GetActiveOrixMultiplier().expirationDate, right.AddMinutes(15).AddDays(3));
            int bonus = 0;
            // The multiplier of 1 adds the amount once more: 100 + 100 = 200.
            EXPECT_EQ(player.ApplyOrixMultipliers(100, bonus), 200) << "it runs";
            // One minute past the latest expiry allowed above.
            Clock::SetUtcNow(right.AddMinutes(16).AddDays(3));
            EXPECT_EQ(player.ApplyOrixMultipliers(100, bonus), 100) << "its three days over";
            EXPECT_EQ(player.GetActiveOrixMultiplier().multiplierID, "None");
        });
    }
}

}  // namespace
}  // namespace tsr
