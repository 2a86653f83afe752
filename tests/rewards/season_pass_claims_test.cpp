#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <string>

#include "comics/comic_manager.h"
#include "content/records/comic_content_records.h"
#include "content/records/currency_type.h"
#include "missions/events_manager.h"
#include "rewards/player_reward.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/engine/fresh_process.h"
#include "support/engine/temp_folder.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The player past the tutorial with the first tier of the running pass reached, on the season pass: answers the
// tier's free reward.
std::string OpenThePassWithATierReached(TestGame& game) {
    PlayerData& player = CurrentPlayer();
    player.SetOldFTUEFinished(true);
    const SeasonPassBaseData& pass = Deref(ComicManager::GetActiveSeasonPass());
    player.GrantCurrency(CurrencyType::SeasonPassXP, pass.spXPPerTeir, PlayerData::CurrencyGrantParameters{});
    player.CheckActiveSeasonPass();
    player.SaveToSaveGame(0, true);
    EXPECT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
    game.GoTo("GameScreens", "SeasonPass");
    game.RunFor(1);
    return pass.freeTiers.at(0);
}

bool TellsOfTheClaim() {
    return !TestUI::Text("UISeasonPass/txtClaimVFXLabel").empty() || TestUI::Shows("UIPrizeNotifyPopup");
}

// A claim of everything is in the file before the screen tells of it: the game killed at the moment it does keeps the
// claim, and its reward waits for the prize window.
TEST(SeasonPassClaims, ClaimAllIsKeptByAGameKilledAsTheScreenTellsOfIt) {
    TempFolder folder;
    InKilledProcess([&] {
        TestGame game({.dataFolder = folder.Path(), .load = false});
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        game.AcceptConsent();
        OpenThePassWithATierReached(game);
        game.Click("UISeasonPass/btnClaimAllButton");
        ASSERT_TRUE(game.RunUntil(TellsOfTheClaim, 5));
        raise(SIGKILL);
    });
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path(), .load = false});
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        const SeasonPassInfo& pass = CurrentPlayer().GetActiveSeasonPass();
        EXPECT_EQ(pass.tiersUnlocked, 1);
        EXPECT_FALSE(pass.unclaimedFreeRewards.ContainsKey(0)) << "the claim was kept";
        EXPECT_EQ(pass.tiersClaimed, 1);
        const auto& waiting = Deref(EventsManager::GetInstance()).GetAllPendingPlayerRewards();
        EXPECT_EQ(std::ranges::count_if(waiting, [](const auto& one) { return one->IsASeasonPassReward(); }), 1)
            << "its reward waits for the prize window, once";
    });
}

// Claim all shows what it gave at once, over the season pass: the season points it brought, then the prize window
// with its rewards, whose Claim pays them.
TEST(SeasonPassClaims, ClaimAllShowsItsSeasonPointsAndThenItsRewardsOverThePass) {
    TestGame game;
    game.AcceptConsent();
    const std::string free = OpenThePassWithATierReached(game);
    const SeasonPassBaseData& pass = Deref(ComicManager::GetActiveSeasonPass());
    game.Click("UISeasonPass/btnClaimAllButton");
    ASSERT_TRUE(game.RunUntil([] { return !TestUI::Text("UISeasonPass/txtClaimVFXLabel").empty(); }, 5));
    EXPECT_EQ(TestUI::Text("UISeasonPass/txtClaimVFXLabel"), fmt::format("+{} season points", pass.spXPPerClaim));
    ASSERT_TRUE(game.RunUntilShown("UIPrizeNotifyPopup", 5));
    EXPECT_EQ(TestUI::State("GameScreens"), "SeasonPass");
    EXPECT_EQ(TestUI::State("Popups"), "PrizeNotification");
    const int64_t orix = CurrentPlayer().GetCurrency(CurrencyType::Orix);
    game.Click("UIPrizeNotifyPopup/btnClaim");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Popups") == "Empty"; }, 10));
    EXPECT_EQ(TestUI::State("GameScreens"), "SeasonPass");
    EXPECT_EQ(free, "Orix100") << "the content's first tier, which this test counts on";
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix + 100);
}

}  // namespace
}  // namespace tsr
