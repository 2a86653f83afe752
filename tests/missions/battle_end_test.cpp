#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ui/ui_names.h"
#include "core/routines/run_delayed.h"
#include "engine/device/device.h"
#include "missions/screens/battle_end/battle_end_sp.h"
#include "save/game_state_data.h"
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
         "machines: {GameScreens: {states: {BattleEndTest: {movies: UIBattleEndSP}}}}\n"}}};
    GameStateData& state = ui.Spawn<GameStateData>();

    // In a state of the test's own, where "Advance" leads nowhere.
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

}  // namespace
}  // namespace tsr
