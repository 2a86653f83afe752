#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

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
// that they show lies inside them and clear of every other, as in the VIP popup, and so does what each of their reward
// cards says. Lists that scroll their rows out of view are left out of the first. Every word reads whole, at the size
// that the design allows at the least, on the cards of their lists too, drawn smaller than a card's full size.
class RewardWindowTexts : public testing::TestWithParam<LayoutAndLanguage> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShowInLanguage(game, GetParam()));
        game.GoToMainMenu();
    }

    TestGame game{{.layout = std::get<WindowMode>(GetParam())}};
};

TEST_P(RewardWindowTexts, EachWindowsWordsLieInsideItAndApart) {
    PlayerData& player = CurrentPlayer();
    const struct {
        const char* why;
        std::function<void()> open;
        const char* path;
        const char* frame;
        std::string_view list;  // A list that scrolls rows out of the window, or none.
    } cases[] = {
        {"purchase, not VIP", [&] { game.GoTo("GameScreens", "VipPurchase"); }, "UIVipPurchase/body", ".",
         "rewardContainer"},
        {"purchase, the streak offer running",
         [&] {
             player.lastVipRewardIndex = 27;
             player.SetVIPStreakRewardExpirationTime(GameClient::GetCurrentServerTime() + TimeSpan::FromDays(2));
             game.GoTo("GameScreens", "VipPurchase");
         },
         "UIVipPurchase/body", ".", "rewardContainer"},
        {"purchase, VIP",
         [&] {
             player.BeginVipMode(false);
             game.GoTo("GameScreens", "VipPurchase");
         },
         "UIVipPurchase/body", ".", "rewardContainer"},
        {"upsell",
         [&] {
             player.ResetVipMode();
             game.Trigger("VipUpsell");
         },
         "UIVipUpsell", "panel", ""},
        {"season pass", [&] { game.GoTo("GameScreens", "SeasonPass"); }, "UISeasonPass/body", ".", "tiersList"},
        {"prize, the VIP streak's reward",
         [&] {
             EventsManager::GetInstance()->EnqueueVipStreakReward(1, {"Orix100"});
             game.Trigger("PrizeNotification");
         },
         "UIPrizeNotifyPopup", "panel", ""},
        {"prize, daily reward",
         [&] {
             EventsManager::GetInstance()->EnqueueDailyReward("DailyReward_Day1", "DailyReward_Day1", "", "Orix100", 1,
                                                              {}, {}, false);
             game.Trigger("PrizeNotification");
         },
         "UIPrizeNotifyPopup", "panel", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.open();
        game.RunFor(1.5f);
        if (c.list.empty()) {
            ExpectTextsInsideAndApart(c.path, c.frame);
        } else {
            ExpectTextsInsideAndApart(c.path, c.frame, {c.list});
        }
        ExpectCardPartsApart(c.path);
        const std::string_view window(c.path);
        ExpectEveryTextReadable(window.substr(0, window.find('/')));
        game.GoToMainMenu();
    }
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, RewardWindowTexts, AllLayoutsAndLanguages(), LayoutAndLanguageName);

}  // namespace
}  // namespace tsr
