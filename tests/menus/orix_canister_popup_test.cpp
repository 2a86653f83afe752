/*
 * Runs a story game and checks the popup that sells the month's Orix canister: its labels, buying
 * it with hero points, topping up when they fall short, and how it opens when full or expired. The
 * fixture earns the first Orix, which gives the player a running canister, and each test then sets
 * a balance and opens the popup through its trigger. Most checks read both the popup's texts and
 * the player's own record, so a sale must show in each.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ui/ui_manager.h"
#include "comics/comic_manager.h"
#include "content/records/comic_content_records.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/popups/orix_canister_popup.h"
#include "support/server_clock.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {
namespace {

// Each month's shipped Ember canister holds 3000 at 1.5 for each Orix earned, and is sold for 150 hero points.
class OrixCanister : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        // This first income puts a canister in the player's record with 20 × 1.5 = 30 in it, the
        // amount the tests start from.
        CurrentPlayer().HandleOrixCanisterIncome(20);
        ASSERT_EQ(Canister().canisterID, Deref(ComicManager::GetActiveOrixCanister()).identifier.ToString());
        // Drops the triggers raised while loading.
        game.TakeTriggers();
    }

    // These helpers are static so that the captureless lambdas given to RunUntil can call them.
    // The canister is read from the player anew at each call, so a check after a purchase sees the
    // new state.
    static const OrixCanisterInfo& Canister() { return CurrentPlayer().GetActiveOrixCanister(); }
    static void SetHeroPoints(int64_t amount) {
        CurrentPlayer().currencies.Insert(CurrencyType::HeroPoints, amount, true);
    }
    static int64_t HeroPoints() { return CurrentPlayer().GetCurrency(CurrencyType::HeroPoints); }
    static bool Open() { return TestUI::Find("UIOrixCanisterPopup") != nullptr; }
    static OrixCanisterPopup& Popup() { return CheckedCast<OrixCanisterPopup>(TestUI::Find("UIOrixCanisterPopup")); }

    // A failed assertion here ends only this helper, and the calling test runs on. It needs a
    // popup that stays open for half a second.
    void OpenPopup() {
        game.Trigger("OrixCanisterPopup");
        game.RunFor(0.5f);
        ASSERT_TRUE(Open());
    }

    TestGame game{{.story = true}};
};

TEST_F(OrixCanister, ShowsWhatItHoldsAndItsMultiplier) {
    OpenPopup();
    EXPECT_EQ(TestUI::Text("capacity"), "30 / 3,000");
    EXPECT_EQ(TestUI::Text("multiplier"), "Fills with 150% of every Orix you earn");
    EXPECT_EQ(TestUI::Text("purchaseButtonCurrencyLabel"), "150");
    EXPECT_TRUE(TestUI::Shows("btnPurchase"));
}

TEST_F(OrixCanister, EnoughHeroPointsBuyItAndTheButtonGoes) {
    SetHeroPoints(150);
    OpenPopup();
    game.Click("btnPurchase");
    game.RunFor(0.5f);
    EXPECT_TRUE(Canister().purchased);
    EXPECT_EQ(HeroPoints(), 0);
    EXPECT_FALSE(TestUI::Shows("btnPurchase"));
    EXPECT_EQ(TestUI::Text("activatedLabel"), "Yours! It opens when it is full, or when its time runs out.");
    EXPECT_FALSE(Popup().PurchaseInProgress());
}

TEST_F(OrixCanister, TooFewHeroPointsOpenTheTopUpAndItIsBoughtAfterIt) {
    Deref(FTUESettingsManager::GetInstance()).SkipFullFTUE();
    SetHeroPoints(20);
    OpenPopup();
    game.Click("btnPurchase");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("InterstitialIAP") == "CurrencyPurchaseJustInTime"; }));
    // The top-up is asked for the shortfall, 150 - 20 = 130, and not for the whole price.
    EXPECT_EQ(GameStateData::GetInstance()->currencyPurchaseOneItemCurrencyNeeded.GetValue(CurrencyType::HeroPoints),
              130);
    game.RunFor(1);
    game.Click("btnItem");
    ASSERT_TRUE(game.CloseTopUpThanks());
    // Buy is not pressed again: the purchase begun before the top-up finishes by itself once the
    // points arrive.
    ASSERT_TRUE(game.RunUntil([] { return Canister().purchased; }, 10));
    // 20 + 220 = 240 covers the price and leaves 90.
    EXPECT_EQ(HeroPoints(), 20 + 220 - 150) << "the smallest pack that covers 130";
}

TEST_F(OrixCanister, ATopUpLeftWithoutBuyingBuysNothingAndUnlocksTheButton) {
    SetHeroPoints(20);
    OpenPopup();
    game.Click("btnPurchase");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("InterstitialIAP") == "CurrencyPurchaseJustInTime"; }));
    game.RunFor(1);
    game.Click("btnDone");
    game.RunFor(0.5f);
    EXPECT_FALSE(Canister().purchased);
    EXPECT_EQ(HeroPoints(), 20);
    // A purchase still marked as in progress would keep the button locked.
    EXPECT_FALSE(Popup().PurchaseInProgress()) << "the player may try again";
}

TEST_F(OrixCanister, APendingOpeningIsTakenAndPlayedAfterTheOpeningClip) {
    SetHeroPoints(150);
    OpenPopup();
    game.Click("btnPurchase");
    // The popup is closed before the canister fills, so that the payout is left pending for the
    // next opening to play.
    game.Trigger("Done");
    game.RunFor(0.5f);
    ASSERT_FALSE(Open());
    // 2000 × 1.5 = 3000 on top of the 30 held passes the capacity, and the amount shown below
    // stays at 3,000.
    CurrentPlayer().HandleOrixCanisterIncome(2000);
    CurrentPlayer().CheckActiveCanister();
    ASSERT_TRUE(GameStateData::GetInstance()->pendingShowCanisterOpen) << "full: it paid out";
    OpenPopup();
    // Opening the popup uses up the pending flag.
    EXPECT_FALSE(GameStateData::GetInstance()->pendingShowCanisterOpen);
    EXPECT_TRUE(Popup().IsPlayingOpenAnimation());
    EXPECT_TRUE(TestUI::Shows("openPanel"));
    EXPECT_EQ(TestUI::Text("openAmountLabel"), "+3,000 Orix");
    EXPECT_EQ(TestUI::Text("activatedLabel"), "Opened! Its Orix are yours.") << "it says it is still to open";
}

// A canister bought and left to run out with its popup open opens there, and no longer says that it will open.
TEST_F(OrixCanister, OneThatRunsOutWithThePopupOpenSaysItHasOpened) {
    SetHeroPoints(150);
    OpenPopup();
    game.Click("btnPurchase");
    game.RunFor(0.5f);
    ASSERT_TRUE(Canister().purchased);
    EXPECT_EQ(TestUI::Text("activatedLabel"), "Yours! It opens when it is full, or when its time runs out.");
    // It holds only 30 of 3,000, so time alone can open it. The clock must pass the expiry before
    // the refresh is broadcast.
    Clock::SetUtcNow(Canister().expirationDate.AddSeconds(1));
    AnswerWithTheServersTime(0);
    // The menu under the popup raises the second's refresh.
    UIManager::BroadcastEvent("SCRIPT_OnTimedRefresh");
    game.RunFor(0.7f);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(TestUI::Shows("openPanel"));
    EXPECT_EQ(TestUI::Text("activatedLabel"), "Opened! Its Orix are yours.");
}

// With no canister running (the month's is taken up by its first Orix income), none is sold: the popup closes by
// itself, and a touch on its Buy on the way out takes nothing and keeps no purchase.
TEST_F(OrixCanister, NoneRunningIsSoldAndThePopupCloses) {
    // More than the price of 150, so a lack of points cannot be what stops the sale.
    SetHeroPoints(1000);
    CurrentPlayer().activeOrixCanister = {};
    // OpenPopup would not do here, as it asserts that the popup is still open after half a second.
    // The test waits for it to appear and presses Buy at once.
    game.Trigger("OrixCanisterPopup");
    ASSERT_TRUE(game.RunUntil([] { return Open(); }));
    game.Click("btnPurchase");
    EXPECT_TRUE(game.RunUntil([] { return !Open(); }, 5));
    EXPECT_EQ(HeroPoints(), 1000);
    EXPECT_EQ(CurrentPlayer().extraOrixCanisterPurchases, 0);
}

}  // namespace
}  // namespace tsr
