/*
 * Tests the store's rules: which bundles are shown and sold, what a purchase takes and gives, and
 * when pools, daily offers and cooldowns renew. The Bundles fixture loads a game and hands
 * StoreBundleManager a small table of bundles; tests then take a snapshot of one, as a store
 * screen would, and buy through it or evaluate its conditions. Time comes from two places, the
 * device's clock and the server's last answer, and many tests move one or both to see that a wrong
 * clock neither blocks nor repeats a sale. Clock and player are shared, so several tests clear
 * records between cases and set the clock back at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/holders/store_holders.h"
#include "content/records/daily_bundle_definition.h"
#include "content/records/daily_bundle_visibility_params.h"
#include "content/records/player_purchase_data.h"
#include "content/records/purchase_result.h"
#include "engine/json/serializer.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "heroes/character_manager.h"
#include "net/game_client.h"
#include "net/replies/activity_result.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/store/combined_store_offer_base.h"
#include "store/store_bundle.h"
#include "store/store_bundle_conditions.h"
#include "store/store_bundle_manager.h"
#include "store/store_holders.h"
#include "store/store_pool.h"
#include "store/store_timers.h"
#include "store/targeted_bundle_generator.h"
#include "support/engine/clock_moves.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Puts a bundle into the table that gives hero points and costs Orix. The table and the caller
// share the same object, so a test can go on changing the returned bundle after the table has been
// handed to the manager.
std::shared_ptr<StoreBundle> Bundle(StoreBundlesHolder& holder, const char* id, int64_t heroPoints, int64_t orixCost) {
    auto bundle = std::make_shared<StoreBundle>();
    bundle->items.AddCurrency({CurrencyType::HeroPoints, heroPoints});
    bundle->cost.currency = {CurrencyType::Orix, orixCost};
    holder.storeBundleTable.Add(HString::Create(id), bundle);
    return bundle;
}

// A pool of heroes that turns with the shard shop's timer, made the store's only pool.
std::shared_ptr<StorePool> DailyHeroesPool(StorePoolData& pools) {
    // The pool manager is given the address of the caller's table, so that table has to stay alive
    // for as long as the pool is used.
    auto pool = std::make_shared<StorePool>();
    pool->startSet = StorePoolStartSet::Characters;
    // The timer decides when stored draws lapse, which ties this pool to the same turns that
    // OnceATurn counts by.
    pool->storeTimerID = HString::Create(StoreTimerManager::kDailyShardOffers);
    pools.storePools.Add(HString::Create("Heroes"), pool);
    StorePoolManager::Inst()->SetData(&pools);
    return pool;
}

// Sets the device's clock and the server's answer to it, as a start at that time does.
void StartAt(DateTime now) {
    // Clock and reply carry the same moment, so the server's time and the device's clock agree
    // afterwards. Tests that call Clock::SetUtcNow alone move just the calendar and leave the
    // server's last answer as it was.
    Clock::SetUtcNow(now);
    ActivityResult reply;
    reply.currentTimeStamp = now;
    GameClient::GetInstance()->HandleActivityResult(reply);
}

// "Base", sold once in each turn of the shard shop's timer.
std::shared_ptr<StoreBundleConditionPurchaseHistoryCheck> OnceATurn() {
    // The check is about the bundle itself: it passes while "Base" has not been bought, and the
    // timer limits that question to the current turn. Tests evaluate the condition directly,
    // without attaching it to a bundle.
    auto once = std::make_shared<StoreBundleConditionPurchaseHistoryCheck>();
    once->SetStoreBundleID(HString::Create("Base"));
    once->storeBundleIDToCheck = "Base";
    once->hasPurchased = false;
    once->storeTimerID = StoreTimerManager::kDailyShardOffers;
    return once;
}

// Ten in the morning of the shard shop's zone: the turn began at eight and ends at eight in the evening.
DateTime InAMorningTurn() {
    // The offset is subtracted to get from the shop's local time to UTC: with an offset of -8
    // hours, ten in the morning becomes 18:00 UTC.
    return DateTime(2030, 1, 7, 10, 0, 0, DateTimeKind::Utc)
        .AddHours(-GameSettingsManager::settings().GetUTCOffsetHours());
}

// Loads a game and gives the store three bundles: "Base", "Sale", which replaces it and gives
// more, and "Meagre", which replaces it and gives less. The manager is handed the address of the
// holder, so the holder is a member and lives as long as the test.
class Bundles : public testing::Test {
protected:
    void SetUp() override {
        // Loading has to finish first, because the store managers are fetched through their
        // instances right after it.
        ASSERT_TRUE(game.RunUntilLoaded());
        Bundle(holder, "Base", 100, 50);
        Bundle(holder, "Sale", 120, 50)->storeBundleIdToOverride = HString::Create("Base");
        Bundle(holder, "Meagre", 80, 50)->storeBundleIdToOverride = HString::Create("Base");
        manager = StoreBundleManager::Inst();
        manager->SetData(&holder);
    }
    // Forced visibility is kept statically for the whole process, so without this reset a bundle
    // forced in one test would stay forced in the next.
    void TearDown() override { StoreBundle::ResetAllForcedVisibility(); }

    // Each call takes a new snapshot, so its cached answers belong to the moment of the call.
    // "Front" is the store front that a purchase context later reports.
    StoreBundle::Snapshot Snap(const char* id) const { return {manager->GetStoreBundle(id), "Front", ""}; }

    TestGame game;
    StoreBundlesHolder holder;
    StoreBundleManager* manager = nullptr;
};

// The total is split into what the base gives and what the sale adds: 120 hero points against 100
// are a base amount of 100 and a bonus of 20.
TEST_F(Bundles, AReplacementShowsWhatItGivesBeyondItsBaseBundle) {
    const StoreBundle::Snapshot sale = Snap("Sale");
    EXPECT_EQ(sale.GetBaseCurrencyAmount(CurrencyType::HeroPoints), 100);
    EXPECT_EQ(sale.GetSaleCurrencyAmount(CurrencyType::HeroPoints), 20);
    EXPECT_EQ(sale.GetAdjustedCurrencyAmount(CurrencyType::HeroPoints), 120);
    EXPECT_EQ(sale.GetAllItems().GetCurrencyAmount(CurrencyType::HeroPoints), 120);
    const std::shared_ptr<PurchaseContext> context = sale.CapturePurchaseContext();
    EXPECT_EQ(context->storeBundleID, "Sale");
    EXPECT_EQ(context->storeFrontID, "Front");
    // The purchase context keeps the same split, with 100 as the purchased items and 20 as the
    // bonus items.
    EXPECT_EQ(context->purchaseableItems.GetCurrencyAmount(CurrencyType::HeroPoints), 100);
    EXPECT_EQ(context->GetBonusItems().GetCurrencyAmount(CurrencyType::HeroPoints), 20);

    // "Meagre" gives 80 against a base of 100. The difference of -20 is held at 0, so the adjusted
    // amount is the base's 100 and not 80.
    EXPECT_EQ(Snap("Meagre").GetSaleCurrencyAmount(CurrencyType::HeroPoints), 0) << "no negative bonus";
    EXPECT_EQ(Snap("Meagre").GetAdjustedCurrencyAmount(CurrencyType::HeroPoints), 100);
}

// A sale may add only to a currency that its base gives, since the purchase grants bonuses on the base's currencies
// alone: one adding another currency would show what it never grants, so the table refuses it.
TEST_F(Bundles, ASaleGivingACurrencyItsBaseLacksIsRefusedAtLoad) {
    // The test uses a table of its own, so that the refused bundle does not get into the one the
    // fixture shares.
    StoreBundlesHolder table;
    Bundle(table, "Base", 100, 50);
    const std::shared_ptr<StoreBundle> alsoOrix = Bundle(table, "AlsoOrix", 100, 50);
    alsoOrix->storeBundleIdToOverride = HString::Create("Base");
    alsoOrix->items.AddCurrency({CurrencyType::Orix, 30});
    Bundle(table, "MoreHeroPoints", 150, 50)->storeBundleIdToOverride = HString::Create("Base");
    {
        // The refusal is logged with both bundle names and the amount. The block limits the
        // expectation to this one SetData.
        ExpectError refused(
            "The sale bundle AlsoOrix gives 30 Orix, a currency that its base bundle Base does not give");
        manager->SetData(&table);
    }
    // The refused sale is left out while the rest of the table loads. The other sale grants 100
    // from its base and 50 as a bonus, together 150.
    EXPECT_EQ(manager->GetStoreBundle("AlsoOrix"), nullptr);
    ASSERT_NE(manager->GetStoreBundle("MoreHeroPoints"), nullptr);
    const StoreBundle::Snapshot sale{manager->GetStoreBundle("MoreHeroPoints"), "Front", ""};
    EXPECT_EQ(sale.CapturePurchaseContext()->GrantedCurrencies().GetValue(CurrencyType::HeroPoints), 150);
    // The manager still refers to the local table, which ends with this function, so the fixture's
    // holder is put back first.
    manager->SetData(&holder);
}

// The purchase reports the rarities of the offer's heroes; a copy of a bundle updates the records it already holds.
TEST_F(Bundles, APurchaseContextNamesTheOffersHeroesAndACopyUpdatesInPlace) {
    const std::shared_ptr<StoreBundle> base = manager->GetStoreBundle("Base");
    base->analyticsFeaturedCharacter = HString::Create("Kessa");
    // One of the two comics is a hero and the other is not. The report must join the featured
    // Kessa with Brannoch and leave Orix100 out.
    base->items.comics = {{"Brannoch", 1}, {"Orix100", 1}};
    const std::shared_ptr<PurchaseContext> context = Snap("Base").CapturePurchaseContext();
    ComicPackManager::RecruitmentGroupsByRarity expected;
    for (const char* id : {"Kessa", "Brannoch"}) {
        ComicPackManager::AddComicDataToRecruitmentGroupRarityTable(id, expected);
    }
    // Two empty tables would be equal as well, so this guards the comparison below against passing
    // for nothing.
    ASSERT_FALSE(expected.IsEmpty());
    EXPECT_EQ(context->analyticsFeaturedCharactersByRarity, expected);

    StoreBundle copy;
    auto held = std::make_shared<StoreBundleConditionServerDrivenAvailability>();
    // The copy already holds a condition of the same type as the source's. CopyFrom must write
    // into that object and not put another in its place, so whoever holds the pointer sees the new
    // content.
    copy.conditions = {held};
    auto source = std::make_shared<StoreBundleConditionServerDrivenAvailability>();
    source->allowDisplayComingSoon = true;
    base->conditions = {source};
    copy.CopyFrom(*base);
    ASSERT_EQ(copy.conditions.size(), 1U);
    EXPECT_EQ(copy.conditions[0], held) << "the held condition takes the new content";
    EXPECT_TRUE(held->allowDisplayComingSoon);
    EXPECT_EQ(copy.GetAnalyticsFeaturedCharacter(), "Kessa");
}

// Buys a bundle of 100 hero points for 50 Orix, once with too little and once with enough, and
// looks at both currencies each time, so neither a charge without goods nor goods without a charge
// can pass.
TEST_F(Bundles, AGameCurrencyPurchaseNeverGoesIntoDebtNorGivesGoodsUnpaid) {
    // Gathers each answer in order, so a test can see how many came as well as what they were.
    struct Result : TransactionResultCallback {
        void OnComplete(EPurchaseResult result) override { results.push_back(result); }
        std::vector<EPurchaseResult> results;
    };
    const auto callback = std::make_shared<Result>();
    PlayerData& player = CurrentPlayer();
    const int64_t heroPoints = player.GetCurrency(CurrencyType::HeroPoints);
    // Overwrite sets the balance outright. With 40 Orix against a price of 50 the purchase is
    // refused and nothing changes; with 60 it leaves 10.
    player.currencies.Overwrite(CurrencyType::Orix, 40);
    Snap("Base").Purchase(callback, std::nullopt);
    EXPECT_EQ(callback->results, std::vector{EPurchaseResult::GameSpecificError4});
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), 40);
    EXPECT_EQ(player.GetCurrency(CurrencyType::HeroPoints), heroPoints);

    player.currencies.Overwrite(CurrencyType::Orix, 60);
    Snap("Base").Purchase(callback, std::nullopt);
    EXPECT_EQ(callback->results.back(), EPurchaseResult::ResultSuccess);
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), 10);
    EXPECT_EQ(player.GetCurrency(CurrencyType::HeroPoints), heroPoints + 100);
    // The sale must also leave a record with a time in it, since the purchase history checks
    // decide from that record.
    StoreBundlePlayerData record;
    ASSERT_TRUE(player.TryGetStoreBundlePlayerData("Base", record));
    EXPECT_NE(record.lastPurchasedAt, DateTime());
}

// A snapshot taken while the offer was on sale is bought later, as a confirmation answers: one whose window has closed
// by then, or a once-only offer bought meanwhile, takes no currency and gives nothing.
TEST_F(Bundles, AGameCurrencyPurchaseOfAnOfferNoLongerOnSaleChargesNothing) {
    struct Result : TransactionResultCallback {
        void OnComplete(EPurchaseResult result) override { results.push_back(result); }
        std::vector<EPurchaseResult> results;
    };
    const std::shared_ptr<StoreBundle> base = manager->GetStoreBundle("Base");
    auto until = std::make_shared<StoreBundleConditionWorldTime>();
    until->compareType = CompareType::LessThanOrEqualTo;
    until->SetStoreBundleID(HString::Create("Base"));
    auto once = std::make_shared<StoreBundleConditionPurchaseHistoryCheck>();
    once->SetStoreBundleID(HString::Create("Base"));
    once->storeBundleIDToCheck = "Base";
    once->hasPurchased = false;
    // The bundle gets both conditions at once, so each case below fails one of them at most and
    // the other cannot be the reason.
    base->conditions = {until, once};
    PlayerData& player = CurrentPlayer();
    const DateTime device = Clock::UtcNow();
    const struct {
        const char* why;
        int calendarMovedSeconds;
        bool boughtMeanwhile;
        EPurchaseResult result;
    } cases[] = {
        {"within its window", 0, false, EPurchaseResult::ResultSuccess},
        {"5 s past its window", 7, false, EPurchaseResult::ResultProductUnavailable},
        {"a month past its window", 30 * 86400, false, EPurchaseResult::ResultProductUnavailable},
        {"bought meanwhile", 0, true, EPurchaseResult::ResultProductUnavailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Clock::SetUtcNow(device);
        // The first case really buys the bundle. Without this clearing, the once-only condition
        // would refuse the cases after it for the wrong reason.
        player.storeBundleData.Clear();
        // The window ends 2 seconds from the server's time as the device counts it, so moving the
        // calendar by 7 seconds lands 5 seconds past the end.
        until->time = GameClient::GetServerTimeOnDeviceClock().AddSeconds(2);
        // The snapshot is taken while the offer can still be bought, and its cached answer says
        // so. Purchase must judge the conditions again when it is called, because that cached
        // answer may be out of date by then.
        const StoreBundle::Snapshot shown = Snap("Base");
        ASSERT_EQ(shown.GetCachedCanPurchase(), StoreBundleCanPurchaseResult::CanPurchase);
        if (c.boughtMeanwhile) {
            player.ReportStoreBundlePurchased("Base", "");
        }
        // Only the calendar moves; the server does not answer again. The window must close even
        // so.
        Clock::SetUtcNow(device.AddSeconds(c.calendarMovedSeconds));
        player.currencies.Overwrite(CurrencyType::Orix, 60);
        player.currencies.Overwrite(CurrencyType::HeroPoints, 0);
        const auto callback = std::make_shared<Result>();
        shown.Purchase(callback, std::nullopt);
        EXPECT_EQ(callback->results, std::vector{c.result});
        const bool sold = c.result == EPurchaseResult::ResultSuccess;
        // A sale takes 50 of the 60 Orix and gives 100 hero points; a refusal leaves 60 and 0.
        EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), sold ? 10 : 60);
        EXPECT_EQ(player.GetCurrency(CurrencyType::HeroPoints), sold ? 100 : 0);
    }
    Clock::SetUtcNow(device);
}

// What a bundle's pools drew is sold until the shop's timer renews it: a snapshot bought after the renewal, as a
// confirmation held across it answers, takes nothing, and its confirmation is told that end.
TEST_F(Bundles, ABundleWhosePoolsRenewedSinceItWasShownChargesNothing) {
    StorePoolData pools;
    const std::shared_ptr<StorePool> pool = DailyHeroesPool(pools);
    auto draw = std::make_shared<StorePoolDrawData>();
    draw->storePoolID = HString::Create("Heroes");
    draw->count = 1;
    // With a draw from the pool the bundle's contents depend on the shop's timer, and this is what
    // gives the snapshot a sale end.
    manager->GetStoreBundle("Base")->poolDrawData = {draw};
    const DateTime device = Clock::UtcNow();
    // The sale's end is in server time, but the test can set only the device's clock. Subtracting
    // this difference converts one into the other, so the two cases land a second after the end
    // and a minute before it.
    const TimeSpan offset = GameClient::GetServerTimeOnDeviceClock() - device;
    for (const bool renewed : {false, true}) {
        SCOPED_TRACE(renewed);
        Clock::SetUtcNow(device);
        const StoreBundle::Snapshot shown = Snap("Base");
        const std::optional<DateTime> end = shown.GetSaleEnd();
        ASSERT_TRUE(end.has_value());
        // The shop renews within a day, so an end further away would not be that of the running
        // turn.
        EXPECT_LE(*end, GameClient::GetServerTimeOnDeviceClock().AddDays(1));
        Clock::SetUtcNow(renewed ? end->AddSeconds(1) - offset : end->AddSeconds(-60) - offset);
        PlayerData& player = CurrentPlayer();
        player.currencies.Overwrite(CurrencyType::Orix, 60);
        player.currencies.Overwrite(CurrencyType::HeroPoints, 0);
        struct Result : TransactionResultCallback {
            void OnComplete(EPurchaseResult result) override { results.push_back(result); }
            std::vector<EPurchaseResult> results;
        };
        const auto callback = std::make_shared<Result>();
        shown.Purchase(callback, std::nullopt);
        // The same snapshot sells before the renewal and is refused after it, when the drawn goods
        // it showed are no longer the ones on offer.
        EXPECT_EQ(callback->results,
                  std::vector{renewed ? EPurchaseResult::ResultProductUnavailable : EPurchaseResult::ResultSuccess});
        EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), renewed ? 60 : 10);
    }
    Clock::SetUtcNow(device);
}

// The shard shop's pool and its once-a-turn purchase, then one start with the clock moved back or ahead (looking only,
// or buying there), then the right time: the running turn offers what it drew and sells as it did, the next turn by
// the right clock draws afresh, and the turn that the clock stood in keeps its draw and its purchase for when it comes.
TEST_F(Bundles, AShardShopsTurnFollowsTheRightClockAndEachTurnKeepsItsDrawAndPurchase) {
    StorePoolData pools;
    const std::shared_ptr<StorePool> pool = DailyHeroesPool(pools);
    const std::shared_ptr<StoreBundleConditionPurchaseHistoryCheck> once = OnceATurn();
    once->allowDisplayAlreadyPurchased = true;
    const StoreTimer& timer = *StoreTimerManager::Inst()->GetStoreTimer(StoreTimerManager::kDailyShardOffers);
    const DateTime device = Clock::UtcNow();
    const auto at = StartAt;
    const DateTime played = InAMorningTurn();
    // The end of the running turn by the right clock. Whether a moved clock still stands in the
    // same turn is measured against it.
    const DateTime nextTurn = timer.GetNextRefresh(played);
    const struct {
        const char* why;
        TimeSpan moved;
        bool boughtThere;
    } cases[] = {{"an hour ahead, bought there", TimeSpan::FromHours(1), true},
                 {"a day ahead", TimeSpan::FromDays(1), false},
                 {"a day ahead, bought there", TimeSpan::FromDays(1), true},
                 {"a week ahead", TimeSpan::FromDays(7), false},
                 {"a week ahead, bought there", TimeSpan::FromDays(7), true},
                 {"a month ahead, bought there", TimeSpan::FromDays(30), true},
                 {"a year ahead", TimeSpan::FromDays(365), false},
                 {"a day back, bought there", TimeSpan::FromDays(-1), true},
                 {"ten days back", TimeSpan::FromDays(-10), false}};
    PlayerData& player = CurrentPlayer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // These four stores hold what earlier turns left in the player's record: refresh times,
        // draws, the draws of other turns, and purchases. All are cleared so that each case starts
        // from an unplayed store.
        player.storePoolRefreshTimes.Clear();
        player.storePoolDrawData.Clear();
        player.storePoolOtherTurns.Clear();
        player.storeBundleData.Clear();
        const DateTime moved = played + c.moved;
        // From ten in the morning, an hour ahead is eleven and within the turn that ends at eight
        // in the evening; a day ahead is outside it. A clock moved back counts as another turn
        // too, if it is before the time played.
        const bool sameTurn = moved >= played && moved < nextTurn;
        at(played);
        const std::vector<std::string> drawn = pool->Draw("Base", 1);
        ASSERT_EQ(drawn.size(), 1u);
        // The draw with the moved clock is kept to compare later. It belongs to the turn the clock
        // stood in and must not replace the draw of the running turn.
        at(moved);
        const std::vector<std::string> drawnThere = pool->Draw("Base", 1);
        if (c.boughtThere) {
            player.ReportStoreBundlePurchased("Base", "");
        }
        at(played.AddMinutes(15));
        // Back at 10:15 the stored draw is handed out again. The refresh time still reads 10:00,
        // which shows that nothing was drawn anew.
        EXPECT_EQ(pool->Draw("Base", 1), drawn) << "the running turn's draw";
        EXPECT_EQ(player.GetLastPoolRefresh("Heroes"), played);
        // A purchase with the clock ahead counts now only if that clock stood in the running turn,
        // as with the move of one hour. Otherwise the running turn is still unsold.
        EXPECT_EQ(once->EvaluateCanPurchase(), c.boughtThere && sameTurn
                                                   ? StoreBundleCanPurchaseResult::CannotPurchase_AlreadyPurchased
                                                   : StoreBundleCanPurchaseResult::CanPurchase);
        at(nextTurn.AddMinutes(1));
        pool->Draw("Base", 1);
        // Normally the next turn draws afresh a minute after it begins, and that becomes the
        // refresh time. If the moved clock had stood within that very turn, its draw would be kept
        // and the time would be the moved one.
        EXPECT_EQ(player.GetLastPoolRefresh("Heroes"),
                  moved >= nextTurn && moved < timer.GetNextRefresh(nextTurn) ? moved : nextTurn.AddMinutes(1))
            << "the next turn by the right clock";
        EXPECT_EQ(once->EvaluateCanPurchase(), StoreBundleCanPurchaseResult::CanPurchase);
        if (!sameTurn) {
            // Goes to the moved time once more, now as if it had come about by itself: the draw
            // made there is still offered, and a purchase made there still counts.
            at(moved.AddMinutes(1));
            EXPECT_EQ(pool->Draw("Base", 1), drawnThere) << "the turn that the clock stood in keeps its draw";
            EXPECT_EQ(once->EvaluateCanPurchase(), c.boughtThere
                                                       ? StoreBundleCanPurchaseResult::CannotPurchase_AlreadyPurchased
                                                       : StoreBundleCanPurchaseResult::CanPurchase);
        }
    }
    at(device);
}

// A once-a-turn purchase made with the clock ahead, then the right time and a purchase in the running turn: the turn
// that the clock stood in stays bought when it comes, rather than the later purchase taking its place and that turn
// selling again, and the turn after it sells.
TEST_F(Bundles, AOnceATurnPurchaseAheadStaysBoughtForItsTurnAfterAPurchaseAtTheRightTime) {
    const std::shared_ptr<StoreBundleConditionPurchaseHistoryCheck> once = OnceATurn();
    // The shop's own timer supplies the ends of the turns, so the cases follow its schedule and
    // not a length written into the test.
    const StoreTimer& timer = *StoreTimerManager::Inst()->GetStoreTimer(StoreTimerManager::kDailyShardOffers);
    const DateTime device = Clock::UtcNow();
    const auto at = StartAt;
    const DateTime played = InAMorningTurn();
    PlayerData& player = CurrentPlayer();
    using enum StoreBundleCanPurchaseResult;
    for (const ClockMove& c : StartsAhead()) {
        const DateTime moved = played + c.by;
        if (moved < timer.GetNextRefresh(played)) {
            continue;  // The running turn itself, bought once.
        }
        SCOPED_TRACE(c.why);
        player.storeBundleData.Clear();
        at(moved);
        // The first purchase is recorded for the later turn. The second, made below in the running
        // turn, must be kept beside it.
        player.ReportStoreBundlePurchased("Base", "");
        at(played.AddMinutes(15));
        ASSERT_EQ(once->EvaluateCanPurchase(), CanPurchase) << "the running turn sells";
        player.ReportStoreBundlePurchased("Base", "");
        EXPECT_EQ(once->EvaluateCanPurchase(), CannotPurchase_AlreadyPurchased);
        // A restart reads the record back from the save.
        const StoreBundlePlayerData kept = player.storeBundleData["Base"];
        // The record goes through its JSON form and back, so only what the save really writes can
        // answer the checks that follow.
        player.storeBundleData.Overwrite("Base", FromJsonText<StoreBundlePlayerData>(ToJsonText(kept)));
        at(moved.AddMinutes(1));
        EXPECT_EQ(once->EvaluateCanPurchase(), CannotPurchase_AlreadyPurchased) << "the turn bought ahead";
        // One turn further on there is no purchase, neither the one made ahead nor the one at the
        // right time, so the bundle sells again.
        at(timer.GetNextRefresh(moved).AddMinutes(1));
        EXPECT_EQ(once->EvaluateCanPurchase(), CanPurchase) << "the turn after it";
    }
    at(device);
}

// "Base", not sold again within a day of buying it, bought with the clock ahead, then the right time: it waits its day
// from the right time, rather than until the clock comes back to the purchase and a day past it.
TEST_F(Bundles, ABoughtWithinCheckAfterAPurchaseWithTheClockAheadWaitsNoLongerThanItsWindow) {
    StoreBundleConditionPurchaseHistoryCheck daily;
    daily.SetStoreBundleID(HString::Create("Base"));
    daily.storeBundleIDToCheck = "Base";
    daily.hasPurchased = false;
    // Here the limit is a length of time and not a turn of the timer: a purchase counts for one
    // day after it was made.
    daily.sinceDaysAgo = 1;
    const DateTime right = Clock::UtcNow();
    PlayerData& player = CurrentPlayer();
    using enum StoreBundleCanPurchaseResult;
    for (const ClockMove& c : StartsAhead()) {
        SCOPED_TRACE(c.why);
        StartAt(right);
        player.storeBundleData.Clear();
        ASSERT_EQ(daily.EvaluateCanPurchase(), CanPurchase);
        StartAt(right + c.by);
        // This leaves a purchase time that lies in the future once the clock is right again. Taken
        // literally it would block the sale for the whole lead plus a day.
        player.ReportStoreBundlePurchased("Base", "");
        EXPECT_EQ(daily.EvaluateCanPurchase(), CannotPurchase_AlreadyPurchased) << "bought there";
        StartAt(right.AddMinutes(15));
        EXPECT_EQ(daily.EvaluateCanPurchase(), CannotPurchase_AlreadyPurchased) << "bought at the right time";
        // That is 1456 minutes after the right time: the 15 minutes at which the check last
        // looked, a full day of 1440, and one minute more. The wait runs from that look and not
        // from the purchase time ahead.
        StartAt(right.AddMinutes(15 + 24 * 60 + 1));
        EXPECT_EQ(daily.EvaluateCanPurchase(), CanPurchase) << "its day from the right time";
    }
    StartAt(right);
}

// Forcing gets past the answer "hidden", but an offer whose window has not opened still answers
// that it is coming.
TEST_F(Bundles, ForcingShowsAHiddenBundleButNotOneThatIsComingOrBought) {
    const std::shared_ptr<StoreBundle> base = manager->GetStoreBundle("Base");
    auto server = std::make_shared<StoreBundleConditionServerDrivenAvailability>();
    server->SetStoreBundleID(HString::Create("Base"));
    base->conditions = {server};
    // The server has named no window for "Base" yet, so a server-driven condition hides the
    // bundle.
    EXPECT_EQ(base->EvaluateBaseCanPurchaseConditions(), StoreBundleCanPurchaseResult::CannotPurchase_Hidden);
    EXPECT_FALSE(base->MeetsBaseDisplayConditions());

    ASSERT_TRUE(StoreBundle::SetForcedVisibility("Base", Ternary::TernaryTrue));
    // A second call is refused even with another value; the first setting stands until the forced
    // visibility is reset.
    EXPECT_FALSE(StoreBundle::SetForcedVisibility("Base", Ternary::TernaryFalse)) << "set already";
    EXPECT_EQ(base->EvaluateBaseCanPurchaseConditions(), StoreBundleCanPurchaseResult::CanPurchase);
    DateTime end;
    ASSERT_TRUE(server->GetEndTime(end));
    // There is no window to take an end from, so a forced bundle gets a generated end time that
    // its timer can count down to.
    EXPECT_EQ(end, StoreBundle::GenerateEndTimeForForcedVisibility());

    const DateTime now = GameClient::GetCurrentServerTime();
    // In these entries the end comes before the start: the window opens in one day and closes in
    // two. The bundle is still forced, yet it must now answer that it is coming.
    manager->SetOfferServerVisibility({{"Base", "", now.AddDays(2), now.AddDays(1)}});
    EXPECT_EQ(base->EvaluateBaseCanPurchaseConditions(), StoreBundleCanPurchaseResult::CannotPurchase_ComingSoon);
    // A coming offer may be shown only if the condition allows it, which is a separate question
    // from whether it can be bought.
    server->allowDisplayComingSoon = true;
    EXPECT_TRUE(server->EvaluateCanDisplay());
}

// Whether an offer of the server's window is on sale reads the clock its card counts down by, the server's time on the
// device's calendar: a calendar moved a minute past the window's end takes the offer off sale as its timer hides, and
// one moved back before its start shows it coming, before the server answers again.
TEST_F(Bundles, AServerWindowOpensAndEndsByTheClockItsCountdownReads) {
    const std::shared_ptr<StoreBundle> base = manager->GetStoreBundle("Base");
    auto server = std::make_shared<StoreBundleConditionServerDrivenAvailability>();
    server->SetStoreBundleID(HString::Create("Base"));
    base->conditions = {server};
    // A plain world-time condition with the same end runs beside the server's window, to show that
    // both kinds read the same clock.
    StoreBundleConditionWorldTime until;
    until.compareType = CompareType::LessThanOrEqualTo;
    const DateTime device = Clock::UtcNow();
    const DateTime answered = GameClient::GetServerTimeOnDeviceClock();
    const DateTime start = answered.AddHours(-1);
    const DateTime end = answered.AddHours(2);
    manager->SetOfferServerVisibility({{.offerID = "Base", .endTime = end, .startTime = start}});
    until.time = end;
    using Result = StoreBundleCanPurchaseResult;
    // The window runs from 3600 seconds before the answer to 7200 after it. So 7199 leaves one
    // second, 7260 is a minute past the end, and -3660 is a minute before the start.
    const struct {
        const char* why;
        int calendarMovedSeconds;
        Result sale;
        bool countdownShown;
    } cases[] = {
        {"as the server answered", 0, Result::CanPurchase, true},
        {"a second before the end", 7199, Result::CanPurchase, true},
        {"a minute past the end", 7260, Result::CannotPurchase_Hidden, false},
        {"a month past the end", 7200 + 30 * 86400, Result::CannotPurchase_Hidden, false},
        {"back before the start", -3660, Result::CannotPurchase_ComingSoon, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Just the device's calendar moves here. The server's window and its last answer stay as
        // they were.
        Clock::SetUtcNow(device.AddSeconds(c.calendarMovedSeconds));
        EXPECT_EQ(base->EvaluateBaseCanPurchaseConditions(), c.sale);
        // The world-time condition has an end but no start, so it holds in every case before the
        // end, including the one where the server's window has yet to open.
        EXPECT_EQ(until.EvaluateCanDisplay(), c.sale != Result::CannotPurchase_Hidden);
        // The card counts to the start while the offer is coming and to the end otherwise. Once
        // that moment has passed, the seconds read as hidden and no timer shows.
        const DateTime counted = c.sale == Result::CannotPurchase_ComingSoon ? start : end;
        EXPECT_EQ(CombinedStoreOfferBase::GetSecondsFromNow(counted) != CombinedStoreOfferBase::kiHiddenSeconds,
                  c.countdownShown);
    }
}

TEST_F(Bundles, APurchaseHistoryCheckOnItselfIsAOneTimeOffer) {
    StoreBundleConditionPurchaseHistoryCheck once;
    once.SetStoreBundleID(HString::Create("Base"));
    once.storeBundleIDToCheck = "Base";
    once.hasPurchased = false;
    // It is a one-time offer because the bundle it belongs to is the one it asks about, and it
    // asks for no earlier purchase.
    EXPECT_TRUE(once.IsOneTimeOffer());
    EXPECT_EQ(once.EvaluateCanPurchase(), StoreBundleCanPurchaseResult::CanPurchase);
    CurrentPlayer().ReportStoreBundlePurchased("Base", "");
    EXPECT_EQ(once.EvaluateCanPurchase(), StoreBundleCanPurchaseResult::CannotPurchase_AlreadyPurchased);
    // Once bought, the bundle is hidden as well, unless the content allows an already purchased
    // one to stay on display.
    EXPECT_FALSE(once.EvaluateCanDisplay());
    once.allowDisplayAlreadyPurchased = true;
    EXPECT_TRUE(once.EvaluateCanDisplay());

    StoreBundleConditionPurchaseHistoryCheck after;
    // With hasPurchased left at its default the check is the other way round: it waits for "Sale"
    // to be bought, and hides its bundle until then.
    after.storeBundleIDToCheck = "Sale";
    EXPECT_EQ(after.EvaluateCanPurchase(), StoreBundleCanPurchaseResult::CannotPurchase_Hidden);

    // A negative part is left out, not subtracted: -1 days and 5 hours make 5 hours, and 2 days
    // with -1 hours make 2 days and not 47 hours.
    EXPECT_EQ(StoreBundleCondition::ConstructInterval(-1, 5), TimeSpan::FromHours(5));
    EXPECT_EQ(StoreBundleCondition::ConstructInterval(2, -1), TimeSpan::FromDays(2));
    StoreBundleConditionWorldTime until;
    // A limit of "no later than" gives an end time but no start time, so GetStartTime answers
    // false.
    until.compareType = CompareType::LessThanOrEqualTo;
    until.time = GameClient::GetCurrentServerTime().AddDays(3);
    DateTime end, start;
    EXPECT_TRUE(until.GetEndTime(end));
    EXPECT_EQ(end, until.time);
    EXPECT_FALSE(until.GetStartTime(start));
    StoreBundleConditionPlatform platform;
    // The test game counts as an Android device, so bundles for all platforms and for Android
    // show, while those for iOS and PC do not.
    for (const auto [visibility, shows] : {std::pair{Visibility::PackVisible, true},
                                           {Visibility::PackAndroid, true},
                                           {Visibility::PackiOS, false},
                                           {Visibility::PackPC, false}}) {
        platform.visibility = visibility;
        EXPECT_EQ(platform.EvaluateCanDisplay(), shows) << static_cast<int>(visibility);
    }
}

// A bundle bought in a bucket with the clock ahead, then the right time: the bucket rests no longer than its own
// cooldown from the right time, rather than until the clock comes back to the purchase.
TEST_F(Bundles, ABucketsCooldownAfterAPurchaseWithTheClockAheadRunsNoLongerThanItsOwnLength) {
    auto capes = std::make_shared<PresentationBucketProperties>();
    // The bucket has room for one bundle and rests for 60 minutes after a purchase made in it.
    capes->capacity = 1;
    capes->cooldownMinutes = 60;
    holder.presentationBuckets.Add(HString::Create("capes"), capes);
    holder.storeBundlesByPresentationBucket.Add(HString::Create("capes"), {HString::Create("Base")});
    const auto at = StartAt;
    // Builds a new context at each call, so the buckets are judged by the clock as it stands then.
    // The call updates the player's data too, so it is not a mere question.
    const auto offered = [] {
        StoreBundleVisibilityContext context;
        context.InitAndUpdatePlayerData();
        return context.storeBundleCanditatesForAllPresentationBuckets.contains("Base");
    };
    const DateTime right = Clock::UtcNow();
    PlayerData& player = CurrentPlayer();
    for (const ClockMove& c : StartsAhead()) {
        SCOPED_TRACE(c.why);
        at(right);
        player.ResetStoreBundleData();
        ASSERT_TRUE(offered());
        at(right + c.by);
        // The purchase is of "Sale", though the bucket lists only "Base". The rest belongs to the
        // bucket, so it holds back whatever the bucket would offer.
        player.ReportStoreBundlePurchased("Sale", "capes");
        EXPECT_FALSE(offered()) << "resting there";
        at(right.AddMinutes(15));
        EXPECT_FALSE(offered()) << "resting at the right time";
        // That is 76 minutes after the right time, one minute more than an hour after the look at
        // 15 minutes, from which the cooldown runs.
        at(right.AddMinutes(15 + 61));
        EXPECT_TRUE(offered()) << "its hour from the right time";
    }
    at(right);
}

// The targeted daily bundle, one start with the clock ahead (the player considered there, and a bundle made for the
// window it stood in), then the right time: the running window is open to its own bundle, not held back by the later
// window's mark or record, and the record made ahead waits for its window, where it is the one on offer.
TEST_F(Bundles, ATargetedBundleMadeWithTheClockAheadLeavesTheRunningWindowItsOwn) {
    const DateTime opened = DateTime(2030, 1, 7, 0, 0, 0, DateTimeKind::Utc);
    const TimeSpan day = TimeSpan::FromDays(1);
    const DateTime right = opened.AddHours(6);
    for (const ClockMove& c : StartsAhead()) {
        SCOPED_TRACE(c.why);
        // Each case gets a player of its own and not the shared one, so no record has to be
        // cleared between them.
        PlayerData player;
        const DateTime ahead = right + c.by;
        // Whole days are counted by integer division of the ticks. A clock 25 hours ahead stands
        // 31 hours after the opening, which gives one day, so its window is the one that opened a
        // day later.
        const DateTime aheadOpened = opened + day * ((ahead - opened).Ticks() / day.Ticks());
        const bool sameWindow = aheadOpened == opened;
        player.SetLastTimeConsideredTargetedBundleEligibility(ahead);
        player.SetTargetedDailyBundleRecord("ahead_cover", aheadOpened, aheadOpened + day, 3600);

        const DateTime now = right.AddMinutes(15);
        TargetedDailyBundleRecord record;
        // The record is handed out only for the window it was made for. When the moved clock
        // stayed in the same window that is the running one, and there is nothing more to test.
        EXPECT_EQ(player.TakeTargetedDailyBundleRecordFor(opened, opened + day, record), sameWindow);
        if (sameWindow) {
            continue;
        }
        EXPECT_FALSE(TargetedBundleGenerator::ConsideredInWindow(
            player.GetLastTimeConsideredTargetedBundleEligibility(), opened, opened + day));
        // A record for a later window must not start the delay between offers now, or the running
        // window would go without a bundle.
        EXPECT_FALSE(TargetedBundleGenerator::RestsTheOffer(player.GetTargetedDailyBundleRecord(), now));
        player.SetLastTimeConsideredTargetedBundleEligibility(now);
        // Storing the running window's record must not push out the one made ahead; the last
        // assertions ask for that one again.
        player.SetTargetedDailyBundleRecord("right_cover", opened, opened + day, 3600);
        EXPECT_TRUE(TargetedBundleGenerator::ConsideredInWindow(now, opened, opened + day)) << "once a window";
        // The delay is 3600 seconds, counted from the end of the window, so half an hour past the
        // end the offer still rests.
        EXPECT_TRUE(TargetedBundleGenerator::RestsTheOffer(player.GetTargetedDailyBundleRecord(),
                                                           opened + day + TimeSpan::FromMinutes(30)))
            << "the delay after its own window";

        ASSERT_TRUE(player.TakeTargetedDailyBundleRecordFor(aheadOpened, aheadOpened + day, record))
            << "the record made ahead, in its window";
        EXPECT_EQ(record.chosenComicId, "ahead_cover");
    }
}

TEST_F(Bundles, PoolDrawsStayUntilTheTimerRenewsAndUniqueDrawsAreNotShared) {
    StorePoolData pools;
    auto pool = std::make_shared<StorePool>();
    pool->startSet = StorePoolStartSet::Characters;
    // Unique draws means that two bundles of this pool may not hold the same hero. No timer is set
    // yet, so nothing can renew the draws during the first part.
    pool->uniqueDraws = true;
    pools.storePools.Add(HString::Create("Heroes"), pool);
    StorePoolManager& manager = *StorePoolManager::Inst();
    manager.SetData(&pools);
    const size_t available = pool->GetPoolSet().size();
    // Two bundles draw two heroes each without sharing, so the pool needs at least four.
    ASSERT_GE(available, 4u);

    const std::vector<std::string> first = pool->Draw("A", 2);
    const std::vector<std::string> second = pool->Draw("B", 2);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    const std::set<std::string> all{first[0], first[1], second[0], second[1]};
    // A set drops equal entries, so four left of four means that no hero was drawn twice.
    EXPECT_EQ(all.size(), 4u);
    EXPECT_EQ(pool->Draw("A", 2), first) << "stored";
    // Asking for fewer than are stored gives the first of the stored ones and not another draw.
    EXPECT_EQ(pool->Draw("A", 1), std::vector{first[0]});

    std::vector<std::shared_ptr<StorePoolDrawData>> entries;
    // The count of an entry becomes the amount of one comic, so counts of 5 and 10 give two comics
    // with those amounts, in the order of the entries, and not fifteen.
    for (const int count : {5, 10}) {
        entries.push_back(std::make_shared<StorePoolDrawData>());
        entries.back()->storePoolID = HString::Create("Heroes");
        entries.back()->count = count;
    }
    const std::vector<PurchaseableComic> drawn = StorePool::BatchAndExecuteDraws("C", entries);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].amount, 5);
    EXPECT_EQ(drawn[1].amount, 10);

    // Past the timer's next renewal every bundle of the pool draws afresh.
    pool->storeTimerID = HString::Create(StoreTimerManager::kDailyShardOffers);
    // The last refresh is put two days back, which lies before the timer's latest renewal, so the
    // next draw finds the stored ones out of date.
    CurrentPlayer().SetLastPoolRefresh("Heroes", GameClient::GetCurrentServerTime().AddDays(-2));
    pool->Draw("A", 2);
    std::vector<std::string> kept;
    // "B" has not drawn since. That its stored draw is gone shows that the draw for "A" renewed
    // the whole pool.
    EXPECT_FALSE(CurrentPlayer().TryGetPoolDrawData("Heroes", "B", kept));
}

// An offer group lists bundles by level range, and the server sends the windows in which groups
// run. The snapshots must hold the running offer and the nearest coming one, each with the bundle
// that suits the player's level.
TEST_F(Bundles, DailyOffersAreChosenByLevelAndOnlyTheNextUpcomingOneIsListed) {
    DailyBundleConfigHolder daily;
    const auto define = [&](const char* id) {
        auto definition = std::make_shared<DailyBundleDefinition>();
        definition->OrixAmount = 10;
        // The definitions are made by hand and not read from content, so the step that follows
        // loading is called here.
        definition->PostLoad();
        daily.dailyBundleDefinitions.Add(HString::Create(id), definition);
    };
    define("Young");
    define("Old");
    const auto params = [](const char* id, int min, int max) {
        auto entry = std::make_shared<DailyBundleVisibilityParams>();
        entry->bundleId = HString::Create(id);
        entry->minPlayerLevel = min;
        entry->maxPlayerLevel = max;
        return entry;
    };
    for (const char* group : {"Today", "Tomorrow", "DayAfter", "Yesterday"}) {
        daily.dailyBundleVisibilityGroups.Add(HString::Create(group), {params("Young", 1, 20), params("Old", 21, 99)});
    }
    DailyBundleConfig& config = *DailyBundleConfig::Inst();
    config.SetData(&daily);

    const DateTime now = GameClient::GetCurrentServerTime();
    // Each entry gives the end before the start, and they are out of order on purpose: "DayAfter"
    // stands before "Tomorrow". The second "Today" and the undefined "Unknown" are dropped, which
    // leaves four, with "Yesterday" still among them although it is over.
    manager->SetOfferServerVisibility({{"Today", "", now.AddHours(5), now.AddHours(-1)},
                                       {"Today", "", now.AddHours(9), now.AddHours(-9)},
                                       {"DayAfter", "", now.AddDays(3), now.AddDays(2)},
                                       {"Tomorrow", "", now.AddDays(2), now.AddDays(1)},
                                       {"Yesterday", "", now.AddHours(-2), now.AddDays(-1)},
                                       {"Unknown", "", now.AddHours(5), now.AddHours(-1)}});
    EXPECT_EQ(manager->GetOfferServerVisibility().Count(), 4) << "the first window of an id, and known ids only";

    // Level 25 falls in the range 21 to 99, so each group offers "Old" and not "Young".
    CurrentPlayer().playerXPState.playerLevel = 25;
    std::vector<DailyBundleSnapshot> offers;
    DailyBundleManager::GenerateSnapshots(offers);
    // "Today" is running and "Tomorrow" is the earliest to come. "DayAfter" is left out as a later
    // one, and "Yesterday" because its window has closed.
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].offerId, "Today");
    EXPECT_EQ(offers[0].bundleId, "Old");
    EXPECT_TRUE(offers[0].currentlyAvailable);
    EXPECT_EQ(offers[1].offerId, "Tomorrow");
    EXPECT_FALSE(offers[1].currentlyAvailable);

    // Level 120 is above both ranges, so no group has a bundle for this player and the list stays
    // empty.
    CurrentPlayer().playerXPState.playerLevel = 120;
    offers.clear();
    DailyBundleManager::GenerateSnapshots(offers);
    EXPECT_TRUE(offers.empty());
    ASSERT_TRUE(StoreBundle::SetForcedVisibility("Today", Ternary::TernaryTrue));
    DailyBundleManager::GenerateSnapshots(offers);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].bundleId, "Young") << "forced, the first entry whatever the level";
}

}  // namespace
}  // namespace tsr
