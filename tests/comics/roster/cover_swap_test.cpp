/*
 * Drives the cover swap popup through a small test UI and checks its amount, price, button and the
 * questions it asks before a swap. The tests open the popup, then write the source, the
 * destination and the hero points straight into the shared game state and the current player, and
 * call the view's handlers or click its buttons. What the popup does next is read from the
 * triggers it sends. TakeTriggers empties that record, so each check sees just what came since the
 * last one. Waits on other popups are settled over later frames, which is why a short run of the
 * UI comes before their results are checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comics/widget_configs.h"
#include "core/controls/tsr_button.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/comics/roster/ui_cover_swap.h"
#include "support/scene_census.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// The popup in a state of its own, over an empty screen, with the top-up and the confirmation as popups above it.
const std::pair<std::string, std::string> kCoverSwapFlow{"flows/cover_swap_test.yaml", R"(
machines:
  Popups:
    states:
      CoverSwapTest: {movies: UICoverSwap, closedBy: Done}
)"};

class CoverSwapTest : public testing::Test {
protected:
    // The loader and the fixture share one player record, so marking it loaded here is seen
    // through both. The members are built before this body runs, so ui and player are ready to
    // use.
    CoverSwapTest() {
        ui.Spawn<PlayerDataLoader>().selectedPlayerData = player;
        player->isLoaded = true;
    }

    // Half a second passes so that the popup stands in the scene before it is looked up. The
    // reference belongs to the popup now open, so a test that shows it again should take the new
    // one.
    CoverSwap& Show() {
        ui.GoTo("Popups", "CoverSwapTest");
        ui.RunFor(0.5f);
        return CheckedCast<CoverSwap>(TestUI::Find("UICoverSwap"));
    }

    // Five covers of the source wait, as the rewards cache would have them.
    CoverSwap& ShowWithFive() {
        CoverSwap& view = Show();
        // Here 40 is the price of one cover and 5 the most that can be picked. The amount starts
        // at 1, so the button first reads "Swap for 40".
        view.SetData(std::make_shared<ComicWidgetSmallConfig>(), 40, 5, false);
        return view;
    }

    // Replaces the balance and does not add to it: 50 followed by 200 leaves 200.
    static void SetHeroPoints(int64_t amount) {
        CurrentPlayer().currencies.Insert(CurrencyType::HeroPoints, amount, true);
    }

    // The order of these members matters: state is spawned by ui, so ui must be declared first.
    TestUI ui{{kCoverSwapFlow}};
    GameStateData& state = ui.Spawn<GameStateData>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
};

TEST_F(CoverSwapTest, OpensAndClosesTwiceWithNothingLeftBehind) {
    ui.GoTo("Popups", "Empty");
    ui.RunFor(0.5f);
    // Counted after the screen has settled with no popup open, so that both rounds are measured
    // against the same empty scene. The second round would show anything that piles up with each
    // opening.
    const int before = SceneCensus();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Show();
        ui.Click("btnClose");
        EXPECT_EQ(ui.TakeTriggers(), "Done");
        EXPECT_EQ(TestUI::State("Popups"), "Empty");
        EXPECT_EQ(SceneCensus(), before);
    }
}

TEST_F(CoverSwapTest, TheSliderPicksTheAmountRoundingHalvesAwayFromZero) {
    const struct {
        // The amounts fit 1 + value * (5 - 1), rounded and then kept within 1 and 5. 0.375 gives
        // 2.5 and so 3, where rounding halves to even would give 2. -0.2 gives 0.2, which rounds
        // to 0 and is raised to 1.
        float value;
        int amount;
    } cases[] = {{0.5f, 3}, {0.3f, 2}, {0.375f, 3}, {0.0f, 1}, {-0.2f, 1}, {1.0f, 5}, {0.9f, 5}, {0.1f, 1}};
    CoverSwap& view = ShowWithFive();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        view.OnAmountChanged(c.value);
        EXPECT_EQ(view.currentAmount, c.amount);
        EXPECT_EQ(state.coverSwapSliderAmount, c.amount);
        EXPECT_EQ(TestUI::Text("txtAmountLabel"), "<b>" + std::to_string(c.amount) + "</b>");
    }
}

TEST_F(CoverSwapTest, TheStepsStayWithinOneAndTheMaximumAndThePriceFollowsTheAmount) {
    CoverSwap& view = ShowWithFive();
    EXPECT_TRUE(TestUI::Shows("minusOneButton"));
    // At either end a further step leaves the amount as it is. One step down from 5 gives 4, and 4
    // * 40 is the 160 on the button.
    view.SetCurrentAmount(1);
    view.OnMinusOneClicked();
    EXPECT_EQ(view.currentAmount, 1);
    view.SetCurrentAmount(5);
    view.OnPlusOneClicked();
    EXPECT_EQ(view.currentAmount, 5);
    view.OnMinusOneClicked();
    EXPECT_EQ(view.currentAmount, 4);
    EXPECT_EQ(TestUI::Text("purchaseButtonCurrencyLabel"), "Swap for 160");
}

TEST_F(CoverSwapTest, WithOneCoverTheStepsHideAndTheSliderSitsInTheMiddle) {
    CoverSwap& view = Show();
    // With a maximum of 1 there is no other amount to step to, so both step buttons go.
    view.SetData(std::make_shared<ComicWidgetSmallConfig>(), 40, 1, false);
    EXPECT_EQ(view.currentAmount, 1);
    EXPECT_FALSE(TestUI::Shows("minusOneButton"));
    EXPECT_FALSE(TestUI::Shows("plusOneButton"));
}

TEST_F(CoverSwapTest, NothingIsAskedWithoutADestination) {
    CoverSwap& view = ShowWithFive();
    state.coverSwapSourceComic = "comic_a";
    view.OnPurchaseClicked();
    // Gives a question sent a few frames late the time to show up before its absence is checked.
    ui.RunFor(0.2f);
    EXPECT_FALSE(view.waitForConfirmationForCoverSwap);
    EXPECT_EQ(ui.TakeTriggers(), "");
}

// Swap reads its price whether or not a hero is picked, but only a hero in the box makes it a button that buys: before
// one, it has the look of every disabled button and a press on it sounds the refusal.
TEST_F(CoverSwapTest, SwapCanBePressedOnlyWithAHeroInTheBoxAndIsRefusedAloudBefore) {
    std::vector<std::string> sounds;
    // Records the button name passed with each click sound, which tells a refused press
    // ("Disabled") from an accepted one ("Confirm").
    TSRButton::SetSoundPlayer(
        [&](std::string_view button, std::string_view, std::string_view, UIAudioData::Action action) {
            if (action == UIAudioData::Action::Click) {
                sounds.emplace_back(button);
            }
        });
    CoverSwap& view = ShowWithFive();
    state.coverSwapSourceComic = "comic_a";
    SetHeroPoints(1000);
    EXPECT_TRUE(TestUI::Shows("noComic"));
    EXPECT_FALSE(TestUI::CanTap("btnPurchase"));
    EXPECT_EQ(TestUI::Text("purchaseButtonCurrencyLabel"), "Swap for 40");
    ui.Click("btnPurchase");
    EXPECT_EQ(sounds, std::vector<std::string>{"Disabled"});
    EXPECT_EQ(ui.TakeTriggers(), "");

    // The destination's identifier lives in the game state, while the hero in the box is given to
    // the view, so a full choice sets both.
    state.coverSwapDestComic = "comic_b";
    view.SetSelectedComic(std::make_shared<ComicWidgetSmallConfig>());
    EXPECT_TRUE(TestUI::CanTap("btnPurchase"));
    ui.Click("btnPurchase");
    EXPECT_EQ(sounds, (std::vector<std::string>{"Disabled", "Confirm"}));
    EXPECT_EQ(ui.TakeTriggers(), "ShowConfirmationPopup");

    // The box emptied again takes the button back with it.
    view.ClearSelectedComic();
    EXPECT_FALSE(TestUI::CanTap("btnPurchase"));
    // The sound player is set for the class, not for one button, and its lambda refers to the
    // local list of sounds. It must be taken out before that list goes out of scope.
    TSRButton::SetSoundPlayer(nullptr);
}

// The top-up fills its need record as it opens and empties it as it closes: the confirmation follows its close.
TEST_F(CoverSwapTest, ShortOfHeroPointsTheConfirmationFollowsOnlyOnceTheTopUpHasClosed) {
    CoverSwap& view = ShowWithFive();
    state.coverSwapSourceComic = "comic_a";
    state.coverSwapDestComic = "comic_b";
    view.costPerCover = 40;
    SetHeroPoints(50);
    view.SetCurrentAmount(3);
    view.OnPurchaseClicked();
    EXPECT_EQ(ui.TakeTriggers(), "OneItemCurrencyPurchase");
    EXPECT_TRUE(view.waitingOnCurrencyPurchaseForCoverSwap);
    // Three covers at 40 cost 120, and with 50 in hand the top-up has to bring the missing 70.
    EXPECT_EQ(state.currencyPurchaseOneItemCurrencyNeeded[CurrencyType::HeroPoints], 70);
    ui.RunFor(0.3f);
    EXPECT_EQ(ui.TakeTriggers(), "");

    // The balance grows before the top-up closes, because the close is what lets the popup go on.
    // 200 now covers the 120, which is also the cost kept for the confirmation.
    SetHeroPoints(200);
    ui.Trigger("IAP_Back");
    EXPECT_TRUE(state.currencyPurchaseOneItemCurrencyNeeded.IsEmpty());
    ui.RunFor(0.2f);
    EXPECT_EQ(ui.TakeTriggers(), "ShowConfirmationPopup");
    EXPECT_FALSE(view.waitingOnCurrencyPurchaseForCoverSwap);
    EXPECT_TRUE(view.waitForConfirmationForCoverSwap);
    EXPECT_EQ(view.pendingTotalCost, 120);
}

TEST_F(CoverSwapTest, ATopUpThatBringsTooLittleEndsBothWaitsAndAsksNothing) {
    CoverSwap& view = ShowWithFive();
    state.coverSwapSourceComic = "comic_a";
    state.coverSwapDestComic = "comic_b";
    view.costPerCover = 40;
    SetHeroPoints(0);
    // One cover at 40 against a balance of 0 opens the top-up. Its trigger is dropped here, so the
    // later check sees just what follows the close.
    view.OnPurchaseClicked();
    ui.TakeTriggers();
    ui.Trigger("IAP_Back");
    ui.RunFor(0.2f);
    EXPECT_EQ(ui.TakeTriggers(), "");
    EXPECT_FALSE(view.waitingOnCurrencyPurchaseForCoverSwap);
    EXPECT_FALSE(view.waitForConfirmationForCoverSwap);
}

TEST_F(CoverSwapTest, ANoOrAnAnswerWithoutTheHeroPointsSwapsNothing) {
    // The balance at the end shows that nothing was charged: 1000 after a no, and the 0 set below
    // after a yes that can no longer be paid.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        CoverSwap& view = ShowWithFive();
        state.coverSwapSourceComic = "comic_a";
        state.coverSwapDestComic = "comic_b";
        view.costPerCover = 40;
        SetHeroPoints(1000);
        view.OnPurchaseClicked();
        EXPECT_EQ(ui.TakeTriggers(), "ShowConfirmationPopup");
        ui.RunFor(0.5f);
        // By the answer the points are gone, or the answer is no.
        SetHeroPoints(yes ? 0 : 1000);
        state.confirmationPopupConfirmed = yes;
        ui.Trigger("Back");
        ui.RunFor(0.2f);
        EXPECT_EQ(ui.TakeTriggers(), "");
        EXPECT_EQ(TestUI::State("Popups"), "CoverSwapTest");
        EXPECT_FALSE(view.waitForConfirmationForCoverSwap);
        // The answer must be emptied once it is read, or it would still be there when the next
        // question is asked.
        EXPECT_FALSE(state.confirmationPopupConfirmed.has_value());
        EXPECT_EQ(state.coverSwapDestComic, "comic_b");
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), yes ? 0 : 1000);
    }
}

}  // namespace
}  // namespace tsr
