#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/ui/window_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/kelm_feature.h"
#include "content/records/purchase_result.h"
#include "content/records/purchaseable_items.h"
#include "core/events/event_dispatcher.h"
#include "engine/files/files.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "platform/local/local_service.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/store/ui_currency_purchase.h"
#include "screens/store/ui_currency_purchase_just_in_time.h"
#include "store/commerce/local_billing_service.h"
#include "store/kelm_commerce.h"
#include "store/store_bundle.h"
#include "store/store_bundle_conditions.h"
#include "store/store_bundle_manager.h"
#include "support/engine/expect_log.h"
#include "support/engine/fresh_process.h"
#include "support/test_game.h"

namespace tsr {
namespace {

int64_t Balance(CurrencyType type) {
    return CurrentPlayer().GetCurrency(type);
}

void SetBalance(CurrencyType type, int64_t amount) {
    CurrentPlayer().GrantCurrencies({{type, amount - Balance(type)}}, {});
}

// What a screen that spends hears when the top-up closes.
class RecordAnswers : public ConfirmationCallback {
public:
    void OnConfirm(bool bought) override { answers.push_back(bought); }
    std::vector<bool> answers;
};

// The game, loaded, with real money on sale: the store knows its products and the cloud save is open.
class CurrencyScreens : public testing::Test {
public:
    CurrencyScreens() = default;
    // A launch on a data folder that outlives it.
    explicit CurrencyScreens(const std::filesystem::path& dataFolder) : game({.dataFolder = dataFolder}) {}

    void TestBody() override {}
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        CurrentPlayer().UnlockFeature(KelmFeature::CloudSaving);
        ASSERT_TRUE(game.RunUntil([] { return KelmCommerce::Inst()->HasReceivedItemInfo(); }, 10));
        game.Step(5);
        game.TakeTriggers();
    }

    CurrencyPurchase& OpenStore() {
        game.Trigger("CurrencyWidgetBuy");
        game.RunFor(0.5f);
        return Deref(dynamic_cast<CurrencyPurchase*>(TestUI::Find("UICurrencyPurchase")));
    }

    CurrencyPurchaseJustInTime* TopUp() const {
        return dynamic_cast<CurrencyPurchaseJustInTime*>(TestUI::Find("UICurrencyPurchaseJustInTime"));
    }

    CurrencyPurchaseJustInTime& OpenTopUp(CurrencyType type, int64_t missing,
                                          std::shared_ptr<ConfirmationCallback> caller) {
        UIMovieHelpers::ShowPurchaseCurrencyPack({type, missing}, "test_screen", std::move(caller));
        game.Settle();
        game.RunFor(0.5f);
        return Deref(TopUp());
    }

    // The view of that wall's item of the bundle, on whichever screen holds it.
    template <class Screen>
    static StoreWallItemMC* Item(const Screen& screen, std::string_view wall, std::string_view bundle) {
        for (const Ref<StoreWallMC>& shown : screen.StoreWalls()) {
            if (StoreWallItemMC* item = shown ? shown->GetWallItem(wall, bundle) : nullptr) {
                return item;
            }
        }
        return nullptr;
    }

    void Press(StoreWallItemMC* item) {
        ASSERT_TRUE(item);
        item->OnClickedItem();
        game.Settle();
    }

    void RunUntilNoPurchase() {
        ASSERT_TRUE(game.RunUntil(
            [] {
                return !KelmCommerce::Inst()->GetCurrentPurchaseData() &&
                       KelmCommerce::Inst()->GetPurchaseState() == EPurchaseState::None;
            },
            40));
        game.Step(3);
    }

    // A pack bought in the top-up is thanked for over it, with what it gave; the top-up goes with the thanks.
    void ThankedFor(const char* amount) {
        ASSERT_EQ(TestUI::State("Dialogs"), "TopUpSummary");
        EXPECT_TRUE(TopUp()) << "the top-up stays under its thanks";
        game.RunFor(0.5f);
        EXPECT_EQ(TestUI::Text("UIYouGotCurrencyPopup/headerLabel"), "Thank you!");
        EXPECT_EQ(TestUI::Text("UIYouGotCurrencyPopup/currencyAmount"), amount);
        game.Click("UIYouGotCurrencyPopup/btnClaim");
        game.RunFor(0.5f);
        EXPECT_NE(TestUI::State("Dialogs"), "TopUpSummary");
        EXPECT_FALSE(TopUp());
    }

    // Over the menu, a pack of the store charged with no word from the store yet, for a player whom the menu is to
    // invite to link the account.
    void ChargeUnanswered(const char* pack) {
        game.GoToMainMenu();
        GameStateData::Inst()->shouldPromptAuthLogin = true;
        LocalBillingService& billing = LocalBillingService::Get();
        const int charged = billing.purchasesCharged;
        billing.loseNextPurchaseReport = true;
        OpenStore();
        game.Click(fmt::format("UICurrencyPurchase/HeroPointPacks_{}/btnItem", pack));
        ASSERT_TRUE(game.RunUntil([&] { return billing.purchasesCharged == charged + 1; }, 40));
        game.RunFor(1);
    }

    // The store answers while the game server refuses every save: the save that records the grant is retried, and the
    // invitation opens meanwhile.
    void AnswerWhileSavesAreRefused() {
        game.Server().AddFault({.path = "/save/", .times = server::Fault::kAlways, .status = 503});
        LocalBillingService::Get().FetchPurchases();
        ASSERT_TRUE(
            game.RunUntil([] { return KelmCommerce::Inst()->GetPurchaseState() == EPurchaseState::PreFinalize; }));
        game.RunFor(5);
        EXPECT_EQ(KelmCommerce::Inst()->GetPurchaseState(), EPurchaseState::PreFinalize) << "the save is still retried";
        ASSERT_EQ(TestUI::State("Dialogs"), "AuthConnectPrompt");
    }

    void Answer(bool confirm) {
        ASSERT_EQ(TestUI::State("Dialogs"), "ConfirmationPopup");
        game.Click(confirm ? "currencyConfirmButton" : "doneConfirm");
        game.RunFor(0.5f);
    }

    TestGame game;
};

TEST_F(CurrencyScreens, TheWidgetOpensTheStoreWithItsWallsAndTheFirstOpeningIsRemembered) {
    EXPECT_FALSE(CurrentPlayer().HasSeenCurrencyPurchase());
    CurrencyPurchase& store = OpenStore();
    EXPECT_EQ(TestUI::State("Popups"), "CurrencyPurchase");
    EXPECT_TRUE(CurrentPlayer().HasSeenCurrencyPurchase());
    EXPECT_NE(game.TakeTriggers().find("UnloadComicCharacterInfo"), std::string::npos);

    ASSERT_EQ(store.StoreWalls().size(), 2u);
    EXPECT_EQ(store.StoreWalls()[0]->Object().Name(), "HeroPointPacks");
    EXPECT_EQ(store.StoreWalls()[1]->Object().Name(), "OrixPacks");
    EXPECT_EQ(TestUI::Text("HeroPointPacks_HeroPoints100/buttonStatesCurrencyAmount"), "100 Hero Points");
    EXPECT_EQ(TestUI::Text("HeroPointPacks_HeroPoints100/buttonStatesPackPrice"), "$0.99");
    EXPECT_FALSE(store.WallToPopulate()) << "every wall was finished";
    EXPECT_FALSE(store.WallItemToAppend());

    game.Click("topBar/btnBack");
    EXPECT_NE(TestUI::State("Popups"), "CurrencyPurchase");
    EXPECT_EQ(TestUI::State("GameScreens"), "MainMenu") << "the screen below does not go back with it";
}

// A Back that follows the store's button in the same moment closes the store before it has loaded: its word to the
// character screen then comes to no store, and is taken all the same.
TEST_F(CurrencyScreens, AStoreClosedAsItOpensLeavesNoTriggerUntaken) {
    game.GoToMainMenu();
    ASSERT_EQ(TestUI::State("Popups"), "Empty");
    UIManager::TriggerTransition("CurrencyWidgetBuy");
    UIManager::TriggerTransition("Back");
    game.Settle();
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
    EXPECT_EQ(TestUI::State("GameScreens"), "MainMenu");
}

// In both layouts the packs of a row show their pictures and amounts at one height, whether a pack's name takes one
// line or two.
class CurrencyStoreLayout : public testing::TestWithParam<WindowMode> {
protected:
    TestGame game{{.load = false}};
};

TEST_P(CurrencyStoreLayout, ThePacksOfARowLineUpWhateverTheLengthOfTheirNames) {
    game.LaunchInLayout(GetParam());
    ASSERT_EQ(WindowManager::Mode().Value(), GetParam());
    game.Trigger("CurrencyWidgetBuy");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Popups"), "CurrencyPurchase");
    for (const char* part : {"iconParent", "buttonStatesCurrencyAmount"}) {
        SCOPED_TRACE(part);
        const float first = TestUI::WorldRect(fmt::format("HeroPointPacks_HeroPoints100/{}", part)).Max().y;
        for (const char* pack : {"HeroPoints220", "HeroPoints350"}) {
            EXPECT_FLOAT_EQ(TestUI::WorldRect(fmt::format("HeroPointPacks_{}/{}", pack, part)).Max().y, first) << pack;
        }
    }
}

// Each pack has a name of its own, apart from the amount below it, in both languages; and the pack on sale, whose
// banner takes two lines more in French, holds its price on its card.
TEST_P(CurrencyStoreLayout, EveryPackNamesItselfApartFromItsAmountAndHoldsItsPrice) {
    game.LaunchInLayout(GetParam());
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        SCOPED_TRACE(language == SystemLanguage::French ? "French" : "English");
        game.UseLanguage(language);
        game.Trigger("CurrencyWidgetBuy");
        game.RunFor(1);
        ASSERT_EQ(TestUI::State("Popups"), "CurrencyPurchase");
        for (const char* pack : {"HeroPoints100", "HeroPoints220", "HeroPoints350"}) {
            SCOPED_TRACE(pack);
            const std::string name = TestUI::Text(fmt::format("HeroPointPacks_{}/buttonStatesPackName", pack));
            EXPECT_FALSE(name.empty());
            EXPECT_EQ(name.find_first_of("0123456789"), std::string::npos) << "the amount stands below the name";
            EXPECT_NE(name, TestUI::Text(fmt::format("HeroPointPacks_{}/buttonStatesCurrencyAmount", pack)));
        }
        // The second row, which the portrait store shows whole.
        if (GetParam() == WindowMode::Portrait) {
            const auto card = TestUI::WorldRect("HeroPointPacks_HeroPoints550_Harvest/btnItem");
            const auto price = TestUI::WorldRect("HeroPointPacks_HeroPoints550_Harvest/priceTag");
            EXPECT_GE(price.Min().y, card.Min().y);
            EXPECT_LE(price.Max().y, card.Max().y);
        }
        game.Trigger("Back");
        game.RunFor(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CurrencyStoreLayout, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

// A real-money pack ends in the trigger of its result, with every wall rebuilt and the balances shown again, and only
// a success grants it.
TEST_F(CurrencyScreens, ARealMoneyPackIsGrantedOnlyOnSuccessAndToldByItsResult) {
    ExpectError failed("Purchase failed");
    const struct {
        const char* why;
        std::optional<BillingFailureReason> failure;
        const char* trigger;
        int64_t granted;
    } cases[] = {
        {"paid", std::nullopt, "IAP_Success", 100},
        {"cancelled", BillingFailureReason::UserCancelled, "IAP_Cancel", 0},
        {"refused by the store", BillingFailureReason::ProductUnavailable, "IAP_Fail", 0},
    };
    CurrencyPurchase& store = OpenStore();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const int64_t before = Balance(CurrencyType::HeroPoints);
        const Ref<StoreWallMC> oldWall = store.StoreWalls().front();
        GameStateData::Inst()->IAPErrorTitleKey.clear();
        LocalBillingService::Get().failNextPurchase = c.failure;
        game.TakeTriggers();
        Press(Item(store, "HeroPointPacks", "HeroPoints100"));
        RunUntilNoPurchase();
        const std::string triggers = game.TakeTriggers();
        EXPECT_NE(triggers.find("IAP_Attempt"), std::string::npos) << triggers;
        EXPECT_NE(triggers.find(c.trigger), std::string::npos) << triggers;
        EXPECT_EQ(Balance(CurrencyType::HeroPoints), before + c.granted);
        EXPECT_EQ(GameStateData::Inst()->IAPErrorTitleKey.empty(), std::string_view(c.trigger) != "IAP_Fail")
            << "a failure chooses its texts";
        EXPECT_FALSE(oldWall) << "the walls are built again";
        EXPECT_EQ(TestUI::State("Popups"), "CurrencyPurchase");
        // The notice of the purchase's end goes, where one shows: the sign-in prompt may stand in its place.
        if (TestUI::State("Dialogs").starts_with("IAP")) {
            game.Trigger("IAP_Done");
        }
    }
    EXPECT_EQ(LocalBillingService::Get().purchasesCharged, 1);
}

TEST_F(CurrencyScreens, AnOrixPackAsksItsPriceAndSpendsOnlyWhenConfirmed) {
    SetBalance(CurrencyType::HeroPoints, 100);
    const int64_t orix = Balance(CurrencyType::Orix);
    CurrencyPurchase& store = OpenStore();

    Press(Item(store, "OrixPacks", "OrixPouch"));
    Answer(false);
    EXPECT_EQ(Balance(CurrencyType::HeroPoints), 100);
    EXPECT_EQ(Balance(CurrencyType::Orix), orix);

    GameStateData::Inst()->currencyPurchaseRefreshCurrency = false;
    Press(Item(store, "OrixPacks", "OrixPouch"));
    Answer(true);
    EXPECT_EQ(Balance(CurrencyType::HeroPoints), 80);
    EXPECT_EQ(Balance(CurrencyType::Orix), orix + 1000);
    EXPECT_TRUE(GameStateData::Inst()->completedShardShopPurchase);
    game.Step(2);
    EXPECT_EQ(TestUI::Text("topBar/currency/currencyWidgetButtonHorizontal").find(KelmUtilities::FormatNumber(80)) !=
                  std::string::npos,
              true)
        << "the balances are shown again";
}

// A pack on sale until a time, as a sale's replacement is: its price confirmation closes unbought at that end, and
// spends nothing.
TEST_F(CurrencyScreens, AnOrixPacksConfirmationClosesUnboughtAtTheEndOfItsSale) {
    auto until = std::make_shared<StoreBundleConditionWorldTime>();
    until->compareType = CompareType::LessThanOrEqualTo;
    until->time = GameClient::GetServerTimeOnDeviceClock().AddSeconds(60);
    Deref(StoreBundleManager::Inst()->GetStoreBundle("OrixPouch")).conditions = {until};
    SetBalance(CurrencyType::HeroPoints, 100);
    const int64_t orix = Balance(CurrencyType::Orix);
    CurrencyPurchase& store = OpenStore();
    Press(Item(store, "OrixPacks", "OrixPouch"));
    ASSERT_EQ(TestUI::State("Dialogs"), "ConfirmationPopup");
    EXPECT_EQ(GameStateData::Inst()->confirmationPopupEndsAt, until->time);
    Clock::SetUtcNow(Clock::UtcNow().AddSeconds(90));
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("Dialogs"), "Empty");
    EXPECT_EQ(Balance(CurrencyType::HeroPoints), 100);
    EXPECT_EQ(Balance(CurrencyType::Orix), orix);
}

TEST_F(CurrencyScreens, TheTopUpOffersTheSmallestPackThatCoversTheNeedElseTheLargest) {
    const struct {
        CurrencyType type;
        int64_t missing;
        const char* wall;
        const char* pack;
        const char* heading;
    } cases[] = {
        {CurrencyType::HeroPoints, 300, "JustInTimeHeroPoints", "HeroPoints350", "Not enough Hero Points"},
        {CurrencyType::HeroPoints, 100, "JustInTimeHeroPoints", "HeroPoints100", "Not enough Hero Points"},
        {CurrencyType::HeroPoints, 101, "JustInTimeHeroPoints", "HeroPoints220", "Not enough Hero Points"},
        {CurrencyType::HeroPoints, 50000, "JustInTimeHeroPoints", "HeroPoints14000", "Not enough Hero Points"},
        // In a player's first days the middle pack gives more for its price, in the top-up as in the store.
        {CurrencyType::HeroPoints, 670, "JustInTimeHeroPoints", "HeroPoints550_Harvest", "Not enough Hero Points"},
        {CurrencyType::HeroPoints, 351, "JustInTimeHeroPoints", "HeroPoints550_Harvest", "Not enough Hero Points"},
        {CurrencyType::Orix, 1500, "JustInTimeOrix", "OrixChest", "Not enough Orix"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        CurrencyPurchaseJustInTime& topUp = OpenTopUp(c.type, c.missing, nullptr);
        int offered = 0;
        for (const Ref<StoreWallMC>& wall : topUp.StoreWalls()) {
            offered += static_cast<int>(wall->WallItems().size());
        }
        EXPECT_EQ(offered, 1);
        EXPECT_TRUE(Item(topUp, c.wall, c.pack));
        EXPECT_EQ(TestUI::Text("txtHeadLabel"), c.heading);
        topUp.DoneClicked();
        game.RunFor(0.5f);
        ASSERT_FALSE(TopUp());
    }
}

TEST_F(CurrencyScreens, TheTopUpTellsItsCallerOnceWhetherAPackWasBought) {
    auto closed = std::make_shared<RecordAnswers>();
    CurrencyPurchaseJustInTime& topUp = OpenTopUp(CurrencyType::HeroPoints, 50, closed);
    EXPECT_EQ(TestUI::State("InterstitialIAP"), "CurrencyPurchaseJustInTime");
    game.TakeTriggers();
    topUp.DoneClicked();
    topUp.DoneClicked();
    topUp.OnBindingDown("UI.Cancel");
    game.RunFor(0.5f);
    EXPECT_EQ(game.TakeTriggers(), "Back") << "one close, however often it is asked for";
    EXPECT_EQ(closed->answers, std::vector{false});
    EXPECT_TRUE(GameStateData::Inst()->currencyPurchaseOneItemCurrencyNeeded.IsEmpty());
    EXPECT_FALSE(GameStateData::Inst()->mCurrencyPurchaseJustInTimeConfirmationDelegate);

    auto bought = std::make_shared<RecordAnswers>();
    const int64_t before = Balance(CurrencyType::HeroPoints);
    Press(Item(OpenTopUp(CurrencyType::HeroPoints, 50, bought), "JustInTimeHeroPoints", "HeroPoints100"));
    RunUntilNoPurchase();
    EXPECT_TRUE(bought->answers.empty()) << "the caller waits for the thanks";
    ThankedFor("100");
    EXPECT_EQ(bought->answers, std::vector{true});
    EXPECT_EQ(Balance(CurrencyType::HeroPoints), before + 100);
    EXPECT_EQ(closed->answers, std::vector{false}) << "an earlier caller hears nothing more";
}

// A top-up with no pack that covers the need (a currency that no top-up sells, or no need at all) stood empty over
// the screen, with nothing to buy. It says so, goes, and tells its caller that nothing was bought.
TEST_F(CurrencyScreens, ATopUpWithNoPackToOfferSaysSoAndGoes) {
    const struct {
        const char* why;
        std::optional<Currency> need;
    } cases[] = {
        {"a currency that no top-up sells", Currency{CurrencyType::CommandPoints, 50}},
        {"no need at all", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto caller = std::make_shared<RecordAnswers>();
        if (c.need) {
            UIMovieHelpers::ShowPurchaseCurrencyPack(*c.need, "test_screen", caller);
        } else {
            GameStateData::Inst()->mCurrencyPurchaseJustInTimeConfirmationDelegate = caller;
            UIManager::TriggerTransition("OneItemCurrencyPurchase");
        }
        game.Settle();
        game.RunFor(0.5f);
        EXPECT_EQ(TestUI::State("InterstitialIAP"), "Empty");
        EXPECT_FALSE(TopUp());
        EXPECT_EQ(caller->answers, std::vector{false});
        ASSERT_EQ(TestUI::State("Dialogs"), "IAPPurchaseFail");
        EXPECT_EQ(TestUI::Text("UIIAPPurchaseFailNotification/title"), "No pack on sale");
        EXPECT_EQ(TestUI::Text("UIIAPPurchaseFailNotification/body"),
                  "No pack of this currency can be bought right now. Nothing was charged.");
        game.Click("UIIAPPurchaseFailNotification/okButton");
        game.RunFor(0.5f);
        EXPECT_EQ(TestUI::State("Dialogs"), "Empty");
    }
}

// The account-link invitation, asked for while a purchase runs, waits for all that the purchase brings: the top-up
// that sells the missing hero points, its thanks, the price that it paid for and the thanks for what that bought;
// only then does it open, by itself.
TEST_F(CurrencyScreens, TheLinkInvitationWaitsForATopUpItsThanksAndThePriceThatFollows) {
    game.GoToMainMenu();
    GameStateData::Inst()->shouldPromptAuthLogin = true;
    SetBalance(CurrencyType::HeroPoints, 10);
    Press(Item(OpenStore(), "OrixPacks", "OrixPouch"));
    ASSERT_TRUE(TopUp());
    const auto ask = [&] {
        CurrentPlayer().TriggerAuthLoginPrompt();
        game.Settle();
    };
    ask();
    EXPECT_EQ(TestUI::State("Dialogs"), "Empty") << "not over the top-up, which sells";
    Press(Item(*TopUp(), "JustInTimeHeroPoints", "HeroPoints100"));
    ask();
    RunUntilNoPurchase();
    ask();
    ASSERT_EQ(TestUI::State("Dialogs"), "TopUpSummary") << "the thanks come first";
    ASSERT_TRUE(game.CloseTopUpThanks());
    ASSERT_EQ(TestUI::State("Dialogs"), "ConfirmationPopup") << "then the price that the top-up paid for";
    ask();
    EXPECT_EQ(TestUI::State("Dialogs"), "ConfirmationPopup");
    Answer(true);
    ask();
    ASSERT_EQ(TestUI::State("Dialogs"), "CurrencyPurchaseSummary") << "then the thanks for the pack that it paid for";
    game.Click("UIYouGotCurrencyPopup/btnClaim");
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::State("Dialogs"), "AuthConnectPrompt") << "the menu asks again once nothing holds it back";
}

// A pack bought in the store itself: the invitation waits for its thanks, and then opens over the store.
TEST_F(CurrencyScreens, TheLinkInvitationWaitsForTheThanksOfAPackBoughtInTheStore) {
    game.GoToMainMenu();
    GameStateData::Inst()->shouldPromptAuthLogin = true;
    CurrencyPurchase& store = OpenStore();
    Press(Item(store, "HeroPointPacks", "HeroPoints100"));
    CurrentPlayer().TriggerAuthLoginPrompt();
    RunUntilNoPurchase();
    game.RunFor(0.5f);
    ASSERT_EQ(TestUI::State("Dialogs"), "CurrencyPurchaseSummary");
    CurrentPlayer().TriggerAuthLoginPrompt();
    game.Settle();
    EXPECT_EQ(TestUI::State("Dialogs"), "CurrencyPurchaseSummary");
    game.Click("UIYouGotCurrencyPopup/btnClaim");
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::State("Dialogs"), "AuthConnectPrompt");
    EXPECT_EQ(TestUI::State("Popups"), "CurrencyPurchase");
}

// A pack's payment that the store has not answered covers the screens: the store's other packs cannot be touched. Once
// the store answers, the cover goes, even while the game server refuses the save that records the grant and it is
// retried: the invitation to link the account opens over the store and takes taps, and the thanks follow the save.
TEST_F(CurrencyScreens, APaymentInFlightCoversTheStoreAndARetriedSaveAfterItLeavesTheInvitationFree) {
    ExpectError refused("Error saving player data");
    ExpectError protocol("[WebRequest][ProtocolError]");
    ExpectError cloud("CloudSaveFailed");
    const int64_t heroPoints = CurrentPlayer().GetCurrency(CurrencyType::HeroPoints);
    const int charged = LocalBillingService::Get().purchasesCharged;
    ChargeUnanswered("HeroPoints100");
    ASSERT_EQ(TestUI::State("Dialogs"), "PurchaseInFlight");
    CurrentPlayer().TriggerAuthLoginPrompt();
    game.Click("UICurrencyPurchase/HeroPointPacks_HeroPoints220/btnItem");
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("Dialogs"), "PurchaseInFlight") << "neither a second pack nor the invitation";
    EXPECT_EQ(LocalBillingService::Get().purchasesCharged, charged + 1);

    ASSERT_NO_FATAL_FAILURE(AnswerWhileSavesAreRefused());
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), heroPoints + 100);
    game.Click("UIAuthConnectPrompt/btnDone");
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::State("Dialogs"), "Empty");

    game.Server().ClearFaults();
    RunUntilNoPurchase();
    game.RunFor(0.5f);
    ASSERT_EQ(TestUI::State("Dialogs"), "CurrencyPurchaseSummary");
    EXPECT_EQ(TestUI::Text("UIYouGotCurrencyPopup/currencyAmount"), "100");
    EXPECT_EQ(LocalBillingService::Get().purchasesCharged, charged + 1);
}

// The save goes through while the invitation is still open: the thanks take its place, which it had, and the store is
// under them.
TEST_F(CurrencyScreens, ThanksThatComeWhileTheInvitationIsOpenTakeItsPlace) {
    ExpectError refused("Error saving player data");
    ExpectError protocol("[WebRequest][ProtocolError]");
    ExpectError cloud("CloudSaveFailed");
    ChargeUnanswered("HeroPoints100");
    ASSERT_NO_FATAL_FAILURE(AnswerWhileSavesAreRefused());
    game.Server().ClearFaults();
    RunUntilNoPurchase();
    game.RunFor(0.5f);
    ASSERT_EQ(TestUI::State("Dialogs"), "CurrencyPurchaseSummary");
    EXPECT_EQ(TestUI::Text("UIYouGotCurrencyPopup/currencyAmount"), "100");
    game.Click("UIYouGotCurrencyPopup/btnClaim");
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("Dialogs"), "Empty");
    EXPECT_EQ(TestUI::State("Popups"), "CurrencyPurchase");
}

// A caller may answer a closed top-up by opening another: the new one keeps its own caller.
TEST_F(CurrencyScreens, ACallerThatOpensAnotherTopUpFromItsAnswerIsHeardByThatOne) {
    class Reopen : public ConfirmationCallback {
    public:
        explicit Reopen(std::shared_ptr<RecordAnswers> next) : next(std::move(next)) {}
        void OnConfirm(bool) override {
            UIMovieHelpers::ShowPurchaseCurrencyPack({CurrencyType::Orix, 50}, "again", next);
        }
        std::shared_ptr<RecordAnswers> next;
    };
    auto second = std::make_shared<RecordAnswers>();
    OpenTopUp(CurrencyType::HeroPoints, 50, std::make_shared<Reopen>(second)).DoneClicked();
    game.RunFor(1);
    ASSERT_TRUE(TopUp());
    EXPECT_EQ(TestUI::Text("txtHeadLabel"), "Not enough Orix");
    TopUp()->DoneClicked();
    game.RunFor(1);
    EXPECT_EQ(second->answers, std::vector{false});
}

// Short of hero points for an Orix pack: the top-up sells the hero points, closes, and the pack asks its price.
TEST_F(CurrencyScreens, APackThatTheTopUpMadeAffordableIsConfirmedAndBoughtOnce) {
    SetBalance(CurrencyType::HeroPoints, 10);
    const int64_t orix = Balance(CurrencyType::Orix);
    CurrencyPurchase& store = OpenStore();
    Press(Item(store, "OrixPacks", "OrixPouch"));
    ASSERT_TRUE(TopUp());
    EXPECT_EQ(GameStateData::Inst()->currencyPurchaseOneItemCurrencyNeeded[CurrencyType::HeroPoints], 10);
    EXPECT_TRUE(Item(*TopUp(), "JustInTimeHeroPoints", "HeroPoints100"));

    Press(Item(*TopUp(), "JustInTimeHeroPoints", "HeroPoints100"));
    RunUntilNoPurchase();
    ThankedFor("100");
    Answer(true);
    EXPECT_EQ(Balance(CurrencyType::HeroPoints), 10 + 100 - 20);
    EXPECT_EQ(Balance(CurrencyType::Orix), orix + 1000);
    EXPECT_EQ(LocalBillingService::Get().purchasesCharged, 1);
    EXPECT_TRUE(LocalBillingService::Get().UnconfirmedOrders().empty());
}

// An Orix pack bought with hero points, in the store or in a top-up for Orix, is thanked for with what it gave, as a
// pack bought with real money is; the top-up goes with its thanks and tells its caller that it sold.
TEST_F(CurrencyScreens, AnOrixPackBoughtWithHeroPointsIsThankedForWhereverItIsBought) {
    for (const bool inTopUp : {false, true}) {
        SCOPED_TRACE(inTopUp ? "the top-up" : "the store");
        SetBalance(CurrencyType::HeroPoints, 100);
        const int64_t orix = Balance(CurrencyType::Orix);
        auto caller = std::make_shared<RecordAnswers>();
        if (inTopUp) {
            Press(Item(OpenTopUp(CurrencyType::Orix, 500, caller), "JustInTimeOrix", "OrixPouch"));
        } else {
            Press(Item(OpenStore(), "OrixPacks", "OrixPouch"));
        }
        Answer(true);
        EXPECT_EQ(Balance(CurrencyType::HeroPoints), 80);
        EXPECT_EQ(Balance(CurrencyType::Orix), orix + 1000);
        if (inTopUp) {
            EXPECT_TRUE(caller->answers.empty()) << "the caller waits for the thanks";
            ThankedFor(KelmUtilities::FormatNumber(1000).c_str());
            EXPECT_EQ(caller->answers, std::vector{true});
        } else {
            ASSERT_EQ(TestUI::State("Dialogs"), "CurrencyPurchaseSummary");
            game.RunFor(0.5f);
            EXPECT_EQ(TestUI::Text("UIYouGotCurrencyPopup/headerLabel"), "Thank you!");
            EXPECT_EQ(TestUI::Text("UIYouGotCurrencyPopup/currencyAmount"), KelmUtilities::FormatNumber(1000));
            game.Click("UIYouGotCurrencyPopup/btnClaim");
            game.RunFor(0.5f);
            EXPECT_EQ(TestUI::State("Dialogs"), "Empty");
            EXPECT_EQ(TestUI::State("Popups"), "CurrencyPurchase") << "the store stays";
            game.Trigger("Back");
            game.RunFor(0.5f);
        }
    }
}

// The price is asked, and the balance falls before the answer: the yes buys nothing, and nothing thanks for it or
// tells the window of a purchase.
TEST_F(CurrencyScreens, AnOrixPackThatCanNoLongerBePaidIsNeitherGrantedNorThankedFor) {
    int announced = 0;
    const EventDispatcher::Callback listen([&announced](EventArgs) { ++announced; });
    EventDispatcher::Subscribe(kStorefrontItemPurchasedEvent, listen);
    SetBalance(CurrencyType::HeroPoints, 100);
    const int64_t orix = Balance(CurrencyType::Orix);
    Press(Item(OpenStore(), "OrixPacks", "OrixPouch"));
    SetBalance(CurrencyType::HeroPoints, 10);
    game.TakeTriggers();
    Answer(true);
    EventDispatcher::UnSubscribe(kStorefrontItemPurchasedEvent, listen);
    EXPECT_EQ(Balance(CurrencyType::HeroPoints), 10);
    EXPECT_EQ(Balance(CurrencyType::Orix), orix);
    EXPECT_EQ(announced, 0) << "no purchase is announced";
    EXPECT_EQ(TestUI::State("Dialogs"), "Empty");
    EXPECT_EQ(game.TakeTriggers().find("InGameCurrencyPurchase_Success"), std::string::npos);
}

// Each way that the chain can stop short: whatever was paid for is granted once, and what was not paid for is not.
TEST_F(CurrencyScreens, AnInterruptedTopUpGrantsWhatWasPaidAndSpendsNothingElse) {
    ExpectError failed("Purchase failed");
    ExpectError refused("Error saving player data");
    ExpectError protocol("[WebRequest][ProtocolError]");
    ExpectError cloud("CloudSaveFailed");
    ExpectWarning retried("Cloud save failure");
    GameSettingsManager::settings().numSaveRetriesBeforeFailingOnIAP = 10;
    const struct {
        const char* why;
        std::function<void(CurrencyScreens&)> interrupt;
        int64_t heroPoints;
        int64_t orix;
    } cases[] = {
        {"the store refuses the payment",
         [](CurrencyScreens& t) {
             LocalBillingService::Get().failNextPurchase = BillingFailureReason::PaymentDeclined;
             t.Press(CurrencyScreens::Item(*t.TopUp(), "JustInTimeHeroPoints", "HeroPoints100"));
             t.RunUntilNoPurchase();
             ASSERT_TRUE(t.TopUp()) << "a failure leaves the top-up open";
             t.game.Trigger("IAP_Done");
             t.TopUp()->DoneClicked();
             t.game.RunFor(0.5f);
         },
         10, 0},
        {"the price is declined after the top-up",
         [](CurrencyScreens& t) {
             t.Press(CurrencyScreens::Item(*t.TopUp(), "JustInTimeHeroPoints", "HeroPoints100"));
             t.RunUntilNoPurchase();
             t.ThankedFor("100");
             t.Answer(false);
         },
         110, 0},
        {"the top-up is closed while the payment is under way",
         [](CurrencyScreens& t) {
             // The game server holds the save that comes before the store is asked.
             t.game.Server().AddFault({.path = "/save/", .times = server::Fault::kAlways, .status = 503});
             t.Press(CurrencyScreens::Item(*t.TopUp(), "JustInTimeHeroPoints", "HeroPoints100"));
             t.game.RunFor(1);
             ASSERT_EQ(KelmCommerce::Inst()->GetPurchaseState(), EPurchaseState::PrePurchase);
             t.TopUp()->DoneClicked();
             t.game.RunFor(0.5f);
             ASSERT_FALSE(t.TopUp());
             t.game.Server().ClearFaults();
             t.RunUntilNoPurchase();
             t.game.RunFor(0.5f);
             EXPECT_NE(TestUI::State("Dialogs"), "ConfirmationPopup") << "the caller heard of no purchase";
         },
         110, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SetBalance(CurrencyType::HeroPoints, 10);
        const int64_t orix = Balance(CurrencyType::Orix);
        CurrencyPurchase& store = OpenStore();
        Press(Item(store, "OrixPacks", "OrixPouch"));
        ASSERT_TRUE(TopUp());
        c.interrupt(*this);
        EXPECT_EQ(Balance(CurrencyType::HeroPoints), c.heroPoints);
        EXPECT_EQ(Balance(CurrencyType::Orix), orix + c.orix);
        EXPECT_FALSE(TopUp());
        EXPECT_TRUE(LocalBillingService::Get().UnconfirmedOrders().empty());
        game.Trigger("Back");
    }
}

// Launches on one device, each buying a pack, between which the store's file of orders is lost or damaged, as a
// device's cleaner or a full disk may leave it, or holds what it never writes: the store starts its count again, or
// skips what it cannot read, and each purchase is still charged, granted, thanked for and confirmed, under an order id
// of its own.
TEST(CurrencyStoreOrders, APackIsGrantedWhateverHappenedToTheStoresFileOfOrders) {
    TempFolder folder;
    const std::filesystem::path data = folder.Path() / "data";
    const std::filesystem::path orders = data / "local_services" / LocalBillingService::kStateFile;
    const struct {
        const char* how;
        const char* file = nullptr;  // What is written in its place, if anything.
        const char* warned = nullptr;
    } cases[] = {
        {"first"},
        {"lost"},
        {"damaged", "{\"next\": 1, \"ord", "cannot be read"},
        {"a folder in its place", nullptr, "cannot be read"},
        {"an order of the wrong type", R"({"next": 1, "orders": [5]})", "skipped"},
        {"orders of the wrong shape",
         R"({"next": 1, "orders": [{"transactionId": 7}, {"cart": 3, "transactionId": "LOCAL.7", "receipt": ""},
                                    {"cart": [5], "transactionId": "LOCAL.8", "receipt": ""}], "deferred": [1]})",
         "skipped"},
        {"a count at its limit", R"({"next": 9223372036854775807})", "limit"},
        {"a count beyond its limit", R"({"next": 9223372036854775808})", "cannot be read"},
        {"a product's kind beyond any number it holds",
         R"({"next": 1, "orders": [{"cart": [{"id": "HeroPoints100", "storeSpecificId": "HeroPoints100",
                                               "kind": 18446744073709551615}], "transactionId": "LOCAL.9",
                                     "receipt": ""}]})",
         "skipped"},
    };
    const auto ids = folder.Path() / "ids.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const std::string_view how = c.how;
        if (how != "first") {
            std::filesystem::remove(orders);
        }
        if (how == "a folder in its place") {
            std::filesystem::create_directory(orders);
        } else if (c.file) {
            ASSERT_TRUE(Files::WriteText(orders, c.file));
        }
        InFreshProcess([&] {
            std::optional<ExpectWarning> told;
            if (c.warned) {
                told.emplace(c.warned);
            }
            CurrencyScreens t(data);
            t.SetUp();
            const int64_t before = Balance(CurrencyType::HeroPoints);
            t.Press(CurrencyScreens::Item(t.OpenStore(), "HeroPointPacks", "HeroPoints100"));
            t.RunUntilNoPurchase();
            EXPECT_EQ(Balance(CurrencyType::HeroPoints), before + 100) << "the pack is granted";
            EXPECT_EQ(TestUI::State("Dialogs"), "CurrencyPurchaseSummary") << "and thanked for";
            EXPECT_TRUE(LocalBillingService::Get().UnconfirmedOrders().empty()) << "and the order confirmed";
            for (const std::string& id : CurrentPlayer().completedIAPTable.Keys()) {
                EXPECT_FALSE(id.starts_with("LOCAL.-")) << id << ": the count never wraps";
                std::ofstream(ids, std::ios::app) << id << "\n";
            }
        });
    }
    std::set<std::string> distinct;
    std::ifstream read(ids);
    for (std::string id; std::getline(read, id);) {
        distinct.insert(id);
    }
    EXPECT_EQ(distinct.size(), std::size(cases)) << "every order has an id of its own";
}

// A moment at which a launch is killed, and what the launch does up to it.
struct Stage {
    const char* why;
    std::function<void(CurrencyScreens&)> upToTheKill;
    int64_t heroPointsBought;
};

const std::vector<Stage>& Stages() {
    static const std::vector<Stage> stages = {
        {"the top-up's pack charged, the store's answer not heard",
         [](CurrencyScreens& t) {
             LocalBillingService::Get().loseNextPurchaseReport = true;
             t.Press(CurrencyScreens::Item(*t.TopUp(), "JustInTimeHeroPoints", "HeroPoints100"));
             ASSERT_TRUE(t.game.RunUntil([] { return LocalBillingService::Get().purchasesCharged == 1; }, 20));
             t.game.Step(5);
         },
         100},
        {"the top-up's pack granted, not yet saved",
         [](CurrencyScreens& t) {
             t.Press(CurrencyScreens::Item(*t.TopUp(), "JustInTimeHeroPoints", "HeroPoints100"));
             ASSERT_TRUE(t.game.RunUntil(
                 [] { return KelmCommerce::Inst()->GetPurchaseState() == EPurchaseState::PreFinalize; }, 20));
         },
         100},
        {"the Orix pack confirmed, its save not yet written",
         [](CurrencyScreens& t) {
             t.Press(CurrencyScreens::Item(*t.TopUp(), "JustInTimeHeroPoints", "HeroPoints100"));
             t.RunUntilNoPurchase();
             t.ThankedFor("100");
             t.Answer(true);
         },
         100},
    };
    return stages;
}

// One launch of the chain of the last test, killed at a stage, and then the launches after it: what was paid for is
// granted once, and the Orix pack is either paid and granted, or neither. Each stage is a test of its own, so that they
// run side by side.
class CurrencyScreensRestart : public testing::TestWithParam<size_t> {};

TEST_P(CurrencyScreensRestart, AKilledTopUpOrPackIsSettledOnceAtTheNextLaunches) {
    const Stage& stage = Stages()[GetParam()];
    SCOPED_TRACE(stage.why);
    TempFolder folder;
    const auto balanceFile = folder.Path() / "balance.txt";
    InKilledProcess([&] {
        CurrencyScreens t(folder.Path() / "data");
        t.SetUp();
        SetBalance(CurrencyType::HeroPoints, 10);
        CurrentPlayer().SaveToSaveGame(0, false);
        ASSERT_TRUE(t.game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
        std::ofstream(balanceFile) << Balance(CurrencyType::Orix);
        t.Press(CurrencyScreens::Item(t.OpenStore(), "OrixPacks", "OrixPouch"));
        ASSERT_TRUE(t.TopUp());
        stage.upToTheKill(t);
        raise(SIGKILL);
    });
    int64_t orixBefore = 0;
    std::ifstream(balanceFile) >> orixBefore;
    for (int launch = 0; launch < 2; ++launch) {
        InFreshProcess([&] {
            CurrencyScreens t(folder.Path() / "data");
            t.SetUp();
            t.RunUntilNoPurchase();
            t.game.RunFor(2);
            t.RunUntilNoPurchase();
            const int64_t orix = Balance(CurrencyType::Orix);
            const bool packBought = orix != orixBefore;
            EXPECT_EQ(orix, orixBefore + (packBought ? 1000 : 0)) << "launch " << launch;
            EXPECT_EQ(Balance(CurrencyType::HeroPoints), 10 + stage.heroPointsBought - (packBought ? 20 : 0))
                << "launch " << launch;
            EXPECT_TRUE(LocalBillingService::Get().UnconfirmedOrders().empty());
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, CurrencyScreensRestart, testing::Range<size_t>(0, Stages().size()),
                         [](const testing::TestParamInfo<size_t>& info) { return fmt::format("Stage{}", info.param); });

}  // namespace
}  // namespace tsr
