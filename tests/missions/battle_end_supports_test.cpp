#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/common/currency_util.h"
#include "comics/comic.h"
#include "comics/comic_manager.h"
#include "comics/comic_progress_data.h"
#include "content/localization/localization_manager.h"
#include "content/records/currency_type.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// A support that a battle brings has no comic page of its own: once the results close, it is shown by the support
// unlock over the screen that follows, once, and then belongs to the player.
TEST(BattleEndSupports, TheSupportsThatABattleBroughtAreShownOneByOneOnceTheResultsClose) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.gameBoardMissionWon = true;
    CurrentPlayer().TryAwardMissionComic("SeersLens", "C1_Cutpurse");
    CurrentPlayer().TryAwardMissionComic("TideCharm", "C1_Cutpurse");
    std::vector<int64_t> awarded;
    for (const auto& comic : Deref(ComicManager::GetInstance()).CopyComicList()) {
        if (comic->IsSupportComic()) {
            awarded.push_back(comic->GetInstanceID());
        }
    }
    ASSERT_EQ(awarded.size(), 2u);

    // Results with nothing else to show go on at once; the support unlock follows them.
    game.GoTo("GameScreens", "BattleEndSP");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") != "BattleEndSP"; }, 5));
    game.RunFor(1);
    ASSERT_EQ(game.State("Popups"), "SupportUnlock");
    EXPECT_EQ(TestUI::Text("supportCoverWidgetLG/txtName"), "<b>Seer's Lens</b>");
    EXPECT_EQ(state.supportUnlockSupportIds, std::vector<int64_t>{awarded[1]}) << "the second waits its turn";
    game.RunFor(2);
    game.Click("UISupportUnlock/btnContinue");
    game.RunFor(1);
    EXPECT_EQ(TestUI::Text("supportCoverWidgetLG/txtName"), "<b>Tide Charm</b>");
    game.RunFor(2);
    game.Click("UISupportUnlock/btnContinue");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("Popups") != "SupportUnlock"; }, 5));
    EXPECT_TRUE(CurrentPlayer().GetSupportProgressData("SeersLens") &&
                CurrentPlayer().GetSupportProgressData("TideCharm"));

    // The next results have nothing more to show.
    game.GoTo("GameScreens", "BattleEndSP");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") != "BattleEndSP"; }, 5));
    game.RunFor(1);
    EXPECT_NE(game.State("Popups"), "SupportUnlock");
}

// A battle that brings a support the player holds already breaks it down: the unlock says so, and the currencies that
// it brought follow in the you-got popup, a row each.
TEST(BattleEndSupports, ADuplicateFromABattleEndsInTheCurrenciesThatItBrought) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    GameStateData& state = Deref(GameStateData::GetInstance());
    ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("MasonsHammer"));
    const auto before = CurrentPlayer().GetCurrencies();
    state.gameBoardMissionWon = true;
    CurrentPlayer().TryAwardMissionComic("MasonsHammer", "C1_Cutpurse");
    const ComicProgressDataSupport* copy = nullptr;
    for (const auto& comic : Deref(ComicManager::GetInstance()).CopyComicList()) {
        copy = copy ? copy : dynamic_cast<const ComicProgressDataSupport*>(comic->GetProgressData().get());
    }
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->GetClaimType(), SupportClaimType::DuplicateSupportBrokenDown);
    ASSERT_EQ(copy->GetSoldForCurrencies().Count(), 1);
    const CurrencyType currency = copy->GetSoldForCurrencies().PairAt(0).key;
    const int64_t amount = copy->GetSoldForCurrencies().PairAt(0).value;
    ASSERT_GT(amount, 0);
    const auto held = [&] { return CurrentPlayer().GetCurrency(currency) - before[currency]; };
    EXPECT_EQ(held(), amount) << "a copy pays out at once";

    game.GoTo("GameScreens", "BattleEndSP");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("Popups") == "SupportUnlock"; }, 5));
    game.RunFor(2);
    EXPECT_TRUE(TestUI::Shows("supportCoverWidgetLG/duplicateSupport"));
    game.Click("UISupportUnlock/btnContinue");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("Popups") == "YouGotCurrency"; }, 5));
    game.RunFor(1);
    EXPECT_EQ(TestUI::Text("currencyName"), CurrencyUtil::GetLocalizedCurrencyName(currency));
    EXPECT_EQ(TestUI::Text("currencyAmount"), LocalizationManager::FormatNumber(amount));
    game.Click("btnClaim");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("Popups") != "YouGotCurrency"; }, 5));
    EXPECT_EQ(held(), amount) << "paid once";
}

}  // namespace
}  // namespace tsr
