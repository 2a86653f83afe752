/*
 * Checks what a currency widget shows and does by building it from a template, setting amounts or
 * state, and reading its labels back by node name. Most tests use a fixture with a bare UI and a
 * spawned game state, and there the test itself supplies the amounts. The last two load a whole
 * game, where the widget takes its balances from the current player or is measured in two
 * languages. Label text is compared as whole strings, markup included, against the format helpers.
 * Setters take effect at once in the labels, while layout changes are checked after a further
 * frame.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/widgets/currency_widget.h"
#include "core/clips/simple_animator.h"
#include "engine/host/script.h"
#include "engine/templates/templates.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/test_game.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// The widget's formats, as the one-line and per-currency labels spell them.
std::string Orix(std::string_view amount) {
    // The comparisons are exact, so the tag endings matter: this icon and the canister's close
    // with "/>", while the other three close with ">".
    return fmt::format("<sprite name=\"OrixIcon\"/><color=#f4b2fe>{}</color>", amount);
}
// Same colour as the plain Orix format, so only the sprite name tells the two apart; expected
// while the multiplier flag is set.
std::string Canister(std::string_view amount) {
    return fmt::format("<sprite name=\"OrixCanisterIcon\"/><color=#f4b2fe>{}</color>", amount);
}
std::string Support(std::string_view amount) {
    return fmt::format("<sprite name=\"Red_ORIX_Icon.png\"><color=#ff9391>{}</color>", amount);
}
std::string Hero(std::string_view amount) {
    return fmt::format("<sprite name=\"HeroPointsIcon\"><color=#ffb845>{}</color>", amount);
}
std::string Command(std::string_view amount) {
    return fmt::format("<sprite name=\"CommandPointsIcon\"><color=#59e5e4>{}</color>", amount);
}

// GoogleTest builds a new fixture for each test, so amounts and flags set on the game state in one
// test don't reach the next through it.
class CurrencyWidgetTest : public testing::Test {
protected:
    // The ui member is already constructed when this body runs, though it is declared last. The
    // state is spawned before any widget is made, and State() relies on it being there.
    CurrencyWidgetTest() { ui.Spawn<GameStateData>(); }

    // Returns the widget after one frame has run, so tests start from a widget that has been
    // through its first update. The reference is good only until the widget's object is destroyed.
    CurrencyWidget& Make(std::string_view yaml = "{use: shared/currency_widget, anchor: center}") {
        CurrencyWidget& made = Deref(Instantiate(Templates::FromText(yaml), &ui.Root()).GetComponent<CurrencyWidget>());
        ui.Step();
        return made;
    }
    static void Show(CurrencyWidget& widget, int64_t orix, int64_t support, int64_t hero, int64_t command) {
        widget.SetOrix(orix);
        widget.SetSupportPoints(support);
        widget.SetHeroPoints(hero);
        widget.SetCommandPoints(command);
    }
    // Looks the label up by bare node name, so it suits a scene with a single widget; tests with
    // several put the widget's own name in front.
    static std::string OneLine() { return TestUI::Text("currencyWidgetButtonHorizontal"); }

    GameStateData& State() const { return Deref(GameStateData::GetInstance()); }

    TestUI ui;
};

TEST_F(CurrencyWidgetTest, TheOneLineTextLeavesOutWhatItShouldAndSeparatesOnlyWhatItShows) {
    using Display = CurrencyWidget::OrixDisplay;
    // Each row gives the display mode, the zero rule and four amounts, then the exact text. Zero
    // and negative differ: with hideZero false, 0 command points still print "0", while -1 drops
    // the part and its three-space separator, so 1, 0, 2, -1 gives Orix 1, the separator and Hero
    // 2. Support points appear only in the Support and Both modes, which is why the 7 in the first
    // row is missing from its text.
    const struct {
        const char* why;
        Display display;
        bool hideZero;
        int64_t orix, support, hero, command;
        std::string text;
    } cases[] = {
        {"all four, Orix alone in its place", Display::Normal, false, 10, 7, 5, 2,
         Orix("10") + "   " + Hero("5") + "   " + Command("2")},
        {"zeros shown", Display::Normal, false, 0, 0, 0, 0, Orix("0") + "   " + Hero("0") + "   " + Command("0")},
        {"hidden zeros leave no leading separator", Display::Normal, true, 0, 0, 5, 0, Hero("5")},
        {"negative command points always hidden", Display::Normal, false, 1, 0, 2, -1, Orix("1") + "   " + Hero("2")},
        {"support in the Orix place", Display::Support, false, 10, 7, 5, -1, Support("7") + "   " + Hero("5")},
        {"both joined with nothing between", Display::Both, false, 10, 7, 5, -1,
         Orix("10") + Support("7") + "   " + Hero("5")},
        {"both, the empty part left out", Display::Both, true, 10, 0, 0, 0, Orix("10")},
        {"nothing at all", Display::Both, true, 0, 0, 0, 0, ""},
        {"grouped as English groups", Display::Normal, false, 12345, 0, 9999, 10000,
         Orix("12,345") + "   " + Hero("9,999") + "   " + Command("10,000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The doubled braces are fmt's escape for literal ones, and the bool prints as true or
        // false, which the template reads as the field's value.
        CurrencyWidget& widget =
            Make(fmt::format("{{use: shared/currency_widget, anchor: center, hideZeroValues: {}}}", c.hideZero));
        widget.SetOrixDisplay(c.display);
        Show(widget, c.orix, c.support, c.hero, c.command);
        // Called once the mode and all amounts are in place. A setter given the amount already
        // held rebuilds nothing, so a row of zeros can't count on the setters to bring the mode
        // into the text.
        widget.Init();
        EXPECT_EQ(OneLine(), c.text);
        EXPECT_EQ(widget.layoutFrame(), CurrencyWidget::horizontalLayoutFrame);
        // The next row's widget has the same label names, so this one must be gone before the next
        // lookup by name.
        DestroyImmediate(&widget.Object());
        ui.Step();
    }
}

TEST_F(CurrencyWidgetTest, TheVerticalLabelsGroupAsTheOneLineDoesAndEachRebuildsOnlyForANewAmount) {
    CurrencyWidget& widget = Make();
    widget.SetLayout(CurrencyWidget::LayoutType::Vertical);
    ui.Step();
    EXPECT_EQ(widget.layoutFrame(), CurrencyWidget::verticalLayoutFrame);
    EXPECT_FALSE(TestUI::Shows("currencyWidgetButtonHorizontal"));
    // In the default mode the 3 support points don't show in the Orix label, and -1 leaves the
    // command label empty instead of printing a number.
    Show(widget, 12345, 3, 9999, -1);
    EXPECT_EQ(TestUI::Text("currencyWidgetButtonOrix"), Orix("12,345"));
    EXPECT_EQ(TestUI::Text("currencyWidgetButtonHeroPoints"), Hero("9,999"));
    EXPECT_EQ(TestUI::Text("currencyWidgetButtonCommandPoints"), "");
    widget.SetCommandPoints(40);
    EXPECT_EQ(TestUI::Text("currencyWidgetButtonCommandPoints"), Command("40"));

    // The same amount again leaves even a changed format unshown.
    widget.SetOrixDisplay(CurrencyWidget::OrixDisplay::Both);
    widget.SetHeroPoints(9999);
    widget.SetOrix(12345);
    EXPECT_EQ(TestUI::Text("currencyWidgetButtonOrix"), Orix("12,345"));
    // Going from 3 to 4 is a real change, and support shares the Orix label, so that label is
    // rebuilt and the Both mode set earlier shows at last.
    widget.SetSupportPoints(4);
    EXPECT_EQ(TestUI::Text("currencyWidgetButtonOrix"), Orix("12,345") + Support("4"));
}

TEST_F(CurrencyWidgetTest, HealthOnlyShowsTheHealthLabelAloneAndTheOneLineLayoutHidesItAgain) {
    CurrencyWidget& widget = Make();
    widget.SetLayout(CurrencyWidget::LayoutType::HealthOnly);
    ui.Step();
    EXPECT_TRUE(widget.showHealth());
    EXPECT_TRUE(TestUI::Shows("currencyWidgetButtonHealth"));
    EXPECT_FALSE(TestUI::Shows("currencyWidgetButtonHorizontal"));
    EXPECT_FALSE(TestUI::Shows("currencyWidgetButtonOrix"));
    // Going back from HealthOnly shows that the layout switch undoes itself: the health label goes
    // and the one-line label returns.
    widget.SetLayout(CurrencyWidget::LayoutType::Horizontal);
    ui.Step();
    EXPECT_FALSE(widget.showHealth());
    EXPECT_FALSE(TestUI::Shows("currencyWidgetButtonHealth"));
    EXPECT_TRUE(TestUI::Shows("currencyWidgetButtonHorizontal"));
}

TEST_F(CurrencyWidgetTest, AnActiveMultiplierSwitchesTheOrixIconAtTheNextRebuild) {
    CurrencyWidget& widget = Make();
    State().hasActiveOrixMultiplier = true;
    widget.SetOrix(50);
    EXPECT_EQ(OneLine(), Canister("50") + "   " + Hero("0") + "   " + Command("0"));
    State().hasActiveOrixMultiplier = false;
    // The amount has to differ from 50: changing the flag alone rebuilds nothing, and a repeated
    // amount is skipped, so the canister icon would stay.
    widget.SetOrix(60);
    EXPECT_EQ(OneLine(), Orix("60") + "   " + Hero("0") + "   " + Command("0"));
}

TEST_F(CurrencyWidgetTest, ASecondNoticeOnlyChangesTheTextAndTheEarnedAmountIsClearedWhenTheClipEnds) {
    CurrencyWidget& widget = Make();
    EXPECT_FALSE(TestUI::Shows("orixMultiNotif"));
    widget.PlayOrixMultiplierNotification("first");
    // Set after the first notice starts, so the later checks can tell that the second call leaves
    // it alone and the clip's end clears it. By then 2.3 seconds have passed since the first call
    // but only 1.3 since the second.
    State().multiplierNotifAmount = 7;
    ui.RunFor(1);
    EXPECT_TRUE(widget.notificationPlaying());
    widget.PlayOrixMultiplierNotification("second");
    EXPECT_EQ(TestUI::Text("orixMultiNotifReadout"), "second");
    EXPECT_EQ(State().multiplierNotifAmount, 7);
    // Restarted, the clip would run a second past its first end.
    ui.RunFor(1.3f);
    EXPECT_FALSE(widget.notificationPlaying());
    EXPECT_FALSE(TestUI::Shows("orixMultiNotif"));
    EXPECT_EQ(State().multiplierNotifAmount, 0);
}

TEST_F(CurrencyWidgetTest, ANoticeCutShortByAPooledScreenPlaysToItsEndWhenTheScreenIsBack) {
    CurrencyWidget& widget = Make();
    State().multiplierNotifAmount = 7;
    widget.PlayOrixMultiplierNotification("earned");
    ui.RunFor(1);
    // Fetched while the notice is still visible, since the lookup finds visible nodes only and the
    // widget is switched off next.
    SimpleAnimator& notice = Deref(Script::VisibleNodes("orixMultiNotif").at(0)->GetComponent<SimpleAnimator>());
    widget.Object().SetActive(false);
    notice.OnReleasedToPool();
    // Time spent switched off must not count: five seconds would outlast the clip, yet it is still
    // playing one second after the widget returns.
    ui.RunFor(5);
    widget.Object().SetActive(true);
    ui.RunFor(1);
    EXPECT_TRUE(widget.notificationPlaying());
    ui.RunFor(1.5f);
    EXPECT_FALSE(widget.notificationPlaying());
    EXPECT_EQ(State().multiplierNotifAmount, 0);
    // A notice that was interrupted and then finished must leave the widget able to start another.
    widget.PlayOrixMultiplierNotification("again");
    EXPECT_TRUE(widget.notificationPlaying());
}

TEST_F(CurrencyWidgetTest, APressOpensTheStoreOnlyOnceTheTutorialAllowsIt) {
    CurrencyWidget& widget = Make();
    EXPECT_FALSE(TestUI::Shows("currencyWidgetButtonBuyIconSaleTag"));
    widget.Configure(true, true);
    EXPECT_TRUE(TestUI::Shows("currencyWidgetButtonBuyIconSaleTag"));
    widget.SetFTUEFinished(false);
    ui.Click("btnMgr");
    // Taking the triggers also empties the record, so each check sees only the clicks made since
    // the one before.
    EXPECT_EQ(ui.TakeTriggers(), "");
    widget.SetFTUEFinished(true);
    ui.Click("btnMgr");
    // The currency store opens, and on loading says that it stands over any character screen.
    EXPECT_EQ(ui.TakeTriggers(), "CurrencyWidgetBuy UnloadComicCharacterInfo");
    // A separate gate from the tutorial's: the tutorial is finished here, and the press still does
    // nothing.
    widget.SetButtonEnabled(false);
    ui.Click("btnMgr");
    EXPECT_EQ(ui.TakeTriggers(), "");
}

// A widget follows the player's balances while it is enabled: the ones a screen left unset, and the ones that change
// under a popup, show what the player has. A sample of fixed amounts keeps them.
TEST(CurrencyWidgetFollowingThePlayer, ShowsTheBalancesAsItOpensAndAsTheyChangeWhileItIsEnabled) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    PlayerData& player = CurrentPlayer();
    player.currencies.Insert(CurrencyType::Orix, 2000, true);
    player.currencies.Insert(CurrencyType::HeroPoints, 100, true);
    player.currencies.Insert(CurrencyType::CommandPoints, 0, true);
    const auto make = [&](std::string_view yaml) -> CurrencyWidget& {
        CurrencyWidget& made =
            Deref(Instantiate(Templates::FromText(yaml), &game.Root()).GetComponent<CurrencyWidget>());
        game.Step();
        return made;
    };
    // Several widgets with identical label names share this scene, so the path starts with the
    // widget's own name.
    const auto oneLine = [](std::string_view widget) {
        return TestUI::Text(std::string(widget) + "/currencyWidgetButtonHorizontal");
    };
    // A confirmation fills only the currency of its price.
    CurrencyWidget& confirmation = make("{name: confirmation, use: shared/currency_widget, anchor: center}");
    // Only hero points are set by hand; the 2,000 and the 0 in the text come from the player.
    confirmation.SetHeroPoints(player.GetCurrency(CurrencyType::HeroPoints));
    EXPECT_EQ(oneLine("confirmation"), Orix("2,000") + "   " + Hero("100") + "   " + Command("0"));
    CurrencyWidget& covered = make("{name: covered, use: shared/currency_widget, anchor: center}");
    CurrencyWidget& hidden = make("{name: hidden, use: shared/currency_widget, anchor: center}");
    // Switched off after it has read 100 hero points, so a stale 100 later proves that it missed
    // the change.
    hidden.Object().SetActive(false);
    CurrencyWidget& sample = make(
        "{name: sample, use: shared/currency_widget, anchor: center,"
        " fields: {followsPlayer: false, orix: 5, heroPoints: 6, commandPoints: 7}}");

    ASSERT_TRUE(player.SpendCurrency(CurrencyType::HeroPoints, 10, {}));
    EXPECT_EQ(oneLine("covered"), Orix("2,000") + "   " + Hero("90") + "   " + Command("0"));
    EXPECT_EQ(oneLine("confirmation"), Orix("2,000") + "   " + Hero("90") + "   " + Command("0"));
    EXPECT_EQ(oneLine("sample"), Orix("5") + "   " + Hero("6") + "   " + Command("7"));
    EXPECT_EQ(sample.HeroPoints(), 6);
    EXPECT_EQ(hidden.HeroPoints(), 100) << "a disabled widget hears nothing";
    // Enabling reads the balances again at once: the label shows 90 with no frame run in between.
    hidden.Object().SetActive(true);
    EXPECT_EQ(oneLine("hidden"), Orix("2,000") + "   " + Hero("90") + "   " + Command("0"));
    hidden.Object().SetActive(false);
    // The second spend, from 90 to 80, shows that switching off again stops the updates even after
    // the widget has been re-enabled: it keeps 90 while the covered one follows.
    ASSERT_TRUE(player.SpendCurrency(CurrencyType::HeroPoints, 10, {}));
    EXPECT_EQ(hidden.HeroPoints(), 90);
    EXPECT_EQ(covered.HeroPoints(), 80);
}

// The sale's tag stands clear of the plus that opens the store, in either language, French's "Promo" being wider than
// the plus; and the widget keeps its width, so that no top bar that holds it loses its room.
TEST(CurrencyWidgetSaleTag, StandsClearOfThePlusAndTakesNoRoom) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    auto& widget =
        Deref(Instantiate(Templates::FromText("{name: saleWidget, use: shared/currency_widget, anchor: center}"),
                          &game.Root())
                  .GetComponent<CurrencyWidget>());
    game.RunFor(0.1f);
    // Measured before the sale is switched on, as the baseline that the width must equal exactly
    // in both languages.
    const float width = TestUI::WorldRect("saleWidget/btnMgr").width;
    widget.Configure(true, true);
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        SCOPED_TRACE(static_cast<int>(language));
        // The language changes under a widget that already exists, so the tag has to fit its new
        // text in place; the short run gives the layout time to follow.
        game.UseLanguage(language);
        game.RunFor(0.1f);
        // Asserted first because the rectangles below mean something only for a tag that is on
        // screen.
        ASSERT_TRUE(TestUI::Shows("saleWidget/currencyWidgetButtonBuyIconSaleTag"));
        const Rect tag = TestUI::WorldRect("saleWidget/currencyWidgetButtonBuyIconSaleTag");
        EXPECT_FALSE(tag.Overlaps(TestUI::WorldRect("saleWidget/plus")));
        EXPECT_EQ(TestUI::WorldRect("saleWidget/btnMgr").width, width);
    }
}

}  // namespace
}  // namespace tsr
