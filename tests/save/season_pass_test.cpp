/*
 * Checks how season points become tiers, how rewards are claimed and how the pass follows the
 * calendar. The first tests pass a hand-made season to ProcessSeasonXP; the later ones put a
 * catalogue in place, set the clock and let CheckActiveSeasonPass find the season, settle the
 * record and turn points into tiers. Seasons can repeat in rounds, and a player's record has to
 * survive starts at a wrong time without losing or paying anything twice. Tests that set the clock
 * or a catalogue run in a fresh process, because both are reached through static calls and would
 * otherwise carry over.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "comics/comic_holders.h"
#include "comics/comic_manager.h"
#include "content/records/comic_content_records.h"
#include "engine/scene/clock.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/engine/fresh_process.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

using enum CurrencyType;

// Three tiers of 100 points each, followed by two overflow tiers that take turns. The text "None"
// marks a tier without a reward on that track.
SeasonPassBaseData Pass() {
    SeasonPassBaseData pass;
    pass.identifier = "winter";
    pass.freeTiers = {"f0", "None", "f2"};
    pass.premiumTiers = {"p0", "p1", "p2"};
    pass.overflowFreeTiers = {"o0", "o1"};
    pass.overflowPremiumTiers = {"None", "None"};
    pass.spXPPerTeir = 100;
    return pass;
}

class SeasonPass : public testing::Test {
protected:
    SeasonPass() { engine.Spawn<GameStateData>(); }

    // Adds to the balance directly, so the points stay unspent until the test calls
    // ProcessSeasonXP.
    void Earn(int64_t xp) { player.currencies.Overwrite(SeasonPassXP, player.GetCurrency(SeasonPassXP) + xp); }

    TestEngine engine;
    PlayerData player;
};

TEST_F(SeasonPass, PointsBecomeTiersAndThePassRunsOnInItsOverflowTiers) {
    Earn(250);
    player.ProcessSeasonXP(Pass());
    // 250 points pay for two tiers at 100 each and leave 50. Tiers count from 0, so these are f0
    // and "None" on the free track, p0 and p1 on the premium one.
    EXPECT_EQ(player.activeSeasonPass.tiersUnlocked, 2);
    EXPECT_EQ(player.GetCurrency(SeasonPassXP), 50);
    EXPECT_EQ(player.activeSeasonPass.unclaimedFreeRewards.Count(), 1) << "tier 1 has no free reward";
    EXPECT_EQ(player.activeSeasonPass.unclaimedPremiumRewards.Count(), 2) << "waits whether or not premium is bought";

    Earn(350);
    player.ProcessSeasonXP(Pass());
    // The 50 left and 350 more make 400, enough for four further tiers, 2 to 5. From tier 3 on the
    // overflow list repeats: o0, o1, o0. Its premium side is "None" throughout, so tier 4 adds no
    // premium entry.
    EXPECT_EQ(player.activeSeasonPass.tiersUnlocked, 6);
    EXPECT_EQ(player.activeSeasonPass.unclaimedFreeRewards[3], "o0");
    EXPECT_EQ(player.activeSeasonPass.unclaimedFreeRewards[5], "o0");
    EXPECT_FALSE(player.activeSeasonPass.unclaimedPremiumRewards.ContainsKey(4));
}

TEST_F(SeasonPass, APassWithoutOverflowTiersStopsAtItsLastTier) {
    SeasonPassBaseData pass = Pass();
    pass.overflowFreeTiers.clear();
    pass.overflowPremiumTiers.clear();
    Earn(1000);
    player.ProcessSeasonXP(pass);
    EXPECT_EQ(player.activeSeasonPass.tiersUnlocked, 3);
    // Three tiers cost 300 of the 1000 points; the rest stays in the balance instead of being
    // lost.
    EXPECT_EQ(player.GetCurrency(SeasonPassXP), 700);
}

TEST_F(SeasonPass, ClaimingAllLeavesPremiumRewardsToAPlayerWithoutPremium) {
    Earn(300);
    player.ProcessSeasonXP(Pass());
    player.ClaimAllPendingSeasonPassRewards();
    EXPECT_TRUE(player.activeSeasonPass.unclaimedFreeRewards.IsEmpty());
    EXPECT_EQ(player.activeSeasonPass.unclaimedPremiumRewards.Count(), 3);
    // tiersClaimed counts rewards, not tiers: f0 and f2 make two, and the three premium rewards
    // later bring it to five.
    EXPECT_EQ(player.activeSeasonPass.tiersClaimed, 2);

    player.activeSeasonPass.premiumUnlocked = true;
    player.ClaimAllPendingSeasonPassRewards();
    EXPECT_TRUE(player.activeSeasonPass.unclaimedPremiumRewards.IsEmpty());
    EXPECT_EQ(player.activeSeasonPass.tiersClaimed, 5);
}

TEST_F(SeasonPass, APremiumClaimWithoutPremiumChangesNothing) {
    Earn(100);
    player.ProcessSeasonXP(Pass());
    // The first argument picks the track, true for free and false for premium; the second is the
    // tier. The refused claim must not count, so tiersClaimed is 1 after both calls.
    player.ClaimPendingSeasonPassReward(false, 0);
    EXPECT_TRUE(player.activeSeasonPass.unclaimedPremiumRewards.ContainsKey(0));
    player.ClaimPendingSeasonPassReward(true, 0);
    EXPECT_FALSE(player.activeSeasonPass.unclaimedFreeRewards.ContainsKey(0));
    EXPECT_EQ(player.activeSeasonPass.tiersClaimed, 1);
}

// The premium track is bought before it opens: without the hero points nothing changes.
TEST(SeasonPassPremium, IsUnlockedOnlyWhenItsPriceWasPaid) {
    InFreshProcess([] {
        const TestContent catalogue({{"comics/catalogue.json", R"({"seasonPassBaseData": {"winter": {
            "Identifier": "winter", "HPCost": 300, "SpXPPerTeir": 100,
            "StartDate": "2026-12-01T00:00:00Z", "EndDate": "2027-01-31T00:00:00Z"}}})"}});
        TestEngine engine;
        engine.Spawn<GameStateData>();
        Clock::SetUtcNow(DateTime(2026, 12, 28, 12));
        PlayerData player;
        player.CheckActiveSeasonPass();
        ASSERT_EQ(player.activeSeasonPass.seasonPassID, "winter");

        // One point short of the price: the purchase must neither unlock the track nor take the
        // 299. The single point granted next makes it exact and leaves 0.
        player.GrantCurrency(HeroPoints, 299, {});
        player.UnlockPremiumSeasonPass();
        EXPECT_FALSE(player.activeSeasonPass.premiumUnlocked);
        EXPECT_EQ(player.GetCurrency(HeroPoints), 299);

        player.GrantCurrency(HeroPoints, 1, {});
        player.UnlockPremiumSeasonPass();
        EXPECT_TRUE(player.activeSeasonPass.premiumUnlocked);
        EXPECT_EQ(player.GetCurrency(HeroPoints), 0);
    });
}

// Two seasons a year, which start again once the second has ended, as an event's runs do.
constexpr char kTwoSeasons[] = R"({"seasonPassesRepeat": true, "seasonPassBaseData": {
    "spring": {"Identifier": "spring", "HPCost": 300, "SpXPPerTeir": 100,
               "StartDate": "2026-01-01T00:00:00Z", "EndDate": "2026-06-30T23:59:59Z"},
    "autumn": {"Identifier": "autumn", "HPCost": 300, "SpXPPerTeir": 100,
               "StartDate": "2026-07-01T00:00:00Z", "EndDate": "2026-12-31T23:59:59Z"}}})";

// Both seasons with three tiers on each track, and a player of them.
struct SeasonsWithTiers {
    static std::string Seasons() {
        std::string seasons = kTwoSeasons;
        for (const char* start : {R"("StartDate": "2026-01-01)", R"("StartDate": "2026-07-01)"}) {
            // Inserts the tiers in front of each start date by replacing zero characters. Each
            // date occurs once in the catalogue, so it leads to its own season. Should a date be
            // changed there but not here, find would fail and replace would throw.
            seasons.replace(seasons.find(start), 0,
                            R"("FreeTiers": ["f0", "f1", "f2"], "PremiumTiers": ["p0", "p1", "p2"], )");
        }
        return seasons;
    }
    SeasonsWithTiers() { engine.Spawn<GameStateData>(); }
    // A start at that time, as the main menu checks the pass.
    void StartAt(DateTime when) {
        Clock::SetUtcNow(when);
        player.CheckActiveSeasonPass();
    }

    // Declared before the engine, so the catalogue is in place when the engine is made and
    // outlives it.
    TestContent catalogue{{{"comics/catalogue.json", Seasons()}}};
    TestEngine engine;
    PlayerData player;
};

TEST(SeasonPassRounds, TheSeasonsStartAgainOnceTheLastHasEnded) {
    InFreshProcess([] {
        const TestContent catalogue({{"comics/catalogue.json", kTwoSeasons}});
        TestEngine engine;
        // What is expected at one moment: the running season with its end date, and the start of
        // the season after it. Times are chosen at the edges: the last second of autumn still
        // belongs to it, and the next second is spring of the second round, named "spring-2".
        struct Case {
            DateTime now;
            const char* running;  // Empty for none.
            const char* ends;
            DateTime nextStart;
        };
        // The last row by numbers: round 4 begins 3 times 365 = 1095 days after 1 January 2026.
        // Because 2028 has 366 days that is 31 December 2028, so the round ends on 30 December
        // 2029 and the next begins a day later.
        for (const Case& c : {
                 Case{DateTime(2025, 12, 31, 12), "", "", DateTime(2026, 1, 1)},
                 Case{DateTime(2026, 3, 1), "spring", "2026-06-30T23:59:59Z", DateTime(2026, 7, 1)},
                 Case{DateTime(2026, 12, 31, 23, 59, 59), "autumn", "2026-12-31T23:59:59Z", DateTime(2027, 1, 1)},
                 Case{DateTime(2027, 1, 1), "spring-2", "2027-06-30T23:59:59Z", DateTime(2027, 7, 1)},
                 // Each round is 365 days long, as the first was: past 2028's leap day the rounds begin a day early.
                 Case{DateTime(2029, 8, 1), "autumn-4", "2029-12-30T23:59:59Z", DateTime(2029, 12, 31)},
             }) {
            Clock::SetUtcNow(c.now.WithKind(DateTimeKind::Utc));
            const SeasonPassBaseData* pass = ComicManager::GetActiveSeasonPass();
            EXPECT_EQ(pass ? pass->identifier : "", c.running) << c.now.ToIsoString();
            EXPECT_EQ(pass ? pass->endDate : "", c.ends) << c.now.ToIsoString();
            EXPECT_EQ(ComicManager::GetNextSeasonPassStart(c.now), c.nextStart) << c.now.ToIsoString();
        }
        // A later round's season is the season itself but for its name and dates.
        const SeasonPassBaseData* later = ComicManager::GetActiveSeasonPass();
        ASSERT_NE(later, nullptr);
        EXPECT_EQ(later->hPCost, 300);
        EXPECT_EQ(later->TileArt().Get(), ComicManager::Data().seasonPassBaseData[HString("autumn")].TileArt().Get());
    });
}

TEST(SeasonPassRounds, SeasonsThatDoNotRepeatEndWithTheLast) {
    InFreshProcess([] {
        std::string once = kTwoSeasons;
        // The first "true" in the text is the value of seasonPassesRepeat. Without repetition
        // there is neither a running season nor a next start after 2026.
        once.replace(once.find("true"), 4, "false");
        const TestContent catalogue({{"comics/catalogue.json", once}});
        TestEngine engine;
        Clock::SetUtcNow(DateTime(2027, 1, 1, 12).WithKind(DateTimeKind::Utc));
        EXPECT_EQ(ComicManager::GetActiveSeasonPass(), nullptr);
        EXPECT_EQ(ComicManager::GetNextSeasonPassStart(DateTime(2027, 1, 1, 12)), std::nullopt);
    });
}

// The player's record takes a later round as a season of its own: what waited is claimed, and the track starts afresh.
TEST(SeasonPassRounds, APlayerStartsTheNextRoundFromItsFirstTier) {
    InFreshProcess([] {
        const TestContent catalogue({{"comics/catalogue.json", kTwoSeasons}});
        TestEngine engine;
        engine.Spawn<GameStateData>();
        PlayerData player;
        Clock::SetUtcNow(DateTime(2026, 12, 20).WithKind(DateTimeKind::Utc));
        player.CheckActiveSeasonPass();
        player.activeSeasonPass.premiumUnlocked = true;
        // Set by hand, since this catalogue lists no tiers to earn. Together with the premium flag
        // it gives the new round something to clear.
        player.activeSeasonPass.tiersUnlocked = 7;
        ASSERT_EQ(player.activeSeasonPass.seasonPassID, "autumn");

        Clock::SetUtcNow(DateTime(2027, 1, 2).WithKind(DateTimeKind::Utc));
        player.CheckActiveSeasonPass();
        EXPECT_EQ(player.activeSeasonPass.seasonPassID, "spring-2");
        EXPECT_EQ(player.activeSeasonPass.tiersUnlocked, 0);
        EXPECT_FALSE(player.activeSeasonPass.premiumUnlocked);
        // The expiry is the end of the round's own season, a year after that of the first spring.
        EXPECT_EQ(player.activeSeasonPass.expirationDate, DateTime(2027, 6, 30, 23, 59, 59));
    });
}

// A start with the clock set back into the season before, and one at the right time again: the record of the season
// played keeps its premium, tiers and claims, and none of them is paid again.
TEST(SeasonPassRounds, AClockSetBackIntoTheSeasonBeforeKeepsThePlayersSeason) {
    const struct {
        const char* why;
        // Autumn starts on 1 July and play is on 5 July at noon. An hour or a day back is still
        // autumn, while ten days lead to 25 June and thirty to 5 June, both in spring.
        TimeSpan back;
    } cases[] = {{"an hour", TimeSpan::FromHours(1)},
                 {"a day", TimeSpan::FromDays(1)},
                 {"ten days, into spring", TimeSpan::FromDays(10)},
                 {"a month, into spring", TimeSpan::FromDays(30)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        InFreshProcess([&] {
            SeasonsWithTiers seasons;
            PlayerData& player = seasons.player;
            const DateTime played = DateTime(2026, 7, 5, 12).WithKind(DateTimeKind::Utc);
            seasons.StartAt(played);
            ASSERT_EQ(player.activeSeasonPass.seasonPassID, "autumn");
            player.GrantCurrency(HeroPoints, 300, {});
            player.UnlockPremiumSeasonPass();
            ASSERT_TRUE(player.activeSeasonPass.premiumUnlocked);
            player.GrantCurrency(SeasonPassXP, 250, {});
            // Besides finding the season, this call spends the points: 250 give two tiers and
            // leave 50. With premium bought, each tier has a free and a premium reward, hence four
            // claims.
            player.CheckActiveSeasonPass();
            player.ClaimAllPendingSeasonPassRewards();
            ASSERT_EQ(player.activeSeasonPass.tiersUnlocked, 2);
            ASSERT_EQ(player.activeSeasonPass.tiersClaimed, 4);

            // The first start sees the wrong time, the second the right one. If the first had
            // settled or replaced autumn's record, the second would find fewer tiers, no premium
            // or rewards to claim again.
            seasons.StartAt(played - c.back);
            seasons.StartAt(played.AddHours(1));
            EXPECT_EQ(player.activeSeasonPass.seasonPassID, "autumn");
            EXPECT_TRUE(player.activeSeasonPass.premiumUnlocked) << "the premium bought is kept";
            EXPECT_EQ(player.activeSeasonPass.tiersUnlocked, 2);
            EXPECT_EQ(player.activeSeasonPass.tiersClaimed, 4);
            EXPECT_EQ(player.GetCurrency(SeasonPassXP), 50);
            EXPECT_TRUE(player.activeSeasonPass.unclaimedFreeRewards.IsEmpty()) << "no tier to claim twice";
            EXPECT_TRUE(player.activeSeasonPass.unclaimedPremiumRewards.IsEmpty());
        });
    }
}

// One start with the clock ahead, with no play or with the premium bought and points earned there, then the right time
// and play on: the running season plays its own record, and a later season's record written ahead waits for its season
// with what was bought there, charged once.
TEST(SeasonPassRounds, AStartWithTheClockAheadLeavesTheRunningSeasonItsRecord) {
    const struct {
        // From 1 March, up to thirty days ahead is still spring, so the same record is played. 150
        // days lead to 29 July in autumn and 365 days to spring of the next round, each with a
        // record of its own.
        const char* why;
        TimeSpan ahead;
        const char* seasonAhead;
    } cases[] = {{"an hour", TimeSpan::FromHours(1), "spring"},
                 {"a day", TimeSpan::FromDays(1), "spring"},
                 {"a week", TimeSpan::FromDays(7), "spring"},
                 {"a month", TimeSpan::FromDays(30), "spring"},
                 {"five months, into autumn", TimeSpan::FromDays(150), "autumn"},
                 {"a year, into the next round's spring", TimeSpan::FromDays(365), "spring-2"}};
    for (const auto& c : cases) {
        for (const bool playedAhead : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.why << (playedAhead ? ", premium bought there" : ", no play"));
            InFreshProcess([&] {
                SeasonsWithTiers seasons;
                PlayerData& player = seasons.player;
                const DateTime played = DateTime(2026, 3, 1, 12).WithKind(DateTimeKind::Utc);
                seasons.StartAt(played);
                // Enough for two premium tracks at 300. A second purchase for the same season
                // would show as a missing 300, and one for a later season can still be paid.
                player.GrantCurrency(HeroPoints, 600, {});
                player.UnlockPremiumSeasonPass();
                player.GrantCurrency(SeasonPassXP, 250, {});
                player.CheckActiveSeasonPass();
                ASSERT_EQ(player.activeSeasonPass.tiersUnlocked, 2);

                seasons.StartAt(played + c.ahead);
                ASSERT_EQ(player.activeSeasonPass.seasonPassID, c.seasonAhead);
                const bool anotherSeason = std::string_view(c.seasonAhead) != "spring";
                if (playedAhead) {
                    // Within spring this must do nothing, as premium is already bought. The 120
                    // points then join the 50 left: 170 give the third tier and leave 70. In
                    // another season they stand alone and give one tier and 20.
                    player.UnlockPremiumSeasonPass();
                    player.GrantCurrency(SeasonPassXP, 120, {});
                    player.CheckActiveSeasonPass();
                }
                // Spring's 300 is paid in each case; a further 300 is due just when premium was
                // bought in another season.
                const int64_t paid = playedAhead && anotherSeason ? 600 : 300;
                ASSERT_EQ(player.GetCurrency(HeroPoints), 600 - paid) << "premium charged once for each season";

                seasons.StartAt(played.AddHours(1));
                // A reference to the live field, not a copy, so it is used before the clock moves
                // on and the record changes.
                const SeasonPassInfo& spring = player.activeSeasonPass;
                EXPECT_EQ(spring.seasonPassID, "spring");
                EXPECT_TRUE(spring.premiumUnlocked) << "the premium bought for the season is kept";
                // Points earned in another season must not reach spring, which then still has its
                // two tiers and 50 points.
                EXPECT_EQ(spring.tiersUnlocked, playedAhead && !anotherSeason ? 3 : 2);
                EXPECT_EQ(player.GetCurrency(SeasonPassXP), playedAhead && !anotherSeason ? 70 : 50);
                // A season left for another by the clock ahead had what waited claimed there, once.
                EXPECT_EQ(spring.unclaimedFreeRewards.IsEmpty(), anotherSeason);
                player.UnlockPremiumSeasonPass();
                EXPECT_EQ(player.GetCurrency(HeroPoints), 600 - paid) << "nothing charged again";

                // A few days' play at the right time go to the running season.
                Clock::SetUtcNow(played.AddDays(3));
                // With 50 left this makes 150 and opens the third tier. Where that tier was
                // reached ahead, 170 points buy nothing more, as these seasons have no overflow
                // tiers.
                player.GrantCurrency(SeasonPassXP, 100, {});
                player.CheckActiveSeasonPass();
                EXPECT_EQ(player.activeSeasonPass.seasonPassID, "spring");
                EXPECT_EQ(player.activeSeasonPass.tiersUnlocked, 3) << "the last of its three tiers";
                EXPECT_FALSE(player.activeSeasonPass.unclaimedPremiumRewards.IsEmpty()) << "its tiers to claim";

                // The later season, reached at last, plays the record written ahead.
                if (anotherSeason) {
                    // An hour after the earlier visit, so that the record written then has to be
                    // found again, not made anew. Unplayed, it starts with no tiers and no points:
                    // spring's balance does not carry over.
                    seasons.StartAt(played + c.ahead + TimeSpan::FromHours(1));
                    EXPECT_EQ(player.activeSeasonPass.seasonPassID, c.seasonAhead);
                    EXPECT_EQ(player.activeSeasonPass.premiumUnlocked, playedAhead);
                    EXPECT_EQ(player.activeSeasonPass.tiersUnlocked, playedAhead ? 1 : 0);
                    EXPECT_EQ(player.GetCurrency(SeasonPassXP), playedAhead ? 20 : 0);
                }
            });
        }
    }
}

// Between seasons, or before the first, a record of a season still to come is not settled: it waits whole.
TEST(SeasonPassRounds, AClockSetBackBeforeTheFirstSeasonLeavesItsRecordWhole) {
    InFreshProcess([] {
        SeasonsWithTiers seasons;
        PlayerData& player = seasons.player;
        const DateTime played = DateTime(2026, 1, 5).WithKind(DateTimeKind::Utc);
        // 150 points give one tier and leave 50, so one free reward is waiting when the clock goes
        // back.
        seasons.StartAt(played);
        player.GrantCurrency(SeasonPassXP, 150, {});
        player.CheckActiveSeasonPass();
        ASSERT_EQ(player.activeSeasonPass.unclaimedFreeRewards.Count(), 1);

        // Ten days before 5 January is 26 December 2025, when no season runs. Moving to another
        // season claims what waits; here nothing may be claimed, so the reward and the 50 points
        // are still there on return.
        seasons.StartAt(played - TimeSpan::FromDays(10));
        seasons.StartAt(played);
        EXPECT_EQ(player.activeSeasonPass.seasonPassID, "spring");
        EXPECT_EQ(player.activeSeasonPass.unclaimedFreeRewards.Count(), 1);
        EXPECT_EQ(player.GetCurrency(SeasonPassXP), 50);
    });
}

}  // namespace
}  // namespace tsr
