#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "comics/comic.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/records/battle_type.h"
#include "content/records/earned_from_data.h"
#include "content/records/kelm_feature.h"
#include "content/records/script_events.h"
#include "core/clips/simple_animator.h"
#include "core/events/event_dispatcher.h"
#include "engine/animation/animator.h"
#include "engine/base/math.h"
#include "engine/json/serializer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "screens/missions/battle_end/battle_end_sp.h"
#include "support/auto_battle.h"
#include "support/test_game.h"
#include "support/test_ui.h"
#include "triggers/game_condition.h"
#include "triggers/game_condition_manager.h"

namespace tsr {
namespace {

constexpr char kRingtoss[] = "E1_Tidefair_Ringtoss";

// Waits for the Tidefair's leaderboard, then opens the event to the player, with the name that it asks for, and puts
// them in its chapter; false if the leaderboard never comes or the name is not taken.
bool EnterTidefair(TestGame& game) {
    EventsManager& events = Deref(EventsManager::GetInstance());
    if (!game.RunUntil([&] {
            const std::shared_ptr<Leaderboard> tidefair = events.GetLeaderboardInfo("tidefair-1", false);
            return tidefair && tidefair->IsValid();
        })) {
        return false;
    }
    PlayerData& player = CurrentPlayer();
    player.UnlockFeature(KelmFeature::PVEEventsParticipation);
    player.SetChapterName("E1_Tidefair");
    return game.RegisterName("Wren");
}

// The results of a won Tidefair battle, opened before the server has answered for it: the tally waits on an empty
// page, and the score that the server then counts is the one that it shows.
TEST(BattleEndEventScore, TheTallyWaitsForALateScoreAndCountsIt) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(EnterTidefair(game));
    game.SetCondition("GDPRCheckAccepted", true);
    MissionManager& missions = Deref(MissionManager::GetInstance());
    missions.ResetMissionScoreTracking(kRingtoss);
    missions.ExpectTrackMission(kRingtoss);
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.battleEndSPCompletedMission = kRingtoss;
    state.gameBoardBattleResult = BattleResult::Win;

    game.GoTo("GameScreens", "BattleEndSP");
    game.RunFor(2);
    auto& view = CheckedCast<BattleEndSP>(TestUI::Find("UIBattleEndSP"));
    ASSERT_EQ(view.CurrentPage(), "DifficultyAdjust") << "the foes' new levels first";
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (TestUI::Shows("btnNext") && view.CurrentPage() != "Empty") {
                game.Click("btnNext");
            }
            return view.CurrentPage() == "Empty";
        },
        5))
        << "nothing else to show, and the score not in";
    EXPECT_TRUE(view.IsWaitingForScoreReceived());
    game.RunFor(5);
    EXPECT_EQ(view.CurrentPage(), "Empty") << "the settings wait for the score without end";
    EXPECT_FALSE(view.AdvancedToEventTally());

    Deref(GameClient::GetInstance()).CompletedPVEMission("tidefair-1", "E1_Tidefair", kRingtoss, 500, 8, 500, true);
    ASSERT_TRUE(game.RunUntil([&] { return view.AdvancedToEventTally(); }, 10));
    EXPECT_FALSE(view.IsWaitingForScoreReceived());
    ASSERT_FALSE(view.GetChapterTallyData().empty());
    const EventTallyInfo& entry = view.GetChapterTallyData().front();
    EXPECT_EQ(entry.guid, "tidefair-1");
    EXPECT_EQ(entry.oldScore, 0);
    EXPECT_EQ(entry.newScore, 40) << "the ring toss is worth 40 points";
    ASSERT_EQ(entry.rewards.size(), 1u);
    EXPECT_EQ(entry.rewards.front().threshold, 100) << "the Fairground Purse is the next prize";
    EXPECT_FALSE(entry.rewards.front().achievedReward);
    game.RunFor(4);
    EXPECT_EQ(view.GetTallyContents().front()->GetCurrentTotalProgress(), 40);
    EXPECT_EQ(TestUI::Text("eventTallyTopTallyContent1/topTallyHeadingTxtLabel"), "<b>The Tidefair</b>");
    // The purse of Orix shows as Orix, with its count, and no hero's level plate.
    const std::string prize = "eventTallyTopTallyContent1/topProgressBarRewardAnimComicBookWidget";
    EXPECT_TRUE(TestUI::Shows(prize + "/orix"));
    EXPECT_EQ(TestUI::Text(prize + "/countText"), "250");
    EXPECT_FALSE(TestUI::Shows(prize + "/characterLevel"));
}

// The tutorials' and quests' condition on the results' tally asks the open results, as its owner does on each word of
// the tally: true for their mission once the tally comes in, false once Next leaves it, and false with no results open.
TEST(BattleEndEventScore, TheTallysConditionHoldsForItsMissionWhileTheTallyShows) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(EnterTidefair(game));
    game.SetCondition("GDPRCheckAccepted", true);
    const auto condition = [](const std::string& mission) {
        return GameConditionManager::Create(FromJsonText<std::shared_ptr<GameCondition>>(
            fmt::format(R"({{"Type": "InBattleEndPointsTotal", "MissionID": "{}"}})", mission)));
    };
    const auto ringToss = condition(kRingtoss);
    const auto pier = condition("E1_Tidefair_Pier");
    std::vector<std::pair<bool, bool>> heard;  // The ring toss's answer and the pier's, at each word of the tally.
    const EventDispatcher::Callback listen(
        [&](EventArgs) { heard.emplace_back(ringToss->Evaluate(), pier->Evaluate()); });
    EventDispatcher::Subscribe(ScriptEventComparatorConstants::kOnEventTallyReachedScriptEvent, listen);
    EXPECT_FALSE(ringToss->Evaluate()) << "no results are open";
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.battleEndSPCompletedMission = kRingtoss;
    state.gameBoardBattleResult = BattleResult::Win;

    game.GoTo("GameScreens", "BattleEndSP");
    game.RunFor(2);
    auto& view = CheckedCast<BattleEndSP>(TestUI::Find("UIBattleEndSP"));
    EXPECT_FALSE(ringToss->Evaluate()) << "the tally is not reached yet";
    Deref(GameClient::GetInstance()).CompletedPVEMission("tidefair-1", "E1_Tidefair", kRingtoss, 500, 8, 500, true);
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (TestUI::Shows("btnNext") && !view.AdvancedToEventTally()) {
                game.Click("btnNext");
            }
            return view.AdvancedToEventTally();
        },
        20));
    EXPECT_TRUE(ringToss->Evaluate());
    game.RunFor(4);
    game.Click("btnNext");
    game.RunFor(1);
    EventDispatcher::UnSubscribe(ScriptEventComparatorConstants::kOnEventTallyReachedScriptEvent, listen);
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}})) << "reached, then left";
    EXPECT_FALSE(TestUI::Shows("UIBattleEndSP"));
    EXPECT_FALSE(ringToss->Evaluate()) << "the results have closed";
}

// A won Tidefair battle whose report the server first turns away, busy: the request layer sends it again after its
// delay, while the results are up. The tally, reached meanwhile, waits on its empty page and counts the score of the
// answer.
TEST(BattleEndEventScore, TheTallyOfAWonBattleWaitsForTheAnswerToItsReportSentAgain) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(EnterTidefair(game));
    game.SetCondition("GDPRCheckAccepted", true);
    game.Server().AddFault({.path = "/completed/", .times = 1, .status = 503});

    ASSERT_TRUE(PlayHintedSwaps(game, kRingtoss).won);
    ASSERT_EQ(Deref(GameStateData::GetInstance()).battleEndSPCompletedMission, kRingtoss);
    game.GoTo("GameScreens", "BattleEndSP");
    auto& view = CheckedCast<BattleEndSP>(TestUI::Find("UIBattleEndSP"));
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (TestUI::Shows("btnNext") && view.CurrentPage() != "Empty") {
                game.Click("btnNext");
            }
            return view.CurrentPage() == "Empty";
        },
        5));
    EXPECT_EQ(game.Server().Requests("/completed/").size(), 1u) << "reached before the server has counted the battle";
    EXPECT_TRUE(view.IsWaitingForScoreReceived());
    EXPECT_FALSE(view.AdvancedToEventTally());

    ASSERT_TRUE(game.RunUntil([&] { return view.AdvancedToEventTally(); }, 20));
    EXPECT_EQ(game.Server().Requests("/completed/").size(), 2u);
    ASSERT_FALSE(view.GetChapterTallyData().empty());
    const EventTallyInfo& entry = view.GetChapterTallyData().front();
    EXPECT_EQ(entry.guid, "tidefair-1");
    EXPECT_EQ(entry.oldScore, 0);
    EXPECT_EQ(entry.newScore, 40) << "the ring toss is worth 40 points";
    game.RunFor(4);
    EXPECT_EQ(view.GetTallyContents().front()->GetCurrentTotalProgress(), 40);
}

// A won Tidefair battle that brings no comic still has its score to tell: the results are told its mission, and their
// tally counts the pier's points.
TEST(BattleEndEventScore, AWonEventBattleWithoutAComicStillTalliesItsScore) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(EnterTidefair(game));
    game.SetCondition("GDPRCheckAccepted", true);

    constexpr char kPier[] = "E1_Tidefair_Pier";
    ASSERT_TRUE(PlayHintedSwaps(game, kPier).won);
    EXPECT_EQ(Deref(GameStateData::GetInstance()).battleEndSPCompletedMission, kPier);
    EXPECT_FALSE(UIManager::GetCondition("NoNotifications"));
    game.GoTo("GameScreens", "BattleEndSP");
    auto& view = CheckedCast<BattleEndSP>(TestUI::Find("UIBattleEndSP"));
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (TestUI::Shows("btnNext") && !view.AdvancedToEventTally()) {
                game.Click("btnNext");
            }
            return view.AdvancedToEventTally();
        },
        20));
    ASSERT_FALSE(view.GetChapterTallyData().empty());
    EXPECT_EQ(view.GetChapterTallyData().front().newScore, 60) << "the pier is worth 60 points";
}

// The Ring-Toss's foes gain a level with each win: the results of a win open on them, each from its old level to its
// new, before the first victory's Orix. The second win climbs them again.
TEST(BattleEndDifficulty, AWonRingTossShowsItsFoesClimbALevelBeforeTheOrix) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(EnterTidefair(game));
    game.SetCondition("GDPRCheckAccepted", true);
    for (const int win : {1, 2}) {
        SCOPED_TRACE(win);
        ASSERT_TRUE(PlayHintedSwaps(game, kRingtoss).won);
        // The player's first battle tells of team-up tiles as it starts, once; the player reads it and goes on.
        EXPECT_EQ(game.Shows("dialogueText"), win == 1);
        if (win == 1) {
            EXPECT_EQ(game.Text("speakerName"), "Team-up tiles");
            game.Click("btnDone");
        }
        game.GoTo("GameScreens", "BattleEndSP");
        auto& view = CheckedCast<BattleEndSP>(TestUI::Find("UIBattleEndSP"));
        ASSERT_TRUE(game.RunUntil([&] { return view.CurrentPage() == "DifficultyAdjust"; }, 5)) << view.CurrentPage();
        const std::vector<BattleEndSP::DifficultyAdjustEnemyInfo>& foes = view.GetDifficultyAdjustEnemies();
        ASSERT_EQ(foes.size(), 2u);
        EXPECT_EQ(foes[0].name, "Shard Thief");
        EXPECT_EQ(foes[1].name, "Gloomling");
        for (const BattleEndSP::DifficultyAdjustEnemyInfo& foe : foes) {
            EXPECT_EQ(foe.displayLevelBefore, 3 + win) << "level 4 in the content, and a level for each win before";
            EXPECT_EQ(foe.displayLevelAfter, 4 + win);
        }
        game.RunFor(2);
        EXPECT_EQ(TestUI::Text("enemyPortraits0/txtPIPXPLevel"), fmt::format("<b>{}</b>", 4 + win)) << "counted up";
        game.Click("btnNext");
        if (win == 1) {
            ASSERT_TRUE(game.RunUntil([&] { return view.CurrentPage() == "Orix"; }, 5)) << view.CurrentPage();
        }
        game.GoTo("GameScreens", "MetagameMap");
        game.Settle();
    }
}

// A lost Ring-Toss moves its foes on not at all, and its results show no new levels; a comic keeps them open.
TEST(BattleEndDifficulty, ALostRingTossShowsNoNewLevels) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(EnterTidefair(game));
    game.SetCondition("GDPRCheckAccepted", true);
    ComicManager& comics = Deref(ComicManager::GetInstance());
    const ComicClaim claim = comics.ClaimComic("Maelis", EarnedFromData(EarnedFrom::MissionReward));
    Deref(comics.GetComic(claim.comicInstanceID).get()).SetAwardNotification(true);
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.battleEndSPCompletedMission = kRingtoss;
    state.gameBoardBattleResult = BattleResult::Lose;
    game.GoTo("GameScreens", "BattleEndSP");
    game.RunFor(1);
    const auto& view = CheckedCast<BattleEndSP>(TestUI::Find("UIBattleEndSP"));
    EXPECT_TRUE(view.GetDifficultyAdjustEnemies().empty());
    EXPECT_NE(view.CurrentPage(), "DifficultyAdjust");
    EXPECT_NE(view.CurrentPage(), "AnimIn_DifficultyAdjust");
}

// The change beside an event's total after a lost battle is drawn in the colour of what it is: the points that damage
// earned in the win's, a loss of points, as a lost versus battle's, in the loss's.
TEST(BattleEndEventScore, TheChangeOfTheTotalIsDrawnInTheColourOfAGainOrALoss) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(EnterTidefair(game));
    game.SetCondition("GDPRCheckAccepted", true);
    Deref(GameStateData::GetInstance()).battleEndSPCompletedMission = kRingtoss;
    game.GoTo("GameScreens", "BattleEndSP");
    game.RunFor(1);
    auto& view = CheckedCast<BattleEndSP>(TestUI::Find("UIBattleEndSP"));
    // The page of a lost battle's points, as it shows.
    for (Transform* node = view.GetTransform().FindDescendant("eventInfo"); node; node = node->Parent()) {
        node->Object().SetActive(true);
    }
    const struct {
        const char* why;
        int oldScore, newScore;
        bool won;
        const char* text;
        bool red;
    } cases[] = {
        {"a lost battle's points for its damage", 1000, 1040, false, "+40", false},
        {"a versus loss", 1000, 999, false, "-1", true},
        {"a loss of many", 1000, 980, false, "-20", true},
        {"nothing", 1000, 1000, false, "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        view.SetupEventTallyInfo(c.oldScore, c.newScore, false, false, 0, 0, 0, false, c.won, false, false, false);
        game.RunFor(0.1f);
        const engine::Label& change = Deref(
            Deref(view.GetTransform().FindDescendant("eventInfoScoreChange")).Object().GetComponent<engine::Label>());
        EXPECT_EQ(change.Text(), c.text);
        const Color drawn = change.GetColor() * change.Tint();
        // The theme's colours of a loss and of a win: a warm red, and a green.
        const bool red = drawn.r > 0.9f && drawn.g < 0.5f;
        const bool green = drawn.g > 0.8f && drawn.r < 0.4f;
        EXPECT_TRUE(c.red ? red : green) << "drawn " << drawn.r << " " << drawn.g << " " << drawn.b;
    }
}

// The foes' page of a won Ring-Toss in both layouts: each foe's frame and name lie inside the page's panel, side by
// side, and the panel keeps clear of the header and of Next.
class BattleEndDifficultyLayout : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        game.LaunchInLayout(GetParam());
        game.Settle();
        ASSERT_EQ(WindowManager::Mode().Value(), GetParam());
    }

    // The results of a battle that awarded Maelis's comic.
    void OpenOnAnAwardedComic() {
        ComicManager& comics = Deref(ComicManager::GetInstance());
        const ComicClaim claim = comics.ClaimComic("Maelis", EarnedFromData(EarnedFrom::MissionReward));
        Deref(comics.GetComic(claim.comicInstanceID).get()).SetAwardNotification(true);
        game.GoTo("GameScreens", "BattleEndSP");
        game.RunFor(1);
    }

    TestGame game{{.load = false, .story = true}};
};

TEST_P(BattleEndDifficultyLayout, EachFoeStandsInsideThePanelClearOfTheHeaderAndNext) {
    ASSERT_TRUE(EnterTidefair(game));
    ASSERT_TRUE(PlayHintedSwaps(game, kRingtoss).won);
    game.GoTo("GameScreens", "BattleEndSP");
    auto& view = CheckedCast<BattleEndSP>(TestUI::Find("UIBattleEndSP"));
    ASSERT_TRUE(game.RunUntil([&] { return view.CurrentPage() == "DifficultyAdjust"; }, 5)) << view.CurrentPage();
    game.RunFor(1);
    const Rect panel = TestUI::WorldRect("difficultyPage");
    const Rect screen = TestUI::WorldRect("UIBattleEndSP");
    EXPECT_FALSE(panel.Overlaps(TestUI::WorldRect("header"))) << "under the title and the player's level";
    EXPECT_FALSE(panel.Overlaps(TestUI::WorldRect("btnNext")));
    EXPECT_TRUE(screen.Contains(panel.Min()) && screen.Contains(panel.Max() - Vec2{1, 1}));
    Rect before;
    for (const char* foe : {"enemyPortraits0", "enemyPortraits1"}) {
        SCOPED_TRACE(foe);
        const Rect frame = TestUI::WorldRect(std::string(foe) + "/PIPMissionEnemyPanelPortraitFrame");
        const Rect name = TestUI::WorldRect(std::string(foe) + "/textMCName");
        for (const Rect& part : {frame, name}) {
            EXPECT_TRUE(panel.Contains(part.Min()) && panel.Contains(part.Max() - Vec2{1, 1}));
        }
        EXPECT_LE(name.Max().y, frame.Min().y) << "the name under the frame";
        EXPECT_FALSE(frame.Overlaps(before)) << "beside the foe before";
        before = frame;
    }
}

// An awarded comic's page in both layouts: the comic stands between the "New comic!" banner and Next, and its rarity
// just under it.
TEST_P(BattleEndDifficultyLayout, AnAwardedComicStandsBetweenItsBannerAndNextWithItsRarityUnderIt) {
    OpenOnAnAwardedComic();
    ASSERT_TRUE(TestUI::Shows("btnComic"));
    ASSERT_TRUE(TestUI::Shows("comicRarityIndicator"));
    const Rect comic = TestUI::WorldRect("btnComic");
    const Rect rarity = TestUI::WorldRect("comicRarityIndicator");
    EXPECT_LE(comic.Max().y, TestUI::WorldRect("topBannerBG").Min().y) << "the comic covers its banner";
    EXPECT_LE(rarity.Max().y, comic.Min().y) << "the rarity over the comic";
    EXPECT_LE(comic.Min().y - rarity.Max().y, 60) << "the rarity stands far from its comic";
    EXPECT_GE(rarity.Min().y, TestUI::WorldRect("btnNext").Max().y) << "the rarity over Next";
}

// The boosts' page with its lesson in both layouts: the lesson stands clear of the boosts and of Claim, and of Next.
TEST_P(BattleEndDifficultyLayout, TheBoostLessonStandsClearOfTheBoostsAsThePagesOneAction) {
    // A comic to show keeps the results open.
    OpenOnAnAwardedComic();
    const Transform& window = Deref(TestUI::Find("UIBattleEndSP")).GetTransform();
    Deref(Deref(window.FindDescendant("top")).Object().GetComponent<SimpleAnimator>()).GotoAndPlayByLabel("Boost");
    Deref(window.FindDescendant("boostAwardTutorial")).Object().SetActive(true);
    // The most boosts that a battle gives.
    Deref(Deref(window.FindDescendant("topBoostAwardBoostAwardSet")).Object().GetComponent<SimpleAnimator>())
        .GotoAndPlayByLabel("award2");
    game.RunFor(1);
    ASSERT_TRUE(TestUI::Shows("boostAwardTutorial"));
    const Rect lesson = TestUI::WorldRect("boostAwardTutorial");
    for (const char* part : {"boostSlots0", "boostSlots1", "boostSlots2"}) {
        EXPECT_FALSE(lesson.Overlaps(TestUI::WorldRect(part))) << "over " << part;
    }
    EXPECT_TRUE(TestUI::Shows("btnBoostAwardTutorialDismiss"));
    EXPECT_FALSE(TestUI::Shows("btnClaimButton")) << "Claim waits for the lesson";
    EXPECT_FALSE(TestUI::Shows("btnNext")) << "Claim takes Next's place";
    EXPECT_EQ(TestUI::WorldRect("UIBattleEndSP").Intersection(lesson), lesson) << "the lesson runs off the screen";
}

INSTANTIATE_TEST_SUITE_P(Layouts, BattleEndDifficultyLayout,
                         testing::Values(WindowMode::Portrait, WindowMode::Landscape));

// Comics that a battle awarded, each waiting to be shown in turn; a forced gift goes to the first of them.
TEST(BattleEndComics, TheResultsShowTheAwardedComicsAndOfferTheFirstThatMayBeGiven) {
    TestGame game;
    ComicManager& comics = Deref(ComicManager::GetInstance());
    const auto award = [&](const char* id) {
        const ComicClaim claim = comics.ClaimComic(id, EarnedFromData(EarnedFrom::MissionReward));
        const std::shared_ptr<Comic> comic = comics.GetComic(claim.comicInstanceID);
        Deref(comic.get()).SetAwardNotification(true);
        return claim.comicInstanceID;
    };
    const int64_t first = award("Maelis");
    const int64_t second = award("Brannoch");
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.forceNextRewardGiftable = true;
    CurrentPlayer().SetLastFriendGiftDisplayTime(0);

    game.GoTo("GameScreens", "BattleEndSP");
    game.RunFor(1);
    const auto& view = CheckedCast<BattleEndSP>(TestUI::Find("UIBattleEndSP"));
    EXPECT_EQ(view.GetComicRewards(), (std::vector<int64_t>{first, second}));
    EXPECT_EQ(view.GetComicsToShow(), 2);
    EXPECT_EQ(view.CurrentPage(), "AnimIn_Comic") << "nothing else was earned";
    EXPECT_EQ(state.comicInfoComicInstanceID, first) << "the first comic is the one shown";
    EXPECT_TRUE(state.comicInfoShowContinueButton);
    EXPECT_TRUE(UIManager::GetCondition("UnlockedComic"));
    EXPECT_EQ(state.friendSelectionGiftComicID, "Maelis");
    EXPECT_GT(CurrentPlayer().GetLastFriendGiftDisplayTime(), 0);
    EXPECT_FALSE(state.forceNextRewardGiftable);
    EXPECT_FALSE(comics.GetComic(first)->GetAwardNotification()) << "a hero's comic is shown once";
}

// Each way out of an awarded comic's information, a sale that asks first, and a recruit's celebration, brings the
// results back to the next comic once they are on top again, and only then.
TEST(BattleEndComics, TheResultsGoOnToTheNextComicAfterEachWayOutOfTheComic) {
    TestGame game;
    ComicManager& comics = Deref(ComicManager::GetInstance());
    const auto award = [&](const char* id) {
        const ComicClaim claim = comics.ClaimComic(id, EarnedFromData(EarnedFrom::MissionReward));
        Deref(comics.GetComic(claim.comicInstanceID).get()).SetAwardNotification(true);
        return claim.comicInstanceID;
    };
    const int64_t first = award("Maelis");
    const int64_t second = award("Brannoch");
    GameStateData& state = Deref(GameStateData::GetInstance());
    game.GoTo("GameScreens", "BattleEndSP");
    game.RunFor(1);
    auto& view = CheckedCast<BattleEndSP>(TestUI::Find("UIBattleEndSP"));
    ASSERT_EQ(view.GetComicsToShow(), 2);
    view.OnNextClicked();
    game.RunFor(0.5f);
    ASSERT_EQ(game.State("GameScreens"), "BattleEndSPComicInfo");

    // The page arrow shows the comic's hero on the character screen, whose Back returns to the comic, not past it.
    game.Trigger("ViewCharacterInfoFromComicInfo");
    game.RunFor(0.5f);
    EXPECT_EQ(game.State("GameScreens"), "BattleEndSPCharacterInfo");
    game.Trigger("Back");
    game.RunFor(0.5f);
    EXPECT_EQ(game.State("GameScreens"), "BattleEndSPComicInfo");
    EXPECT_EQ(state.comicInfoComicInstanceID, first) << "the comic left for its hero is shown again";
    EXPECT_EQ(view.GetCurComicReward(), 1);

    game.Trigger("Sell");
    game.RunFor(0.5f);
    EXPECT_EQ(game.State("GameScreens"), "BattleEndSPComicInfoSellConfirmation");
    EXPECT_NE(game.State("Popups"), "ComicConfirmation") << "the results' own question, not the one over others";
    EXPECT_TRUE(TestUI::Find("UIComicConfirmation"));
    game.Trigger("Cancel");
    game.RunFor(0.5f);
    EXPECT_EQ(game.State("GameScreens"), "BattleEndSPComicInfo");
    EXPECT_EQ(state.comicInfoComicInstanceID, first) << "a refused sale keeps the comic shown";
    EXPECT_EQ(view.GetCurComicReward(), 1);

    game.Trigger("Sell");
    game.RunFor(0.5f);
    game.Trigger("Sell");  // the sale is made
    game.RunFor(0.5f);
    EXPECT_EQ(game.State("GameScreens"), "BattleEndSP");
    EXPECT_EQ(state.comicInfoComicInstanceID, second) << "the next comic follows the sale";
    EXPECT_EQ(view.CurrentPage(), "AnimIn_Comic");

    view.OnNextClicked();
    game.RunFor(0.5f);
    ASSERT_EQ(game.State("GameScreens"), "BattleEndSPComicInfo");
    game.Trigger("Recruit");
    game.RunFor(1);
    EXPECT_EQ(game.State("GameScreens"), "BattleEndSPUnlockNotification") << "the results wait for the celebration";
    EXPECT_EQ(view.GetCurComicReward(), 2);
    game.Trigger("AdvanceUnlock");
    ASSERT_TRUE(game.RunUntil([&] { return !game.State("GameScreens").starts_with("BattleEndSP"); }, 5))
        << "after the last comic the results go on: " << game.State("GameScreens");
}

// Between a hero's recruitment and the opening of its celebration the results are still drawn on top, but the flow has
// left them: a press on their comic, their Next or the action key then replays nothing, turns no page and sends no
// "Advance" that the waiting state cannot take, whether the hero's comic was opened by Next or by its own touch (with
// no page of the results still coming in).
void PressTheResultsUnderAWaitingCelebration(bool byNext) {
    TestGame game;
    ComicManager& comics = Deref(ComicManager::GetInstance());
    const ComicClaim claim = comics.ClaimComic("Maelis", EarnedFromData(EarnedFrom::MissionReward));
    Deref(comics.GetComic(claim.comicInstanceID).get()).SetAwardNotification(true);
    game.AcceptConsent();
    game.GoTo("GameScreens", "BattleEndSP");
    game.RunFor(1);
    auto& view = CheckedCast<BattleEndSP>(TestUI::Find("UIBattleEndSP"));
    if (byNext) {
        view.OnNextClicked();
    } else {
        game.Click("btnComic");
    }
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "BattleEndSPComicInfo"; }, 5));
    game.Trigger("Recruit");  // the celebration's condition comes later, as when the popups are busy
    ASSERT_EQ(game.State("GameScreens"), "BattleEndSPUnlockNotification");
    const int shown = view.GetCurComicReward();
    const std::string page = view.CurrentPage();
    game.RunFor(3);
    ASSERT_TRUE(TestUI::CanTap("btnNext")) << "the results are on top until the celebration opens";
    if (byNext) {  // the comic that its touch opened has gone on to its page, and shows no more
        ASSERT_TRUE(TestUI::CanTap("btnComic"));
        game.Click("btnComic");
    }
    game.Click("btnNext");
    view.OnBindingDown("UI.Action");
    game.RunFor(2);
    EXPECT_EQ(game.State("GameScreens"), "BattleEndSPUnlockNotification");
    EXPECT_EQ(view.CurrentPage(), page) << "the comic is not replayed, nor a page turned";
    EXPECT_EQ(view.GetCurComicReward(), shown);
    game.SetCondition("MoreUnlocks", true);
    ASSERT_EQ(game.State("Popups"), "UnlockNotification");
    game.Trigger("AdvanceUnlock");
    ASSERT_TRUE(game.RunUntil([&] { return !game.State("GameScreens").starts_with("BattleEndSP"); }, 5))
        << "after the celebration the results go on: " << game.State("GameScreens");
}

TEST(BattleEndComics, TheResultsUnderAWaitingCelebrationTakeNoPressAfterNext) {
    PressTheResultsUnderAWaitingCelebration(true);
}

TEST(BattleEndComics, TheResultsUnderAWaitingCelebrationTakeNoPressAfterTheComicsTouch) {
    PressTheResultsUnderAWaitingCelebration(false);
}

// The hero's screen that an awarded comic's page opens sells the comic's hero as its own page does: the sale asks over
// the screen, a refusal leaves the hero shown, and once sold the results go on to their next comic.
TEST(BattleEndComics, TheHerosScreenOverTheResultsSellsTheComicAndTheResultsGoOn) {
    TestGame game;
    ComicManager& comics = Deref(ComicManager::GetInstance());
    const auto award = [&](const char* id) {
        const ComicClaim claim = comics.ClaimComic(id, EarnedFromData(EarnedFrom::MissionReward));
        Deref(comics.GetComic(claim.comicInstanceID).get()).SetAwardNotification(true);
        return claim.comicInstanceID;
    };
    const int64_t first = award("Maelis");
    const int64_t second = award("Brannoch");
    game.AcceptConsent();
    // A hero already recruited is the player's to sell, where the screen offers it.
    CurrentPlayer().UnlockFeature(KelmFeature::SellingComics);
    Deref(comics.GetCharacterComic(first)->GetCharacterProgressData().get()).NotifyRecruited(true, false);
    GameStateData& state = Deref(GameStateData::GetInstance());
    game.GoTo("GameScreens", "BattleEndSP");
    game.RunFor(1);
    auto& view = CheckedCast<BattleEndSP>(TestUI::Find("UIBattleEndSP"));
    view.OnNextClicked();
    game.RunFor(0.5f);
    ASSERT_EQ(game.State("GameScreens"), "BattleEndSPComicInfo");
    game.Trigger("ViewCharacterInfoFromComicInfo");
    game.RunFor(0.5f);
    ASSERT_EQ(game.State("GameScreens"), "BattleEndSPCharacterInfo");
    // The sale is offered on the hero's cover.
    ASSERT_TRUE(game.RunUntil([] { return TestUI::CanTap("btnHubShowCoverButtonStatesComicCoverWidget"); }, 5));
    game.Click("btnHubShowCoverButtonStatesComicCoverWidget");
    game.RunFor(1);
    ASSERT_TRUE(TestUI::Shows("btnDestroy"));

    game.Click("btnDestroy");
    game.RunFor(0.5f);
    EXPECT_EQ(game.State("GameScreens"), "BattleEndSPCharacterInfoSellConfirmation");
    EXPECT_TRUE(TestUI::Shows("UIComicConfirmation"));
    EXPECT_TRUE(TestUI::Shows("UICharacterInfo")) << "the question stands over the hero";
    game.Click("UIComicConfirmation/btnCancel");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "BattleEndSPCharacterInfo"; }, 3))
        << "a refused sale leaves the hero shown: " << game.State("GameScreens");
    EXPECT_TRUE(comics.GetComic(first)) << "nothing was sold";
    EXPECT_TRUE(UIManager::GetCondition("CharacterInfoShown")) << "the hero's screen counts as open again";

    game.RunFor(0.5f);
    game.Click("btnDestroy");
    game.RunFor(0.5f);
    ASSERT_EQ(game.State("GameScreens"), "BattleEndSPCharacterInfoSellConfirmation");
    game.Click("UIComicConfirmation/btnSell");
    game.RunFor(0.5f);
    ASSERT_EQ(game.State("Dialogs"), "ConsumeUsedCharWarning") << "a hero the player has used asks once more";
    game.Click("UIConsumeUsedCharacterWarning/button1");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "BattleEndSP"; }, 3))
        << game.State("GameScreens");
    game.RunFor(0.5f);
    EXPECT_FALSE(comics.GetComic(first)) << "the hero's comic is sold";
    EXPECT_EQ(state.comicInfoComicInstanceID, second) << "the next comic follows the sale";
    EXPECT_EQ(view.CurrentPage(), "AnimIn_Comic");
}

// An event counted in wins says "+1 win" and "1 win", not "wins", for the battle's one win, in both languages.
TEST(BattleEndEventScore, AWinProgressionCountsOneWinInTheSingular) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(game.RunUntilLoaded());
    game.SetCondition("GDPRCheckAccepted", true);
    // A comic to show keeps the results open.
    ComicManager& comics = Deref(ComicManager::GetInstance());
    Comic& comic = Deref(
        comics.GetComic(comics.ClaimComic("Maelis", EarnedFromData(EarnedFrom::MissionReward)).comicInstanceID).get());
    const struct {
        SystemLanguage language;
        int oldWins, newWins;
        const char *change, *total;
    } kCases[] = {
        {SystemLanguage::English, 0, 1, "+1 win", "0 wins"},
        {SystemLanguage::English, 1, 3, "+2 wins", "1 win"},
        {SystemLanguage::French, 0, 1, "+1 victoire", "0 victoire"},
        {SystemLanguage::French, 2, 4, "+2 victoires", "2 victoires"},
    };
    for (const auto& kase : kCases) {
        SCOPED_TRACE(fmt::format("{} from {} to {}", kase.language == SystemLanguage::French ? "French" : "English",
                                 kase.oldWins, kase.newWins));
        game.UseLanguage(kase.language);
        comic.SetAwardNotification(true);
        game.GoTo("GameScreens", "BattleEndSP");
        game.RunFor(1);
        auto* results = dynamic_cast<BattleEndSP*>(TestUI::Find("UIBattleEndSP"));
        ASSERT_TRUE(results);
        results->AddEventDetails("ringtoss", "Ring Toss", kase.oldWins, kase.newWins, true, "", 0, false, true,
                                 kase.oldWins, kase.newWins);
        results->SetupEventTallyInfo(kase.oldWins, kase.newWins, false, false, 0, 0, 0, false, true, false, false,
                                     true);
        // The tally waits for its page; its texts are set already.
        const auto text = [&](std::string_view bar, std::string_view label) {
            const Transform& window = results->GetTransform();
            const Transform& holder = bar.empty() ? window : Deref(window.FindDescendant(bar));
            return Deref(Deref(holder.FindDescendant(label)).Object().GetComponent<engine::Label>()).Text();
        };
        // Whole between the labels' tags.
        EXPECT_THAT(text("", "eventScoreLabel"), testing::HasSubstr(fmt::format(">{}<", kase.change)));
        EXPECT_THAT(text("eventTallyTopTallyContent1", "topTotalScoreLabel"),
                    testing::HasSubstr(fmt::format(">{}<", kase.total)));
        game.GoTo("GameScreens", "Empty");
        game.RunFor(1);
    }
}

// An event's points of a thousand or more are written as the language writes numbers: the gain and the tally's total.
TEST(BattleEndEventScore, PointsOfAThousandOrMoreAreGroupedAsTheLanguageWritesNumbers) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(game.RunUntilLoaded());
    game.SetCondition("GDPRCheckAccepted", true);
    ComicManager& comics = Deref(ComicManager::GetInstance());
    Comic& comic = Deref(
        comics.GetComic(comics.ClaimComic("Maelis", EarnedFromData(EarnedFrom::MissionReward)).comicInstanceID).get());
    const struct {
        SystemLanguage language;
        const char *change, *total;
    } kCases[] = {
        {SystemLanguage::English, "+1,500", "1,000"},
        {SystemLanguage::French, "+1\u202f500", "1\u202f000"},
    };
    for (const auto& kase : kCases) {
        SCOPED_TRACE(kase.total);
        game.UseLanguage(kase.language);
        comic.SetAwardNotification(true);
        game.GoTo("GameScreens", "BattleEndSP");
        game.RunFor(1);
        auto* results = dynamic_cast<BattleEndSP*>(TestUI::Find("UIBattleEndSP"));
        ASSERT_TRUE(results);
        results->AddEventDetails("ringtoss", "Ring Toss", 1000, 2500, true, "", 0, false, false, 0, 0);
        results->SetupEventTallyInfo(1000, 2500, false, false, 0, 0, 0, false, true, false, false, false);
        const auto text = [&](std::string_view bar, std::string_view label) {
            const Transform& window = results->GetTransform();
            const Transform& holder = bar.empty() ? window : Deref(window.FindDescendant(bar));
            return Deref(Deref(holder.FindDescendant(label)).Object().GetComponent<engine::Label>()).Text();
        };
        EXPECT_THAT(text("", "eventScoreLabel"), testing::HasSubstr(fmt::format(">{}<", kase.change)));
        EXPECT_THAT(text("eventTallyTopTallyContent1", "topTotalScoreLabel"),
                    testing::HasSubstr(fmt::format(">{}<", kase.total)));
        game.GoTo("GameScreens", "Empty");
        game.RunFor(1);
    }
}

// The results come back many times in a visit, while their event tally and boost panel are hidden: the events that
// these pages' clips call back are there once each, however often the results were shown, and never so many that
// the clip runs out of room and calls them back at once.
TEST(BattleEndSPShowings, EachShowingKeepsTheTallysAndTheBoostPanelsEventsToTheirNumber) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(game.RunUntilLoaded());
    game.SetCondition("GDPRCheckAccepted", true);
    const auto counts = [] {
        const Transform& window = Deref(TestUI::Find("UIBattleEndSP")).GetTransform();
        const auto events = [&](std::string_view node, std::string_view clip, std::string_view child = {}) {
            const Transform* found = window.FindDescendant(node);
            const SceneObject& object = Deref(child.empty() ? found : Deref(found).FindDescendant(child)).Object();
            return Deref(object.GetComponent<Animator>()).Events(clip).size();
        };
        return std::vector{events("eventTallyTop", "EventTally1"), events("eventTallyTop", "AnimIn_EventTallyWins2"),
                           events("eventTallyTopEventTallyTop", "TopmcWinProgression"),
                           events("infoBuyPanel", "startClose", "top")};
    };
    // A comic to show keeps the results open.
    ComicManager& comics = Deref(ComicManager::GetInstance());
    const ComicClaim claim = comics.ClaimComic("Maelis", EarnedFromData(EarnedFrom::MissionReward));
    Comic& comic = Deref(comics.GetComic(claim.comicInstanceID).get());
    std::vector<size_t> first;
    for (int showing = 0; showing < 6; ++showing) {
        SCOPED_TRACE(showing);
        comic.SetAwardNotification(true);
        game.GoTo("GameScreens", "BattleEndSP");
        game.RunFor(1);
        ASSERT_EQ(game.State("GameScreens"), "BattleEndSP");
        if (showing == 0) {
            first = counts();
            EXPECT_EQ(first[0], 2u) << "the tally's first bar begins twice on its clip";
        } else {
            EXPECT_EQ(counts(), first);
        }
        game.GoTo("GameScreens", "Empty");
        game.RunFor(1);
    }
}
}  // namespace
}  // namespace tsr
