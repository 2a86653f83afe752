#include <gtest/gtest.h>

#include <fstream>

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

    void Earn(int64_t xp) { player.currencies.Overwrite(SeasonPassXP, player.GetCurrency(SeasonPassXP) + xp); }

    TestEngine engine;
    PlayerData player;
};

TEST_F(SeasonPass, PointsBecomeTiersAndThePassRunsOnInItsOverflowTiers) {
    Earn(250);
    player.ProcessSeasonXP(Pass());
    EXPECT_EQ(player.activeSeasonPass.tiersUnlocked, 2);
    EXPECT_EQ(player.GetCurrency(SeasonPassXP), 50);
    EXPECT_EQ(player.activeSeasonPass.unclaimedFreeRewards.Count(), 1) << "tier 1 has no free reward";
    EXPECT_EQ(player.activeSeasonPass.unclaimedPremiumRewards.Count(), 2) << "waits whether or not premium is bought";

    Earn(350);
    player.ProcessSeasonXP(Pass());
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
    EXPECT_EQ(player.GetCurrency(SeasonPassXP), 700);
}

TEST_F(SeasonPass, ClaimingAllLeavesPremiumRewardsToAPlayerWithoutPremium) {
    Earn(300);
    player.ProcessSeasonXP(Pass());
    player.ClaimAllPendingSeasonPassRewards();
    EXPECT_TRUE(player.activeSeasonPass.unclaimedFreeRewards.IsEmpty());
    EXPECT_EQ(player.activeSeasonPass.unclaimedPremiumRewards.Count(), 3);
    EXPECT_EQ(player.activeSeasonPass.tiersClaimed, 2);

    player.activeSeasonPass.premiumUnlocked = true;
    player.ClaimAllPendingSeasonPassRewards();
    EXPECT_TRUE(player.activeSeasonPass.unclaimedPremiumRewards.IsEmpty());
    EXPECT_EQ(player.activeSeasonPass.tiersClaimed, 5);
}

TEST_F(SeasonPass, APremiumClaimWithoutPremiumChangesNothing) {
    Earn(100);
    player.ProcessSeasonXP(Pass());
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

}  // namespace
}  // namespace tsr
