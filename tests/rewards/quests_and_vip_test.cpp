#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/window_manager.h"
#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"
#include "app/window_templates/ui_vip_base.h"
#include "comics/comic.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_content_records.h"
#include "content/records/currency_type.h"
#include "content/records/kelm_feature.h"
#include "content/records/purchase_result.h"
#include "core/controls/tsr_button.h"
#include "engine/device/device.h"
#include "engine/files/folders.h"
#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/graphics/image.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "platform/platform_manager.h"
#include "rewards/player_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/rewards/quest_widget.h"
#include "screens/rewards/ui_season_pass.h"
#include "screens/rewards/ui_vip_popup.h"
#include "screens/rewards/ui_vip_purchase.h"
#include "screens/rewards/ui_vip_upsell.h"
#include "support/test_game.h"
#include "triggers/quest_manager.h"

namespace tsr {
namespace {

// Counts what a quest row reports of its claims.
struct CountingListener : QuestWidget::IClaimListener {
    void AddPendingWidgetClaimAnimation() override { ++pending; }
    void OnWidgetClaimAnimationComplete(bool) override { --pending; }
    void OnClaimFinished() override { ++finished; }

    int pending = 0;
    int finished = 0;
};

class QuestsAndVip : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.AcceptConsent();
        CurrentPlayer().UnlockFeature(KelmFeature::MilestoneQuests);
        game.RunFor(0.1f);  // The quest manager opens the milestone quests on its next frame.
        game.TakeTriggers();
    }

    TestGame game;
};

// The VIP windows' countdowns read whole seconds, an offer already over reads as no time left, and the text is read
// again once the time shown changes.
TEST_F(QuestsAndVip, AVipCountdownReadsTheWholeTimeLeftAndNeverLessThanNone) {
    const DateTime now = GameClient::GetCurrentServerTime();
    const struct {
        int64_t ticksLeft;
        const char* text;
    } cases[] = {
        {90 * TimeSpan::kTicksPerSecond + TimeSpan::kTicksPerSecond / 2, "Ends in 1m 30s"},
        {-60 * TimeSpan::kTicksPerSecond, "Ends in 0s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticksLeft);
        const vip_base::Countdown countdown = vip_base::CountdownTo("UI_VipPurchase_RewardStreakBonusOffer_Countdown",
                                                                    now + TimeSpan::FromTicks(c.ticksLeft), now);
        EXPECT_EQ(countdown.text, c.text);
        if (c.ticksLeft > 0) {
            EXPECT_GT(countdown.changesAt, now);
        }
    }
}

TEST_F(QuestsAndVip, ARefusedClaimStillEndsItsStepSoTheScreenIsNotLeftWaiting) {
    const std::shared_ptr<QuestData> quest = QuestManager::GetQuest(QuestType::Permanent, "Milestone_CinderTrail");
    ASSERT_TRUE(quest);
    ASSERT_FALSE(quest->IsComplete()) << "a quest not yet done refuses its claim";
    ASSERT_FALSE(quest->GetRewards().empty());
    QuestWidget& row = Deref(engine::Templates::Instantiate("rewards/quest_row").GetComponent<QuestWidget>());
    CountingListener listener;
    row.Setup(QuestWidget::Info{quest, &listener});
    const int64_t orix = CurrentPlayer().GetCurrency(CurrencyType::Orix);
    row.OnClaimClicked();
    EXPECT_EQ(listener.pending, 0) << "every step reported is reported ended";
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(row.ClaimsAnimating(), 0);
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix) << "nothing is paid";
}

TEST_F(QuestsAndVip, AGrantedClaimWaitsForEachRewardsAnimationAndAHiddenRowLetsThemGo) {
    const std::shared_ptr<QuestData> quest = QuestManager::GetQuest(QuestType::Permanent, "Milestone_CinderTrail");
    ASSERT_TRUE(quest);
    quest->UpdateProgress(quest->GetTargetProgress(), true);
    QuestWidget& row = Deref(engine::Templates::Instantiate("rewards/quest_row").GetComponent<QuestWidget>());
    CountingListener listener;
    row.Setup(QuestWidget::Info{quest, &listener});
    const int64_t orix = CurrentPlayer().GetCurrency(CurrencyType::Orix);
    row.OnClaimClicked();
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix + 500);
    EXPECT_EQ(row.ClaimsAnimating(), 1);
    EXPECT_EQ(listener.pending, 1) << "one reward's animation runs";
    row.EntryHidden();
    EXPECT_EQ(listener.pending, 0);
    row.OnClaimClicked();
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix + 500) << "a claimed quest pays once";
}

// The row stands, its reward swelling and ticked, for long enough to be seen before the list moves it to its foot.
TEST_F(QuestsAndVip, AClaimedRewardIsShownForASecondBeforeTheRowMoves) {
    const std::shared_ptr<QuestData> quest = QuestManager::GetQuest(QuestType::Permanent, "Milestone_CinderTrail");
    ASSERT_TRUE(quest);
    quest->UpdateProgress(quest->GetTargetProgress(), true);
    QuestWidget& row = Deref(engine::Templates::Instantiate("rewards/quest_row").GetComponent<QuestWidget>());
    CountingListener listener;
    row.Setup(QuestWidget::Info{quest, &listener});
    row.OnClaimClicked();
    game.RunFor(0.7f);
    EXPECT_EQ(listener.pending, 1) << "still showing the reward";
    game.RunFor(0.6f);
    EXPECT_EQ(listener.pending, 0);
}

// A claimed quest's button does not shine, neither when its row is laid out again after the claim nor later; a quest
// to claim shines now and then.
TEST_F(QuestsAndVip, OnlyAQuestToClaimShines) {
    const std::shared_ptr<QuestData> quest = QuestManager::GetQuest(QuestType::Permanent, "Milestone_CinderTrail");
    ASSERT_TRUE(quest);
    quest->UpdateProgress(quest->GetTargetProgress(), true);
    SceneObject& object = engine::Templates::Instantiate("rewards/quest_row", &game.Root());
    object.SetName("shineRow");
    QuestWidget& row = Deref(object.GetComponent<QuestWidget>());
    CountingListener listener;
    const auto shining = [] {
        for (const char* sheen : {"sheen", "sheenC1", "sheenC2", "sheenC3"}) {
            if (TestUI::Shows(std::string("shineRow/") + sheen + "/band")) {
                return true;
            }
        }
        return false;
    };
    row.Setup(QuestWidget::Info{quest, &listener});
    EXPECT_TRUE(game.RunUntil(shining, 30)) << "a quest to claim shines";
    row.OnClaimClicked();
    game.RunFor(1.5f);
    row.Setup(QuestWidget::Info{quest, &listener});
    for (int frame = 0; frame < 60; ++frame) {
        game.RunFor(0.05f);
        ASSERT_FALSE(shining()) << "the claimed row shines at frame " << frame;
    }
    game.RunFor(30);
    EXPECT_FALSE(shining());
}

// A claimed choice quest ticks only the reward that the player chose, drawn as bright as before; the two passed over
// are dimmed and unticked, also once the row is laid out again, as the list does when it moves the row to its foot.
TEST_F(QuestsAndVip, AClaimedChoiceTicksOnlyTheChosenReward) {
    const std::shared_ptr<QuestData> quest = QuestManager::GetQuest(QuestType::Permanent, "Milestone_Cutpurse");
    ASSERT_TRUE(quest);
    ASSERT_TRUE(quest->IsChoice());
    ASSERT_EQ(quest->GetRewards().size(), 3u);
    quest->UpdateProgress(quest->GetTargetProgress(), true);
    SceneObject& object = engine::Templates::Instantiate("rewards/quest_row", &game.Root());
    object.SetName("choiceRow");
    QuestWidget& row = Deref(object.GetComponent<QuestWidget>());
    CountingListener listener;
    row.Setup(QuestWidget::Info{quest, &listener});
    row.ReturnFromChoicePopup(1);
    game.RunFor(1.5f);
    for (const bool laidOutAgain : {false, true}) {
        SCOPED_TRACE(laidOutAgain);
        if (laidOutAgain) {
            row.Setup(QuestWidget::Info{quest, &listener});
            game.RunFor(0.1f);
        }
        for (int slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(slot);
            const std::string reward = "choiceRow/rewardWidgets" + std::to_string(slot);
            EXPECT_EQ(TestUI::Shows(reward + "/claimedMark"), slot == 1);
            const SceneObject& button = *Script::VisibleNodes(reward + "/btnMain").back();
            EXPECT_EQ(CanvasSystem::ShownAlpha(button) < 1, slot != 1) << "only the passed over are dimmed";
        }
    }
    // A row that shows the quest claimed from the first reads its bar full, as its count does.
    SceneObject& fresh = engine::Templates::Instantiate("rewards/quest_row", &game.Root());
    fresh.SetName("freshRow");
    Deref(fresh.GetComponent<QuestWidget>()).Setup(QuestWidget::Info{quest, &listener});
    game.RunFor(0.1f);
    EXPECT_EQ(TestUI::Text("freshRow/txtProgressLabel"), "1/1");
    EXPECT_EQ(
        Deref(Script::VisibleNodes("freshRow/progressBar/fill").back()->GetComponent<FilledGraphic>()).FillAmount(), 1);
}

TEST_F(QuestsAndVip, ARefusedVipPurchaseGrantsNothingAndTheAcceptedOnePaysOnce) {
    game.GoTo("GameScreens", "VipPurchase");
    game.RunFor(0.5f);
    auto* purchase = static_cast<UIVipPurchase*>(TestUI::Find("UIVipPurchase"));
    ASSERT_TRUE(purchase);
    ASSERT_TRUE(purchase->VipOfferSnapshot()) << "the store sells VIP";
    PlayerData& player = CurrentPlayer();
    ASSERT_FALSE(player.IsVip());
    purchase->OnPurchaseVipComplete(EPurchaseResult::ResultFailure);
    game.Settle();
    EXPECT_FALSE(player.IsVip());
    EXPECT_NE(game.TakeTriggers().find("IAP_Fail"), std::string::npos);
    purchase->OnPurchaseVipComplete(EPurchaseResult::ResultSuccess);
    game.Settle();
    EXPECT_TRUE(player.IsVip());
    int last = 0, left = 0;
    player.GetLastVipIndexAndRemaining(last, left);
    EXPECT_EQ(left, 28) << "one period of 28 days";
    EXPECT_TRUE(player.HasPendingVipReward());
}

// A player whose period has ended, renewing from the purchase window while the streak offer runs, sees the offer there,
// with its cover and its time left, and the purchase brings its streak rewards, as the popup's "Renew" promised.
TEST_F(QuestsAndVip, ARenewalWhileTheStreakOfferRunsShowsItAndBringsItsRewards) {
    PlayerData& player = CurrentPlayer();
    player.lastVipRewardIndex = 27;
    player.SetVIPStreakRewardExpirationTime(GameClient::GetCurrentServerTime() + TimeSpan::FromDays(2));
    ASSERT_FALSE(player.IsVip());
    game.GoTo("GameScreens", "VipPurchase");
    game.RunFor(0.5f);
    auto* purchase = static_cast<UIVipPurchase*>(TestUI::Find("UIVipPurchase"));
    ASSERT_TRUE(purchase);
    EXPECT_TRUE(TestUI::Shows("UIVipPurchase/streakRewardInfo"));
    EXPECT_TRUE(TestUI::Shows("UIVipPurchase/streakRewardInfoComic"));
    EXPECT_EQ(TestUI::Text("UIVipPurchase/streakRewardTextLabel"), "Ends in 1d 23h");
    EventsManager& events = Deref(EventsManager::GetInstance());
    const size_t queued = events.GetAllPendingPlayerRewards().size();
    // The test's store turns the purchase down; its success then comes as the store's later answer would.
    game.Click("UIVipPurchase/btnJoin");
    EXPECT_TRUE(player.GetInitiatedVIPPurchaseWhileStreakRewardOfferActive()) << "bought while the offer showed";
    purchase->OnPurchaseVipComplete(EPurchaseResult::ResultSuccess);
    game.Settle();
    EXPECT_TRUE(player.IsVip());
    ASSERT_GT(events.GetAllPendingPlayerRewards().size(), queued);
    std::vector<std::string> streak;
    for (const HString& id : ComicManager::GetVipLocalStreakRewards(GameSettingsManager::settings().GetVipIapId())) {
        streak.push_back(id.ToString());
    }
    ASSERT_FALSE(streak.empty());
    EXPECT_EQ(events.GetAllPendingPlayerRewards().back()->rewardIDs, streak) << "the streak rewards";
}

// The hero comic that a VIP purchase brought shows over the menu, where no state opens its hero from it: its page shows
// no arrow that would do nothing, and recruiting still returns to the menu.
TEST_F(QuestsAndVip, TheHeroComicOfAVipPurchaseShowsNoArrowToItsHero) {
    game.GoToMainMenu();
    const std::shared_ptr<Comic> hero = Deref(ComicManager::GetInstance()).MakeNewComic("Vesper", false);
    ASSERT_TRUE(hero);
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.comicInfoComicInstanceID = hero->GetInstanceID();
    state.comicInfoShowContinueButton = true;
    game.GoTo("GameScreens", "VipRewardComicInfo");
    ASSERT_TRUE(game.RunUntilShown("UIComicInfo/btnRecruit", 5)) << "the hero's comic shows";
    game.RunFor(1);
    EXPECT_FALSE(TestUI::Shows("UIComicInfo/btnPageRight"));
    EXPECT_FALSE(TestUI::Shows("UIComicInfo/pageRightHitArea"));
    game.Click("UIComicInfo/btnRecruit");
    game.RunFor(1.5f);
    EXPECT_EQ(TestUI::State("GameScreens"), "MainMenu");
}

// The day's VIP reward reveals its comic on the results over the screen that opened the popup, shows its information
// over them, and leaves that screen where it was, which then shows what the recruit brought. The prize window fires the
// same "Claim", so no screen below may answer it.
TEST_F(QuestsAndVip, TheClaimedVipComicShowsOverTheScreenAndClosingItReturnsThere) {
    PlayerData& player = CurrentPlayer();
    player.BeginVipMode(false);
    ASSERT_TRUE(player.HasPendingVipReward());
    const std::string screen = TestUI::State("GameScreens");
    game.Trigger("VipPopup");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Popups"), "VipPopup");
    game.Click("UIVipPopup/btnContinue");
    game.RunFor(1.5f);
    EXPECT_FALSE(player.HasPendingVipReward());
    EXPECT_EQ(TestUI::State("Popups"), "VipPopupNextComic");
    EXPECT_EQ(TestUI::State("GameScreens"), screen);
    // One touch reveals the cover and, once it has shown, opens it.
    game.Click("UIBattleEndSP/btnComic");
    game.RunFor(2.5f);
    EXPECT_EQ(TestUI::State("Popups"), "VipPopupClaimComic");
    game.Click("UIComicInfo/btnRecruit");  // The first day's reward is a hero.
    game.RunFor(1.5f);
    EXPECT_EQ(TestUI::State("Popups"), "UnlockNotification");
    EXPECT_EQ(TestUI::State("GameScreens"), screen);
    EXPECT_FALSE(Deref(GameStateData::GetInstance()).battleEndSPComicRarityValue.has_value())
        << "the next battle's results are its own";
    ASSERT_EQ(screen, "MainMenu");
    game.Click("UIUnlockNotification/btnContinue");
    game.RunFor(1.5f);
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
    // What the recruit brought with it waits for the menu, which shows each such comic on a page of its own over it.
    const ComicPackManager& packs = Deref(ComicPackManager::GetInstance());
    ASSERT_TRUE(packs.PeekAwardedComic());
    EXPECT_EQ(TestUI::State("GameScreens"), "MainMenuAwardedComicInfo");

    // Opened again, it shows the next day's reward, which is no hero, by its icon and not by an empty face.
    game.Trigger("VipPopup");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Popups"), "VipPopup");
    const SceneObject* cover = Deref(TestUI::Find("UIVipPopup")).Object().Find("highlightedCover");
    ASSERT_TRUE(cover);
    EXPECT_NE(Deref(cover->GetComponent<ComicCoverWidget>()).GetCoverType(), CoverType::Image);
}

// The popup opened for a player who is not VIP, as a deep link or a notice's link may open it for anyone, claims no day
// of a period that the player does not have: it gives way to the purchase window, as the menu's VIP tile opens, both
// for a player who was never VIP and for one whose period's end has already been told.
TEST_F(QuestsAndVip, ThePopupOpenedForAPlayerWhoIsNotVipOffersVip) {
    game.GoToMainMenu();
    for (const bool former : {false, true}) {
        SCOPED_TRACE(former ? "a former VIP" : "never VIP");
        PlayerData& player = CurrentPlayer();
        if (former) {
            player.dayZeroTime = GameClient::GetCurrentServerTime() - TimeSpan::FromDays(40);
            player.vipModeRewardsLeft = -1;
        }
        ASSERT_FALSE(player.IsVip());
        ASSERT_FALSE(player.HasPendingVipResubscribeMessage());
        const int claimedAt = player.lastVipRewardClaimAge;
        game.Trigger("VipPopup");
        game.RunFor(1.5f);
        EXPECT_EQ(TestUI::State("Popups"), "Empty");
        EXPECT_EQ(TestUI::State("GameScreens"), "VipPurchase");
        EXPECT_TRUE(TestUI::Shows("UIVipPurchase/btnJoin"));
        EXPECT_FALSE(TestUI::Find("UIVipPopup") && TestUI::Shows("UIVipPopup/panel")) << "no day claimed";
        EXPECT_EQ(player.lastVipRewardClaimAge, claimedAt);
        game.Click("UIVipPurchase/btnBack");
        game.RunFor(1.5f);
        ASSERT_EQ(TestUI::State("GameScreens"), "MainMenu");
    }
}

TEST_F(QuestsAndVip, EachWindowOpenedAndClosedTwiceLeavesAsManyObjects) {
    for (const char* state : {"QuestManagement", "SeasonPass", "VipPurchase"}) {
        SCOPED_TRACE(state);
        std::vector<int> closed;
        for (int time = 0; time < 3; ++time) {
            game.GoTo("GameScreens", state);
            game.RunFor(0.5f);
            game.GoTo("GameScreens", "Empty");
            game.RunFor(0.5f);
            closed.push_back(TestUI::LiveObjects());
        }
        EXPECT_EQ(closed[2], closed[1]);
    }
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// The screen lets go of the quest manager's events when it closes; opened again, it must hear them again.
TEST_F(QuestsAndVip, TheQuestScreenOpenedAgainStillFollowsProgress) {
    game.GoTo("GameScreens", "QuestManagement");
    game.RunFor(0.5f);
    game.GoTo("GameScreens", "Empty");
    game.RunFor(0.5f);
    game.GoTo("GameScreens", "QuestManagement");
    game.RunFor(0.5f);
    ASSERT_FALSE(TestUI::Shows("tabPermanent/badge")) << "nothing to claim yet";
    const std::shared_ptr<QuestData> quest = QuestManager::GetQuest(QuestType::Permanent, "Milestone_CinderTrail");
    ASSERT_TRUE(quest);
    quest->UpdateProgress(quest->GetTargetProgress(), true);
    game.RunFor(0.5f);
    EXPECT_TRUE(TestUI::Shows("tabPermanent/badge"));
    EXPECT_EQ(TestUI::Text("tabPermanent/badge"), "1");
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// The day's VIP reward in both layouts: today's cover stands clear of the day's captions and over the list's, and
// every cover of the period's list shows whole, its amount too, inside the list.
class VipPopupLayout : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        game.LaunchInLayout(GetParam());
        ASSERT_EQ(WindowManager::Mode().Value(), GetParam());
    }

    TestGame game{{.load = false}};
};

TEST_P(VipPopupLayout, TodaysCoverStandsClearOfItsCaptionsAndTheListShowsItsCoversWhole) {
    CurrentPlayer().BeginVipMode(false);
    game.Trigger("VipPopup");
    game.RunFor(1.5f);
    ASSERT_TRUE(TestUI::Find("UIVipPopup"));
    // Under the day in portrait, beside it in landscape, and over the list's caption in both.
    const Rect cover = TestUI::WorldRect("UIVipPopup/highlightedHolder");
    EXPECT_FALSE(cover.Overlaps(TestUI::WorldRect("UIVipPopup/dayCounter")));
    EXPECT_FALSE(cover.Overlaps(TestUI::WorldRect("UIVipPopup/nextRewardCounter")));
    EXPECT_GT(cover.Min().y, TestUI::WorldRect("UIVipPopup/periodRewardsCaption").Max().y);
    const Rect list = TestUI::WorldRect("UIVipPopup/rewardContainer/viewport");
    const std::vector<SceneObject*> content = Script::VisibleNodes("UIVipPopup/rewardContainer/content");
    ASSERT_EQ(content.size(), 1u);
    const std::vector<Transform*>& covers = content.front()->GetTransform().Children();
    ASSERT_GE(covers.size(), 3u);
    for (const Transform* each : covers) {
        const Rect rect = each->WorldRect();
        EXPECT_GE(rect.Min().y, list.Min().y);
        EXPECT_LE(rect.Max().y, list.Max().y);
    }
}

// The upsell's daily covers stand in a row under their caption, each clear of the others, each with its picture.
TEST_P(VipPopupLayout, TheUpsellsDailyCoversStandInARowUnderTheirCaption) {
    game.Trigger("VipUpsell");
    game.RunFor(1.5f);
    ASSERT_TRUE(TestUI::Find("UIVipUpsell"));
    const Rect caption = TestUI::WorldRect("UIVipUpsell/featuredCaption");
    std::vector<Rect> covers;
    for (int i = 1; i <= 5; ++i) {
        const std::string cover = "UIVipUpsell/featuredCover" + std::to_string(i);
        ASSERT_TRUE(TestUI::Shows(cover)) << cover;
        covers.push_back(TestUI::WorldRect(cover));
        EXPECT_LE(covers.back().Max().y, caption.Min().y) << cover;
    }
    for (size_t i = 1; i < covers.size(); ++i) {
        EXPECT_GE(covers[i].Min().x, covers[i - 1].Max().x) << "cover " << i + 1;
    }
    // Currencies and items have no cover pictures: they show their icons with their amounts, none a blank cover.
    const struct {
        const char* cover;
        const char* amount;
    } icons[] = {{"featuredCover1", "500"}, {"featuredCover2", "25"}, {"featuredCover5", "1"}};
    for (const auto& icon : icons) {
        const std::string count = std::string("UIVipUpsell/") + icon.cover + "/countText";
        EXPECT_TRUE(TestUI::Shows(count)) << icon.cover;
        EXPECT_EQ(TestUI::Text(count), icon.amount) << icon.cover;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, VipPopupLayout, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// The shipped catalogue with seasons that have no overflow lists.
std::pair<std::string, std::string> SeasonsWithoutOverflow() {
    std::ifstream in(engine::Folders::ShippedData() / "comics" / "catalogue.json");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const std::string key : {"\"OverflowFreeTiers\": [", "\"OverflowPremiumTiers\": ["}) {
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
            const size_t from = at + key.size();
            text.erase(from, text.find(']', from) - from);
        }
    }
    return {"comics/catalogue.json", text};
}

// A season without overflow lists has nothing to repeat, so its track ends with its regular tiers: no overflow row,
// and none that shows the repeat mark.
TEST(SeasonPassScreen, ASeasonWithoutOverflowListsMakesNoOverflowRows) {
    TestGame game({.files = {SeasonsWithoutOverflow()}});
    ASSERT_TRUE(game.RunUntilLoaded());
    game.AcceptConsent();
    const SeasonPassBaseData& pass = Deref(ComicManager::GetActiveSeasonPass());
    ASSERT_TRUE(pass.overflowFreeTiers.empty());
    ASSERT_TRUE(pass.overflowPremiumTiers.empty());
    game.GoTo("GameScreens", "SeasonPass");
    game.RunFor(1);
    auto* screen = dynamic_cast<SeasonPass*>(TestUI::Find("UISeasonPass"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->TiersList().GetItemCount(),
              static_cast<int>(std::min(pass.freeTiers.size(), pass.premiumTiers.size())));
    EXPECT_FALSE(TestUI::Shows("UISeasonPass/repeatableIcon"));
}

// A tier that the player has not reached offers its rewards with a Claim that cannot be pressed: a touch on it claims
// nothing and shows no season points.
TEST_F(QuestsAndVip, ATierNotReachedCannotBeClaimed) {
    game.GoTo("GameScreens", "SeasonPass");
    game.RunFor(1);
    const std::string button = "UISeasonPass/mcItem1/btnClaimFreeButton";
    ASSERT_TRUE(TestUI::Shows(button));
    EXPECT_EQ(game.Text(button), "Claim");
    const int64_t seasonPoints = CurrentPlayer().GetCurrency(CurrencyType::SeasonPassXP);
    const std::vector<SceneObject*> claims = Script::VisibleNodes(button);
    ASSERT_FALSE(claims.empty());
    EXPECT_FALSE(Deref(claims.back()->GetComponent<TSRButton>()).IsInteractable());
    game.Click(button);
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::SeasonPassXP), seasonPoints);
    EXPECT_EQ(CurrentPlayer().GetActiveSeasonPass().tiersClaimed, 0);
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// A VIP window opened again shows what is true then, not what its last opening showed.
TEST_F(QuestsAndVip, TheVipPopupOpenedAgainAfterAnEndedPeriodClaimsTheDaysReward) {
    PlayerData& player = CurrentPlayer();
    player.BeginVipMode(false);
    player.dayZeroTime = GameClient::GetCurrentServerTime() - TimeSpan::FromDays(3);
    player.vipModeRewardsLeft = 0;
    player.lastVipRewardClaimAge = player.CalculateAge() - 1;
    ASSERT_TRUE(player.HasPendingVipResubscribeMessage());
    ASSERT_FALSE(player.IsVip());
    game.Trigger("VipPopup");
    game.RunFor(1);
    const auto* first = static_cast<const VipPopup*>(TestUI::Find("UIVipPopup"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->Expired()) << "the ended period offers a renewal";
    game.Click("UIVipPopup/btnClose");
    game.RunFor(1.5f);
    ASSERT_EQ(TestUI::State("Popups"), "Empty");

    player.BeginVipMode(false);
    ASSERT_TRUE(player.HasPendingVipReward());
    game.Trigger("VipPopup");
    game.RunFor(1);
    const auto* second = static_cast<const VipPopup*>(TestUI::Find("UIVipPopup"));
    EXPECT_FALSE(second->Expired());
    EXPECT_FALSE(second->ClaimedAll());
    EXPECT_FALSE(second->StreakBonus());
    EXPECT_EQ(TestUI::Text("UIVipPopup/btnContinue"), LocalizationManager::Localize("UI_VipPopup_ClaimButton"));
    game.Click("UIVipPopup/btnContinue");
    game.RunFor(1.5f);
    EXPECT_FALSE(player.HasPendingVipReward()) << "the day's reward is claimed, not a renewal offered";
    EXPECT_EQ(TestUI::State("Popups"), "VipPopupNextComic");
}

// The popup leaves once per opening: once Close has begun its exit, a touch on Continue or on a reward's cover, which
// would open its preview, does nothing, and the exit's "Back" closes the popup.
TEST_F(QuestsAndVip, TheVipPopupLeavesOnceWhateverIsTouchedWhileItEasesOut) {
    PlayerData& player = CurrentPlayer();
    player.BeginVipMode(false);
    player.lastVipRewardClaimAge = player.CalculateAge();  // Today's reward is taken: Continue only leaves.
    for (const char* second : {"UIVipPopup/btnContinue", "UIVipPopup/rewardContainer/viewport/itemContainer/mcItem4"}) {
        SCOPED_TRACE(second);
        game.Trigger("VipPopup");
        game.RunFor(1);
        ASSERT_EQ(TestUI::State("Popups"), "VipPopup");
        game.TakeTriggers();
        const Vec2 point = TestUI::WorldRect(second).Center();
        game.Tap(TestUI::WorldRect("UIVipPopup/btnClose").Center());
        game.Tap(point);
        game.RunFor(1.5f);
        EXPECT_EQ(TestUI::State("Popups"), "Empty");
        const std::string fired = game.TakeTriggers();
        EXPECT_EQ(fired.substr(0, fired.find(' ')), "Back") << fired;
        EXPECT_EQ(fired.find("Back"), fired.rfind("Back")) << fired;
    }
}

TEST_F(QuestsAndVip, TheVipPurchaseOpenedAgainForAVipShowsThatHeIsOne) {
    game.GoTo("GameScreens", "VipPurchase");
    game.RunFor(0.5f);
    ASSERT_TRUE(TestUI::Find("UIVipPurchase"));
    EXPECT_TRUE(TestUI::Shows("UIVipPurchase/btnJoin"));
    EXPECT_FALSE(TestUI::Shows("UIVipPurchase/alreadyVipGroup"));
    const std::string highlighted = TestUI::Text("UIVipPurchase/highlightedCover");
    game.GoTo("GameScreens", "MainMenu");
    game.RunFor(0.5f);

    ASSERT_TRUE(CurrentPlayer().BeginVipMode(false));
    game.GoTo("GameScreens", "VipPurchase");
    game.RunFor(0.5f);
    EXPECT_FALSE(TestUI::Shows("UIVipPurchase/btnJoin"));
    EXPECT_TRUE(TestUI::Shows("UIVipPurchase/alreadyVipGroup"));
    EXPECT_EQ(TestUI::Text("UIVipPurchase/highlightedCover"), highlighted);
}

TEST_F(QuestsAndVip, TheVipUpsellOpenedAgainShowsItsCoversOnceAndLeavesAgain) {
    int covers = 0;
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        game.Trigger("VipUpsell");
        game.RunFor(1);
        ASSERT_EQ(TestUI::State("Popups"), "VipUpsell");
        const auto* upsell = static_cast<const VipUpsell*>(TestUI::Find("UIVipUpsell"));
        ASSERT_TRUE(upsell);
        if (opening == 0) {
            covers = upsell->FeaturedDailyRewardCount();
            EXPECT_GT(covers, 0);
        } else {
            EXPECT_EQ(upsell->FeaturedDailyRewardCount(), covers) << "counted afresh, not added to the last count";
        }
        game.Click("UIVipUpsell/btnClose");
        game.RunFor(1.5f);
        EXPECT_EQ(TestUI::State("Popups"), "Empty") << "the dismissal is taken at each opening";
    }
}

}  // namespace
}  // namespace tsr
