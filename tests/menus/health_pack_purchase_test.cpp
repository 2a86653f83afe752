/*
 * Plays the health pack purchase panel through in a running test game, from the opening trigger to
 * the balance left at the end. Most steps follow one path: set the hero points, open the panel,
 * click a pack, wait for the confirmation in the Dialogs state machine, answer it, then compare
 * the balance and the pack count with the values read before. The player, the settings and the
 * game state are reached through global accessors, so each test sets the balance it needs before
 * the click that spends it.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/json/json.h"
#include "engine/json/serializer.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/dialogs/confirmation_popup.h"
#include "screens/menus/popups/health_pack_purchase.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {
namespace {

// The shipped tuning: one pack for 50 hero points, five for 200; a new player holds the maximum of 10.
class HealthPackPurchase : public testing::Test {
protected:
    // Triggers fired during loading are taken and dropped, so that a later TakeTriggers returns
    // only what the test caused.
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.TakeTriggers();
    }

    // Replaces the balance rather than adding to it: setting 100 and then 40 leaves 40, which the
    // refusal test relies on.
    static void SetHeroPoints(int64_t amount) {
        CurrentPlayer().currencies.Insert(CurrencyType::HeroPoints, amount, true);
    }
    static int64_t HeroPoints() { return CurrentPlayer().GetCurrency(CurrencyType::HeroPoints); }
    static int Packs() { return CurrentPlayer().GetNumHealthPacks(); }
    static bool Open() { return TestUI::Find("UIPurchasePanel") != nullptr; }

    // A failed ASSERT leaves only this helper, not the test that called it, which runs on with the
    // failure recorded.
    void OpenPanel() {
        game.Trigger("GetHealthPacks");
        game.RunFor(0.5f);
        ASSERT_TRUE(Open());
    }
    // Gives false if the popup has not come up within the limit, so callers wrap it in ASSERT_TRUE
    // before they click an answer.
    bool RunUntilConfirmationShows() {
        return game.RunUntil([] { return TestUI::State("Dialogs") == "ConfirmationPopup"; }, 10);
    }

    TestGame game{{.story = true}};
};

// Both cases run in one game and the packs add up, so each compares with counts read at its own
// start: from 10 packs the single one leads to 11, and the five after it to 16.
TEST_F(HealthPackPurchase, EnoughHeroPointsBuyOnceConfirmedPastTheMaximumAndSave) {
    const struct {
        const char* button;
        int64_t price;
        int count;
    } cases[] = {
        {"singlePack", 50, 1},
        {"multiPack", 200, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        SetHeroPoints(c.price);
        const int before = Packs();
        const int purchases = CurrentPlayer().GetHealthPackPurchaseCount();
        OpenPanel();
        EXPECT_EQ(TestUI::Text("costLeft"), "50");
        EXPECT_EQ(TestUI::Text("costRight"), "200");
        game.Click(c.button);
        ASSERT_TRUE(RunUntilConfirmationShows()) << "holding exactly the price needs no top-up";
        EXPECT_NE(TestUI::Text("currencyConfirmButtonLabel").find(std::to_string(c.price)), std::string::npos);
        EXPECT_NE(TestUI::Text("confirmSubtext").find(std::to_string(c.count)), std::string::npos);
        // Drops what opening and clicking fired, since the last check compares the whole trigger
        // string and would fail on any extra one.
        game.TakeTriggers();
        game.Click("currencyConfirmButton");
        ASSERT_TRUE(game.RunUntil([] { return !Open(); }, 10));
        EXPECT_EQ(HeroPoints(), 0);
        EXPECT_EQ(Packs(), before + c.count) << "over the maximum of " << CurrentPlayer().GetMaxHealthPacks();
        // The purchase count grows by packs, not by transactions: one multiPack adds 5.
        EXPECT_EQ(CurrentPlayer().GetHealthPackPurchaseCount(), purchases + c.count);
        EXPECT_EQ(game.TakeTriggers(), "Confirm IAP_Back Done") << "done once";
    }
}

TEST_F(HealthPackPurchase, TooFewHeroPointsOpenTheTopUpAndThePurchaseGoesOnAfterIt) {
    // Real money needs the cloud save, which the tutorial opens later on.
    Deref(FTUESettingsManager::GetInstance()).SkipFullFTUE();
    // With 30 held and a price of 50, the top-up is asked for the missing 20, not for the whole
    // price.
    SetHeroPoints(30);
    const int before = Packs();
    OpenPanel();
    game.Click("singlePack");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("InterstitialIAP") == "CurrencyPurchaseJustInTime"; }));
    EXPECT_EQ(GameStateData::GetInstance()->currencyPurchaseOneItemCurrencyNeeded.GetValue(CurrencyType::HeroPoints),
              20);
    // Leaves time for a confirmation to come up too early; the purchase must wait while the top-up
    // is open.
    game.RunFor(1);
    EXPECT_NE(TestUI::State("Dialogs"), "ConfirmationPopup");
    game.Click("btnItem");
    ASSERT_TRUE(game.CloseTopUpThanks());
    // No second click on singlePack is made: the purchase begun before the top-up goes on by
    // itself.
    ASSERT_TRUE(RunUntilConfirmationShows());
    game.Click("currencyConfirmButton");
    ASSERT_TRUE(game.RunUntil([] { return !Open(); }, 10));
    EXPECT_EQ(HeroPoints(), 30 + 100 - 50) << "the top-up's smallest pack, less the price";
    EXPECT_EQ(Packs(), before + 1);
}

TEST_F(HealthPackPurchase, ARefusalOrADeclineBuysNothingAndTheNextShowingStartsClean) {
    const struct {
        const char* why;
        const char* answer;
        int64_t balanceAtAnswer;
    } cases[] = {
        {"declined", "doneConfirm", 100},
        {"the hero points are gone when it is bought", "currencyConfirmButton", 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SetHeroPoints(100);
        const int before = Packs();
        OpenPanel();
        game.Click("singlePack");
        ASSERT_TRUE(RunUntilConfirmationShows());
        // The balance changes while the popup is open. In the second case it falls from 100 to 40,
        // below the price of 50, so the confirmed purchase must check the balance again and not
        // rely on the check made at the click.
        SetHeroPoints(c.balanceAtAnswer);
        game.Click(c.answer);
        game.RunFor(0.5f);
        EXPECT_TRUE(Open()) << "the panel stays";
        EXPECT_EQ(HeroPoints(), c.balanceAtAnswer);
        EXPECT_EQ(Packs(), before);
        game.Click("btnDone");
        game.RunFor(0.5f);
        EXPECT_FALSE(Open());
    }
}

TEST_F(HealthPackPurchase, ClosedWhileTheConfirmationIsOpenItBuysNothing) {
    SetHeroPoints(100);
    const int before = Packs();
    OpenPanel();
    game.Click("singlePack");
    ASSERT_TRUE(RunUntilConfirmationShows());
    game.Trigger("Done");
    game.RunFor(0.5f);
    // An ASSERT, because the late click below means something only once the panel has really
    // closed.
    ASSERT_FALSE(Open());
    game.Click("currencyConfirmButton");
    game.RunFor(0.5f);
    EXPECT_EQ(HeroPoints(), 100);
    EXPECT_EQ(Packs(), before);
    // Opened again, it does not take that answer for a purchase of its own.
    OpenPanel();
    game.RunFor(0.5f);
    EXPECT_EQ(HeroPoints(), 100);
    EXPECT_EQ(Packs(), before);
}

// A pack's count is written as the language writes numbers, and the text counts by the number itself.
TEST_F(HealthPackPurchase, ALargePackIsCountedAsTheLanguageWritesNumbers) {
    // Both numbers have four digits, so the count and the price each need a group separator in the
    // texts below.
    ReadInto(Json::Parse(R"({"MultiHealthPackAmount": 1000, "MultiHealthPackHeroPointsCost": 1500})"),
             GameSettingsManager::settings());
    // French groups digits with U+202F, the narrow no-break space; an ordinary space in its place
    // would fail the comparison.
    const struct {
        SystemLanguage language;
        const char *name, *subtext, *price;
    } cases[] = {
        {SystemLanguage::English, "English", "You get 1,000 health packs.", "<b>1,500</b>"},
        {SystemLanguage::French, "French", "Vous recevez 1\u202f000 trousses de soins.", "<b>1\u202f500</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Deref(LocalizationManager::GetInstance()).SetLanguage(c.language);
        // The language is not taken as changed right after the call, so the panel opens only once
        // the new one is reported.
        ASSERT_TRUE(game.RunUntil([&] { return LocalizationManager::GetCurrentLanguage() == c.name; }));
        SetHeroPoints(1500);
        OpenPanel();
        game.Click("multiPack");
        ASSERT_TRUE(RunUntilConfirmationShows());
        game.RunFor(0.5f);
        EXPECT_EQ(TestUI::Text("confirmSubtext"), c.subtext);
        EXPECT_EQ(TestUI::Text("currencyConfirmButtonLabel"), c.price);
        game.Click("doneConfirm");
        // Escape is pressed only after the popup has gone, so that the key is left for the panel.
        ASSERT_TRUE(game.RunUntil([] { return !TestUI::Find("UIConfirmationPopup"); }, 5));
        game.Key(KeyCode::Escape);
        ASSERT_TRUE(game.RunUntil([] { return !Open(); }, 5));
    }
}

}  // namespace
}  // namespace tsr
