/*
 * Plays the popup that lists granted currencies, from the table handed to it until it has closed.
 * A plain test covers the filter that clears the table of empty amounts; a fixture run once per
 * orientation covers rows, texts, size and closing; another drives the popup's subtitle from sold
 * comics and opens the popup on an empty table. The subtitle and the table pass through the shared
 * GameStateData instance. The popup moves only as frames run, so the tests let the game run after
 * a transition or a click before they look at the UI state.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/window_manager.h"
#include "app/ui/you_got_currency_popup.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "content/localization/localization_manager.h"
#include "content/records/currency_type.h"
#include "engine/device/device.h"
#include "engine/ui/canvas/camera.h"
#include "rewards/reward_records.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/rewards/you_got_currency_popup.h"
#include "support/scene_census.h"
#include "support/test_game.h"

namespace tsr {
namespace {

using Currencies = SerializableDictionary<CurrencyType, int64_t>;

// The filter works on the table in place and drops negative amounts as well as zeros: of 0, 5, -2
// and 1 it leaves 5 and 1.
TEST(YouGotCurrencyTable, RemoveZeroValuesKeepsOnlyWhatWasGiven) {
    Currencies currencies;
    currencies.Add(CurrencyType::Orix, 0);
    currencies.Add(CurrencyType::HeroPoints, 5);
    currencies.Add(CurrencyType::CommandPoints, -2);
    currencies.Add(CurrencyType::SupportPoints, 1);
    UIYouGotCurrencyPopup::RemoveZeroValues(currencies);
    // The two values below could not show by themselves that the other entries are gone, so the
    // count is checked too, and before any lookup that might add a key.
    ASSERT_EQ(currencies.Count(), 2);
    EXPECT_EQ(currencies.GetOrAdd(CurrencyType::HeroPoints), 5);
    EXPECT_EQ(currencies.GetOrAdd(CurrencyType::SupportPoints), 1);
}

class YouGotCurrency : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can take a loaded game
    // for granted.
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }

    TestGame game;
};

// Runs each test once per window mode. The game is built without loading, because the platform and
// the screen size have to be in place before Launch.
class YouGotCurrencyLayout : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        // Portrait needs no branch of its own: the defaults give it, which the mode check at the
        // end of SetUp confirms.
        if (GetParam() == WindowMode::Landscape) {
            Device::Get().platform = PlatformKind::Desktop;
            Camera::Main().SetScreenSize({960, 540});
        }
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        // Without this a landscape run that came up in portrait would test the same layout twice.
        ASSERT_EQ(WindowManager::Mode().Value(), GetParam());
    }

    TestGame game{{.load = false}};
};

// A duplicate support's currencies show one row each, in the list of the window's orientation, under the support
// screen's header and subheader; Claim closes it once however often it is pressed, and a second showing leaves no more
// objects than the first.
TEST_P(YouGotCurrencyLayout, ShowsTheCurrenciesGivenAndClosesOnce) {
    const WindowMode mode = GetParam();
    // A value of -1 means that nothing is measured yet: the first round stores its count of
    // objects and the second is held to it.
    int census = -1;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Currencies given;
        // The zero entry gives the filter something to remove, so three currencies go in and two
        // rows are expected.
        given.Add(CurrencyType::Orix, 0);
        given.Add(CurrencyType::SupportPoints, 1250);
        given.Add(CurrencyType::HeroPoints, 3);
        UIYouGotCurrencyPopup::RemoveZeroValues(given);
        UIYouGotCurrencyPopup::TransitionToDuplicateSupport(given);
        game.RunFor(2);
        ASSERT_EQ(TestUI::State("Popups"), "YouGotCurrency");
        YouGotCurrencyPopup& popup = Deref(YouGotCurrencyPopup::FrontEnd());
        ReRecycleScrollingList& list = popup.claimAllPrizeList();
        EXPECT_EQ(list.Count(), 2);
        EXPECT_TRUE(TestUI::Shows(mode == WindowMode::Landscape ? "listLandscape" : "listPortrait"));
        EXPECT_EQ(TestUI::Text("headerLabel"), "Duplicate supports broken down");
        EXPECT_EQ(TestUI::Text("subHeaderLabel"), "Your duplicates became these currencies");
        // Both rows have labels of these names. The lookup is expected to land on the support
        // points, the first entry added with an amount above zero.
        EXPECT_EQ(TestUI::Text("currencyName"), LocalizationManager::Localize("Currency_SupportPoints_Name"));
        EXPECT_EQ(TestUI::Text("currencyAmount"), LocalizationManager::FormatNumber(int64_t{1250}));
        // Drops what has fired so far, so that the text taken after the clicks covers the closing
        // alone.
        game.TakeTriggers();
        // Both clicks come before another frame runs, so the second one meets a popup that is
        // already on its way out.
        popup.ClaimClicked();
        popup.ClaimClicked();
        game.RunFor(1);
        EXPECT_NE(TestUI::State("Popups"), "YouGotCurrency");
        EXPECT_EQ(TestUI::Find("UIYouGotCurrencyPopup"), nullptr);
        const std::string fired = game.TakeTriggers();
        EXPECT_NE(fired.find("UIYouGotCurrencyPopup_Close"), std::string::npos) << fired;
        // The first and the last occurrence being the same means that the trigger fired once. Two
        // misses would be equal too, which the check before this one rules out.
        EXPECT_EQ(fired.find("UIYouGotCurrencyPopup_Close"), fired.rfind("UIYouGotCurrencyPopup_Close")) << fired;
        if (census < 0) {
            census = SceneCensus();
        } else {
            EXPECT_EQ(SceneCensus(), census);
        }
    }
}

// The list is as tall as its rows, so that one currency leaves no empty middle above Claim; a long grant keeps to the
// rows that show at once and scrolls.
TEST_P(YouGotCurrencyLayout, TheListIsAsTallAsItsRowsUpToWhatShowsAtOnce) {
    // A set of currencies to grant, and whether their rows are expected to outgrow the visible
    // area.
    struct Grant {
        std::vector<CurrencyType> currencies;
        bool scrolls;
    };
    const std::vector<Grant> grants = {
        {{CurrencyType::HeroPoints}, false},
        {{CurrencyType::HeroPoints, CurrencyType::Orix, CurrencyType::SupportPoints, CurrencyType::CommandPoints},
         true},
    };
    for (const Grant& grant : grants) {
        SCOPED_TRACE(grant.currencies.size());
        Currencies given;
        for (const CurrencyType currency : grant.currencies) {
            given.Add(currency, 100);
        }
        UIYouGotCurrencyPopup::TransitionToDuplicateSupport(given);
        game.RunFor(2);
        ASSERT_EQ(TestUI::State("Popups"), "YouGotCurrency");
        YouGotCurrencyPopup& popup = Deref(YouGotCurrencyPopup::FrontEnd());
        const ReRecycleScrollingList& list = popup.claimAllPrizeList();
        // In the list's own units, which fills the area.
        const float area = list.GetTransform().Size().y;
        const float row = list.PositionAt(0).height;
        // With a row height of 0 a list that was not laid out could pass: one row would give a
        // full height of 0, matching an area of 0.
        ASSERT_GT(row, 0);
        const float rows = static_cast<float>(grant.currencies.size());
        // There is one gap fewer than there are rows: one row needs no spacing, four rows need
        // three.
        const float all = rows * row + (rows - 1) * list.spacing.y;
        if (grant.scrolls) {
            // The area has to fall short of the full height by more than half a row, so a rounding
            // difference cannot pass for scrolling.
            EXPECT_LT(area, all - row / 2) << "four rows scroll";
            EXPECT_GT(area, 2 * row) << "at least two rows show at once";
        } else {
            EXPECT_NEAR(area, all, 1) << "one row leaves no empty middle";
        }
        // The popup has to be gone before the next grant, or the next round could measure the list
        // left over from this one.
        popup.ClaimClicked();
        game.RunFor(1);
        ASSERT_NE(TestUI::State("Popups"), "YouGotCurrency");
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, YouGotCurrencyLayout,
                         testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             // The returned word ends the test's name, as in
                             // BothLayouts/YouGotCurrencyLayout.ShowsTheCurrenciesGivenAndClosesOnce/Landscape,
                             // so one orientation can be picked with a filter.
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

// The comics sold for the player are counted as the language counts: one comic in the singular.
TEST_F(YouGotCurrency, TheSoldComicsAreCountedInWordsThatAgreeWithTheirNumber) {
    const struct {
        SystemLanguage language;
        AutoSellCoverReason reason;
        int count;
        const char* subtitle;
    } kCases[] = {
        {SystemLanguage::English, AutoSellCoverReason::Expired, 1, "1 comic waited too long and was sold for you."},
        {SystemLanguage::English, AutoSellCoverReason::Expired, 2, "2 comics waited too long and were sold for you."},
        {SystemLanguage::English, AutoSellCoverReason::RewardsCacheFull, 1,
         "1 comic did not fit and was sold for you."},
        {SystemLanguage::French, AutoSellCoverReason::Expired, 1,
         "1 bande dessinée a trop attendu et a été vendue pour vous."},
        {SystemLanguage::French, AutoSellCoverReason::RewardsCacheFull, 1,
         "1 bande dessinée n'y tenait plus et a été vendue pour vous."},
        {SystemLanguage::French, AutoSellCoverReason::RewardsCacheFull, 3,
         "3 bandes dessinées n'y tenaient plus et ont été vendues pour vous."},
    };
    // One game serves all the cases, so each sets the language, count, currencies and reason again
    // before the transition.
    for (const auto& kase : kCases) {
        SCOPED_TRACE(kase.subtitle);
        game.UseLanguage(kase.language);
        PlayerData& player = CurrentPlayer();
        player.SetAutoSoldCoverAwardsCount(kase.count);
        PlayerData::CurrencyAmounts currencies;
        // The amount follows the count, 50 for one comic and 150 for three, so the table has
        // something to show in each case.
        currencies.Add(CurrencyType::Orix, 50 * kase.count);
        player.SetAutoSoldCoverAwardsCurrencies(currencies);
        player.SetAutoSellCoverReason(kase.reason);
        ASSERT_TRUE(UIYouGotCurrencyPopup::TryTransitionToExpiredComicRewards("YouGotCurrencyFromExpiredRewards"));
        // No frame runs in between, so the subtitle must be written during the transition call
        // itself, in the language set above.
        EXPECT_EQ(GameStateData::GetInstance()->youGotCurrencyPopupLocalizedSubtitle, kase.subtitle);
    }
}

// With nothing to tell the popup closes as soon as it opens, with no row shown.
TEST_F(YouGotCurrency, AnEmptyTableClosesAtOnce) {
    GameStateData::GetInstance()->youGotCurrencyPopupAwardedCurrencies.Clear();
    game.TakeTriggers();
    // Fired directly instead of through a transition call, so that the popup opens on the table
    // just cleared.
    game.Trigger("YouGotCurrencyFromDuplicateCostumes");
    game.RunFor(1);
    EXPECT_NE(TestUI::State("Popups"), "YouGotCurrency");
    EXPECT_EQ(TestUI::Find("UIYouGotCurrencyPopup"), nullptr);
    // The two checks before this would also pass if the popup had not opened; the close trigger
    // shows that it did open and then went.
    EXPECT_NE(game.TakeTriggers().find("UIYouGotCurrencyPopup_Close"), std::string::npos);
}

}  // namespace
}  // namespace tsr
