#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/records/player_reward_type.h"
#include "content/records/ui_names.h"
#include "core/controls/tsr_button.h"
#include "core/routines/run_delayed.h"
#include "engine/device/device.h"
#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "rewards/reward_spec.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "screens/battle/hud/team_up_selection_widget.h"
#include "screens/missions/battle_end/battle_end_sp.h"
#include "support/scene_census.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// The page's entrance or the page itself.
bool OnPage(const BattleEndSP& view, std::string_view page) {
    const std::string& label = view.CurrentPage();
    return label == page || label == "AnimIn_" + std::string(page) || label == "AnimIn" + std::string(page);
}

// The results on a screen of their own, with the battle-end record and nothing of a game behind them.
class BattleEndWindow : public testing::Test {
protected:
    TestUI ui{std::vector<std::pair<std::string, std::string>>{
        {"flows/battle_end_test.yaml",
         "machines: {GameScreens: {states: {BattleEndTest: {movies: UIBattleEndSP,\n"
         "  transitions: {triggers: Advance, target: BattleEndTest}}}}}\n"}}};
    GameStateData& state = ui.Spawn<GameStateData>();

    // In a state of the test's own, which takes "Advance" and stays.
    BattleEndSP& Show() {
        ui.GoTo("GameScreens", "BattleEndTest");
        ui.RunFor(0.5f);
        return CheckedCast<BattleEndSP>(TestUI::Find("UIBattleEndSP"));
    }
    BattleEndSP& Open() {
        BattleEndSP& view = Show();
        ui.TakeTriggers();
        return view;
    }
};

TEST_F(BattleEndWindow, OpensAndClosesTwiceWithNothingLeftBehind) {
    // The pictures' loader makes the game's one holder of delayed calls on first use, which lives on.
    RunDelayed::OnUpdate([] {});
    ui.GoTo("GameScreens", "Empty");
    const int before = SceneCensus();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Show();
        ui.GoTo("GameScreens", "Empty");
        ui.RunFor(0.5f);
        EXPECT_EQ(SceneCensus(), before);
    }
}

// A battle that earned nothing leaves at once; what is left of the last one is cleared as the window goes.
TEST_F(BattleEndWindow, NothingEarnedAdvancesAtOnceAndTheBattleIsForgottenOnRelease) {
    state.battleEndSPCompletedMission = "no such mission";
    state.battleEndSPWasFirstTimeCompletion = true;
    state.skipOrixMissionBonus = 40;
    state.battleEndSPDifficultyAdjustWinCountBefore = 3;
    Show();
    EXPECT_EQ(ui.TakeTriggers(), "Advance");
    ui.GoTo("GameScreens", "Empty");
    EXPECT_EQ(state.battleEndSPCompletedMission, "");
    EXPECT_FALSE(state.battleEndSPWasFirstTimeCompletion);
    EXPECT_EQ(state.skipOrixMissionBonus, 0);
    EXPECT_EQ(state.battleEndSPDifficultyAdjustWinCountBefore, 0);
}

// Each page once, in the order of the chain: points, playing-with rewards, the foes' levels, Orix; then "Advance".
TEST_F(BattleEndWindow, ShowsEachPageOnceInOrderAndThenAdvances) {
    BattleEndSP& view = Open();
    view.SetRuckusPointAward(25, "");
    view.SetDifficultyAdjustEnemy(0, "Gloomling", 3, 4, 1, false, false, false, "", 0, 0);
    view.SetOrixReward(150, true);
    view.NotifyAllInfoInitialized();
    ui.RunFor(0.1f);
    EXPECT_EQ(view.CurrentPage(), "AnimInRuckusPoints");
    EXPECT_EQ(TestUI::Text("topRuckusPointsWidgetRuckusPointsRuckusPoints"), "+25 ruckus points");
    ui.Click("btnNext");
    EXPECT_TRUE(OnPage(view, "DifficultyAdjust")) << view.CurrentPage();
    ui.Click("btnNext");
    EXPECT_TRUE(OnPage(view, "Orix")) << view.CurrentPage();
    EXPECT_EQ(TestUI::Text("topOrixAwardOrixTextLabel"), "+150");
    EXPECT_TRUE(TestUI::Shows("topOrixAwardCompletionText"));
    EXPECT_FALSE(TestUI::Shows("topOrixAwardBraveryBonus"));
    EXPECT_EQ(ui.TakeTriggers(), "");
    ui.Click("btnNext");
    EXPECT_EQ(ui.TakeTriggers(), "Advance");
    EXPECT_EQ(view.GetRuckusPointDelta(), 0);
    EXPECT_EQ(view.GetPendingOrixReward(), 0);
}

// The team-up won shows at its own look: its cover takes no touch on the results, but it is a prize, not a control that
// the player cannot use, and it does not wear the dimmed look of one.
TEST_F(BattleEndWindow, TheTeamUpWonShowsUndimmedThoughItsCoverTakesNoTouch) {
    BattleEndSP& view = Open();
    view.AddTeamUpAward(0, 10, "Wildfire", 1, 2, "");
    view.SetDidGetTeamUp(true, 1, false, true);
    view.NotifyAllInfoInitialized();
    ui.RunFor(1);
    ASSERT_TRUE(OnPage(view, "TeamUp")) << view.CurrentPage();
    const TeamUpSelectionWidget* slot = nullptr;
    for (const TeamUpSelectionWidget* widget : view.Object().GetComponentsInChildren<TeamUpSelectionWidget>()) {
        slot = widget->Object().Name() == "teamUpSlots0" ? widget : slot;
    }
    const TSRButton& cover = Deref(Deref(slot).GetButtonManager());
    EXPECT_FALSE(cover.IsInteractable());
    EXPECT_EQ(cover.Look().tint, Color::White());
    EXPECT_TRUE(TestUI::Shows("teamUpSlots0/btnInfoButton")) << "its information is there to open";
}

// A press of Next while the page that the last press brought is still coming in is the player's too: it is taken once
// the page is in, not lost.
TEST_F(BattleEndWindow, ANextPressedWhileAPageComesInIsTakenOnceItIsIn) {
    BattleEndSP& view = Open();
    view.SetRuckusPointAward(25, "");
    view.SetOrixReward(150, true);
    view.NotifyAllInfoInitialized();
    ui.RunFor(1);
    ASSERT_EQ(view.CurrentPage(), "RuckusPoints");
    const auto press = [&] {
        ui.Tap(TestUI::WorldRect("btnNext").Center());
        ui.Step();
    };
    press();
    ASSERT_EQ(view.CurrentPage(), "AnimIn_Orix");
    press();
    EXPECT_EQ(ui.TakeTriggers(), "") << "the Orix page is still coming in";
    ui.RunFor(1);
    EXPECT_EQ(ui.TakeTriggers(), "Advance");
    EXPECT_EQ(view.GetPendingOrixReward(), 0);
}

TEST_F(BattleEndWindow, AComicThatLeavesForwardRunsOnIntoComicAndAdvances) {
    BattleEndSP& view = Open();
    view.SetDidGetComics(1);
    view.OnComicClicked();
    EXPECT_EQ(view.CurrentPage(), "BattleEndReward");
    view.OnComicClicked();
    EXPECT_EQ(view.CurrentPage(), "ComicForward");
    // Next on the way out waits for the animation, which goes on by itself.
    view.OnNextClicked();
    EXPECT_EQ(ui.TakeTriggers(), "");
    ui.RunFor(1);
    EXPECT_EQ(view.CurrentPage(), "Comic");
    EXPECT_EQ(view.GetCurComicReward(), 1);
    EXPECT_EQ(ui.TakeTriggers(), "Advance");
}

// A key pressed as a comic's page ends sends a second "Advance" in the same moment, which the map after the results
// would get and no state takes: the results leave once, and once they are on top again the next one goes.
TEST_F(BattleEndWindow, LeavesOnceWhenTwoWaysOnComeInOneMoment) {
    BattleEndSP& view = Open();
    view.SetDidGetComics(1);
    view.OnComicClicked();
    view.OnComicClicked();
    ui.RunFor(1);
    ASSERT_EQ(view.CurrentPage(), "Comic");
    ASSERT_EQ(ui.TakeTriggers(), "Advance");
    view.OnBindingDown("UI.Action");
    view.OnBindingDown("UI.Action");
    EXPECT_EQ(ui.TakeTriggers(), "Advance");
    ui.Settle();
    view.OnBindingDown("UI.Action");
    EXPECT_EQ(ui.TakeTriggers(), "Advance");
}

// Next on a comic passes it as leaving forward does: the information that follows is of the next comic, and after the
// last the results go on.
TEST_F(BattleEndWindow, NextOnAComicCountsItSoThatTheNextOneFollows) {
    BattleEndSP& view = Open();
    view.SetDidGetComics(2);
    view.OnComicClicked();
    view.OnNextClicked();
    EXPECT_EQ(view.GetCurComicReward(), 1);
    EXPECT_EQ(ui.TakeTriggers(), "Advance");
    // The comic's information has opened and closed again by the time the results show the next.
    ui.Settle();
    view.ShowNextComicReward();
    EXPECT_EQ(view.CurrentPage(), "AnimIn_Comic");
    view.OnNextClicked();
    EXPECT_EQ(view.GetCurComicReward(), 2);
    EXPECT_EQ(ui.TakeTriggers(), "Advance");
    ui.Settle();
    view.ShowNextComicReward();
    EXPECT_EQ(ui.TakeTriggers(), "Advance");
}

TEST_F(BattleEndWindow, IgnoresFoesPastTheThirdAndAbilitiesOfFoesItDoesNotHave) {
    BattleEndSP& view = Open();
    view.SetDifficultyAdjustEnemy(3, "Fourth", 1, 2, 1, false, false, false, "", 0, 0);
    EXPECT_TRUE(view.GetDifficultyAdjustEnemies().empty());
    view.SetDifficultyAdjustAbilityLevels(0, true, 1, 1, 2, 2, 3, 3);
    EXPECT_TRUE(view.GetDifficultyAdjustEnemies().empty());
    view.SetDifficultyAdjustEnemy(1, "Second", 1, 2, 1, false, false, false, "", 0, 0);
    view.SetDifficultyAdjustAbilityLevels(1, true, 4, 1, 0, 2, 6, 3);
    ASSERT_EQ(view.GetDifficultyAdjustEnemies().size(), 2u);
    EXPECT_EQ(view.GetDifficultyAdjustEnemies()[1].abilityLevels, (std::vector<int>{4, 6}));
    EXPECT_EQ(view.GetDifficultyAdjustEnemies()[1].abilityColors, (std::vector<int>{1, 3}));
}

TEST(BattleEndRarity, NamesTheIndicatorsLabel) {
    const struct {
        int rarity;
        const char *definition, *item, *shard, *label;
    } cases[] = {
        {1, "ComicBaseData_Item", "Shard", "WildCardCharacter", "WildCard3"},
        {7, "ComicBaseData_Item", "Shard", "WildCardCharacter", "WildCard6"},
        {4, "ComicBaseData_Item", "Shard", "WildCardCharacterAll", "WildCardAll4"},
        {5, "ComicBaseData_Item", "Shard", "Character", "Shard5"},
        {2, "ComicBaseData_Item", "Currency", "", "Uncommon"},
        {6, "ComicBaseDataCharacter", "", "", "Mythic"},
        {7, "ComicBaseDataCharacter", "", "", "OneStar"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BattleEndSP::RarityLabel(c.rarity, c.definition, c.item, c.shard), c.label)
            << c.rarity << " " << c.shard;
    }
}

// A foe's support rank counts from 1; a rank outside the group takes its first support.
TEST(BattleEndSupportCover, TakesTheSupportOfTheRankCountingFromOne) {
    const struct {
        int rank, count, index;
    } cases[] = {{1, 3, 0}, {3, 3, 2}, {0, 3, 0}, {4, 3, 0}, {-1, 3, 0}, {1, 0, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(UIBattleEndSP::SupportIndexForRank(c.rank, c.count), c.index) << c.rank << " of " << c.count;
    }
}

// Only a web address goes to the system's browser: a link from content cannot fire the game's own transitions or open
// a file or a store.
TEST_F(BattleEndWindow, TheEventQuestionOpensOnlyWebAddresses) {
    BattleEndSP& view = Open();
    for (const std::string_view url : {"tsr_internal://transitions=MainMenu", "file:///etc/passwd", "market://details",
                                       "javascript:alert(1)", "https://", "https://a.example/x y"}) {
        view.EventQuestionYesClicked(url);
        ui.Settle();
        EXPECT_EQ(ui.TakeTriggers(), "") << url;
        EXPECT_NE(engine::Device::Get().LastOpenedUrl(), url) << url;
    }
    view.EventQuestionYesClicked("HTTPS://tidefair.example/questions");
    EXPECT_EQ(engine::Device::Get().LastOpenedUrl(), "HTTPS://tidefair.example/questions");
}

// --- The event tally ---

struct RewardStep {
    int threshold;
    PlayerRewardType type = PlayerRewardType::ProgressScore;
    int threshold2 = 0;
};

std::shared_ptr<Leaderboard> Tidefair(std::initializer_list<RewardStep> steps) {
    auto board = std::make_shared<Leaderboard>();
    board->guid = "tidefair-1";
    board->nameLocalized = "The Tidefair";
    board->SetIsValid(true);
    for (const RewardStep& step : steps) {
        auto reward = std::make_shared<RewardSpec>();
        reward->guid = "tidefair-1-" + std::to_string(step.threshold);
        reward->threshold = step.threshold;
        reward->threshold2 = step.threshold2;
        reward->rewardType = step.type;
        reward->progressionReward = true;
        // A reward without a comic of its own still shows, on an empty cover.
        reward->rewardIDs = {""};
        board->rewards.push_back(reward);
    }
    return board;
}

std::string Steps(const EventTallyInfo& entry) {
    std::string text;
    for (const EventRewardInfo& reward : entry.rewards) {
        text += fmt::format("{}-{}{} ", reward.prevThreshold, reward.threshold, reward.achievedReward ? "!" : "");
    }
    return text;
}

SimpleAnimator* Animator(std::string_view path) {
    const std::vector<SceneObject*> nodes = Script::VisibleNodes(path);
    return nodes.empty() ? nullptr : nodes.front()->GetComponent<SimpleAnimator>();
}

class BattleEndTally : public BattleEndWindow {
protected:
    BattleEndSP* view = &Open();

    // The mission's leaderboard as the tally's first entry, with the rewards that the battle reached.
    void Enter(const std::shared_ptr<Leaderboard>& board, int oldScore, int newScore) {
        view = &CheckedCast<BattleEndSP>(TestUI::Find("UIBattleEndSP"));
        view->AddEventDetails(board->guid, board->nameLocalized, oldScore, newScore, true, "", 0, false, false, 0, 0);
        view->SetupEventRewardInfo(board, oldScore, newScore, true, 0);
    }
};

TEST_F(BattleEndTally, ListsTheRewardsThatTheBattleReachedAndTheNextOneToEarn) {
    const struct {
        const char* why;
        std::initializer_list<RewardStep> steps;
        int oldScore, newScore;
        const char* listed;
    } cases[] = {
        {"one reached, the next to earn", {{100}, {300}, {600}, {900}}, 150, 350, "100-300! 300-600 "},
        {"none reached", {{100}, {300}}, 0, 50, "0-100 "},
        {"all reached, the earlier ones before", {{100}, {300}, {600}, {900}}, 650, 950, "600-900! "},
        {"all reached before", {{100}}, 150, 350, ""},
        {"judged in points on the second threshold",
         {{5, PlayerRewardType::ProgressWinsOrScore, 200}},
         100,
         250,
         "0-200! "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        BattleEndSP& fresh = Open();
        Enter(Tidefair(c.steps), c.oldScore, c.newScore);
        ASSERT_EQ(fresh.GetChapterTallyData().size(), 1u);
        EXPECT_EQ(Steps(fresh.GetChapterTallyData().front()), c.listed);
        ui.GoTo("GameScreens", "Empty");
    }
}

// A bar counts its total up and fills segment by segment; an unlock plays on each reward passed, the last only when
// it is reached.
TEST_F(BattleEndTally, TheBarFillsEachSegmentAndUnlocksOnlyWhatWasReached) {
    const struct {
        int newScore;
        const char* rewardLabel;
        int segment;
    } cases[] = {{350, "NewRewardTarget", 1}, {700, "AllRewardsUnlocked", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newScore);
        BattleEndSP& fresh = Open();
        Enter(Tidefair({{100}, {300}, {600}}), 150, c.newScore);
        fresh.SetupEventTallyInfo(150, c.newScore, false, false, 0, 0, 0, false, true, false, false, false);
        fresh.AdvanceToEventTally();
        EXPECT_EQ(fresh.CurrentPage(), "AnimIn_EventTally");
        EXPECT_TRUE(fresh.AdvancedToEventTally());
        ui.RunFor(5);
        const TallyContent& bar = *fresh.GetTallyContents().front();
        EXPECT_FALSE(bar.IsRunning());
        EXPECT_EQ(bar.GetCurrentTotalProgress(), c.newScore);
        EXPECT_EQ(bar.GetCurrentRewardIdx(), c.segment);
        const SimpleAnimator* reward = Animator("eventTallyTopTallyContent1/topProgressBarRewardAnim");
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->GetCurrentLabel(), c.rewardLabel);
        EXPECT_FALSE(TestUI::Shows("eventTallyTopTallyContent2"));
        ui.Click("btnNext");
        EXPECT_FALSE(fresh.AdvancedToEventTally());
        ui.GoTo("GameScreens", "Empty");
    }
}

TEST_F(BattleEndTally, ABarWithNoRewardLeftCountsItsTotalAlone) {
    Enter(Tidefair({{100}}), 150, 350);
    view->SetupEventTallyInfo(150, 350, false, false, 0, 0, 0, false, true, false, false, false);
    view->AdvanceToEventTally();
    ui.RunFor(5);
    EXPECT_EQ(view->GetTallyContents().front()->GetCurrentTotalProgress(), 350);
    EXPECT_EQ(Animator("eventTallyTopTallyContent1")->GetCurrentLabel(), "HideReward");
    EXPECT_EQ(TestUI::Text("eventTallyTopTallyContent1/topTotalScoreLabel"), "<b>350</b>");
}

TEST_F(BattleEndTally, TheHeadingAndThePageFollowTheEventAndTheBattle) {
    const struct {
        const char* why;
        int oldScore, newScore;
        bool ended, horde, retreated, won;
        const char *heading, *clip;
    } cases[] = {
        {"a win", 100, 140, false, false, false, true, "Event progress", "AnimIn_EventTally1"},
        {"a horde's waves", 100, 140, false, true, false, false, "Waves cleared: 2 of 5", "AnimIn_EventTally1"},
        {"a horde retreat without points", 100, 100, false, true, true, false, "No waves cleared",
         "AnimIn_EventTally1"},
        {"a loss", 100, 100, false, false, false, false, "Event progress", "AnimIn_EventInfo"},
        {"an ended event", 100, 140, true, false, false, true, "Event progress", "AnimIn_EventInfo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        BattleEndSP& fresh = Open();
        fresh.AddEventDetails("tidefair-1", "The Tidefair", c.oldScore, c.newScore, true, "", 0, false, false, 0, 0);
        fresh.SetupEventTallyInfo(c.oldScore, c.newScore, c.ended, c.horde, 2, 5, 0, c.retreated, c.won, false, false,
                                  false);
        fresh.AdvanceToEventTally();
        ui.RunFor(0.5f);
        EXPECT_EQ(TestUI::Text("eventTallyHeadingLabel"), fmt::format("<align=\"left\">{}</align>", c.heading));
        EXPECT_EQ(Animator("eventTallyTop")->GetCurrentLabel(), c.clip);
        ui.GoTo("GameScreens", "Empty");
    }
}

// Bars run one after another; one whose total does not move is passed over, so that the next still runs.
TEST_F(BattleEndTally, ABarThatDoesNotMoveLetsTheNextOneRun) {
    view->AddEventDetails("tidefair-1", "The Tidefair", 200, 200, false, "", 0, false, false, 0, 0);
    view->AddEventDetails("season-1", "The Season", 500, 540, true, "", 0, false, false, 0, 0);
    view->SetupEventTallyInfo(200, 200, false, false, 0, 0, 0, false, true, false, false, false);
    view->AdvanceToEventTally();
    ui.RunFor(4);
    const auto& bars = view->GetTallyContents();
    EXPECT_FALSE(bars[0]->IsRunning());
    EXPECT_EQ(bars[0]->GetCurrentTotalProgress(), 200);
    EXPECT_TRUE(bars[1]->startedPlayedProgressAnim());
    EXPECT_EQ(bars[1]->GetCurrentTotalProgress(), 540);
    EXPECT_FALSE(bars[2]->GetVisible()) << "no score target";
}

// The tally waits on an empty page for the server's score, and a later "Advance" does not skip it.
TEST_F(BattleEndTally, WaitsOnAnEmptyPageWhileTheScoreIsMissing) {
    view->SetupEventTallyInfo(100, 100, false, false, 0, 0, 0, false, true, false, true, false);
    EXPECT_TRUE(view->IsWaitingForScoreReceived());
    view->AdvanceToEventTally();
    EXPECT_EQ(view->CurrentPage(), "Empty");
    EXPECT_FALSE(view->AdvancedToEventTally());
    view->GotScore();
    EXPECT_EQ(view->CurrentPage(), "AnimIn_EventTally");
}

// A score target counts each round's missing points down: every round crossed empties, the last stops at what is
// still missing, and a change too small to see moves the bar by a twentieth.
TEST_F(BattleEndTally, AScoreTargetCountsEachRoundDown) {
    const struct {
        const char* why;
        std::vector<int> targets;
        int initialScore, newScore;
        int firstFrom, firstTo;
        float firstFill;
        std::string laterRounds;
    } cases[] = {
        {"three rounds", {100, 250, 450}, 80, 300, 20, 0, 0.2f, "1:150-0 2:200-150 "},
        {"a small change", {1000}, 100, 110, 900, 890, 0.94f, ""},
        {"a small change from full", {100, 200}, 100, 101, 100, 99, 1.0f, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EventTallyInfo entry;
        entry.guid = "tidefair-1_target";
        entry.isScoreTarget = true;
        entry.spScoreTargetInfo.targets = c.targets;
        entry.spScoreTargetInfo.initialScore = c.initialScore;
        entry.spScoreTargetInfo.newScore = c.newScore;
        auto& bar = CheckedCast<ScoreTargetTallyContent>(view->GetTallyContents().at(2).get());
        bar.SetEventTallyInfo(entry);
        EXPECT_EQ(bar.GetCurrentTotalProgress(), c.firstFrom);
        EXPECT_EQ(bar.GetTargetTotalProgress(), c.firstTo);
        EXPECT_NEAR(bar.GetCurrentProgressPct(), c.firstFill, 1e-5);
        std::string later;
        for (const ScoreTargetAnimInfo& round : bar.GetRounds()) {
            later += fmt::format("{}:{}-{} ", round.round, round.initialProgress, round.finalProgress);
        }
        EXPECT_EQ(later, c.laterRounds);
    }
}

TEST(BattleEndShadowText, WrapsTheTextInItsAlignmentAndWeight) {
    using Mode = ShadowText::AlignMode;
    const struct {
        Mode mode;
        bool bold;
        const char* text;
    } cases[] = {
        {Mode::DontModify, false, "40"},
        {Mode::Left, false, "<align=\"left\">40</align>"},
        {Mode::Center, true, "<align=\"center\"><b>40</b></align>"},
        {Mode::Left, true, "<align=\"left\"><b>40</b></align>"},
        {Mode::DontModify, true, "<b>40</b>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShadowText::Markup("40", c.mode, c.bold), c.text);
    }
}

}  // namespace
}  // namespace tsr
