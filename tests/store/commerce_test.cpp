/*
 * Drives the commerce managers through whole purchases and refreshes, with LocalBillingService in
 * place of a phone's store. The Store fixture installs its own EngineVirtuals hooks, which append
 * each purchase answer and refresh result to vectors; the tests step the engine until an answer
 * arrives and then compare. A paid order stays unconfirmed with the billing service until
 * OnItemPurchaseFinalized is called for it, and several tests rest on that. The billing service,
 * the hook pointer and the store data are shared by the whole process, so each Store resets the
 * first and restores the second. The last tests cover the desktop manager, price conversion and
 * receipt parsing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/holders/store_holders.h"
#include "content/records/item_info.h"
#include "content/records/purchase_result.h"
#include "platform/engine_virtuals.h"
#include "platform/sdk/identifiers.h"
#include "store/commerce/local_billing_service.h"
#include "store/commerce/mobile_commerce_manager.h"
#include "store/commerce/steam_commerce_manager.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

// One purchase answer as the onItemPurchased hook received it, copied so that it can be compared
// after the call has returned.
struct Heard {
    std::string itemId;
    EPurchaseResult result;
    std::string transactionId;
};

// The store's content, for the life of the process, as loaded content is.
MicrotransactionsData* StoreData() {
    // Built on the first call and shared by every test in the process through a mutable pointer.
    // Whatever a test adds, such as an exchange rate, is still there for the tests that run after
    // it.
    static MicrotransactionsData data = [] {
        MicrotransactionsData made;
        const auto add = [&](const char* id, const char* product, ItemType type, int cents) {
            auto item = std::make_shared<ItemInfo>();
            item->ID = HString::Create(id);
            item->type = type;
            item->USDCentsPrice = cents;
            item->productInfo.productID = ProductID(std::string_view(product));
            // Both platform tables hold the same ItemInfo object, so a change made through one
            // shows in the other.
            made.Android.Add(item->ID, item);
            made.PC.Add(item->ID, item);
        };
        add("orix_small", "tsr.orix.small", ItemType::ItemTypeConsumable, 499);
        add("vip_month", "tsr.vip.month", ItemType::ItemTypeSubscription, 999);
        return made;
    }();
    return &data;
}

// The phone's store over the local billing service, with the game's hooks recording what reaches the game.
class Store {
public:
    // The engine must outlive the Store, which keeps a reference to it. Pass connect as false when
    // a test has to set up a failure between the Reset here and InitPurchasing, or wants a manager
    // that was never connected.
    explicit Store(TestEngine& engine, bool connect = true) : engine(engine) {
        // Clears the failure switches and counters that an earlier test may have left in the
        // shared service. Orders saved in the engine's folder survive this, as the restart test
        // needs.
        LocalBillingService::Get().Reset();
        hooks.canHandlePurchasedItems = [this] { return canHandle; };
        hooks.onItemPurchased = [this](const std::string& item, EPurchaseResult result,
                                       const PurchaseReceiptData& receipt) {
            heard.push_back({item, result, receipt.transactionID});
        };
        hooks.onItemInfoRefreshed = [this](ERefreshResult result) { refreshes.push_back(result); };
        // The hooks capture this and live inside the Store, so the old pointer is kept for the
        // destructor to put back; otherwise the global would point at a destroyed object.
        previous = std::exchange(EngineVirtuals::engineVirtuals, &hooks);
        // The object starts inactive so that the data and the interval are in place before the
        // manager becomes active.
        SceneObject& object = SceneObject::CreateInactive("store");
        manager = &object.AddComponent<MobileCommerceManager>();
        manager->data = StoreData();
        manager->itemInfoRefreshIntervalWithoutProductsSeconds = 30;
        object.SetActive(true);
        if (connect) {
            manager->InitPurchasing();
            EXPECT_TRUE(engine.RunUntil([this] { return manager->HasAllItemInfo(); }));
            // Further steps after the products have arrived let remaining start-up work finish
            // before a test begins to count answers.
            engine.Step(10);
        }
    }
    ~Store() { EngineVirtuals::engineVirtuals = previous; }

    // Runs until the game has heard one more answer.
    Heard Buy(const std::string& itemId) {
        // The count is taken before the purchase, so an answer given inside PurchaseItem is
        // noticed too. If none comes within the limit the expectation fails, and the last earlier
        // answer or an empty one is returned.
        const size_t before = heard.size();
        manager->PurchaseItem(itemId);
        EXPECT_TRUE(engine.RunUntil([&] { return heard.size() > before; }, 5));
        return heard.empty() ? Heard{} : heard.back();
    }

    TestEngine& engine;
    EngineVirtuals hooks;
    EngineVirtuals* previous = nullptr;
    MobileCommerceManager* manager = nullptr;
    // The hook reads this flag at each call, so a test can hold results back and release them
    // later.
    bool canHandle = true;
    std::vector<Heard> heard;
    std::vector<ERefreshResult> refreshes;
};

TEST(Commerce, APaidOrderIsConfirmedWithTheStoreOnlyOnceTheGameHasSavedIt) {
    TestEngine engine;
    Store store(engine);
    LocalBillingService& billing = LocalBillingService::Get();

    const Heard paid = store.Buy("orix_small");
    EXPECT_EQ(paid.itemId, "orix_small");
    EXPECT_EQ(paid.result, EPurchaseResult::ResultSuccess);
    ASSERT_FALSE(paid.transactionId.empty());
    engine.Step(5);
    // The game has heard of the success, yet the order stays open, because only the finalizing
    // call further down confirms it.
    EXPECT_EQ(billing.UnconfirmedOrders().size(), 1u);
    EXPECT_EQ(billing.confirmations, 0);
    // The store offers its unconfirmed orders again; one that waits for the game's save is not handed over twice.
    store.manager->Service()->FetchPurchases();
    engine.Step(5);
    EXPECT_EQ(store.heard.size(), 1u);

    std::string item;
    EPurchaseResult result{};
    PurchaseReceiptData receipt;
    ASSERT_TRUE(store.manager->GetFirstFinalizingTransaction(item, result, receipt));
    EXPECT_EQ(receipt.store, "GooglePlay");
    EXPECT_FALSE(receipt.purchaseToken.empty());
    // Parses the raw receipt of the billing order itself, to show that the token and transaction
    // id handed to the game are those the store issued.
    const std::optional<StoreReceiptData> stored =
        MobileCommerceManager::GetReceiptData(billing.UnconfirmedOrders().front().receipt);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->productId, "tsr.orix.small");
    EXPECT_EQ(stored->purchaseToken, receipt.purchaseToken);
    EXPECT_EQ(stored->transactionID, paid.transactionId);

    // Stands for the game having saved the purchase. It names both the item and the transaction;
    // after it the order is confirmed once and leaves the list of finalizing transactions.
    store.manager->OnItemPurchaseFinalized("orix_small", paid.transactionId);
    engine.Step(2);
    EXPECT_TRUE(billing.UnconfirmedOrders().empty());
    EXPECT_EQ(billing.confirmations, 1);
    EXPECT_FALSE(store.manager->GetFirstFinalizingTransaction(item, result, receipt));
}

TEST(Commerce, AnOrderThatTheGameNeverFinishedComesBackAfterARestart) {
    TempFolder folder;
    std::string charged;
    {
        TestEngine engine(folder.Path());
        Store store(engine);
        // Set after the Store is built, since its constructor resets the service. The order is
        // charged and recorded, but the game hears nothing of it.
        LocalBillingService::Get().loseNextPurchaseReport = true;
        store.manager->PurchaseItem("orix_small");
        engine.Step(10);
        EXPECT_TRUE(store.heard.empty());
        ASSERT_EQ(LocalBillingService::Get().UnconfirmedOrders().size(), 1u);
        charged = LocalBillingService::Get().UnconfirmedOrders().front().transactionId;
    }
    // The first engine and store are gone by now, and a new engine on the same folder plays the
    // restart.
    TestEngine engine(folder.Path());
    Store store(engine);
    EXPECT_TRUE(engine.RunUntil([&] { return !store.heard.empty(); }, 5));
    ASSERT_EQ(store.heard.size(), 1u);
    EXPECT_EQ(store.heard[0].itemId, "orix_small");
    EXPECT_EQ(store.heard[0].result, EPurchaseResult::ResultSuccess);
    EXPECT_EQ(store.heard[0].transactionId, charged);
    // The new Store has reset this counter, so 0 shows that the old order was delivered again and
    // not charged a second time.
    EXPECT_EQ(LocalBillingService::Get().purchasesCharged, 0);
}

TEST(Commerce, RefusalsAndStoreFailuresReachTheGameAsResults) {
    TestEngine engine;
    Store store(engine);
    ExpectError failed("[CommerceManager] Purchase failed");
    const struct {
        BillingFailureReason reason;
        EPurchaseResult result;
    } cases[] = {
        {BillingFailureReason::UserCancelled, EPurchaseResult::ResultCanceled},
        {BillingFailureReason::PaymentDeclined, EPurchaseResult::ResultPaymentInvalid},
        {BillingFailureReason::PurchasingUnavailable, EPurchaseResult::ResultCantMakePayments},
        {BillingFailureReason::DuplicateTransaction, EPurchaseResult::ResultDuplicate},
        {BillingFailureReason::PurchaseLimitReached, EPurchaseResult::ResultFailure},
    };
    // Each failure applies to the next purchase only, so it is set anew for every case. The last
    // case shows a reason without a closer match arriving as the general failure.
    for (const auto& c : cases) {
        LocalBillingService::Get().failNextPurchase = c.reason;
        EXPECT_EQ(store.Buy("orix_small").result, c.result) << static_cast<int>(c.reason);
    }
    EXPECT_EQ(LocalBillingService::Get().purchasesCharged, 0);
    EXPECT_EQ(store.Buy("no_such_item").result, EPurchaseResult::KaldoUnknownItem);

    // While the game cannot take a result, the success waits, and so does every new purchase.
    store.canHandle = false;
    store.manager->PurchaseItem("orix_small");
    engine.Step(10);
    // The refusal is heard even while canHandle is false; only the success is held back. It is
    // therefore the latest answer until the flag is set again and the orix_small success follows.
    EXPECT_EQ(store.Buy("vip_month").result, EPurchaseResult::KaldoPurchaseInProgress);
    store.canHandle = true;
    EXPECT_TRUE(engine.RunUntil([&] { return store.heard.back().result == EPurchaseResult::ResultSuccess; }, 5));
    EXPECT_EQ(store.heard.back().itemId, "orix_small");
}

TEST(Commerce, AHeldPaymentIsReportedPendingAndLaterAsASuccess) {
    TestEngine engine;
    Store store(engine);
    ExpectError failed("[CommerceManager] Purchase failed");
    LocalBillingService::Get().failNextPurchase = BillingFailureReason::ExistingPurchasePending;
    EXPECT_EQ(store.Buy("orix_small").result, EPurchaseResult::ResultPending);
    EXPECT_EQ(LocalBillingService::Get().purchasesCharged, 0);
    // Approval takes the store's product id, not the item id. Only now is the payment charged,
    // which is why the count goes from 0 to 1.
    LocalBillingService::Get().ApproveDeferred("tsr.orix.small");
    EXPECT_TRUE(engine.RunUntil([&] { return store.heard.back().result == EPurchaseResult::ResultSuccess; }, 5));
    EXPECT_EQ(LocalBillingService::Get().purchasesCharged, 1);
}

TEST(Commerce, RefreshesFollowTheirIntervals) {
    {
        // Matched products and no interval: never again.
        TestEngine engine;
        Store store(engine);
        // The interval of 30 that the fixture sets applies only while products are missing, so
        // after a successful connection 120 seconds pass without another refresh.
        const size_t before = store.refreshes.size();
        engine.RunFor(120);
        EXPECT_EQ(store.refreshes.size(), before);
        EXPECT_EQ(store.refreshes.back(), ERefreshResult::RefreshSuccess);
        EXPECT_FALSE(store.manager->IsRefreshPending());
    }
    {
        ExpectError failed("Products fetch failed");
        TestEngine engine;
        LocalBillingService::Get().Reset();
        // Connecting is left to the test because the Store's constructor would reset
        // failProductFetch; the switch has to be set between the two.
        Store store(engine, false);
        LocalBillingService::Get().failProductFetch = true;
        store.manager->InitPurchasing();
        // With an interval of 30, the retry falls after second 25 and before second 45, and the
        // one after it is due only around 60. Exactly one refresh is therefore added.
        engine.RunFor(25);
        const size_t early = store.refreshes.size();
        engine.RunFor(20);
        EXPECT_EQ(store.refreshes.size(), early + 1);
        EXPECT_EQ(std::ranges::count(store.refreshes, ERefreshResult::RefreshSuccess), 0);
        EXPECT_FALSE(store.manager->HasAllItemInfo());
    }
    {
        // Analytics never came up, so the store was never connected: each refresh fails at once.
        TestEngine engine;
        Store store(engine, false);
        engine.RunFor(65);
        // One refresh at the start and one each at about 30 and 60 seconds make three within 65.
        EXPECT_EQ(store.refreshes.size(), 3u);
        EXPECT_EQ(store.Buy("orix_small").result, EPurchaseResult::ResultCantMakePayments);
    }
}

TEST(Commerce, BrokenAnswersEndTheRefreshOrThePurchaseThatWaitsForThem) {
    TestEngine engine;
    {
        Store store(engine);
        ExpectError unknown("Purchase confirmed for unknown product");
        // With its own report lost, the purchase keeps waiting, so the answer heard below can only
        // come from the stray order.
        LocalBillingService::Get().loseNextPurchaseReport = true;
        store.manager->PurchaseItem("orix_small");
        BillingOrder stray;
        stray.cart.push_back({"no_such_item", "tsr.none", {}});
        stray.transactionId = "LOCAL.stray";
        // An order for a product the manager doesn't know fails the purchase in progress and
        // clears the item being processed, so that later purchases aren't blocked.
        store.manager->ProcessPurchase(stray);
        EXPECT_TRUE(engine.RunUntil([&] { return !store.heard.empty(); }, 5));
        EXPECT_EQ(store.heard.front().result, EPurchaseResult::ResultFailure);
        EXPECT_EQ(store.manager->GetItemBeingProcessed(), "");
    }
    SceneObject& object = SceneObject::CreateInactive("desktop");
    SteamCommerceManager& desktop = object.AddComponent<SteamCommerceManager>();
    desktop.data = StoreData();
    object.SetActive(true);
    // A refresh has to be pending first, or the failed reply would have nothing to end.
    desktop.Refresh();
    desktop.InternalOnReceivedProductInfo(false, 0, "");
    EXPECT_FALSE(desktop.IsRefreshPending()) << "a failed reply ends the refresh";
}

// The desktop store's purchases go through its client's own window, which this game lacks: each ends at once with a
// failure that names why, and the next purchase can start.
TEST(Commerce, ADesktopPurchaseEndsAtOnceSoThatTheNextCanStart) {
    TestEngine engine;
    std::vector<Heard> heard;
    EngineVirtuals hooks;
    hooks.canHandlePurchasedItems = [] { return true; };
    hooks.onItemPurchased = [&](const std::string& item, EPurchaseResult result, const PurchaseReceiptData&) {
        heard.push_back({item, result, ""});
    };
    EngineVirtuals* previous = std::exchange(EngineVirtuals::engineVirtuals, &hooks);
    SceneObject& object = SceneObject::CreateInactive("desktop");
    SteamCommerceManager& desktop = object.AddComponent<SteamCommerceManager>();
    desktop.data = StoreData();
    object.SetActive(true);
    for (const auto& [running, expected] : {std::pair{false, EPurchaseResult::ResultSteamNotRunning},
                                            {true, EPurchaseResult::ResultSteamOverlayDisabled}}) {
        // The client's state picks the reason: not running gives ResultSteamNotRunning, running
        // gives ResultSteamOverlayDisabled, as the game lacks the window.
        desktop.storeClientRunning = running;
        const size_t before = heard.size();
        desktop.PurchaseItem("orix_small");
        ASSERT_TRUE(engine.RunUntil([&] { return heard.size() > before; }, 5)) << running;
        EXPECT_EQ(heard.back().result, expected);
        // An empty item here is what lets the second round start its purchase.
        EXPECT_EQ(desktop.GetItemBeingProcessed(), "");
    }
    EngineVirtuals::engineVirtuals = previous;
}

TEST(Commerce, PricesAndIds) {
    TestEngine engine;
    Store store(engine, false);
    const MobileCommerceManager& manager = *store.manager;
    // Yen have no smaller unit, so 1500 stays 1500, while dollars are multiplied by 100: 4.99
    // becomes 499.
    EXPECT_EQ(manager.GetLowestDenominationRealCurrencyAmount(1500, "JPY"), 1500);
    EXPECT_EQ(manager.GetLowestDenominationRealCurrencyAmount(4.99f, "USD"), 499);
    EXPECT_EQ(manager.GetLowestDenominationRealCurrencyAmount(0.99f, "USD"), 99);
    // A multiplier in the data decides the factor for its currency. With 1 for BRL, 4.99 gives 5
    // and not 4, so the result is rounded rather than cut off.
    store.manager->data->analyticsPriceMultipliers.Add(HString::Create("BRL"), 1.0f);
    EXPECT_EQ(manager.GetLowestDenominationRealCurrencyAmount(4.99f, "BRL"), 5);

    // Without a rate the table's cents become dollars.
    EXPECT_FLOAT_EQ(manager.EstimateUSDPrice(ProductID(std::string_view("tsr.orix.small")), 30, "SEK"), 4.99f);
    // Once a rate exists the price passed in counts instead of the table: 30 SEK at 0.1 make 3
    // dollars.
    store.manager->data->exchangeRates.Add(HString::Create("SEK"), 0.1f);
    EXPECT_FLOAT_EQ(manager.EstimateUSDPrice(ProductID(std::string_view("tsr.orix.small")), 30, "SEK"), 3.0f);

    EXPECT_EQ(ProductID(std::string_view("a")), ProductID(std::string_view("a")));
    EXPECT_NE(ProductID(std::string_view("a")), ProductID());
    EXPECT_EQ(ProductID(), ProductID());
    EXPECT_EQ(CommerceManager::CommercePlatformIdFor(sdk::PlatformIdentifier::GooglePlayGames), "Android");
    EXPECT_EQ(CommerceManager::CommercePlatformIdFor(sdk::PlatformIdentifier::Steam), "PC");

    // Prices come in hundredths except for yen: 405 SEK reads 4.05, while 500 jpy stays 500, and
    // the lower-case code is accepted. FormatPrice returns the text and writes the number to its
    // last argument.
    const struct {
        int64_t price;
        const char* code;
        const char* text;
        float value;
    } prices[] = {{499, "USD", "$ 4.99", 4.99f},
                  {500, "jpy", "¥500", 500},
                  {1205, "RUB", "12.05  RUB", 12.05f},
                  {405, "SEK", "4.05 SEK", 4.05f}};
    for (const auto& p : prices) {
        float value = 0;
        EXPECT_EQ(SteamCommerceManager::FormatPrice(p.price, p.code, value), p.text);
        EXPECT_FLOAT_EQ(value, p.value);
    }

    // A receipt without a payload gives an empty token but no raw data. A payload that lacks the
    // token gives nullopt, so callers can tell the two cases apart. The payload is itself JSON
    // inside a string and is parsed a second time.
    EXPECT_EQ(MobileCommerceManager::GetPruchaseToken(R"({"Store":"GooglePlay"})"), std::string());
    EXPECT_EQ(MobileCommerceManager::GetRawData(R"({"Store":"GooglePlay"})"), std::nullopt);
    EXPECT_EQ(MobileCommerceManager::GetPruchaseToken(R"({"Payload":"{\"json\":\"{}\"}"})"), std::nullopt);
    EXPECT_EQ(MobileCommerceManager::GetPruchaseToken(R"({"Payload":"{\"purchaseToken\":\"t1\"}"})"), "t1");
}

}  // namespace
}  // namespace tsr
