#include <gtest/gtest.h>
#include <signal.h>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/ui_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/holders/store_holders.h"
#include "content/localization/localization_manager.h"
#include "content/records/kelm_feature.h"
#include "content/records/player_purchase_data.h"
#include "content/records/purchase_result.h"
#include "content/records/ui_names.h"
#include "engine/crypto/digest.h"
#include "engine/files/compression.h"
#include "engine/json/json.h"
#include "engine/net/http_transfer.h"
#include "engine/reflect/enum.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/encoding.h"
#include "platform/platform_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "services/local/local_analytics_service.h"
#include "store/commerce/local_billing_service.h"
#include "store/commerce/mobile_commerce_manager.h"
#include "store/kelm_commerce.h"
#include "support/auto_battle.h"
#include "support/engine/expect_log.h"
#include "support/engine/fresh_process.h"
#include "support/test_game.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

constexpr char kItem[] = "hero_points_100";
constexpr int64_t kBought = 100;

class RecordResults : public TransactionResultCallback {
public:
    void OnComplete(EPurchaseResult result) override { results.push_back(result); }
    std::vector<EPurchaseResult> results;
};

std::shared_ptr<PurchaseContext> HeroPointsContext() {
    auto context = std::make_shared<PurchaseContext>();
    context->storeBundleID = "HeroPoints100";
    context->storeFrontID = "Currency";
    context->purchaseableItems.AddCurrency({CurrencyType::HeroPoints, kBought});
    context->fUSDPrice = 0.99f;
    return context;
}

// The game with its store, one launch of it: the store's back end and its content are the game's own.
class Shop {
public:
    // A test of how the save reaches the server unlocks it at once; the game's content opens it for a new player.
    explicit Shop(TestGame& game, bool unlockCloudSaving = true) : game(game) {
        EXPECT_TRUE(game.RunUntilLoaded());
        if (unlockCloudSaving) {
            CurrentPlayer().UnlockFeature(KelmFeature::CloudSaving);
        }
        FindStore();
    }

    // The store of the launch, or of the soft reboot that made it again.
    void FindStore() {
        commerce = KelmCommerce::Inst().Get();
        EXPECT_TRUE(game.RunUntil(
            [this] {
                store = dynamic_cast<MobileCommerceManager*>(CommerceManager::Inst().Get());
                return store && store->HasAllItemInfo();
            },
            5));
        game.Step(5);
    }

    int64_t HeroPoints() const { return CurrentPlayer().GetCurrency(CurrencyType::HeroPoints); }

    void Buy() { commerce->PurchaseItemAndSaveGame(kItem, HeroPointsContext(), callback); }

    // The game server refuses every save until `ReleaseSaves`.
    void HoldSaves() { game.Server().AddFault({.path = "/save/", .times = server::Fault::kAlways, .status = 503}); }
    void ReleaseSaves() { game.Server().ClearFaults(); }

    void FinishLocalSave() {
        ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
    }
    void RunUntilState(EPurchaseState state) {
        ASSERT_TRUE(game.RunUntil([&] { return commerce->GetPurchaseState() == state; }, 20));
    }
    void RunUntilAnswered(size_t answers = 1) {
        ASSERT_TRUE(game.RunUntil([&] { return callback->results.size() >= answers; }, 40));
    }
    // What a launch finds waiting from the last one, handled to its end.
    void FinishWhatTheStoreRedelivers() {
        game.RunFor(2);
        ASSERT_TRUE(game.RunUntil(
            [&] {
                std::string item;
                EPurchaseResult result{};
                PurchaseReceiptData receipt;
                return commerce->GetPurchaseState() == EPurchaseState::None &&
                       !store->GetFirstFinalizingTransaction(item, result, receipt);
            },
            20));
    }

    std::vector<std::shared_ptr<PlayerPurchaseData>> Records(const std::string& item = kItem) const {
        const auto* items =
            CurrentPlayer().playerPurchaseDataByPlatform.Lookup(CommerceManager::GetCommercePlatformId());
        const auto* records = items ? items->Lookup(item) : nullptr;
        return records ? *records : std::vector<std::shared_ptr<PlayerPurchaseData>>{};
    }

    TestGame& game;
    MobileCommerceManager* store = nullptr;
    KelmCommerce* commerce = nullptr;
    std::shared_ptr<RecordResults> callback = std::make_shared<RecordResults>();
};

TEST(PurchaseFlow, APurchaseIsSavedBeforeTheStoreIsAskedAndFinishedAfterItsGrantIsSaved) {
    TestGame game;
    Shop shop(game);
    ExpectError refused("Error saving player data");
    ExpectError protocol("[WebRequest][ProtocolError]");
    ExpectError failed("CloudSaveFailed");
    ExpectWarning retried("Cloud save failure");
    GameSettingsManager::settings().numSaveRetriesBeforeFailingOnIAP = 10;
    const int64_t before = shop.HeroPoints();

    shop.HoldSaves();
    shop.Buy();
    ASSERT_EQ(shop.Records().size(), 1u);
    EXPECT_EQ(shop.Records()[0]->GetState(), PlayerPurchaseDataState::Pending);
    game.RunFor(5);
    EXPECT_EQ(shop.commerce->GetPurchaseState(), EPurchaseState::PrePurchase);
    EXPECT_EQ(LocalBillingService::Get().purchasesCharged, 0) << "the store waits for the server's copy of the save";

    shop.ReleaseSaves();
    shop.RunUntilState(EPurchaseState::PreFinalize);
    shop.HoldSaves();
    EXPECT_EQ(shop.HeroPoints(), before + kBought);
    game.RunFor(5);
    EXPECT_EQ(LocalBillingService::Get().UnconfirmedOrders().size(), 1u) << "finished only once the grant is saved";
    EXPECT_TRUE(shop.callback->results.empty());

    shop.ReleaseSaves();
    shop.RunUntilAnswered();
    EXPECT_EQ(shop.callback->results, std::vector{EPurchaseResult::ResultSuccess});
    game.Step(2);
    EXPECT_TRUE(LocalBillingService::Get().UnconfirmedOrders().empty());
    EXPECT_EQ(shop.Records()[0]->GetState(), PlayerPurchaseDataState::Completed);
    EXPECT_EQ(shop.Records()[0]->GetResult(), EPurchaseResult::ResultSuccess);
    EXPECT_EQ(CurrentPlayer().currencyPurchaseCount, 1);
    EXPECT_TRUE(CurrentPlayer().GetEverSpentMoney());
    EXPECT_EQ(shop.HeroPoints(), before + kBought);
}

// The VIP month is a subscription of the device's store; its join and its renewal are granted as a bundle is, and
// their records end as a bundle's do.
TEST(PurchaseFlow, AVipJoinAndItsRenewalEachEndCompletedAndSucceeded) {
    TestGame game;
    Shop shop(game);
    const auto vipMonth = [] {
        auto context = std::make_shared<PurchaseContext>();
        context->storeBundleID = "VipMembership";
        context->storeFrontID = "VIP";
        context->purchaseableItems.AddCurrency({CurrencyType::VIP, 1});
        return context;
    };
    for (size_t bought = 1; bought <= 2; ++bought) {
        SCOPED_TRACE(bought == 1 ? "the join" : "the renewal");
        CurrentPlayer().ClaimPendingVIP();
        shop.commerce->PurchaseItemAndSaveGame("vip_1", vipMonth(), shop.callback);
        shop.RunUntilAnswered(bought);
        EXPECT_EQ(shop.callback->results.back(), EPurchaseResult::ResultSuccess);
        game.Step(2);
        const auto records = shop.Records("vip_1");
        ASSERT_EQ(records.size(), bought);
        EXPECT_EQ(records.back()->GetState(), PlayerPurchaseDataState::Completed);
        EXPECT_EQ(records.back()->GetResult(), EPurchaseResult::ResultSuccess);
        EXPECT_TRUE(CurrentPlayer().IsPendingVIP()) << "granted";
        EXPECT_EQ(static_cast<size_t>(CurrentPlayer().grantedOrders.Count()), bought) << "each order granted once";
        EXPECT_TRUE(LocalBillingService::Get().UnconfirmedOrders().empty());
    }
}

// The parameters of each event of that name that reached the analytics service's sink.
std::vector<Json> SentToAnalytics(std::string_view name) {
    std::vector<Json> found;
    std::ifstream sink(LocalAnalyticsService::SinkFile());
    for (std::string line; std::getline(sink, line);) {
        if (Json event = Json::Parse(line); event["event"].AsText() == name) {
            found.push_back(event["parameters"]);
        }
    }
    return found;
}

TEST(PurchaseFlow, ACompletedPurchaseIsReportedAsAPurchaseAndAsATransaction) {
    InFreshProcess([] {
        TestGame game;
        Shop shop(game);
        Deref(PlatformManager::Inst()).SetGDPRAccepted(true);
        ASSERT_TRUE(game.RunUntil([] { return !SentToAnalytics("sessionStart").empty(); }));

        shop.Buy();
        shop.RunUntilAnswered();
        ASSERT_EQ(shop.callback->results, std::vector{EPurchaseResult::ResultSuccess});
        const std::vector<Json> purchases = SentToAnalytics("purchase");
        ASSERT_EQ(purchases.size(), 1u);
        EXPECT_EQ(purchases[0]["storeBundleID"].AsText(), "HeroPoints100");
        EXPECT_TRUE(purchases[0]["isFirstPurchase"].AsBool()) << "read before the purchase marks the player a spender";
        const std::vector<Json> transactions = SentToAnalytics("transaction");
        ASSERT_EQ(transactions.size(), 1u);
        EXPECT_EQ(transactions[0]["transactionName"].AsText(), "HeroPoints100");
    });
}

// A pack waits for the copy of the save on the server, which a new player's first won battle opens.
TEST(PurchaseFlow, ANewPlayerCanBuyOnceTheFirstBattleIsWon) {
    TestGame game({.story = true});
    Shop shop(game, false);
    const int64_t before = shop.HeroPoints();
    shop.Buy();
    EXPECT_EQ(shop.callback->results, std::vector{EPurchaseResult::GameSpecificError1});
    // The refusal says in words what the purchase waits for, not that it failed.
    KelmCommerce::SetIAPErrorScreenTokens(EPurchaseResult::GameSpecificError1);
    EXPECT_EQ(GameStateData::GetInstance()->IAPErrorTitleKey, "IAPError_AwaitsCloudSaving_Title");
    EXPECT_EQ(GameStateData::GetInstance()->IAPErrorBodyKey, "IAPError_AwaitsCloudSaving_Body");
    EXPECT_TRUE(LocalizationManager::IsValidToken(GameStateData::GetInstance()->IAPErrorBodyKey));

    ASSERT_TRUE(PlayHintedSwaps(game, "C1_FirstLight").won);
    game.RunFor(2);
    EXPECT_TRUE(CurrentPlayer().IsFeatureUnlocked(KelmFeature::CloudSaving));
    shop.Buy();
    shop.RunUntilAnswered(2);
    EXPECT_EQ(shop.callback->results.back(), EPurchaseResult::ResultSuccess);
    EXPECT_EQ(shop.HeroPoints(), before + kBought);
    // Once saving is open, a purchase refused while another is in flight reads as a failure again.
    KelmCommerce::SetIAPErrorScreenTokens(EPurchaseResult::GameSpecificError1);
    EXPECT_EQ(GameStateData::GetInstance()->IAPErrorTitleKey, "IAPError_Failure_Title");
}

TEST(PurchaseFlow, RefusalsAndFailuresGrantNothing) {
    TestGame game;
    Shop shop(game);
    const int64_t before = shop.HeroPoints();
    ExpectError failed("Purchase failed");

    LocalBillingService::Get().failNextPurchase = BillingFailureReason::UserCancelled;
    shop.Buy();
    shop.RunUntilAnswered(1);
    EXPECT_EQ(shop.callback->results.back(), EPurchaseResult::ResultCanceled);
    EXPECT_EQ(shop.Records().back()->GetState(), PlayerPurchaseDataState::Completed);
    EXPECT_EQ(shop.Records().back()->GetResult(), EPurchaseResult::ResultCanceled);
    EXPECT_FALSE(shop.commerce->GetCurrentPurchaseData());

    // The store holds the payment: the next tap is told so at once, and the approval is granted once.
    LocalBillingService::Get().failNextPurchase = BillingFailureReason::ExistingPurchasePending;
    shop.Buy();
    shop.RunUntilAnswered(2);
    EXPECT_EQ(shop.callback->results.back(), EPurchaseResult::ResultPending);
    shop.Buy();
    EXPECT_EQ(shop.callback->results.back(), EPurchaseResult::GameSpecificError5);
    EXPECT_EQ(shop.HeroPoints(), before);
    LocalBillingService::Get().ApproveDeferred("tsr.heropoints.100");
    shop.FinishWhatTheStoreRedelivers();
    EXPECT_EQ(shop.HeroPoints(), before + kBought);
    EXPECT_TRUE(LocalBillingService::Get().UnconfirmedOrders().empty());
}

// The answer to another save than the one that holds the purchase, however far it counts (an older upload resent, or
// one that the server stored before the purchase was recorded), does not count as the purchase's save: the store is
// asked only once the server names the purchase's own id, and the purchase finishes only on its transaction's.
TEST(PurchaseFlow, APurchaseCountsItsSaveDoneOnlyOnAnAnswerThatNamesItsOwnId) {
    TestGame game;
    Shop shop(game);
    const ExpectWarning notThis("holds another save than the one of purchase");
    const ExpectWarning retried("Cloud save failure");
    const int64_t before = shop.HeroPoints();
    const std::string another = Json::Object({{"saved_save_counter", PlayerData::kSaveCounterLimit},
                                              {"saved_purchases", Json::Array({"another-purchase"})}})
                                    .Dump();
    game.Server().AddFault({.path = "/save/", .times = 2, .body = another});
    shop.Buy();
    game.RunFor(3);
    EXPECT_EQ(LocalBillingService::Get().purchasesCharged, 0) << "the store is not asked on another save's answer";
    EXPECT_EQ(shop.commerce->GetPurchaseState(), EPurchaseState::PrePurchase);
    shop.RunUntilState(EPurchaseState::PreFinalize);

    game.Server().AddFault({.path = "/save/", .times = 2, .body = another});
    game.RunFor(3);
    EXPECT_TRUE(shop.callback->results.empty()) << "nor finished on another save's answer";
    EXPECT_EQ(LocalBillingService::Get().UnconfirmedOrders().size(), 1u);
    shop.RunUntilAnswered();
    EXPECT_EQ(shop.callback->results, std::vector{EPurchaseResult::ResultSuccess});
    EXPECT_EQ(shop.HeroPoints(), before + kBought);
}

// What the game's server answers this device's own call, as another device of the account would make it.
Json AsThisDevice(TestGame& game, const char* method, const std::string& path,
                  const std::vector<HttpHeaders::Entry>& headers = {}, ByteView body = {}) {
    HttpExchange exchange(method, game.Server().Origin() + path);
    exchange.requestHeaders.Set("X-Halvix-Device-Id", PlatformManager::GetPlatformUUID());
    for (const auto& [name, value] : headers) {
        exchange.requestHeaders.Set(name, value);
    }
    exchange.requestBody.assign(body.begin(), body.end());
    exchange.Send();
    exchange.Wait();
    return Json::Parse(exchange.Text());
}

void SoftReboot(Shop& shop) {
    UIManager::SetCondition(UICondition::kPendingSoftReboot, true);
    shop.game.Trigger(UITrigger::kImmediatelySoftReboot);
    ASSERT_TRUE(shop.game.RunUntil([] { return !UIManager::GetCondition(UICondition::kGameLoaded); }, 5));
    ASSERT_TRUE(shop.game.RunUntil([] { return PlayerDataLoader::LoadedPlayerData() != nullptr; }, 60));
    shop.FindStore();
}

// Paid for while another device of the account went on from the copy before the grant: the device's save of the grant
// is refused, and the device takes the account's copy, which the order is granted into, once, as the store delivers it
// again, and not again at the next load.
TEST(PurchaseFlow, AnOrderOfTheAccountIsGrantedOnceIntoTheCopyThatAnotherDeviceWentOnWith) {
    TestGame game;
    Shop shop(game);
    const ExpectError refused("Error saving player data");
    const ExpectError protocol("[WebRequest][ProtocolError]");
    const ExpectError failed("CloudSaveFailed");
    const ExpectError elsewhere("Remote login is true");
    const int64_t before = shop.HeroPoints();
    shop.Buy();
    shop.RunUntilState(EPurchaseState::PreFinalize);
    shop.HoldSaves();
    game.RunFor(2);
    shop.ReleaseSaves();
    ASSERT_EQ(CurrentPlayer().grantedOrders.Count(), 1u);
    const std::string order = CurrentPlayer().grantedOrders.begin()->key;

    // The other device took the copy saved before the grant, and saves its own line from it.
    const Json stored = AsThisDevice(game, "GET", "/v3/save/slot_0/0");
    Json other = Json::Parse(stored["data"].Text());
    other.Set("SaveLineage", "another-device");
    other.Set("SaveLineageFrom", stored["save_lineage"]);
    other.Set("SaveLineageFromCounter", stored["save_counter"]);
    const Bytes zipped = Deflate(AsBytes(other.Dump()));
    const int counter = stored["save_counter"].AsInt() + 1;
    ASSERT_FALSE(
        AsThisDevice(game, "POST", "/v3/save/slot_0/",
                     {{"X-Halvix-Save-Counter", std::to_string(counter)}, {"X-Halvix-Save-MD5", ToHex(Md5(zipped))}},
                     zipped)
            .Has("remote_login"));

    ASSERT_TRUE(game.RunUntil([] { return TestUI::Shows("UIRemoteLogin"); }, 30)) << "told at once";
    SoftReboot(shop);
    shop.FinishWhatTheStoreRedelivers();
    game.RunFor(5);
    EXPECT_EQ(CurrentPlayer().saveLineageFrom, "another-device") << "the account's copy is played";
    EXPECT_EQ(shop.HeroPoints(), before + kBought);
    EXPECT_TRUE(CurrentPlayer().completedIAPTable.ContainsKey(order));
    EXPECT_TRUE(LocalBillingService::Get().UnconfirmedOrders().empty());
    EXPECT_EQ(LocalBillingService::Get().purchasesCharged, 1);
    const Json account = Json::Parse(AsThisDevice(game, "GET", "/v3/save/slot_0/0")["data"].Text());
    EXPECT_EQ(account["Currencies"]["Hard"], Json(before + kBought)) << "the account's copy holds the order";
    EXPECT_EQ(AsThisDevice(game, "GET", "/v3/save/slot_0/0")["orders"].Items().size(), 1u);

    SoftReboot(shop);
    game.RunFor(5);
    EXPECT_EQ(shop.HeroPoints(), before + kBought) << "granted once";
}

// A copy of the account that lacks an order that it was paid for, and finished, is played (one saved by a game of
// before the lines of saves, which the server tells by its counter alone): the server's order is granted into it, once.
TEST(PurchaseFlow, AnOrderOfTheAccountIsGrantedOnceIntoACopyPlayedWithoutIt) {
    TestGame game;
    Shop shop(game);
    const int64_t before = shop.HeroPoints();
    shop.Buy();
    shop.RunUntilAnswered();
    game.Step(2);
    ASSERT_TRUE(LocalBillingService::Get().UnconfirmedOrders().empty());

    const Json stored = AsThisDevice(game, "GET", "/v3/save/slot_0/0");
    Json copy = Json::Parse(stored["data"].Text());
    for (const char* key : {"SaveLineage", "SaveLineageFrom", "SaveLineageFromCounter", "GrantedOrders",
                            "CompletedIAPTable", "CompletedIAPPurchases"}) {
        copy.Remove(key);
    }
    Json currencies = copy["Currencies"];
    currencies.Set("Hard", before);
    copy.Set("Currencies", currencies);
    const Bytes zipped = Deflate(AsBytes(copy.Dump()));
    AsThisDevice(game, "POST", "/v3/save/slot_0/",
                 {{"X-Halvix-Save-Counter", std::to_string(stored["save_counter"].AsInt() + 5)},
                  {"X-Halvix-Save-MD5", ToHex(Md5(zipped))}},
                 zipped);

    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        SoftReboot(shop);
        game.RunFor(5);
        EXPECT_EQ(shop.HeroPoints(), before + kBought);
        EXPECT_EQ(CurrentPlayer().completedIAPTable.Count(), 1u);
    }
    EXPECT_EQ(LocalBillingService::Get().purchasesCharged, 1);
}

// Whatever result a purchase fails with, its notice reads words from the language tables in each language: never a
// token, nor the result's own name.
TEST(PurchaseFlow, EveryFailureReadsInWordsInEachLanguage) {
    TestUI ui;
    GameStateData& state = ui.Spawn<GameStateData>();
    auto& languages = ui.Spawn<LocalizationManager>();
    ASSERT_TRUE(ui.RunUntilDone(Routines::Run(languages.Initialize())));
    // These keep the texts of an earlier failure; all but the duplicate end without the failure notice.
    const std::vector<EPurchaseResult> kept = {
        EPurchaseResult::ResultSuccess, EPurchaseResult::ResultCanceled, EPurchaseResult::ResultSteamNotRunning,
        EPurchaseResult::ResultSteamOverlayDisabled, EPurchaseResult::ResultDuplicate};
    std::map<int, std::string> englishBodies;
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        SCOPED_TRACE(static_cast<int>(language));
        languages.SetLanguage(language);
        ui.RunFor(0.5f);
        for (int i = 0; i <= static_cast<int>(EPurchaseResult::GameSpecificError5); ++i) {
            const auto result = static_cast<EPurchaseResult>(i);
            const std::string name = EnumName(result);
            SCOPED_TRACE(name);
            state.IAPErrorTitleKey.clear();
            state.IAPErrorBodyKey.clear();
            KelmCommerce::SetIAPErrorScreenTokens(result);
            EXPECT_EQ(state.IAPErrorLastPurchaseResult, result);
            if (std::ranges::find(kept, result) != kept.end()) {
                EXPECT_EQ(state.IAPErrorTitleKey, "");
                EXPECT_EQ(state.IAPErrorBodyKey, "");
                if (result != EPurchaseResult::ResultDuplicate) {
                    continue;
                }
            } else {
                for (const std::string& token : {state.IAPErrorTitleKey, state.IAPErrorBodyKey}) {
                    EXPECT_TRUE(LocalizationManager::IsValidToken(token)) << token;
                }
            }
            ui.Open("UIIAPPurchaseFailNotification");
            for (const char* node : {"title", "body"}) {
                const std::string text = ui.Text(node);
                EXPECT_FALSE(text.empty()) << node;
                EXPECT_EQ(text.find(name), std::string::npos) << text;
                EXPECT_NE(text, state.IAPErrorTitleKey);
                EXPECT_NE(text, state.IAPErrorBodyKey);
            }
            if (language == SystemLanguage::English) {
                englishBodies[i] = ui.Text("body");
            } else {
                EXPECT_NE(ui.Text("body"), englishBodies[i]) << "the French notice falls back to English";
            }
            ui.Click("doneButton");
        }
    }
}

TEST(PurchaseFlow, TooManyFailedSavesBeforeThePurchaseAbandonIt) {
    TestGame game;
    Shop shop(game);
    ExpectError refused("Error saving player data");
    ExpectError protocol("[WebRequest][ProtocolError]");
    ExpectError failed("CloudSaveFailed");
    ExpectError failing("Failing purchase of HeroPoints100");
    ExpectWarning retried("Cloud save failure");
    GameSettingsManager::settings().numSaveRetriesBeforeFailingOnIAP = 2;
    shop.HoldSaves();
    const size_t uploads = game.Server().Requests("/save/").size();
    shop.Buy();
    shop.RunUntilAnswered();
    EXPECT_EQ(shop.callback->results, std::vector{EPurchaseResult::GameSpecificError2});
    EXPECT_EQ(shop.Records().back()->GetState(), PlayerPurchaseDataState::SaveFailed);
    EXPECT_EQ(game.Server().Requests("/save/").size(), uploads + 3) << "the first save and two retries";
    game.RunFor(5);
    EXPECT_EQ(LocalBillingService::Get().purchasesCharged, 0);
}

// What a launch logs while the game's server refuses its saves, all of which comes before it is killed.
struct RefusedSaves {
    ExpectError refused{"Error saving player data"};
    ExpectError protocol{"[WebRequest][ProtocolError]"};
    ExpectError failed{"CloudSaveFailed"};
};

// A launch that is killed at one point of the purchase, and the launches after it.
struct FlowStage {
    const char* why;
    std::function<void(Shop&)> upToTheKill;
    bool charged;
};

const std::vector<FlowStage>& FlowStages() {
    static const std::vector<FlowStage> stages = {
        {"saved as pending, store not asked",
         [](Shop& shop) {
             const RefusedSaves refused;
             shop.HoldSaves();
             shop.Buy();
             shop.FinishLocalSave();
         },
         false},
        {"charged, the store's answer not heard",
         [](Shop& shop) {
             LocalBillingService::Get().loseNextPurchaseReport = true;
             shop.Buy();
             ASSERT_TRUE(shop.game.RunUntil([] { return LocalBillingService::Get().purchasesCharged == 1; }, 20));
             shop.game.Step(5);
         },
         true},
        {"granted, not yet saved", [](Shop& shop) { shop.RunUntilState((shop.Buy(), EPurchaseState::PreFinalize)); },
         true},
        {"granted and saved, the server's copy not confirmed",
         [](Shop& shop) {
             const RefusedSaves refused;
             shop.Buy();
             shop.RunUntilState(EPurchaseState::PreFinalize);
             shop.HoldSaves();
             shop.FinishLocalSave();
         },
         true},
        {"finished",
         [](Shop& shop) {
             shop.Buy();
             shop.RunUntilAnswered();
             shop.game.Step(2);
         },
         true},
    };
    return stages;
}

// Killed at each stage in turn, a purchase is granted at the launches after it once if it was charged, and never if it
// was not. Each stage is a test of its own, so that they run side by side.
class PurchaseFlowRestart : public testing::TestWithParam<size_t> {};

TEST_P(PurchaseFlowRestart, AKilledPurchaseIsGrantedOnceWhenChargedAndNeverOtherwise) {
    const FlowStage& stage = FlowStages()[GetParam()];
    SCOPED_TRACE(stage.why);
    TempFolder folder;
    const auto balanceFile = folder.Path() / "balance.txt";
    InKilledProcess([&] {
        TestGame game({.dataFolder = folder.Path() / "data"});
        Shop shop(game);
        std::ofstream(balanceFile) << shop.HeroPoints();
        stage.upToTheKill(shop);
        raise(SIGKILL);
    });
    int64_t before = 0;
    std::ifstream(balanceFile) >> before;
    for (int launch = 0; launch < 2; ++launch) {
        InFreshProcess([&] {
            TestGame game({.dataFolder = folder.Path() / "data"});
            Shop shop(game);
            shop.FinishWhatTheStoreRedelivers();
            EXPECT_EQ(shop.HeroPoints(), before + (stage.charged ? kBought : 0)) << "launch " << launch;
            EXPECT_TRUE(LocalBillingService::Get().UnconfirmedOrders().empty());
            EXPECT_EQ(shop.commerce->GetPurchaseState(), EPurchaseState::None);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, PurchaseFlowRestart, testing::Range<size_t>(0, FlowStages().size()),
                         [](const testing::TestParamInfo<size_t>& info) { return fmt::format("Stage{}", info.param); });

}  // namespace
}  // namespace tsr
