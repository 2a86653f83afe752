#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/clock.h"
#include "save/player_data.h"
#include "support/engine/clock_moves.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

class StoreState : public testing::Test {
protected:
    StoreState() {
        Clock::SetUtcNow(DateTime(2026, 12, 28, 12));
        player.publicGUID = "player-7";
    }

    static std::vector<uint32_t> Draws(PlayerData& record, int count) {
        std::vector<uint32_t> draws;
        for (int index = 0; index < count; ++index) {
            draws.push_back(record.RollForStorePool("winter", 1000));
        }
        return draws;
    }

    TestEngine engine;
    PlayerData player;
};

// The seed is the MD5 of the stream id, the 48-hour period and the public id, read big-endian: another device of
// the same player must draw exactly the same.
TEST_F(StoreState, APoolDrawsTheSameOnEveryDeviceOfThePlayer) {
    EXPECT_EQ(player.GenerateInitialSeedForPlayerAndId("__POOL__winter"),
              PseudoRandomSeed(0x00993f93d52a71a4, 0x5d1d9f5eed19a509));

    PlayerData otherDevice;
    otherDevice.publicGUID = "player-7";
    ASSERT_TRUE(player.SeedStorePool("winter"));
    Clock::SetUtcNow(DateTime(2026, 12, 28, 20));  // Later in the same period.
    ASSERT_TRUE(otherDevice.SeedStorePool("winter"));
    EXPECT_EQ(Draws(player, 6), Draws(otherDevice, 6));

    PlayerData stranger;
    stranger.publicGUID = "player-8";
    EXPECT_NE(Draws(stranger, 6), Draws(otherDevice, 6));
}

// A run with a fixed seed draws the same for every new player, whatever public id the server gave them; without one,
// each player draws their own.
TEST_F(StoreState, AFixedSeedHoldsOverThePublicId) {
    PlayerData stranger;
    stranger.publicGUID = "player-8";
    EXPECT_NE(Draws(player, 5), Draws(stranger, 5));

    PlayerData::fixedStreamSeed = 1;
    PlayerData first;
    first.publicGUID = "player-9";
    PlayerData second;
    second.publicGUID = "player-10";
    const std::vector<uint32_t> drawn = Draws(first, 5);
    EXPECT_EQ(drawn, Draws(second, 5));
    PlayerData::fixedStreamSeed = 2;
    PlayerData third;
    third.publicGUID = "player-9";
    EXPECT_NE(Draws(third, 5), drawn) << "another seed, other draws";
    PlayerData::fixedStreamSeed.reset();
}

TEST_F(StoreState, AStreamIsNeverReseededAndItsExpiryOnlyMovesLater) {
    const DateTime soon = DateTime(2027, 1, 5);
    ASSERT_TRUE(player.SeedVault("crypt", soon));
    const float first = player.RollForVault("crypt");

    EXPECT_FALSE(player.SeedVault("crypt", DateTime(2027, 1, 1)));
    EXPECT_EQ(player.randomSeeds["__VAULT__crypt"].expiresAt, soon);
    EXPECT_FALSE(player.SeedVault("crypt", DateTime(2027, 2, 1)));
    EXPECT_EQ(player.randomSeeds["__VAULT__crypt"].expiresAt, DateTime(2027, 2, 1));

    PlayerData fresh;
    fresh.publicGUID = "player-7";
    fresh.SeedVault("crypt", soon);
    EXPECT_EQ(fresh.RollForVault("crypt"), first);
    EXPECT_NE(fresh.RollForVault("crypt"), first) << "the stream goes on where it stopped";
}

TEST_F(StoreState, OffersAreSeededOnlyOnceTheRecordIsLoadedAndHasAPublicId) {
    EXPECT_FALSE(player.CanSeedOffers());
    player.isLoaded = true;
    EXPECT_TRUE(player.CanSeedOffers());
    player.publicGUID.clear();
    EXPECT_FALSE(player.CanSeedOffers());
}

TEST_F(StoreState, AnExpiredVaultReadsAsMissingButStaysStored) {
    player.SetVaultInstance({.totalDraws = 3, .vaultIdentifier = "crypt", .expiresAt = Clock::UtcNow().AddSeconds(-1)});
    VaultInstance vault{.totalDraws = 9};
    EXPECT_FALSE(player.GetVaultInstance("crypt", vault));
    EXPECT_EQ(vault.totalDraws, 0);
    EXPECT_TRUE(player.vaultInstances.ContainsKey("crypt"));
    EXPECT_TRUE(player.EraseVaultInstance("crypt"));
}

TEST_F(StoreState, ABundleKeepsWhenItWasFirstSeenAndFirstPresented) {
    const DateTime first = Clock::UtcNow();
    player.ReportStoreBundleShown("cape_bundle");
    Clock::SetUtcNow(first.AddHours(5));
    player.ReportStoreBundleShown("cape_bundle");
    StoreBundlePlayerData data;
    ASSERT_TRUE(player.TryGetStoreBundlePlayerData("cape_bundle", data));
    EXPECT_EQ(data.firstSeenAt, first);
    EXPECT_EQ(data.lastPresentationEnabled, first);
    EXPECT_EQ(data.lastSeenAt, first.AddHours(5));
    EXPECT_TRUE(player.IsStoreBundlePresentationEnabled("cape_bundle"));

    DateTime bucketTime;
    player.ReportStoreBundlePurchased("cape_bundle", "");
    EXPECT_FALSE(player.GetLastPurchaseTimeForPresentationBucket("", bucketTime));
    player.ReportStoreBundlePurchased("cape_bundle", "capes");
    EXPECT_TRUE(player.GetLastPurchaseTimeForPresentationBucket("capes", bucketTime));
    ASSERT_TRUE(player.TryGetStoreBundlePlayerData("cape_bundle", data));
    EXPECT_EQ(data.lastPurchasedAt, first.AddHours(5));
}

// A calendar moved back before the bundle's showing, as a player's clock set a year behind: the times that lie ahead
// are not kept, or an offer of two days would read as ending in a year; the window begins again at this showing.
TEST_F(StoreState, ABundleSeenAgainBeforeItsRecordedShowingStartsItsWindowThen) {
    const DateTime first = Clock::UtcNow();
    player.ReportStoreBundleShown("cape_bundle");
    Clock::SetUtcNow(first.AddDays(-366));
    player.ReportStoreBundleShown("cape_bundle");
    StoreBundlePlayerData data;
    ASSERT_TRUE(player.TryGetStoreBundlePlayerData("cape_bundle", data));
    EXPECT_EQ(data.firstSeenAt, first.AddDays(-366));
    EXPECT_EQ(data.lastPresentationEnabled, first.AddDays(-366));
    EXPECT_EQ(data.lastSeenAt, first.AddDays(-366));
}

// What the save keeps of the offers, then the start's pass with the clock set back and again at the right time: a
// bundle bought in its turn, a bought shield with its cooldown, a vault's draws, a bundle's purchase and its bucket's
// cooldown and a pool's turn all stand as they were, none dropped and none free to be had again.
TEST_F(StoreState, AStartWithTheClockSetBackAndForwardAgainKeepsTheOffersRecords) {
    const struct {
        const char* why;
        TimeSpan back;
    } cases[] = {{"an hour", TimeSpan::FromHours(1)},
                 {"a day", TimeSpan::FromDays(1)},
                 {"ten days", TimeSpan::FromDays(10)},
                 {"a month", TimeSpan::FromDays(30)}};
    const DateTime bought = Clock::UtcNow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Clock::SetUtcNow(bought);
        PlayerData record;
        record.MarkBundlePurchased("dawn", bought.AddHours(6));
        record.OnPurchaseShield("ironring-2", bought.AddDays(3), "day", bought.AddHours(24), bought.AddHours(48));
        record.SetVaultInstance({.totalDraws = 4, .vaultIdentifier = "crypt", .expiresAt = bought.AddDays(2)});
        record.ReportStoreBundlePurchased("cape_bundle", "capes");
        record.SetLastPoolRefresh("winter", bought);
        for (const DateTime start : {bought - c.back, bought.AddHours(1)}) {
            Clock::SetUtcNow(start);
            record.InternalPrepareLoadedData();
            record.CheckForExpiredShields();
            EXPECT_TRUE(record.IsBundlePurchased("dawn", bought.AddHours(6)));
            EXPECT_EQ(record.GetShieldExpirationTime("ironring-2"), bought.AddHours(24));
            EXPECT_EQ(record.GetShieldOfferCooldownOverTime("ironring-2", "day"), bought.AddHours(48));
            VaultInstance vault;
            EXPECT_TRUE(record.GetVaultInstance("crypt", vault));
            EXPECT_EQ(vault.totalDraws, 4);
            StoreBundlePlayerData data;
            ASSERT_TRUE(record.TryGetStoreBundlePlayerData("cape_bundle", data));
            EXPECT_EQ(data.lastPurchasedAt, bought);
            DateTime bucket;
            EXPECT_TRUE(record.GetLastPurchaseTimeForPresentationBucket("capes", bucket));
            EXPECT_EQ(bucket, bought);
            EXPECT_EQ(record.GetLastPoolRefresh("winter"), bought);
        }
    }
}

// One start with the clock ahead, with no play or with a draw from the vault's window there, then the right time: the
// running window's box keeps its draws and a bundle bought in its window stays bought, and a later window's box waits
// for its window.
TEST_F(StoreState, AStartWithTheClockAheadLeavesTheRunningWindowsOffersTheirRecords) {
    const DateTime right = Clock::UtcNow();
    for (const ClockMove& c : StartsAhead()) {
        for (const bool drewAhead : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.why << (drewAhead ? ", a draw there" : ", no play"));
            Clock::SetUtcNow(right);
            PlayerData record;
            // Windows of three days: the running one began a day ago.
            const DateTime opened = right.AddDays(-1);
            record.SetVaultInstance(
                {.totalDraws = 4, .vaultIdentifier = "crypt", .expiresAt = opened.AddDays(3), .startsAt = opened});
            record.MarkBundlePurchased("dawn", opened.AddDays(3));

            const DateTime ahead = right + c.by;
            Clock::SetUtcNow(ahead);
            record.InternalPrepareLoadedData();
            VaultInstance box;
            const bool sameWindow = ahead < opened.AddDays(3);
            EXPECT_EQ(record.GetVaultInstance("crypt", box), sameWindow);
            if (drewAhead) {
                const int64_t windows = (ahead - opened).Ticks() / TimeSpan::FromDays(3).Ticks();
                const DateTime start = opened + TimeSpan::FromDays(3) * windows;
                box.vaultIdentifier = "crypt";
                box.startsAt = box.startsAt == DateTime() ? start : box.startsAt;
                box.expiresAt = box.startsAt.AddDays(3);
                box.totalDraws += 1;
                record.SetVaultInstance(box);
            }

            Clock::SetUtcNow(right.AddMinutes(15));
            record.InternalPrepareLoadedData();
            EXPECT_TRUE(record.GetVaultInstance("crypt", box));
            EXPECT_EQ(box.totalDraws, drewAhead && sameWindow ? 5 : 4) << "the running window's draws";
            EXPECT_EQ(box.expiresAt, opened.AddDays(3));
            EXPECT_TRUE(record.IsBundlePurchased("dawn", opened.AddDays(3))) << "not to be bought again";

            if (drewAhead && !sameWindow) {
                Clock::SetUtcNow(ahead.AddMinutes(1));
                EXPECT_TRUE(record.GetVaultInstance("crypt", box));
                EXPECT_EQ(box.totalDraws, 1) << "the later window's box, drawn ahead";
            }
        }
    }
}

// A vault pack's daily discount taken with the clock ahead is taken for that day alone: at the right time today's is
// still there, taken once, and the day taken ahead has had its own when it comes. A record of before the days were
// kept knows its last day only.
TEST_F(StoreState, ADiscountTakenWithTheClockAheadLeavesTheDaysBeforeTheirOwn) {
    const DateTime right = Clock::UtcNow();
    for (const ClockMove& c : StartsAhead()) {
        SCOPED_TRACE(c.why);
        PlayerData record;
        Clock::SetUtcNow(right + c.by);
        record.OnPurchaseDiscountedComicPack("crypt_one");
        const DateTime aheadDay = (right + c.by).ToLocalTime();
        const bool sameDay =
            aheadDay.Year() == right.ToLocalTime().Year() && aheadDay.DayOfYear() == right.ToLocalTime().DayOfYear();
        Clock::SetUtcNow(right);
        EXPECT_EQ(record.TookComicPackDiscountOnDayOf("crypt_one", right), sameDay) << "today's discount is left";
        record.OnPurchaseDiscountedComicPack("crypt_one");
        EXPECT_TRUE(record.TookComicPackDiscountOnDayOf("crypt_one", right));
        EXPECT_FALSE(record.TookComicPackDiscountOnDayOf("crypt_one", right.AddDays(-1)));
        EXPECT_TRUE(record.TookComicPackDiscountOnDayOf("crypt_one", right + c.by)) << "given once, on its day";
    }
    PlayerData old;
    old.discountedComicPackPurchaseTimeTable = {{"crypt_one", right}};
    EXPECT_TRUE(old.TookComicPackDiscountOnDayOf("crypt_one", right));
    EXPECT_FALSE(old.TookComicPackDiscountOnDayOf("crypt_one", right.AddDays(1)));
}

TEST_F(StoreState, ADaysRangeOfZeroHasNoBound) {
    struct Case {
        int days, minimum, maximum;
        bool applies;
    };
    for (const Case& c : {Case{2, 3, 0, false}, Case{3, 3, 0, true}, Case{40, 3, 0, true}, Case{8, 0, 7, false},
                          Case{7, 0, 7, true}, Case{0, 0, 0, true}}) {
        player.totalUniqueDaysSignedIn = c.days;
        EXPECT_EQ(player.PlayerDaysRangeAppliesToPlayer(c.minimum, c.maximum), c.applies)
            << c.days << " days in " << c.minimum << ".." << c.maximum;
    }
}

}  // namespace
}  // namespace tsr
