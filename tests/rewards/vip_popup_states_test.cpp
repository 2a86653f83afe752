#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/localization/localization_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/rewards/ui_vip_popup.h"
#include "support/layouts_and_languages.h"
#include "support/readable_texts.h"
#include "support/server_clock.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// How the player's VIP period stands when the popup opens, and whether the streak offer runs out while it shows.
// Late in the period the list opens on the reward claimed yesterday, the content's shards, marked as earned.
enum class Period { FirstDay, ClaimedToday, LateInPeriod, LastClaimedToday, Over };
enum class Offer { None, Runs, RunsOut };

// The VIP popup in each of its opening states, in both layouts and languages: every word whole, inside the panel and
// clear of every other, and only what is true of that state shown.
class VipPopupStates : public testing::TestWithParam<LayoutAndLanguage> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(ShowInLanguage(game, GetParam())); }

    // Opens the popup from a record in that state, and lets it come in.
    const VipPopup* Open(Period period, Offer offer) {
        PlayerData& player = CurrentPlayer();
        const DateTime now = GameClient::GetCurrentServerTime();
        player.dayZeroTime = now - TimeSpan::FromDays(3);
        player.BeginVipMode(false);
        player.vipRewardDays = {};  // The days claimed by an earlier state's record go: only its marks stand.
        if (period == Period::ClaimedToday) {
            player.ClaimVipReward();
        } else if (period == Period::LateInPeriod) {
            player.vipModeRewardsLeft = 1;
            player.lastVipRewardIndex = 26;
            player.lastVipRewardClaimAge = player.CalculateAge() - 1;
        } else if (period != Period::FirstDay) {
            player.vipModeRewardsLeft = 0;
            player.lastVipRewardClaimAge = player.CalculateAge() - (period == Period::Over ? 1 : 0);
        }
        player.SetVIPStreakRewardExpirationTime(offer == Offer::None ? now - TimeSpan::FromDays(1)
                                                                     : now + TimeSpan::FromDays(2));
        game.Trigger("VipPopup");
        game.RunFor(1.5f);
        if (offer == Offer::RunsOut) {
            player.SetVIPStreakRewardExpirationTime(DateTime::UnixEpoch());
            game.RunFor(0.5f);
        }
        return dynamic_cast<const VipPopup*>(TestUI::Find("UIVipPopup"));
    }

    static bool ShowsText(const std::string& text) {
        const SceneObject& popup = Deref(SceneObject::Find("UIVipPopup"));
        return std::ranges::any_of(popup.GetComponentsInChildren<Label>(), [&](const Label* label) {
            return label->Object().ActiveInHierarchy() && label->Text() == text;
        });
    }

    TestGame game{{.layout = std::get<WindowMode>(GetParam())}};
};

TEST_P(VipPopupStates, EachStateReadsWholeInsideItsPanelAndShowsWhatIsTrueOfIt) {
    const struct {
        const char* why;
        Period period;
        Offer offer;
        bool periodRuns;  // The day, the time to the next reward and the period's list are shown.
        const char* message;
        bool streakCover;
        bool continueShown;
    } cases[] = {
        {"the day's reward to claim", Period::FirstDay, Offer::None, true, nullptr, false, true},
        {"the day's reward claimed", Period::ClaimedToday, Offer::None, true, nullptr, false, true},
        {"the day's reward to claim late in the period", Period::LateInPeriod, Offer::None, true, nullptr, false, true},
        {"the last reward claimed, with the streak offer", Period::LastClaimedToday, Offer::Runs, false,
         "UI_VipPopup_RewardStreakHeader_NotExpired", true, true},
        {"the last reward claimed, the offer run out", Period::LastClaimedToday, Offer::RunsOut, false,
         "UI_VipPopup_ClaimedAll_Header", false, false},
        {"the last reward claimed, no offer", Period::LastClaimedToday, Offer::None, false,
         "UI_VipPopup_ClaimedAll_Header", false, true},
        {"the period over, with the streak offer", Period::Over, Offer::Runs, false,
         "UI_VipPopup_RewardStreakHeader_Expired", true, true},
        {"the period over, the offer run out", Period::Over, Offer::RunsOut, false, "UI_VipPopup_Expired_Header", false,
         true},
        {"the period over, no offer", Period::Over, Offer::None, false, "UI_VipPopup_Expired_Header", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(Open(c.period, c.offer));
        ExpectEveryTextReadable("UIVipPopup/panel");
        ExpectTextsInsideAndApart("UIVipPopup", "panel", {"rewardContainer"});
        if (c.periodRuns || c.streakCover) {
            ExpectCardPartsApart("UIVipPopup");
        }
        EXPECT_EQ(TestUI::Shows("UIVipPopup/dayCounter"), c.periodRuns);
        EXPECT_EQ(TestUI::Shows("UIVipPopup/nextRewardCounter"), c.periodRuns);
        EXPECT_EQ(TestUI::Shows("UIVipPopup/rewardContainer"), c.periodRuns);
        EXPECT_EQ(TestUI::Shows("UIVipPopup/highlightedCover"), c.periodRuns) << "today's reward";
        EXPECT_EQ(TestUI::Shows("UIVipPopup/vipPopupHeaderLabel"), c.periodRuns);
        if (c.message) {
            EXPECT_TRUE(ShowsText(LocalizationManager::Localize(c.message))) << c.message;
        } else {
            EXPECT_FALSE(TestUI::Shows("UIVipPopup/streakRewardHeader"));
        }
        EXPECT_EQ(TestUI::Shows("UIVipPopup/streakRewardComic"), c.streakCover);
        EXPECT_EQ(TestUI::Shows("UIVipPopup/streakRewardLabelText"), c.streakCover) << "the offer's countdown";
        EXPECT_EQ(TestUI::Shows("UIVipPopup/btnContinue"), c.continueShown);
        if (c.periodRuns) {
            // Late in the period the reward to claim is the last: none follows it without a renewal.
            EXPECT_EQ(TestUI::Text("UIVipPopup/nextRewardCounter").empty(), c.period == Period::LateInPeriod);
        }
        game.Click("UIVipPopup/btnClose");
        game.RunFor(1.5f);
        ASSERT_EQ(TestUI::State("Popups"), "Empty");
    }
}

// Left open on the period's last day into the next, the popup no longer tells the player to renew before the end: the
// period has ended, and it says so, with the streak offer that still runs.
TEST_P(VipPopupStates, LeftOpenPastThePeriodsLastDayItTellsTheEnd) {
    ASSERT_TRUE(Open(Period::LastClaimedToday, Offer::Runs));
    ASSERT_TRUE(ShowsText(LocalizationManager::Localize("UI_VipPopup_RewardStreakHeader_NotExpired")));
    AnswerWithTheServersTime(1);
    game.RunFor(1.5f);
    EXPECT_FALSE(CurrentPlayer().IsVip());
    EXPECT_TRUE(ShowsText(LocalizationManager::Localize("UI_VipPopup_RewardStreakHeader_Expired")));
    EXPECT_FALSE(ShowsText(LocalizationManager::Localize("UI_VipPopup_RewardStreakHeader_NotExpired")));
    EXPECT_EQ(TestUI::Text("UIVipPopup/btnContinueText"), LocalizationManager::Localize("UI_VipPopup_RenewButton"));
    EXPECT_FALSE(CurrentPlayer().HasPendingVipResubscribeMessage()) << "seen, as an opening past the end sees it";
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, VipPopupStates, AllLayoutsAndLanguages(), LayoutAndLanguageName);

}  // namespace
}  // namespace tsr
