#include <gtest/gtest.h>

#include <string>

#include "missions/events_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/layouts_and_languages.h"
#include "support/readable_texts.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The VIP purchase and upsell windows, the season pass and the prize window, in both layouts and languages: every word
// that they show lies inside them and clear of every other, as in the VIP popup. Lists that scroll their rows out of
// view are left out.
class RewardWindowTexts : public testing::TestWithParam<LayoutAndLanguage> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShowInLanguage(game, GetParam()));
        game.GoToMainMenu();
    }

    void Expect(const char* window, const char* frame, std::initializer_list<std::string_view> leftOut = {}) {
        ExpectTextsInsideAndApart(window, frame, leftOut);
    }

    TestGame game{{.layout = std::get<WindowMode>(GetParam())}};
};

TEST_P(RewardWindowTexts, EachWindowsWordsLieInsideItAndApart) {
    PlayerData& player = CurrentPlayer();
    {
        SCOPED_TRACE("purchase, not VIP");
        game.GoTo("GameScreens", "VipPurchase");
        game.RunFor(1.5f);
        Expect("UIVipPurchase/body", ".", {"rewardContainer"});
        game.GoToMainMenu();
    }
    {
        SCOPED_TRACE("purchase, VIP");
        player.BeginVipMode(false);
        game.GoTo("GameScreens", "VipPurchase");
        game.RunFor(1.5f);
        EXPECT_TRUE(TestUI::Shows("UIVipPurchase/alreadyVipGroup"));
        Expect("UIVipPurchase/body", ".", {"rewardContainer"});
        game.GoToMainMenu();
        player.ResetVipMode();
    }
    {
        SCOPED_TRACE("upsell");
        game.Trigger("VipUpsell");
        game.RunFor(1.5f);
        Expect("UIVipUpsell", "panel");
        game.GoToMainMenu();
    }
    {
        SCOPED_TRACE("season pass");
        game.GoTo("GameScreens", "SeasonPass");
        game.RunFor(1.5f);
        Expect("UISeasonPass/body", ".", {"tiersList"});
        game.GoToMainMenu();
    }
    {
        SCOPED_TRACE("prize, daily reward");
        EventsManager::GetInstance()->EnqueueDailyReward("DailyReward_Day1", "DailyReward_Day1", "", "Orix100", 1, {},
                                                         {}, false);
        game.Trigger("PrizeNotification");
        game.RunFor(1.5f);
        Expect("UIPrizeNotifyPopup", "panel");
    }
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, RewardWindowTexts, AllLayoutsAndLanguages(), LayoutAndLanguageName);

}  // namespace
}  // namespace tsr
