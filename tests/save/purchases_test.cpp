/*
 * Follows a store purchase through PlayerData: the pending record made when it begins, the lookup
 * once its result is known, the check that a transaction counts once, and the grant into the
 * balances. Pending records are kept by platform and then by item. The player starts blank in each
 * test, so the expected amounts come only from the calls shown.
 */
#include <gtest/gtest.h>

#include "content/game_settings/game_settings_manager.h"
#include "content/records/player_purchase_data.h"
#include "content/records/purchase_result.h"
#include "engine/scene/clock.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

class Purchases : public testing::Test {
protected:
    Purchases() { engine.Spawn<GameStateData>(); }

    // Sets nothing but the bundle id, so a test adds just the currencies it needs to the otherwise
    // default context.
    static PurchaseContext Bundle(std::string_view id) {
        PurchaseContext context;
        context.storeBundleID = id;
        return context;
    }

    TestEngine engine;
    PlayerData player;
};

TEST_F(Purchases, EachItemKeepsOnlyItsNewestPendingRecords) {
    const int limit = GameSettingsManager::settings().GetMaxSavedPendingPurchasesPerItemPerPlatform();
    ASSERT_GT(limit, 1);
    const auto first = player.AddPendingPurchase("android", "gems_1", Bundle("first"));
    player.AddPendingPurchase("android", "gems_2", Bundle("other item"));
    // With the first record this makes one more than the limit, so exactly one has to go.
    for (int added = 0; added < limit; ++added) {
        player.AddPendingPurchase("android", "gems_1", Bundle("later"));
    }
    const auto& records = player.playerPurchaseDataByPlatform["android"]["gems_1"];
    ASSERT_EQ(static_cast<int>(records.size()), limit);
    // The oldest is at the front, and it is the one dropped. The limit counts for each item alone,
    // so gems_2 keeps its record.
    EXPECT_NE(records.front(), first);
    EXPECT_EQ(player.playerPurchaseDataByPlatform["android"]["gems_2"].size(), 1u);
}

TEST_F(Purchases, OnlyASuccessFindsAPurchaseThatFailedBefore) {
    EXPECT_EQ(player.FindPendingPurchase("android", "gems_1", EPurchaseResult::ResultSuccess), nullptr);
    const auto failed = player.AddPendingPurchase("android", "gems_1", Bundle("a"));
    failed->SetResult(EPurchaseResult::ResultFailure);
    const auto succeeded = player.AddPendingPurchase("android", "gems_1", Bundle("b"));
    succeeded->SetResult(EPurchaseResult::ResultSuccess);

    // Neither record is still waiting for a result, so a cancellation has nothing to settle.
    EXPECT_EQ(player.FindPendingPurchase("android", "gems_1", EPurchaseResult::ResultCanceled), nullptr);
    // A success may settle a purchase that had been marked as failed, but not one that already
    // succeeded, even though that one is newer.
    EXPECT_EQ(player.FindPendingPurchase("android", "gems_1", EPurchaseResult::ResultSuccess), failed);

    const auto pending = player.AddPendingPurchase("android", "gems_1", Bundle("c"));
    EXPECT_EQ(player.FindPendingPurchase("android", "gems_1", EPurchaseResult::ResultCanceled), pending);
}

TEST_F(Purchases, ATransactionIsGrantedOnceUnlessItsIdComesAgainForAnotherPurchase) {
    EXPECT_TRUE(player.RecordPurchaseSuccess("tx-1"));
    EXPECT_FALSE(player.RecordPurchaseSuccess("tx-1"));
    EXPECT_TRUE(player.RecordPurchaseSuccess("tx-2"));

    // A store that lost its orders gives an id again, for a purchase of another time or product.
    EXPECT_TRUE(player.RecordPurchaseSuccess("tx-3", "hp.100@1000"));
    EXPECT_FALSE(player.RecordPurchaseSuccess("tx-3", "hp.100@1000")) << "the same purchase, told again";
    EXPECT_FALSE(player.RecordPurchaseSuccess("tx-3")) << "a receipt that names nothing";
    // Either part is enough to make it another purchase: first the time after the @ changes, then
    // the product before it.
    EXPECT_TRUE(player.RecordPurchaseSuccess("tx-3", "hp.100@2000"));
    EXPECT_TRUE(player.RecordPurchaseSuccess("tx-3", "orix.chest@2000"));
    // Granted before the game kept purchases: nothing tells it apart.
    EXPECT_FALSE(player.RecordPurchaseSuccess("tx-1", "hp.100@3000"));
}

TEST_F(Purchases, RealMoneyMarksTheCurrenciesBoughtAndTheTimeOfThePurchase) {
    Clock::SetUtcNow(DateTime(2026, 12, 28, 9));
    player.SetupMomentumAnalytics();
    PurchaseContext context = Bundle("starter");
    context.purchaseableItems.AddCurrency({CurrencyType::Orix, 500});
    // The second currency shows that an item other than Orix or hero points leaves the hero points
    // mark unset.
    context.purchaseableItems.AddCurrency({CurrencyType::VIP, 1});
    player.SpentRealMoney(4.99f, context);

    EXPECT_TRUE(player.unusedOrixPurchase);
    EXPECT_EQ(player.lastOrixPurchaseTime, Clock::UtcNow());
    EXPECT_FALSE(player.unusedHeroPointsPurchase);
    EXPECT_FLOAT_EQ(player.realMoneySpent, 4.99f);
    EXPECT_EQ(player.lastRealMoneySpentTime, Clock::UtcNow());
    // Moving the clock by exactly one day makes the elapsed time exact, too.
    Clock::SetUtcNow(DateTime(2026, 12, 29, 9));
    EXPECT_EQ(player.TimeSinceLastPurchase(), TimeSpan::FromDays(1));
}

TEST_F(Purchases, AGrantOfABundleCountsItsCurrencyWithTheBonusOfTheSameKindOnly) {
    PurchaseContext context = Bundle("starter");
    context.purchaseableItems.AddCurrency({CurrencyType::HeroPoints, 100});
    context.saleInfo_DEPRECATED.bonusItems.AddCurrency({CurrencyType::HeroPoints, 20});
    context.saleInfo_DEPRECATED.bonusItems.AddCurrency({CurrencyType::CommandPoints, 5});

    player.GrantPurchase(context, true);
    // The bundle's 100 and the bonus of 20 are the same currency and add up to 120. The bonus of 5
    // command points matches nothing in the bundle and is not granted.
    EXPECT_EQ(player.GetCurrency(CurrencyType::HeroPoints), 120);
    EXPECT_EQ(player.GetCurrencyBought(CurrencyType::HeroPoints), 120);
    EXPECT_EQ(player.GetCurrency(CurrencyType::CommandPoints), 0);

    // The flag decides which total the amount is counted in: true adds to what was bought, false
    // to what was earned.
    player.GrantPurchase(context, false);
    EXPECT_EQ(player.GetCurrencyEarned(CurrencyType::HeroPoints), 120) << "bought with game currency";
    StoreBundlePlayerData data;
    EXPECT_TRUE(player.TryGetStoreBundlePlayerData("starter", data));
}

}  // namespace
}  // namespace tsr
