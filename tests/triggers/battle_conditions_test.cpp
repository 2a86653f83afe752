/*
 * Asks the JSON-written game conditions of a real battle window, in portrait and in landscape. The
 * fixture prepares a battle state, opens the board on it and runs the battle's queue until it is
 * idle. The tests then act by touch, through the board or through the rules, and after each action
 * put questions through Holds, which builds and evaluates a new condition every time. Many answers
 * change while the queue is resolving, so the point at which a question is asked matters as much
 * as its text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "content/records/color_type.h"
#include "content/records/ui_names.h"
#include "engine/device/device.h"
#include "engine/json/serializer.h"
#include "engine/ui/canvas/camera.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/battle/view/game_board.h"
#include "support/test_battle.h"
#include "support/test_ui.h"
#include "triggers/conditions/screen_conditions.h"
#include "triggers/game_condition_manager.h"

namespace tsr {
namespace {

// Moving the tile at (2, 1) up makes three reds; (0, 0) is a plain red tile.
const TestBattleSetUp kConditionsSetUp = {
    .board = "RRBGWKPT/GPRBGWKP/WBGPWTGK/KTWKPBRW/PGKTRWBG/BWPGKPTR/TKBWGRKB/GPTRBKWP",
    .drops = "KTK",
    .heroes = {{"Brannoch"}, {"Ilyra"}, {"Maelis"}},
    .foes = {{"Rubblehulk"}, {"Gloomling"}},
    .shipped = true};

// The battle's own window, in portrait and in landscape, and the conditions that tutorials ask of it.
class BattleConditions : public testing::TestWithParam<WindowMode> {
protected:
    // The platform and the screen size are set, and a step run, before the board is opened, so
    // that the window is built in the layout under test. The prepared state likewise has to be
    // there before the window that plays it.
    BattleConditions() {
        if (GetParam() == WindowMode::Landscape) {
            Device::Get().platform = PlatformKind::Desktop;
            Camera::Main().SetScreenSize({960, 540});
            ui.Step();
        }
        ui.Spawn<PlayerDataLoader>().selectedPlayerData = std::make_shared<PlayerData>();
        TestBattle::Prepare(kConditionsSetUp, state);
        board = &ui.Open<GameBoard>("UIGameBoard");
        RunUntilIdle();
    }
    // The fatal assertion sits in a void helper because GoogleTest does not allow one directly in
    // a constructor. When it fails it leaves this helper alone, and the calling test goes on.
    void RunUntilIdle() { ASSERT_TRUE(TestBattle::RunWindowUntilIdle(ui, Flow())) << Flow().DescribeFrontCommand(); }
    // The board is asked for the position on each call, so the same tile coordinates serve both
    // layouts.
    Vec2 Spot(TileLocation loc) { return board->GetTileScreenLoc(loc.Col(), loc.Row()); }
    BattleFlow& Flow() { return board->Flow(); }
    GameModeGameBoard& Rules() { return *Flow().GetGameBoard(); }
    // Parses the text and evaluates the result at once. Nothing carries over from one question to
    // the next, so the same text may answer differently after the battle has moved on.
    static bool Holds(const std::string& json) {
        const std::shared_ptr<GameCondition> condition =
            GameConditionManager::Create(FromJsonText<std::shared_ptr<GameCondition>>(json));
        return Deref(condition.get()).Evaluate();
    }
    // Taken from the board and not from the test's parameter, so expectations follow the layout
    // that is really in use.
    static bool Portrait() { return GameBoard::verticalLayout(); }

    // Declared first because the state below is spawned from it; members are initialised in the
    // order of their declaration.
    TestUI ui{TestBattle::FilesFor(kConditionsSetUp)};
    GameStateData& state = ui.Spawn<GameStateData>();
    Ref<GameBoard> board;
};

TEST_P(BattleConditions, InputIsAllowedOnlyWhileNothingIsInTheWayAndTheQueueIsIdle) {
    EXPECT_TRUE(Holds(R"({"Type": "BattleInputAllowed"})"));
    // The red at (2, 1) joins the reds at (0, 0) and (1, 0). The next question comes before the
    // queue has been run to its end.
    ui.Drag(Spot({2, 1}), Spot({2, 0}));
    ui.Release(Spot({2, 0}));
    EXPECT_FALSE(Holds(R"({"Type": "BattleInputAllowed"})")) << "the match is still resolving";
    RunUntilIdle();
    // Idle here means that the foes have answered too, and the turn is back with team 0.
    ASSERT_EQ(Rules().curTeam, 0);
    EXPECT_TRUE(Holds(R"({"Type": "BattleInputAllowed"})"));

    // Opens the card of the first foe. The answers below show each filter at work: the team must
    // be the foe's, and the page must be the one on show, here TileStrength.
    board->TryShowCharacterInfoPanel(kEnemyTeam, 0);
    RunUntilIdle();
    EXPECT_FALSE(Holds(R"({"Type": "BattleInputAllowed"})")) << "the character card covers the board";
    EXPECT_TRUE(Holds(R"({"Type": "BattleCharacterInfoDisplaying"})"));
    EXPECT_TRUE(Holds(R"({"Type": "BattleCharacterInfoDisplaying", "Team": "Enemy"})"));
    EXPECT_FALSE(Holds(R"({"Type": "BattleCharacterInfoDisplaying", "Team": "Friendly"})"));
    EXPECT_FALSE(Holds(R"({"Type": "BattleCharacterInfoDisplaying", "Page": "AbilityInfo"})"));
    EXPECT_TRUE(Holds(R"({"Type": "BattleCharacterInfoDisplaying", "Page": "TileStrength"})"));
    board->OnCharacterInfoPanelClose();
    RunUntilIdle();
    // An idle queue is not taken as the end of the closing card; the window gets a further second
    // before it is asked.
    ui.RunFor(1);
    EXPECT_FALSE(Holds(R"({"Type": "BattleCharacterInfoDisplaying"})"));
    EXPECT_TRUE(Holds(R"({"Type": "BattleInputAllowed"})"));
}

// The same shown tile is reported by TileInfoDisplaying in portrait and by
// WidescreenTileHoverDisplaying in landscape, so most expectations compare with Portrait() instead
// of a fixed answer.
TEST_P(BattleConditions, TheTileShownIsFilteredByTypeAndTeamInItsOwnLayout) {
    constexpr char kRed[] = R"({"Type": "TileInfoDisplaying", "TileTypes": ["Red"], "RequiredTeam": "None"})";
    constexpr char kRedHover[] =
        R"({"Type": "WidescreenTileHoverDisplaying", "TileTypes": ["Red"], "RequiredTeam": "None"})";
    EXPECT_FALSE(Holds(kRed));
    EXPECT_FALSE(Holds(kRedHover));
    ui.Tap(Spot({0, 0}));
    RunUntilIdle();
    ASSERT_TRUE(board->GetDisplayingTileInfo());
    EXPECT_EQ(Holds(kRed), Portrait());
    EXPECT_EQ(Holds(kRedHover), !Portrait());
    EXPECT_EQ(Holds(R"({"Type": "BattleInputAllowed"})"), !Portrait()) << "the panel covers the board in portrait";
    // The panel shows a tile of nobody's as the player's, and the player's team is required unless another is named.
    EXPECT_EQ(Holds(R"({"Type": "TileInfoDisplaying", "TileTypes": ["Red"]})"), Portrait());
    EXPECT_EQ(Holds(R"({"Type": "WidescreenTileHoverDisplaying", "TileTypes": ["Red"]})"), !Portrait());
    EXPECT_FALSE(Holds(R"({"Type": "WidescreenTileHoverDisplaying", "TileTypes": ["Red"], "RequiredTeam": "Enemy"})"));
    // Forbidding the player's team refuses the tile, since the panel shows it as the player's.
    // Forbidding the enemy's, further down, lets it through.
    EXPECT_FALSE(Holds(R"({"Type": "TileInfoDisplaying", "ForbiddenTeams": ["Friendly"], "RequiredTeam": "None"})"));
    EXPECT_FALSE(Holds(R"({"Type": "TileInfoDisplaying", "TileTypes": ["Blue"], "RequiredTeam": "None"})"));
    EXPECT_FALSE(
        Holds(R"({"Type": "WidescreenTileHoverDisplaying", "TileFrozenTypes": ["Ice"], "RequiredTeam": "Count"})"));
    EXPECT_EQ(Holds(R"({"Type": "TileInfoDisplaying", "RequiredTeam": "None", "ForbiddenTeams": ["Enemy"]})"),
              Portrait());

    // This kind looks at the board's tiles and not at the panel, so it answers alike in both
    // layouts. There the red tile belongs to nobody, and the default team finds none.
    EXPECT_TRUE(Holds(R"({"Type": "TileOnBoard", "TileTypes": ["Red"], "RequiredTeam": "None"})"));
    EXPECT_FALSE(Holds(R"({"Type": "TileOnBoard", "TileTypes": ["Red"], "TileFrozenTypes": ["Ice"],
                           "RequiredTeam": "None"})"));
    EXPECT_FALSE(Holds(R"({"Type": "TileOnBoard", "TileTypes": ["Red"]})")) << "no red tile of the player's";
}

TEST_P(BattleConditions, AbilitiesHealthAndMatchesAreAskedOfTheRunningBattle) {
    constexpr char kRedAbility[] = R"({"Type": "CanActivateAbility", "Color": "Red"})";
    EXPECT_FALSE(Holds(kRedAbility));
    EXPECT_FALSE(Holds(R"({"Type": "CanActivateAbility", "Color": "None"})"));
    // The points turn the answers from false to true. With red alone charged, the colour None
    // holds as well, so it stands for any colour, while Blue and the hero Ilyra still fail.
    Deref(Rules().GetTeam(kPlayerTeam)).SetTeamActionPointsForColor(ColorType::Red, 8, false, false);
    RunUntilIdle();
    EXPECT_TRUE(Holds(kRedAbility));
    EXPECT_TRUE(Holds(R"({"Type": "CanActivateAbility", "Color": "None"})"));
    EXPECT_TRUE(Holds(R"({"Type": "CanActivateAbility", "Color": "Red", "CharacterId": "Brannoch"})"));
    EXPECT_FALSE(Holds(R"({"Type": "CanActivateAbility", "Color": "Red", "CharacterId": "Ilyra"})"));
    EXPECT_FALSE(Holds(R"({"Type": "CanActivateAbility", "Color": "Blue"})"));

    constexpr char kHurt[] = R"({"Type": "EnemyBelowHealthPercent", "HealthThreshold": 99})";
    constexpr char kSize3[] = R"({"Type": "MatchSizePossible", "Size": 3})";
    EXPECT_TRUE(Holds(R"({"Type": "MatchCanSwapCharacters"})")) << "the heroes lead different colours";
    EXPECT_TRUE(Holds(R"({"Type": "CanRotateCharacters"})")) << "two foes";
    EXPECT_FALSE(Holds(kHurt));
    EXPECT_FALSE(Holds(kSize3)) << "only outside the player's turn";
    ui.Drag(Spot({2, 1}), Spot({2, 0}));
    ui.Release(Spot({2, 0}));
    // Steps frame by frame because RunUntilIdle would run through the foes' turn and back to the
    // player's. The bound on frames makes a stuck battle fail at the assertion below instead of
    // hanging.
    for (int frame = 0; frame < 10'000 && Rules().curTeam == 0; ++frame) {
        ui.Step();
    }
    ASSERT_EQ(Rules().curTeam, 1);
    EXPECT_TRUE(Holds(kHurt));
    EXPECT_TRUE(Holds(kSize3));
    EXPECT_FALSE(Holds(R"({"Type": "MatchCanSwapCharacters"})")) << "only in the player's turn";
    RunUntilIdle();

    // Every condition has to answer false once the battle is left. Three of these held earlier in
    // this test, so their false answer comes from the missing battle.
    ui.GoTo(UIMachine::kGameScreens, UIStateId::kMainMenu);
    for (const char* json : {R"({"Type": "BattleInputAllowed"})", R"({"Type": "CanRotateCharacters"})", kHurt,
                             kRedAbility, R"({"Type": "TileOnBoard", "RequiredTeam": "None"})"}) {
        EXPECT_FALSE(Holds(json)) << json << " with no battle";
    }
}

// Each test runs twice, with the suffix /0 for portrait and /1 for landscape.
INSTANTIATE_TEST_SUITE_P(Layouts, BattleConditions, testing::Values(WindowMode::Portrait, WindowMode::Landscape));

}  // namespace
}  // namespace tsr
