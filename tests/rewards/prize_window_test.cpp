#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "alliance/alliance.h"
#include "app/fx/particle_emitter.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/event_display_manager.h"
#include "assets/asset_reference_loader.h"
#include "comics/widget_configs.h"
#include "content/records/currency_type.h"
#include "content/records/kelm_feature.h"
#include "core/clips/simple_animator.h"
#include "core/events/event_dispatcher.h"
#include "engine/device/device.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "platform/platform_manager.h"
#include "rewards/player_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/rewards/prize_rows.h"
#include "screens/rewards/ui_prize_notify_popup.h"
#include "support/engine/expect_log.h"
#include "support/scene_census.h"
#include "support/test_game.h"

namespace tsr {
namespace {

using PrizeType = PrizeNotifyPopup::PrizeType;

// A player at the main menu's level of the game, with rewards queued by each test.
class PrizeWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.AcceptConsent();
        game.TakeTriggers();
        ASSERT_TRUE(events);
        EventDispatcher::Subscribe(UIManager::kTriggerFailedToFireTransitionEventId,
                                   [this](EventArgs args) { untaken.push_back(At(args, 0).Get<std::string>()); });
    }

    static int64_t Orix() { return CurrentPlayer().GetCurrency(CurrencyType::Orix); }

    static std::shared_ptr<PlayerReward> ServerReward(const std::string& guid, std::vector<std::string> ids) {
        auto reward = std::make_shared<PlayerReward>();
        reward->guid = guid;
        reward->name = guid;
        reward->description = guid;
        reward->leaderboardGuid = "SomeEvent";
        reward->rewardIDs = std::move(ids);
        return reward;
    }

    void AnswerClaims(int status, std::chrono::milliseconds delay = {}) {
        game.Server().AddFault({.path = "reward/claim", .delay = delay, .status = status, .body = "{}"});
    }

    PrizeNotifyPopup* Open() {
        game.Trigger("PrizeNotification");
        game.RunFor(1);
        return dynamic_cast<PrizeNotifyPopup*>(TestUI::Find("UIPrizeNotifyPopup"));
    }

    // Presses the centre claim button and lets the exit clip and the reply run.
    void Claim(float seconds = 2) {
        ASSERT_TRUE(TestUI::Find("UIPrizeNotifyPopup")) << TestUI::State("Popups") << " " << game.TakeTriggers();
        game.Click("UIPrizeNotifyPopup/btnClaim");
        game.RunFor(seconds);
    }

    TestGame game;
    EventsManager* events = EventsManager::GetInstance();
    std::vector<std::string> untaken;  // Triggers that no state machine took.
};

// The crate opens on Claim; its exit clip's event makes the grant (it fires with nothing drawn), once. The comic
// that it gave is shown next, a currency by its picture, and closing that brings back the window with the coming
// days. The screen below stays.
TEST_F(PrizeWindow, TheDailyRewardIsClaimedFromItsCrateOnce) {
    events->EnqueueDailyReward("DailyReward_Day1", "DailyReward_Day1", "", "Orix100", 1, {}, {}, false);
    const int64_t before = Orix();
    PrizeNotifyPopup* popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetPrizeType(), PrizeType::GetDailyReward);
    EXPECT_EQ(popup->DaysPlayed(), CurrentPlayer().GetTotalUniqueDaysPlayedABattle());
    game.TakeTriggers();
    const std::string screen = TestUI::State("GameScreens");
    Claim();
    EXPECT_EQ(game.TakeTriggers(), "Claim ClaimDailyRewardSucceeded");
    EXPECT_EQ(TestUI::State("GameScreens"), screen) << "the window takes its own Claim; the screen below hears none";
    EXPECT_FALSE(events->HasPendingPlayerRewards());
    EXPECT_EQ(CurrentPlayer().GetLastDailyReward(), "Orix100");
    EXPECT_EQ(TestUI::State("Popups"), "MainMenuPrizeNotificationComicInfo");
    EXPECT_TRUE(TestUI::Shows("UIComicInfo/currencyArt")) << "the Orix, which has no cover, leaves the page empty";
    game.Click("UIComicInfo/btnContinue");
    game.RunFor(1.5f);
    EXPECT_EQ(Orix(), before + 100);
    EXPECT_EQ(TestUI::State("Popups"), "PrizeNotification");
    EXPECT_EQ(popup->GetPrizeType(), PrizeType::DisplayNextDailyReward) << "the coming days, with the reward earned";
    Claim();
    EXPECT_EQ(TestUI::State("Popups"), "Empty") << "Continue leaves";
    EXPECT_EQ(Orix(), before + 100) << "and grants nothing more";
    EXPECT_EQ(untaken, std::vector<std::string>{}) << "a state takes each trigger that the window fires";
}

// A reward that the game queued itself, of which the server knows nothing, is claimed on the spot, once: its comic is
// granted and it leaves the queue, rather than its claim going to a server that cannot know it and failing each time.
TEST_F(PrizeWindow, ARewardThatTheGameQueuedItselfIsClaimedWithoutTheServerOnce) {
    const struct {
        const char* why;
        std::function<void()> queue;
    } cases[] = {
        {"the VIP streak's", [this] { events->EnqueueVipStreakReward(1, {"Orix100"}); }},
        {"a rewarded video's", [this] { events->EnqueueMonetizerBonusReward(1, {"Orix100"}); }},
        {"a reminder's", [this] { events->EnqueueLocalReward("remind-1", "Reminder", "Come back", "Orix100"); }},
        {"a redeemed code's", [this] { events->EnqueueRedeemableCodeReward("WELCOME"); }},
        {"a champion's from an earlier version",
         [this] { events->EnqueueRetroactiveChampionRewards("v1", {"Orix100"}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.queue();
        const int64_t before = Orix();
        ASSERT_TRUE(Open());
        Claim();
        for (int step = 0; step < 6 && TestUI::State("Popups") != "Empty"; ++step) {
            if (TestUI::CanTap("UIComicInfo/btnContinue")) {
                game.Click("UIComicInfo/btnContinue");
            } else if (TestUI::CanTap("UIPrizeNotifyPopup/btnClaim")) {
                Claim();
            }
            game.RunFor(1);
        }
        EXPECT_FALSE(events->HasPendingPlayerRewards()) << "it leaves the queue";
        EXPECT_GT(Orix(), before) << "its Orix is granted";
        EXPECT_EQ(TestUI::State("Popups"), "Empty");
    }
}

// A day's health pack, which has no cover and is worth nothing in hero points, is shown by its own picture, with how
// many it gives and no worth.
TEST_F(PrizeWindow, TheDailyRewardsHealthPackShowsItsPictureAndNoWorth) {
    events->EnqueueDailyReward("DailyReward_Day1", "DailyReward_Day1", "", "HealthPack", 1, {}, {}, false);
    ASSERT_TRUE(Open());
    Claim();
    ASSERT_EQ(TestUI::State("Popups"), "MainMenuPrizeNotificationComicInfo");
    EXPECT_TRUE(TestUI::Shows("UIComicInfo/currencyArt")) << "the picture in the cover's place";
    EXPECT_TRUE(TestUI::Shows("UIComicInfo/currencyArtImage"));
    EXPECT_EQ(TestUI::Text("UIComicInfo/txtHealthAwardValue"), "1 health pack");
    EXPECT_FALSE(TestUI::Shows("UIComicInfo/sale")) << "no worth of 0 hero points";
}

// The crate's sparks start where the crate stands once the popup is laid out, and not over the bar of days below it.
TEST_F(PrizeWindow, TheCratesSparksPlayAboutTheCrate) {
    events->EnqueueDailyReward("DailyReward_Day1", "DailyReward_Day1", "", "Orix100", 1, {}, {}, false);
    game.Trigger("PrizeNotification");
    std::vector<ParticleEmitter*> emitters;
    ASSERT_TRUE(game.RunUntil([&] {
        const Window* window = TestUI::Find("UIPrizeNotifyPopup");
        emitters = window ? window->GetComponentsInChildren<ParticleEmitter>() : std::vector<ParticleEmitter*>{};
        return !emitters.empty();
    }));
    game.RunFor(0.2f);
    emitters = Deref(TestUI::Find("UIPrizeNotifyPopup")).GetComponentsInChildren<ParticleEmitter>();
    ASSERT_FALSE(emitters.empty());
    const Rect crate = TestUI::WorldRect("UIPrizeNotifyPopup/crate");
    const Rect days = TestUI::WorldRect("UIPrizeNotifyPopup/dailyRewardProgressionPanelProgressBar");
    for (const ParticleEmitter* emitter : emitters) {
        const Vec3 at = emitter->EmitterPosition();
        EXPECT_TRUE(crate.Contains(Vec2(at.x, at.y))) << at.x << ", " << at.y;
        EXPECT_FALSE(days.Contains(Vec2(at.x, at.y)));
    }
}

// A player who cannot be in an alliance yet sees the alliance's shield where its panel would stand, with what an
// alliance adds to the reward, and nothing of it over the crate or the coming day.
TEST_F(PrizeWindow, TheAlliancesShieldStandsBesideWhatAnAllianceWouldAddAndClearOfTheRewards) {
    ASSERT_FALSE(CurrentPlayer().IsFeatureUnlocked(KelmFeature::Alliance));
    events->EnqueueDailyReward("DailyReward_Day1", "DailyReward_Day1", "", "Orix100", 1, {}, {}, false);
    ASSERT_TRUE(Open());
    const std::string panel = "UIPrizeNotifyPopup/topPanelArtLongTermShieldIconPanel";
    ASSERT_TRUE(TestUI::Shows(panel));
    EXPECT_EQ(TestUI::Text(panel), "In an alliance, every member who plays adds Orix to your daily reward.");
    EXPECT_FALSE(TestUI::WorldRect(panel).Overlaps(TestUI::WorldRect("UIPrizeNotifyPopup/dailyTop")));
    EXPECT_FALSE(TestUI::Shows("UIPrizeNotifyPopup/topAllianceJoinPanel"));
}

// The daily tile pressed twice in a moment, as by a key on the tile that still holds the selection while the window
// comes in: the window that the first opened takes the second.
TEST_F(PrizeWindow, ASecondPressOfTheDailyTileIsTheOpenWindowsOwn) {
    events->EnqueueDailyReward("DailyReward_Day1", "DailyReward_Day1", "", "Orix100", 1, {}, {}, false);
    UIManager::TriggerTransition(UITrigger::kDailyRewardProgression);
    UIManager::TriggerTransition(UITrigger::kDailyRewardProgression);
    game.RunFor(1);
    game.Trigger(UITrigger::kDailyRewardProgression);
    EXPECT_EQ(TestUI::State("Popups"), "PrizeNotification");
    EXPECT_EQ(untaken, std::vector<std::string>{});
}

// A member's name on the daily panel opens that player's roster in the window's place: the window gives way, rather
// than leave the roster opening unseen under it and the name ready to open it again.
TEST_F(PrizeWindow, AnAllianceMembersRosterOpensInTheWindowsPlace) {
    events->EnqueueDailyReward("DailyReward_Day1", "DailyReward_Day1", "", "Orix100", 1, {}, {}, false);
    game.Trigger(UITrigger::kDailyRewardProgression);
    game.RunFor(1);
    auto* window = dynamic_cast<PrizeNotifyPopup*>(TestUI::Find("UIPrizeNotifyPopup"));
    ASSERT_TRUE(window);
    window->AddAllianceMember("Corvin", "madeup-player-corvin", true);
    window->ShowRoster("madeup-player-corvin", "Corvin");
    EXPECT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "RemoteComicManagement"; }, 5));
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
    EXPECT_EQ(untaken, std::vector<std::string>{});
}

// The daily panel's Join opens the alliances' screen in the window's place too, and a second press finds no window.
TEST_F(PrizeWindow, TheAlliancesScreenThatJoinOpensTakesTheWindowsPlace) {
    events->EnqueueDailyReward("DailyReward_Day1", "DailyReward_Day1", "", "Orix100", 1, {}, {}, false);
    game.Trigger(UITrigger::kDailyRewardProgression);
    game.RunFor(1);
    auto* window = dynamic_cast<PrizeNotifyPopup*>(TestUI::Find("UIPrizeNotifyPopup"));
    ASSERT_TRUE(window);
    window->OnJoinAlliance();
    EXPECT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "AllianceView"; }, 5));
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
    EXPECT_EQ(untaken, std::vector<std::string>{});
}

// The day's reward as a battle won queues it: the player's record counts it received at once, yet the window that
// offers it marks neither its cover nor its day earned; the window that follows the claim does, so the two differ.
TEST_F(PrizeWindow, TodaysRewardShowsEarnedOnlyOnceClaimed) {
    PlayerData& player = CurrentPlayer();
    player.UnlockFeature(KelmFeature::DailyRewards);
    player.CheckForDailyRewards();
    player.TryShowQueuedDailyRewards();
    ASSERT_TRUE(events->HasPendingPlayerRewards());
    ASSERT_TRUE(player.HaveReceivedTodaysDailyReward());
    const auto earned = [] {
        return TestUI::Shows("UIPrizeNotifyPopup/dailyRewardsComicCover/rewardEarned/prototype");
    };
    const auto todaysPip = [&player] {
        const Transform* pip = Deref(TestUI::Find("UIPrizeNotifyPopup"))
                                   .GetTransform()
                                   .FindDescendant(fmt::format("dailyRewardProgressionPanelProgressBarProgressPip{}",
                                                               player.GetTotalUniqueDaysPlayedABattle() - 1));
        return Deref(Deref(pip).Object().GetComponent<SimpleAnimator>()).GetCurrentLabel();
    };
    PrizeNotifyPopup* popup = Open();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->GetPrizeType(), PrizeType::GetDailyReward);
    EXPECT_FALSE(earned()) << "ticked before it is claimed";
    EXPECT_EQ(todaysPip(), "unearned");
    Claim();
    ASSERT_EQ(TestUI::State("Popups"), "MainMenuPrizeNotificationComicInfo");
    game.Click("UIComicInfo/btnContinue");
    game.RunFor(1.5f);
    ASSERT_EQ(popup->GetPrizeType(), PrizeType::DisplayNextDailyReward);
    EXPECT_TRUE(earned()) << "claimed, and not ticked";
    EXPECT_EQ(todaysPip(), "earned");
}

// The day's reward offered one day and claimed the next, its window held over the day's turn: the press is the claim
// of the day that it is made in, as the window then says ("Claimed! Win a battle tomorrow for the next one."), so that
// a battle won that day offers no second reward, and the day after offers the next one.
TEST_F(PrizeWindow, TodaysRewardHeldOverTheDaysTurnIsTheClaimOfTheDayOfThePress) {
    PlayerData& player = CurrentPlayer();
    player.UnlockFeature(KelmFeature::DailyRewards);
    player.CheckForDailyRewards();
    player.TryShowQueuedDailyRewards();
    ASSERT_TRUE(events->HasPendingPlayerRewards());
    const int offered = player.GetTotalUniqueDaysPlayedABattle();
    PrizeNotifyPopup* popup = Open();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->GetPrizeType(), PrizeType::GetDailyReward);
    // The day turns: the player's first day moves a day back.
    const auto turnTheDay = [&player] { player.dayZeroTime = player.dayZeroTime.AddDays(-1); };
    turnTheDay();
    Claim();
    ASSERT_EQ(TestUI::State("Popups"), "MainMenuPrizeNotificationComicInfo");
    game.Click("UIComicInfo/btnContinue");
    game.RunFor(1.5f);
    ASSERT_EQ(popup->GetPrizeType(), PrizeType::DisplayNextDailyReward);
    Claim();
    ASSERT_EQ(TestUI::State("Popups"), "Empty");
    EXPECT_TRUE(player.HaveReceivedTodaysDailyReward()) << "the day of the press has its reward";
    player.CheckForDailyRewards();
    player.TryShowQueuedDailyRewards();
    EXPECT_FALSE(events->HasPendingPlayerRewards()) << "a battle won on the day of the press offers no second reward";
    EXPECT_EQ(player.GetTotalUniqueDaysPlayedABattle(), offered);
    turnTheDay();
    player.CheckForDailyRewards();
    player.TryShowQueuedDailyRewards();
    EXPECT_TRUE(events->HasPendingPlayerRewards()) << "the day after offers the next reward";
    EXPECT_EQ(player.GetTotalUniqueDaysPlayedABattle(), offered + 1);
}

// A refusal tells the player and leaves the window's copy as it was, so that the next press asks the server for the
// same reward; that one pays, once, and the reward leaves the queue.
TEST_F(PrizeWindow, AClaimThatTheServerRefusesAndThenAcceptsPaysOnce) {
    events->EnqueueReward(ServerReward("won", {"Orix100", "Orix250"}));
    const int64_t before = Orix();
    PrizeNotifyPopup* popup = Open();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->GetPrizeType(), PrizeType::Default);
    game.TakeTriggers();
    {
        ExpectError refused("409");
        AnswerClaims(409);
        Claim();
    }
    EXPECT_EQ(game.TakeTriggers(), "Claim ClaimFailed_Error ClaimFailed");
    EXPECT_EQ(Orix(), before);
    EXPECT_EQ(popup->Reward().guid, "won") << "the copy is unchanged by a refusal";
    // The player is told that nothing was paid, and goes back to the window.
    ASSERT_TRUE(TestUI::Find("UIPrizeClaimFailedError"));
    game.Click("UIPrizeClaimFailedError/okButton");
    game.RunFor(1);
    ASSERT_FALSE(TestUI::Find("UIPrizeClaimFailedError"));
    EXPECT_EQ(popup->Reward().rewardIDs.size(), 2u);
    ASSERT_EQ(events->GetAllPendingPlayerRewards().size(), 1u);

    AnswerClaims(200);
    Claim();
    EXPECT_EQ(Orix(), before + 100) << "the first id, from the server's reply";
    // The second id is shown next and settled here, without the server.
    Claim();
    EXPECT_EQ(Orix(), before + 350);
    EXPECT_FALSE(events->HasPendingPlayerRewards());
    EXPECT_EQ(game.Server().Requests("reward/claim").size(), 2u);
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
    EXPECT_EQ(untaken, std::vector<std::string>{}) << "the refusal and the success are the window's own";
}

// The reply that comes seconds after the window closed still pays what was pressed: a prize, and the second of a
// choice of two.
TEST_F(PrizeWindow, AClaimAcceptedAfterTheWindowClosedStillPaysWhatWasPressed) {
    struct Case {
        std::vector<std::string> ids;
        bool choice;
        const char* button;
    };
    for (const Case& one :
         {Case{{"Orix250"}, false, "btnClaim"}, Case{{"Orix100", "Orix250"}, true, "btnClaimRight"}}) {
        SCOPED_TRACE(one.button);
        std::shared_ptr<PlayerReward> prize = ServerReward(fmt::format("slow-{}", one.button), one.ids);
        prize->isChoiceReward = one.choice;
        events->EnqueueReward(prize);
        const int64_t before = Orix();
        ASSERT_TRUE(Open());
        AnswerClaims(200, std::chrono::milliseconds(4000));
        game.Click(fmt::format("UIPrizeNotifyPopup/{}", one.button));
        game.Trigger("Done");
        game.RunFor(0.2f);
        ASSERT_FALSE(TestUI::Find("UIPrizeNotifyPopup")) << "closed before the answer";
        game.RunFor(6);
        EXPECT_EQ(Orix(), before + 250);
        EXPECT_FALSE(events->HasPendingPlayerRewards());
    }
}

// Friend gifts are listed and claimed together; one that leaves the queue while the window is open is not paid.
TEST_F(PrizeWindow, ClaimAllPaysOnlyTheRewardsThatAreStillQueued) {
    for (const char* guid : {"g1", "g2", "g3"}) {
        events->EnqueueFriendGift(guid, guid, "", "Orix100", "friend", "Fen", "Fen", "", "", AllianceRole::Applicant);
    }
    const int64_t before = Orix();
    PrizeNotifyPopup* popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetPrizeType(), PrizeType::ClaimAllFriendGift);
    EXPECT_EQ(popup->ClaimAllEntries().size(), 3u);
    EXPECT_EQ(TestUI::Text("UIPrizeNotifyPopup/btnClaimText"), "Claim all");
    // One expires while the window is open.
    events->DiscardSingleReward(*events->GetAllPendingPlayerRewards()[1]);
    Claim();
    EXPECT_EQ(Orix(), before + 200);
    EXPECT_FALSE(events->HasPendingPlayerRewards());
    EXPECT_TRUE(events->GetGroupedClaimAllPlayerRewards()->empty());
}

TEST_F(PrizeWindow, ClaimAllWhoseRewardsAllExpiredClaimsNothingAndCloses) {
    events->EnqueueFriendGift("g1", "g1", "", "Orix100", "friend", "Fen", "Fen", "", "", AllianceRole::Applicant);
    const int64_t before = Orix();
    ASSERT_TRUE(Open());
    events->DiscardSingleReward(*events->GetAllPendingPlayerRewards()[0]);
    game.TakeTriggers();
    Claim();
    EXPECT_EQ(Orix(), before);
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
}

// The event listing's order: by event, then by the type's priority, then negative rounds first and by threshold;
// equal rewards keep their order.
TEST_F(PrizeWindow, EventRewardsAreOrderedByEventTypeRoundAndThreshold) {
    const auto make = [](std::string guid, std::string board, PlayerRewardType type, int round, int threshold) {
        PlayerReward reward;
        reward.guid = std::move(guid);
        reward.leaderboardGuid = std::move(board);
        reward.type = type;
        reward.singlePlayerScoreTargetRound = round;
        reward.threshold = threshold;
        return reward;
    };
    using enum PlayerRewardType;
    const PlayerReward a = make("a", "B", SinglePlayerScoreTarget, 2, 10);
    const PlayerReward b = make("b", "B", SinglePlayerScoreTarget, -1, 50);
    const PlayerReward c = make("c", "A", SinglePlayerScoreTarget, 3, 99);
    const PlayerReward d = make("d", "B", SinglePlayerScoreTarget, 0, 5);
    const auto less = &UIPrizeNotifyPopup::ClaimAllEventRewardSorter;
    EXPECT_TRUE(less(c, a)) << "by event first";
    EXPECT_TRUE(less(b, a)) << "a negative round first, whatever its threshold";
    EXPECT_TRUE(less(b, d));
    EXPECT_FALSE(less(d, b));
    EXPECT_TRUE(less(d, a)) << "then by threshold";
    EXPECT_FALSE(less(a, a));
    const PlayerReward zero = make("z", "B", SinglePlayerScoreTarget, 0, 10);
    EXPECT_FALSE(less(a, zero) || less(zero, a)) << "same round sign and threshold: equal, so their order is kept";
}

// A choice of daily comics shows its two buttons, and the next opening of the pooled window shows a plain reward's
// one button again, without the last opening's choice.
TEST_F(PrizeWindow, AChoiceOfDailyComicsLeavesNothingOfItselfInTheNextOpening) {
    events->EnqueueDailyReward("DailyReward_Day1", "DailyReward_Day1", "", "Orix100", 1, {"Orix250"},
                               {"Comic_Orix100", "Comic_Orix250"}, true);
    const int64_t before = Orix();
    PrizeNotifyPopup* popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsShowingDailyChoiceReward());
    EXPECT_TRUE(TestUI::Shows("UIPrizeNotifyPopup/btnClaimLeft"));
    EXPECT_TRUE(TestUI::Shows("UIPrizeNotifyPopup/btnClaimRight"));
    EXPECT_FALSE(TestUI::Shows("UIPrizeNotifyPopup/btnClaim"));
    game.Click("UIPrizeNotifyPopup/btnClaimRight");
    game.RunFor(1.5f);
    game.Click("UIComicInfo/btnContinue");
    game.RunFor(1.5f);
    EXPECT_EQ(Orix(), before + 250) << "the right-hand choice, alone";
    Claim();
    ASSERT_EQ(TestUI::State("Popups"), "Empty");

    events->EnqueueDailyReward("DailyReward_Day2", "DailyReward_Day2", "", "Orix100", 2, {}, {}, false);
    popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->IsShowingDailyChoiceReward());
    EXPECT_TRUE(TestUI::Shows("UIPrizeNotifyPopup/btnClaim"));
    EXPECT_FALSE(TestUI::Shows("UIPrizeNotifyPopup/btnClaimLeft"));
    EXPECT_FALSE(TestUI::Shows("UIPrizeNotifyPopup/btnClaimRight"));
}

// A pooled window shows each opening afresh, and leaves no scene objects behind.
TEST_F(PrizeWindow, OpenedAndClosedTwiceItLeavesTheSceneAsItWas) {
    const auto openAndClose = [&] {
        events->EnqueueDailyReward("DailyReward_Day1", "DailyReward_Day1", "", "Orix100", 1, {}, {}, false);
        ASSERT_TRUE(Open());
        Claim();
        game.Click("UIComicInfo/btnContinue");
        game.RunFor(1.5f);
        Claim();
        ASSERT_FALSE(TestUI::Find("UIPrizeNotifyPopup"));
    };
    openAndClose();
    const int live = SceneCensus();
    openAndClose();
    EXPECT_EQ(SceneCensus(), live);
}

// The day's summary of who played counts in words as the language does: French counts none as it counts one.
struct MemberSummaryCase {
    SystemLanguage language;
    int played;
    const char* text;
};

class PrizeWindowMemberSummary : public PrizeWindow, public testing::WithParamInterface<MemberSummaryCase> {};

TEST_P(PrizeWindowMemberSummary, SaysHowManyOfTheAlliancesMembersPlayedSinceYesterday) {
    game.UseLanguage(GetParam().language);
    CurrentPlayer().UnlockFeature(KelmFeature::Alliance);
    // A name and an alliance that the server knows, so that its chat stays joined, with three more members as this
    // day's list.
    GameClient& client = Deref(GameClient::GetInstance());
    client.Register("Wren", {});
    ASSERT_TRUE(game.RunUntil([] { return CurrentPlayer().GetName() == "Wren"; }, 10));
    client.TryCreateAlliance("Tide Wardens", AllianceType::Public);
    ASSERT_TRUE(game.RunUntil([&] { return client.IsPlayerInAlliance(); }, 10));
    game.RunFor(3);  // The alliance's own answers to its creation come in.
    Alliance alliance = client.GetCurrentAlliance();
    ASSERT_EQ(alliance.members.size(), 1u);
    for (int i = 1; i < 4; ++i) {
        alliance.members.push_back({.name = fmt::format("Member {}", i + 1), .guid = fmt::format("member-{}", i)});
    }
    for (int i = 0; i < 4; ++i) {
        alliance.members[i].lastPlayedAt = i < GetParam().played ? Clock::UtcNow() : DateTime();
    }
    client.OnRefreshPlayerAlliance(alliance);
    events->EnqueueDailyReward("DailyReward_Day1", "DailyReward_Day1", "", "Orix100", 1, {}, {}, false);
    const PrizeNotifyPopup* popup = Open();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->GetPrizeType(), PrizeType::GetDailyReward);
    ASSERT_TRUE(TestUI::Shows("UIPrizeNotifyPopup/allianceActivityPanel"));
    EXPECT_EQ(TestUI::Text("UIPrizeNotifyPopup/allianceActivityPanelActivitySummaryTxtLabel"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PrizeWindowMemberSummary,
                         testing::Values(MemberSummaryCase{SystemLanguage::English, 1, "Members who played: 1 of 4"},
                                         MemberSummaryCase{SystemLanguage::English, 2, "Members who played: 2 of 4"},
                                         MemberSummaryCase{SystemLanguage::French, 0, "0 membre sur 4 a joué"},
                                         MemberSummaryCase{SystemLanguage::French, 1, "1 membre sur 4 a joué"},
                                         MemberSummaryCase{SystemLanguage::French, 3, "3 membres sur 4 ont joué"}));

// The summary of what a purchase gave counts its rewards as the language does: one reward in the singular.
TEST_F(PrizeWindow, APurchaseSummaryCountsItsRewardsInWordsThatAgreeWithTheirNumber) {
    const struct {
        SystemLanguage language;
        std::vector<std::string> ids;
        const char* body;
    } kCases[] = {
        {SystemLanguage::English, {"Orix100"}, "Your purchase gave you 1 reward."},
        {SystemLanguage::English, {"Orix100", "Orix250"}, "Your purchase gave you 2 rewards."},
        {SystemLanguage::French, {"Orix100"}, "Votre achat vous a donné 1 récompense."},
        {SystemLanguage::French, {"Orix100", "Orix250", "Orix100"}, "Votre achat vous a donné 3 récompenses."},
    };
    for (const auto& kase : kCases) {
        SCOPED_TRACE(kase.body);
        game.UseLanguage(kase.language);
        GameStateData::GetInstance()->activePendingRewardSummary = std::make_shared<PlayerReward>(
            "UI_RewardSummary_Remaining_Rewards", kase.ids, std::vector<int>{}, std::vector<int>{});
        ASSERT_TRUE(Open());
        EXPECT_EQ(TestUI::Text("UIPrizeNotifyPopup/topSubHeadSubHead"), kase.body);
        Claim();
        ASSERT_FALSE(TestUI::Find("UIPrizeNotifyPopup"));
    }
}

// The rows of what a purchase gave write every name alike, in capitals: a hero's, and Orix's too, in both languages.
TEST_F(PrizeWindow, APurchaseSummaryWritesEveryNameInCapitals) {
    for (const auto& [language, orix] :
         {std::pair{SystemLanguage::English, "ORIX"}, {SystemLanguage::French, "ORIX"}}) {
        SCOPED_TRACE(orix);
        game.UseLanguage(language);
        std::vector<int> currencies(static_cast<size_t>(CurrencyType::Orix) + 1);
        currencies[static_cast<size_t>(CurrencyType::Orix)] = 2500;
        GameStateData::GetInstance()->activePendingRewardSummary =
            std::make_shared<PlayerReward>("UI_RewardSummary_Remaining_Rewards", std::vector<std::string>{"Brannoch"},
                                           std::vector<int>{1}, currencies);
        ASSERT_TRUE(Open());
        std::vector<std::string> names;
        for (const GroupedReward* row : TestUI::Find("UIPrizeNotifyPopup")->GetComponentsInChildren<GroupedReward>()) {
            if (row->Object().ActiveInHierarchy()) {
                names.push_back(Deref(Deref(row->GetTransform().FindDescendant("coverNameLabel"))
                                          .Object()
                                          .GetComponent<engine::Label>())
                                    .Text());
            }
        }
        EXPECT_THAT(names, testing::UnorderedElementsAre("BRANNOCH", orix));
        Claim();
        ASSERT_FALSE(TestUI::Find("UIPrizeNotifyPopup"));
    }
}

// What a purchase gave, in both layouts: the listing shows no empty cover above it, and the whole window, its claim
// button too, lies on the screen; claiming closes it.
class PrizeSummaryLayout : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        game.LaunchInLayout(GetParam());
        ASSERT_EQ(WindowManager::Mode().Value(), GetParam());
    }

    // Offers the first day's crate to Wren, who has a name and may join alliances, and opens the prize window on it.
    // Null, and a failure, when the window does not show the crate.
    PrizeNotifyPopup* OpenWrensDailyWindow() {
        PlayerData& player = CurrentPlayer();
        player.SetPlayerName("Wren");
        player.UnlockFeature(KelmFeature::Alliance);
        Deref(EventsManager::GetInstance())
            .EnqueueDailyReward("DailyReward_Day1", "DailyReward_Day1", "", "Orix100", 1, {}, {}, false);
        game.Trigger("PrizeNotification");
        game.RunFor(1);
        auto* popup = dynamic_cast<PrizeNotifyPopup*>(TestUI::Find("UIPrizeNotifyPopup"));
        EXPECT_TRUE(popup && popup->GetPrizeType() == PrizeType::GetDailyReward) << "the crate is not offered";
        return popup && popup->GetPrizeType() == PrizeType::GetDailyReward ? popup : nullptr;
    }

    static void ExpectWholeOnTheScreen(const PrizeNotifyPopup& popup, std::initializer_list<const char*> nodes) {
        const Rect screen = popup.GetTransform().WorldRect();
        for (const char* node : nodes) {
            SCOPED_TRACE(node);
            EXPECT_EQ(screen.Intersection(TestUI::WorldRect(node)), TestUI::WorldRect(node)) << "runs off the screen";
        }
    }

    TestGame game{{.load = false}};
};

TEST_P(PrizeSummaryLayout, ThePurchaseSummaryShowsNoEmptyCoverAndItsClaimButtonOnScreen) {
    GameStateData::GetInstance()->activePendingRewardSummary = std::make_shared<PlayerReward>(
        "UI_RewardSummary_Remaining_Rewards", std::vector<std::string>{"Orix100", "Orix250", "Orix100", "Orix250"},
        std::vector<int>{}, std::vector<int>{});
    game.Trigger("PrizeNotification");
    game.RunFor(1);
    auto* popup = dynamic_cast<PrizeNotifyPopup*>(TestUI::Find("UIPrizeNotifyPopup"));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetPrizeType(), PrizeType::ClaimAllFriendGift);
    EXPECT_FALSE(TestUI::Shows("UIPrizeNotifyPopup/topPanelArt"));
    EXPECT_TRUE(TestUI::Shows("UIPrizeNotifyPopup/topClaimAllContent"));
    const Rect screen = popup->GetTransform().WorldRect();
    for (const char* node : {"UIPrizeNotifyPopup/panel", "UIPrizeNotifyPopup/btnClaim"}) {
        SCOPED_TRACE(node);
        const Rect rect = TestUI::WorldRect(node);
        EXPECT_GE(rect.Min().y, screen.Min().y);
        EXPECT_LE(rect.Max().y, screen.Max().y);
        EXPECT_GE(rect.Min().x, screen.Min().x);
        EXPECT_LE(rect.Max().x, screen.Max().x);
    }
    game.Click("UIPrizeNotifyPopup/btnClaim");
    game.RunFor(2);
    EXPECT_FALSE(TestUI::Find("UIPrizeNotifyPopup"));
}

// The day's crate and then the coming days, in both layouts: every text reads at its style's size inside the panel, and
// the coming days' row of covers and pips stands clear of the title.
TEST_P(PrizeSummaryLayout, TheDailyWindowsTextsReadAtTheirSizeInsideThePanel) {
    Deref(EventsManager::GetInstance())
        .EnqueueDailyReward("DailyReward_Day1", "DailyReward_Day1", "", "Orix100", 1, {}, {}, false);
    game.Trigger("PrizeNotification");
    game.RunFor(1);
    auto* popup = dynamic_cast<PrizeNotifyPopup*>(TestUI::Find("UIPrizeNotifyPopup"));
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->GetPrizeType(), PrizeType::GetDailyReward);
    for (const char* text :
         {"topHeaderLongTerm", "dailyRewardProgressionPanelProgressBarDayCounters0", "btnClaimText"}) {
        TestUI::ExpectTextAtItsSizeInside(fmt::format("UIPrizeNotifyPopup/{}", text), "panel");
    }
    const Rect title = TestUI::WorldRect("UIPrizeNotifyPopup/topHeaderLongTerm");
    const Rect days = TestUI::WorldRect("UIPrizeNotifyPopup/dailyRewardProgressionPanelProgressBar");
    EXPECT_GT(title.Min().y, days.Max().y) << "the title stands above the coming days";
    EXPECT_GE(title.Size().y, 40) << "the title has the height of its text";
    int counters = 0;
    for (int slot = 0; slot < 7; ++slot) {
        const std::string counter = fmt::format("dailyRewardProgressionPanelProgressBarResourceCountes{}/obj", slot);
        if (TestUI::Shows(counter)) {
            SCOPED_TRACE(counter);
            ++counters;
            const Rect label = TestUI::WorldRect(counter + "/label");
            const Rect cover = TestUI::WorldRect(fmt::format("coverSlot{}", slot));
            const Rect pip =
                TestUI::WorldRect(fmt::format("dailyRewardProgressionPanelProgressBarProgressPip{}", slot));
            EXPECT_EQ(cover.Intersection(label), label) << "a day's count stands on its cover";
            EXPECT_GT(label.Min().y, pip.Max().y) << "clear of the pip below";
            EXPECT_NEAR(label.Center().x, pip.Center().x, 1) << "above the middle of its pip";
        }
    }
    EXPECT_GT(counters, 0) << "the coming days show a currency's count";
}

// The coming days' covers, in both layouts: a day's count is printed once, over its cover's foot, at a size that reads;
// a cover prints no count of its own, neither under a currency's counter nor on a comic's face.
TEST_P(PrizeSummaryLayout, TheComingDaysCountsArePrintedOnceAndRead) {
    const PrizeNotifyPopup* popup = OpenWrensDailyWindow();
    ASSERT_TRUE(popup);
    int covers = 0;
    for (int slot = 0; slot < 7; ++slot) {
        const Transform& room = Deref(popup->GetTransform().FindDescendant(fmt::format("coverSlot{}", slot)));
        if (!TestUI::Shows(fmt::format("dailyRewardProgressionPanelProgressBarComicProgress{}", slot))) {
            continue;
        }
        SCOPED_TRACE(fmt::format("day slot {}", slot));
        ++covers;
        std::vector<const engine::Label*> texts;
        for (engine::Label* label : room.Object().GetComponentsInChildren<engine::Label>()) {
            if (label->Object().ActiveInHierarchy() && !label->Text().empty()) {
                texts.push_back(label);
                EXPECT_GE(label->Arranged().FontSize() * label->GetTransform().WorldScale().y, 24)
                    << "\"" << label->Text() << "\" is too small to read";
            }
        }
        EXPECT_LE(texts.size(), 1u) << "the day's count is printed twice";
    }
    EXPECT_GE(covers, 2) << "the coming days show their milestones";
}

// The day's crate and the next reward's cover print their counts at a size that reads, in both layouts, and the
// window's title stands at the top of its panel with no empty room above it.
TEST_P(PrizeSummaryLayout, TheDailyCoversCountsReadAndTheTitleLeadsThePanel) {
    const PrizeNotifyPopup* popup = OpenWrensDailyWindow();
    ASSERT_TRUE(popup);
    for (const char* cover : {"dailyRewardsComicCover", "nextSupplyPanelComicBook2"}) {
        SCOPED_TRACE(cover);
        ASSERT_TRUE(TestUI::Shows(fmt::format("UIPrizeNotifyPopup/{}", cover)));
        const Transform& face = Deref(popup->GetTransform().FindDescendant(cover));
        int counts = 0;
        for (engine::Label* label : face.Object().GetComponentsInChildren<engine::Label>()) {
            if (label->Object().ActiveInHierarchy() && !label->Text().empty()) {
                ++counts;
                // At least 12 pixels on a 540x960 window: 24 on this design's screen.
                EXPECT_GE(label->Arranged().FontSize() * label->GetTransform().WorldScale().y, 24)
                    << "\"" << label->Text() << "\" is too small to read";
            }
        }
        EXPECT_GT(counts, 0) << "the cover shows no count";
    }
    const Rect panel = TestUI::WorldRect("UIPrizeNotifyPopup/panel");
    const Rect title = TestUI::WorldRect("UIPrizeNotifyPopup/topHeaderLongTerm");
    EXPECT_LE(panel.Max().y - title.Max().y, 48) << "empty room above the title";
}

// The day's crate for a player with a name and no alliance asks them to join one, in both layouts: the whole panel, its
// Join and its Claim lie on the screen.
TEST_P(PrizeSummaryLayout, TheDailyWindowThatAsksToJoinAnAllianceLiesOnTheScreen) {
    const PrizeNotifyPopup* popup = OpenWrensDailyWindow();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(TestUI::Shows("UIPrizeNotifyPopup/btnJoinAlliance"));
    ExpectWholeOnTheScreen(*popup, {"UIPrizeNotifyPopup/panel", "UIPrizeNotifyPopup/btnJoinAlliance",
                                    "UIPrizeNotifyPopup/btnClaim", "UIPrizeNotifyPopup/topHeaderLongTerm"});
    TestUI::ExpectTextAtItsSizeInside("UIPrizeNotifyPopup/btnJoinAlliance", "panel");
}

// The day's crate for a member of a full alliance lists its thirty members, in both layouts: the panel, the list and
// the Claim lie on the screen, the list scrolls within its room, and no row of it lies over another. Every member's
// name is as wide as the others, whether they played or wait to be rallied.
TEST_P(PrizeSummaryLayout, TheDailyWindowOfAFullAllianceLiesOnTheScreenAndItsMembersScroll) {
    // An alliance that the server knows, so that its chat stays joined and no answer of the server's replaces the list
    // while the window opens, filled to thirty with members that only this day's list holds.
    CurrentPlayer().UnlockFeature(KelmFeature::Alliance);
    GameClient& client = Deref(GameClient::GetInstance());
    client.Register("Wren", {});
    ASSERT_TRUE(game.RunUntil([] { return CurrentPlayer().GetName() == "Wren"; }, 10));
    client.TryCreateAlliance("Tide Wardens", AllianceType::Public);
    ASSERT_TRUE(game.RunUntil([&] { return client.IsPlayerInAlliance(); }, 10));
    game.RunFor(3);  // The alliance's own answers to its creation come in.
    Alliance alliance = client.GetCurrentAlliance();
    ASSERT_EQ(alliance.members.size(), 1u);
    alliance.maxSize = 30;
    for (int i = 1; i < 30; ++i) {
        AllianceMember member{.name = fmt::format("Member {}", i + 1), .guid = fmt::format("member-{}", i)};
        member.role = AllianceRole::Member;
        alliance.members.push_back(member);
    }
    for (int i = 0; i < 30; ++i) {
        alliance.members[i].lastPlayedAt = i % 3 == 0 ? Clock::UtcNow() : DateTime();
    }
    client.OnRefreshPlayerAlliance(alliance);
    PrizeNotifyPopup* popup = OpenWrensDailyWindow();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(TestUI::Shows("UIPrizeNotifyPopup/allianceActivityPanel"));
    ExpectWholeOnTheScreen(
        *popup, {"UIPrizeNotifyPopup/panel", "UIPrizeNotifyPopup/btnClaim", "UIPrizeNotifyPopup/topHeaderLongTerm",
                 "UIPrizeNotifyPopup/allianceActivityPanel"});
    std::vector<Rect> rows;
    std::vector<float> widths;
    for (AllianceMemberListEntry* row : popup->Object().GetComponentsInChildren<AllianceMemberListEntry>()) {
        if (row->Object().ActiveInHierarchy()) {
            rows.push_back(row->GetTransform().WorldRect());
            const Rect button = Deref(row->GetTransform().FindDescendant("btnShowRoster")).WorldRect();
            EXPECT_EQ(rows.back().Intersection(button), button) << "the name's button runs out of its row";
            EXPECT_GE(button.Size().y, 80) << "the name is too small to touch";
            widths.push_back(button.Size().x);
        }
    }
    ASSERT_EQ(rows.size(), 30u);
    for (size_t i = 1; i < widths.size(); ++i) {
        EXPECT_FLOAT_EQ(widths[i], widths.front()) << "member " << i + 1 << "'s name";
    }
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        EXPECT_FALSE(rows[i].Overlaps(rows[i + 1])) << "row " << i << " over the next";
    }
    const Rect list = TestUI::WorldRect("UIPrizeNotifyPopup/allianceMembersList");
    EXPECT_EQ(list.Intersection(rows.front()), rows.front()) << "the first member is not shown whole";
    EXPECT_FALSE(list.Overlaps(rows.back())) << "the last member does not wait below, for a scroll";
}

// A won war's prizes as its server sends them: the player's two by score, then the alliance's two by placement.
struct WarPrize {
    const char* guid;
    const char* descriptionToken;
    const char* description;
    const char* id;
    int threshold;
};
constexpr WarPrize kWarPrizes[] = {
    {"p100", "WarPrize_SkirmishersPurse_Desc", "For your score in the alliance war: 250 Orix", "Orix250", 100},
    {"p400", "WarPrize_VanguardsChest_Desc", "For your score in the alliance war: a Standard Token", "StandardToken",
     400},
    {"victor", "WarPrize_BannerOfTheVictors_Desc", "For your alliance's victory in the war: 500 Orix", "Orix500", 1},
    {"fought", "WarPrize_CampaignRation_Desc", "For your alliance's part in the war: 60 Command Points",
     "CommandPoints60", 3},
};

std::shared_ptr<PlayerReward> WarReward(const WarPrize& prize) {
    auto reward = std::make_shared<PlayerReward>();
    reward->guid = prize.guid;
    reward->description = prize.descriptionToken;
    reward->leaderboardGuid = "AVA_Standard";
    reward->leaderboardName = "UI_AVA_Standard_Name";
    reward->type = PlayerRewardType::AllianceVsAllianceResult;
    reward->threshold = prize.threshold;
    reward->rewardIDs = {prize.id};
    return reward;
}

// Queues the rewards as the server's news would and opens the prize window on their listing.
PrizeNotifyPopup* OpenListing(TestGame& game, const std::vector<std::shared_ptr<PlayerReward>>& rewards) {
    Deref(EventsManager::GetInstance()).OnGetPlayerRewards(rewards, true);
    game.Trigger("PrizeNotification");
    game.RunFor(1);
    auto* popup = dynamic_cast<PrizeNotifyPopup*>(TestUI::Find("UIPrizeNotifyPopup"));
    EXPECT_TRUE(popup && popup->GetPrizeType() == PrizeType::ClaimAllEvent) << "the war's listing is not shown";
    return popup && popup->GetPrizeType() == PrizeType::ClaimAllEvent ? popup : nullptr;
}

PrizeNotifyPopup* OpenWarPrizes(TestGame& game, std::span<const WarPrize> prizes) {
    std::vector<std::shared_ptr<PlayerReward>> rewards;
    for (const WarPrize& prize : prizes) {
        rewards.push_back(WarReward(prize));
    }
    return OpenListing(game, rewards);
}

// The periodic refresh brings the server's copies of the rewards still unclaimed while the window lists them: the
// window's rewards stay the queue's own, so that the first Claim all claims them and pays, once.
TEST_F(PrizeWindow, ClaimAllAfterARefreshOfTheQueuePaysAtTheFirstPress) {
    const int64_t before = Orix();
    ASSERT_TRUE(OpenWarPrizes(game, kWarPrizes));
    std::vector<std::shared_ptr<PlayerReward>> refreshed;
    for (const WarPrize& prize : kWarPrizes) {
        refreshed.push_back(WarReward(prize));
    }
    events->OnGetPlayerRewards(refreshed, true);
    AnswerClaims(200);
    Claim();
    EXPECT_EQ(game.Server().Requests("reward/claim").size(), 1u) << "the first press claims";
    EXPECT_EQ(Orix(), before + 750);
    EXPECT_FALSE(events->HasPendingPlayerRewards());
}

// A hand-edited save holds a second copy of a prize under another guid. The server grants one prize of each spec in a
// run, so the copy is none of its own: once the server has sent the real one, the window lists that, and Claim all
// names only the prizes that the server holds (a claim that named the copy would be refused whole) and pays them once.
// A saved prize whose twin the server has not sent, or that names no spec, is left to the server's claim.
TEST_F(PrizeWindow, ASavedCopyOfAServerPrizeIsNotListedAndClaimAllPaysTheRealOne) {
    const auto prize = [](const char* guid, const char* spec, const char* id) {
        std::shared_ptr<PlayerReward> reward = WarReward({guid, "WarPrize_SkirmishersPurse_Desc", "", id, 100});
        reward->rewardSpecGuid = spec;
        return reward;
    };
    events->OnGetPlayerRewards(
        {prize("copy", "war-player-100-op-1", "Orix250"), prize("real", "war-player-100-op-1", "Orix250"),
         prize("victor", "war-alliance-victor-op-1", "Orix500"), prize("unspecified", "", "Orix500")},
        false);
    const int64_t before = Orix();
    PrizeNotifyPopup* popup = OpenListing(game, {prize("real", "war-player-100-op-1", "Orix250")});
    ASSERT_TRUE(popup);
    EXPECT_EQ(events->GetGroupedClaimAllPlayerRewards()->size(), 3u);
    AnswerClaims(200);
    Claim();
    const auto claims = game.Server().Requests("reward/claim");
    ASSERT_EQ(claims.size(), 1u);
    const auto guids = claims[0].fields.find("guids");
    ASSERT_NE(guids, claims[0].fields.end());
    EXPECT_EQ(guids->second, R"(["real","victor","unspecified"])");
    EXPECT_EQ(Orix(), before + 1250);
    EXPECT_FALSE(events->HasPendingPlayerRewards());
}

// The server refuses a claim of several whole when it holds one of them no more (a copy that a save brought, with no
// twin that the server sent): Claim all then claims each alone, and pays those that the server takes, once; the refused
// one waits in the queue.
TEST_F(PrizeWindow, ClaimAllThatTheServerRefusesWholePaysEachPrizeThatItTakes) {
    std::vector<std::shared_ptr<PlayerReward>> prizes;
    for (const char* guid : {"p1", "p2", "p3"}) {
        prizes.push_back(WarReward({guid, "WarPrize_SkirmishersPurse_Desc", "", "Orix250", 100}));
    }
    const int64_t before = Orix();
    ASSERT_TRUE(OpenListing(game, prizes));
    {
        ExpectError refused("404");
        AnswerClaims(404);
        for (const int status : {200, 404, 200}) {
            AnswerClaims(status);
        }
        Claim(3);
    }
    EXPECT_EQ(game.Server().Requests("reward/claim").size(), 4u) << "the whole claim, then each prize alone";
    EXPECT_EQ(Orix(), before + 500);
    ASSERT_EQ(events->GetAllPendingPlayerRewards().size(), 1u) << "the refused prize waits";
    // The window closes on what it paid, and the refused prize is offered again, alone. The three claims go out
    // together, so which of them meets the refusal is the server's order.
    std::vector<std::string> listed;
    for (const std::shared_ptr<PlayerReward>& reward : *events->GetGroupedClaimAllPlayerRewards()) {
        listed.push_back(reward->guid);
    }
    EXPECT_THAT(listed, testing::ElementsAre(events->GetAllPendingPlayerRewards()[0]->guid));
}

// Claimed prize by prize after the whole claim was refused, every prize that is not paid is told of ("Not claimed"),
// whether the others were paid or not; with all paid, nothing is.
struct PrizeByPrize {
    std::vector<int> answers;
    int64_t paid;
    bool told;
};

class PrizeWindowPrizeByPrize : public PrizeWindow, public testing::WithParamInterface<PrizeByPrize> {};

TEST_P(PrizeWindowPrizeByPrize, ClaimAllTellsOfEachPrizeNotPaid) {
    const PrizeByPrize& each = GetParam();
    std::vector<std::shared_ptr<PlayerReward>> prizes;
    for (const char* guid : {"q1", "q2", "q3", "q4"}) {
        prizes.push_back(WarReward({guid, "WarPrize_SkirmishersPurse_Desc", "", "Orix100", 100}));
    }
    const int64_t before = Orix();
    ASSERT_TRUE(OpenListing(game, prizes));
    game.TakeTriggers();
    {
        ExpectError refused("404");
        AnswerClaims(404);
        for (const int status : each.answers) {
            AnswerClaims(status);
        }
        Claim(3);
    }
    EXPECT_EQ(Orix(), before + each.paid);
    const std::string triggers = game.TakeTriggers();
    EXPECT_EQ(triggers.find("ClaimFailed_Error") != std::string::npos, each.told) << triggers;
    EXPECT_EQ(TestUI::Find("UIPrizeClaimFailedError") != nullptr, each.told);
    EXPECT_EQ(events->GetAllPendingPlayerRewards().size(), 4u - static_cast<size_t>(each.paid / 100))
        << "what was not paid waits, to be claimed again";
}

INSTANTIATE_TEST_SUITE_P(Answers, PrizeWindowPrizeByPrize,
                         testing::Values(PrizeByPrize{{503, 503, 503, 503}, 0, true},
                                         PrizeByPrize{{200, 503, 503, 503}, 100, true},
                                         PrizeByPrize{{200, 200, 200, 200}, 400, false}));

// A won war pays four prizes. The window lists each with its cover, the Standard token too, and these are what Claim
// all pays. Portrait shows all four at once; landscape lays each prize's words beside its cover and shows three, the
// last a scroll away; the window and its Claim lie on the screen.
TEST_P(PrizeSummaryLayout, AWonWarsPrizesAreListedAsTheyArePaidAndShowWithoutAScroll) {
    const auto& prizes = kWarPrizes;
    EventsManager& events = Deref(EventsManager::GetInstance());
    PrizeNotifyPopup* popup = OpenWarPrizes(game, prizes);
    ASSERT_TRUE(popup);

    // The listing, in the order it reads: the war's name, then each prize's words and its cover, the alliance's first.
    std::vector<std::string> texts;
    std::vector<std::string> covers;
    for (const Arg& entry : popup->ClaimAllEntries()) {
        using Covers = std::shared_ptr<PrizeNotifyPopup::ClaimAllComicRewardGroupingData>;
        if (entry.Is<std::string>()) {
            texts.push_back(entry.Get<std::string>());
        } else if (entry.Is<Covers>()) {
            for (const auto& config : entry.Get<Covers>()->configs) {
                covers.push_back(config->identifier);
            }
        }
    }
    EXPECT_THAT(texts, testing::ElementsAre("Alliance war", prizes[2].description, prizes[3].description,
                                            prizes[0].description, prizes[1].description));
    EXPECT_THAT(covers, testing::ElementsAre("Orix500", "CommandPoints60", "Orix250", "StandardToken"));
    std::vector<std::string> paid;
    for (const std::shared_ptr<PlayerReward>& reward : *events.GetGroupedClaimAllPlayerRewards()) {
        paid.insert(paid.end(), reward->rewardIDs.begin(), reward->rewardIDs.end());
    }
    EXPECT_THAT(paid, testing::UnorderedElementsAreArray(covers)) << "Claim all pays what the window does not list";

    // What the player sees before any scroll: each prize's words and its cover whole inside the list's view.
    const Rect view = TestUI::WorldRect("UIPrizeNotifyPopup/claimAllMoviesEvent/viewport");
    std::vector<std::string> seenTexts;
    int seenCovers = 0;
    for (const ClaimAllRewardTextMC* row : popup->Object().GetComponentsInChildren<ClaimAllRewardTextMC>()) {
        const Rect rect = row->GetTransform().WorldRect();
        if (row->Object().ActiveInHierarchy() && view.Intersection(rect) == rect) {
            for (const engine::Label* label : row->Object().GetComponentsInChildren<engine::Label>()) {
                seenTexts.push_back(label->Text());
            }
        }
    }
    for (const ClaimAllComicRewardsGrouping* row :
         popup->Object().GetComponentsInChildren<ClaimAllComicRewardsGrouping>()) {
        const Rect rect = row->GetTransform().WorldRect();
        seenCovers += row->Object().ActiveInHierarchy() && view.Intersection(rect) == rect;
    }
    const size_t whole = GetParam() == WindowMode::Portrait ? 4 : 3;
    std::vector<std::string> expected;
    for (size_t i = 0; i < whole; ++i) {
        expected.push_back(texts[i + 1]);
    }
    EXPECT_THAT(seenTexts, testing::IsSupersetOf(expected)) << "prizes wait below, for a scroll";
    EXPECT_GE(seenCovers, static_cast<int>(whole)) << "covers wait below, for a scroll";
    ExpectWholeOnTheScreen(*popup, {"UIPrizeNotifyPopup/panel", "UIPrizeNotifyPopup/btnClaim"});
}

// A war that paid two prizes shows them in a room as tall as their rows, with no empty well below them.
TEST_P(PrizeSummaryLayout, AShortWarListingLeavesNoEmptyRoomBelowItsPrizes) {
    const PrizeNotifyPopup* popup = OpenWarPrizes(game, std::span(kWarPrizes).first(2));
    ASSERT_TRUE(popup);
    // World rectangles grow upwards: the lowest cover's foot is the least y.
    std::optional<float> foot;
    for (const ClaimAllComicRewardsGrouping* row :
         popup->Object().GetComponentsInChildren<ClaimAllComicRewardsGrouping>()) {
        if (row->Object().ActiveInHierarchy()) {
            const float y = row->GetTransform().WorldRect().Min().y;
            foot = std::min(foot.value_or(y), y);
        }
    }
    ASSERT_TRUE(foot) << "no cover is shown";
    const Rect view = TestUI::WorldRect("UIPrizeNotifyPopup/claimAllMoviesEvent/viewport");
    EXPECT_GE(*foot, view.Min().y) << "the last prize waits below, for a scroll";
    EXPECT_LE(*foot - view.Min().y, 20) << "empty room below the last prize";
}

// A prize of five covers fills a row of four and starts another; the next prize's words start a line of their own,
// rather than stand beside the last cover of the prize before.
TEST_P(PrizeSummaryLayout, APrizesWordsNeverShareALineWithTheCoversOfThePrizeBefore) {
    const std::shared_ptr<PlayerReward> hoard = WarReward(kWarPrizes[2]);
    hoard->rewardIDs = {"Orix500", "Orix250", "Orix100", "HeroPoints25", "StandardToken"};
    const PrizeNotifyPopup* popup = OpenListing(game, {hoard, WarReward(kWarPrizes[3])});
    ASSERT_TRUE(popup);
    std::vector<Rect> covers;
    for (const ClaimAllComicRewardsGrouping* row :
         popup->Object().GetComponentsInChildren<ClaimAllComicRewardsGrouping>()) {
        if (row->Object().ActiveInHierarchy()) {
            covers.push_back(row->GetTransform().WorldRect());
        }
    }
    ASSERT_EQ(covers.size(), 3u) << "four and one covers for the first prize, one for the second";
    int texts = 0;
    for (const ClaimAllRewardTextMC* row : popup->Object().GetComponentsInChildren<ClaimAllRewardTextMC>()) {
        if (!row->Object().ActiveInHierarchy()) {
            continue;
        }
        ++texts;
        const Rect words = row->GetTransform().WorldRect();
        for (const Rect& cover : covers) {
            const bool sameLine = cover.Min().y < words.Max().y && words.Min().y < cover.Max().y;
            EXPECT_FALSE(sameLine && cover.Center().x < words.Center().x)
                << "a prize's words stand beside the covers of the prize before";
        }
    }
    EXPECT_EQ(texts, 2);
}

// A prize of one cover shows it centred under its words in portrait, and in landscape at the start of its half of the
// line, next to the words beside it: the holders of covers that it does not have take no room.
TEST_P(PrizeSummaryLayout, APrizesCoverStandsUnderItsWordsInPortraitAndNextToThemInLandscape) {
    const PrizeNotifyPopup* popup = OpenWarPrizes(game, kWarPrizes);
    ASSERT_TRUE(popup);
    int shown = 0;
    for (const ClaimAllComicRewardsGrouping* row :
         popup->Object().GetComponentsInChildren<ClaimAllComicRewardsGrouping>()) {
        if (!row->Object().ActiveInHierarchy()) {
            continue;
        }
        ++shown;
        const Rect line = row->GetTransform().WorldRect();
        const Rect cover = Deref(row->GetTransform().FindDescendant("holder0")).WorldRect();
        if (GetParam() == WindowMode::Portrait) {
            EXPECT_NEAR(cover.Center().x, line.Center().x, 1) << "the cover stands off the middle of its words";
        } else {
            EXPECT_NEAR(cover.Min().x, line.Min().x, 1) << "the cover stands away from the words beside it";
        }
    }
    EXPECT_EQ(shown, 4);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, PrizeSummaryLayout, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

// The claim-all rows took their one-, two- or three-line frame by the breaks in their text, so that a long prize's
// words, wrapped onto more lines as drawn, took the one-line frame; and the progress header showed the template's
// trophy whatever the event. A row's frame follows the lines of its words as drawn across it, and the header shows
// the icon of its event's kind.
TEST(ClaimAllRows, TakeTheFrameOfTheirLinesAsDrawnAndTheIconOfTheirEvent) {
    TestGame game;
    const struct {
        const char* why;
        std::string text;
        const char* frame;
    } cases[] = {
        {"a short prize", "500 Orix", "NumLines_1"},
        {"two lines by a break", "500 Orix\nfor the alliance", "NumLines_2"},
        {"one long line, wrapped", std::string(20, 'W') + " " + std::string(20, 'W'), "NumLines_2"},
        {"a longer one, wrapped onto three",
         std::string(20, 'W') + " " + std::string(20, 'W') + " " + std::string(20, 'W'), "NumLines_3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SceneObject& row = Templates::Instantiate("rewards/prize_reward_text", &game.Root());
        ClaimAllRewardTextMC& text = Deref(row.GetComponent<ClaimAllRewardTextMC>());
        text.Setup(c.text);
        EXPECT_EQ(Deref(row.GetComponent<SimpleAnimator>()).GetCurrentLabel(), c.frame);
    }
    for (const char* kind : {"Tidefair", "IronRing"}) {
        SCOPED_TRACE(kind);
        SceneObject& header = Templates::Instantiate("rewards/prize_event_progress", &game.Root());
        Deref(header.GetComponent<ClaimAllEventProgressHeaderMC>())
            .Setup(PrizeNotifyPopup::ClaimAllEventProgressHeaderData{100, kind, true});
        SceneObject& own = Templates::Instantiate("shared/panel", &game.Root());
        engine::Image& expected = own.AddComponent<engine::Image>();
        AssetReferenceLoader::SetSprite(expected, EventDisplayManager::GetEventIcon(kind));
        game.RunFor(0.5f);
        ASSERT_NE(expected.ShownSprite(), nullptr);
        const engine::Image& icon = Deref(
            Deref(header.GetTransform().FindDescendant("ScoreResourceIcon")).Object().GetComponent<engine::Image>());
        EXPECT_EQ(icon.ShownSprite(), expected.ShownSprite()) << "not the event's own icon";
    }
}

}  // namespace
}  // namespace tsr
