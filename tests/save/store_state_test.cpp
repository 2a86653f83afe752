#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/clock.h"
#include "save/player_data.h"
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
