/*
 * Checks the sums kept in the player's record: currencies, a canister's contents, shards and
 * sessions. The tests work on a bare engine without screens, change the record through its own
 * calls and read the totals back. The fixture spawns a GameStateData before the test body runs,
 * and time passes by setting the clock.
 */
#include <gtest/gtest.h>

#include "content/game_settings/game_settings_manager.h"
#include "content/progression/shard_settings.h"
#include "engine/scene/clock.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

using enum CurrencyType;

class Economy : public testing::Test {
protected:
    Economy() { engine.Spawn<GameStateData>(); }

    static void Wait(double hours) { Clock::SetUtcNow(Clock::UtcNow().AddHours(hours)); }

    // Declared before the player, so the engine is built first and outlives the record.
    TestEngine engine;
    PlayerData player;
};

TEST_F(Economy, AGrantStopsAtTheWalletCapButNeverLowersABalance) {
    const int64_t cap = GameSettingsManager::settings().GetWalletCapForCurrency(Orix);
    ASSERT_GT(cap, 0);
    player.GrantCurrency(Orix, cap - 50, {});
    // Only 50 of these 100 still fit under the cap.
    player.GrantCurrency(Orix, 100, {});
    EXPECT_EQ(player.GetCurrency(Orix), cap);

    player.GrantCurrency(Orix, 200, {.ignoreWalletCap = true});
    // The balance is already 200 over the cap, so this grant adds nothing, yet takes nothing back.
    // The lifetime total leaves out what was cut off as well.
    player.GrantCurrency(Orix, 100, {});
    EXPECT_EQ(player.GetCurrency(Orix), cap + 200);
    EXPECT_EQ(player.GetCurrencyLifetimeEarned(Orix), cap + 200);
}

TEST_F(Economy, ASpendIsAllOrNothingAndTakesWhatWasBoughtFirst) {
    player.GrantCurrency(HeroPoints, 100, {});
    player.GrantCurrency(HeroPoints, 30, {.bought = true});

    PlayerData::CurrencyAmounts cost;
    cost.Add(HeroPoints, 50);
    cost.Add(Orix, 1);
    // No Orix is held, so the missing 1 refuses the whole cost and the 100 + 30 hero points stay.
    EXPECT_FALSE(player.SpendCurrencies(cost, {}));
    EXPECT_EQ(player.GetCurrency(HeroPoints), 130);

    EXPECT_TRUE(player.SpendCurrency(HeroPoints, 50, {}));
    // The 50 takes the 30 bought first and then 20 of the 100 earned, which leaves 80.
    EXPECT_EQ(player.GetCurrencyBought(HeroPoints), 0);
    EXPECT_EQ(player.GetCurrencyEarned(HeroPoints), 80);
}

TEST_F(Economy, ACanisterThatExpiresDuringAGrantIsPaidOutOnTopOfIt) {
    player.activeOrixCanister = {.canisterID = "spring", .contents = 400, .capacity = 1000, .purchased = true};
    player.GrantCurrency(Orix, 100, {});
    EXPECT_EQ(player.GetCurrency(Orix), 500);

    player.activeOrixCanister = {};
    player.OnClaimOrixCanisterItemComic();
    EXPECT_EQ(player.extraOrixCanisterPurchases, 1) << "bought while none runs";
}

TEST_F(Economy, ShardsAreCappedShownAsNewAndNeverOverdrawn) {
    const int most = ShardSettingsManager::GetMaxShards(ShardType::Costume);
    player.AddShards(ShardType::Costume, "cape", 10, {}, ShardOrigin::Bonus);
    player.AddShards(ShardType::Costume, "cape", most, {}, ShardOrigin::Bonus);
    EXPECT_EQ(player.GetShards(ShardType::Costume, "cape"), most);
    // The acknowledged count stays at the 10 held before the second addition, so the rest can be
    // shown as new.
    EXPECT_EQ(player.GetAcknowledgedShardCount(ShardType::Costume, "cape"), 10);

    ExpectError error("when they only have");
    EXPECT_FALSE(player.SpendShards(ShardType::Costume, "hat", 1, {}));
}

TEST_F(Economy, SessionsCountOneDayForEachGameDay) {
    player.SetupMomentumAnalytics();
    player.OnSessionStarted();
    Wait(36);
    player.OnSessionStarted();
    // No time passes before this third session: sessionCount rises, while the day count stays at
    // 1.
    player.OnSessionStarted();
    EXPECT_EQ(player.sessionCount, 3);
    EXPECT_EQ(player.totalUniqueDaysSignedIn, 1);
    EXPECT_EQ(player.analyticsSessionIndex, 1);
}

}  // namespace
}  // namespace tsr
