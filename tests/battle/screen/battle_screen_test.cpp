/*
 * Plays whole battles through their window with simulated drags, taps, clicks and keys, and
 * compares what the window shows with what the rules hold. A base fixture prepares the battle
 * state, opens the window and runs the command queue until it is idle; derived fixtures change the
 * teams or skip one of the two layouts. Input is queued and played over time, so a test has to let
 * the window run, until idle or for a set time, before it reads a result. The suites are
 * instantiated for portrait and for landscape, and node names often differ between the two.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/flow/picture_keys.h"
#include "content/records/kelm_feature.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "engine/animation/animator.h"
#include "engine/device/device.h"
#include "engine/host/script.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/abilities/ability_types.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/battle/hud/ability_charge_widgets.h"
#include "screens/battle/hud/ability_selection_menu.h"
#include "screens/battle/hud/character_selection_panel.h"
#include "screens/battle/hud/game_status.h"
#include "screens/battle/hud/tabbed_ability_list.h"
#include "screens/battle/hud/team_up_selection_widget.h"
#include "screens/battle/panels/tile_prompt_panel.h"
#include "screens/battle/view/game_board.h"
#include "support/test_battle.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// Moving the tile at (2, 1) up makes three reds.
const TestBattleSetUp kScreenSetUp = {
    .board = "RRBGWKPT/GPRBGWKP/WBGPWTGK/KTWKPBRW/PGKTRWBG/BWPGKPTR/TKBWGRKB/GPTRBKWP",
    .drops = "KTK",
    .heroes = {{"hero"}, {"friend"}},
    .foes = {{"foe"}, {"henchman"}}};

// The battle's window, in portrait and in landscape.
class BattleScreen : public testing::TestWithParam<WindowMode> {
protected:
    // The platform and the screen size are set before the window opens, and one step lets the
    // change take effect, so the board is built for the wanted layout. Portrait is what the test
    // window starts with. The player's data is new for each test, so unlocked features and saved
    // choices do not carry over.
    explicit BattleScreen(const TestBattleSetUp& teams = kScreenSetUp) : setUp(teams) {
        if (GetParam() == WindowMode::Landscape) {
            Device::Get().platform = PlatformKind::Desktop;
            Camera::Main().SetScreenSize({960, 540});
            ui.Step();
        }
        ui.Spawn<PlayerDataLoader>().selectedPlayerData = std::make_shared<PlayerData>();
        Open();
    }
    // Prepares the battle in the state first and opens the window on it second. Tests call it
    // again after leaving the game screen, to begin another battle; board is then pointed at the
    // new window, and anything taken from the old one must not be used any more.
    void Open() {
        TestBattle::Prepare(setUp, state);
        board = &ui.Open<GameBoard>("UIGameBoard");
        RunUntilIdle();
    }
    // Plays the queued commands to their end. On failure the message names the command at the
    // front, which is the one that hangs. A failed assertion here leaves only this helper, so the
    // calling test still goes on.
    void RunUntilIdle() { ASSERT_TRUE(TestBattle::RunWindowUntilIdle(ui, Flow())) << Flow().DescribeFrontCommand(); }
    // Only sends the gesture, with the release on the target cell, and does not wait for the move
    // to be played. Tests use that gap to look at the screen before anything has happened.
    void Drag(TileLocation from, TileLocation to) {
        ui.Drag(Spot(from), Spot(to));
        ui.Release(Spot(to));
    }
    // Also takes cells beyond the board's edge, such as {-1, 0} or {8, 3}, for which it gives the
    // point where such a cell would lie.
    Vec2 Spot(TileLocation loc) { return board->GetTileScreenLoc(loc.Col(), loc.Row()); }
    BattleFlow& Flow() { return board->Flow(); }
    // Asked anew at each use, since a reopened battle has another flow and another board of rules.
    GameModeGameBoard& Rules() { return *Flow().GetGameBoard(); }
    // Reads the first character's health from the values that the window displays, not from the
    // rules. The two differ while commands are still being played.
    int ShownHealth(int team) { return At(board->Values(team).characters, 0).Int(UIValueType::HealthMin); }

    // A copy, because derived fixtures pass a temporary. It must stay declared above ui, whose
    // initializer reads it, as ui must stay above state, which is spawned in it: members are
    // initialized in the order of their declaration.
    const TestBattleSetUp setUp;
    // The screens that follow a battle stand in as plain windows: what they do belongs to their own tests.
    using Files = std::vector<std::pair<std::string, std::string>>;
    static Files WithPlainScreensAfter(Files files) {
        for (const char* screen : {"ui/map/metagame_map.yaml", "ui/menus/main_menu.yaml"}) {
            files.emplace_back(screen, "extends: shared/screen\ncomponent: Window");
        }
        return files;
    }
    TestUI ui{WithPlainScreensAfter(TestBattle::FilesFor(setUp))};
    GameStateData& state = ui.Spawn<GameStateData>();
    Ref<GameBoard> board;
};

TEST_P(BattleScreen, ADragPlaysAWholeRoundAndTheScreenCatchesUp) {
    Drag({2, 1}, {2, 0});
    // The swap has been sent but not played, so the foe still shows full health.
    EXPECT_EQ(ShownHealth(kEnemyTeam), 1000);
    RunUntilIdle();
    EXPECT_EQ(Rules().playerTurnsSinceInit, 1);
    EXPECT_LT(ShownHealth(kEnemyTeam), 1000);
    // Once the queue is empty the screen has caught up, and the shown health equals that of the
    // rules on both sides.
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        EXPECT_EQ(ShownHealth(team), Rules().GetCharacter(team, 0)->GetHealthMin());
    }
    // At least three, as the match itself has three red tiles and tiles that fall afterwards may
    // add more.
    EXPECT_GE(board->Values(kPlayerTeam).GetAPForColor(ColorType::Red), 3);
    EXPECT_EQ(board->curTeam, kPlayerTeam);
}

TEST_P(BattleScreen, ABadSwapSwingsBackAndCostsNoTurn) {
    // Row 0 begins with R R B and row 1 with G P R. Swapping the first two cells of column 0 gives
    // G R B and R P R, which lines up nothing.
    Drag({0, 0}, {0, 1});
    RunUntilIdle();
    // Gives the tiles time to swing back, so that the next drag finds them at rest.
    ui.RunFor(1);
    EXPECT_EQ(Rules().playerTurnsSinceInit, 0);
    Drag({2, 1}, {2, 0});
    // The count is 1 after two drags, so the refused swap was not counted. It is read before the
    // good swap has been played out.
    EXPECT_EQ(Rules().tilesSwappedByDrag, 1);
}

TEST_P(BattleScreen, ATilesInformationOpensAndIsKnownToClose) {
    ui.Tap(Spot({0, 0}));
    RunUntilIdle();
    ASSERT_TRUE(board->GetDisplayingTileInfo());
    // Portrait opens a panel with a name field, while landscape writes the same name into a line
    // of text and shows a picture of the tile beside it.
    EXPECT_EQ(ui.Text(GameBoard::verticalLayout() ? "tileInfoPanel/txtName" : "txtTileInfoPanelLine1H"), "Red Tile");
    EXPECT_EQ(ui.Shows("tileInfoPanelTileWidgetH"), !GameBoard::verticalLayout());
    // A swap closes the information without a tap on any close button.
    Drag({2, 1}, {2, 0});
    RunUntilIdle();
    EXPECT_FALSE(board->GetDisplayingTileInfo());
}

// A tile that holds an ability names it, with its owner beside it, unless the tile is frozen; then only the name shows.
TEST_P(BattleScreen, ATileThatHoldsAnAbilityDescribesItAndSelectsItUnlessFrozen) {
    // The same ability is attached to the plain tile and to both countdowns, so the differences in
    // the table come from the subtype and the frozen state alone.
    const TileInfo::AbilityInfo ability{.ownerTeam = 0, .name = "Long Fuse", .desc = "Bursts in 3 turns."};
    const struct {
        const char* why;
        TileSubType subType;
        TileType type;
        TileFrozenType frozen;
        std::vector<TileInfo::AbilityInfo> abilities;
        const char* name;
        // Looked at in portrait only, where the panel has an owner's icon and a charge bar. The
        // plain tile shows the charge bar and no owner, the free countdown the reverse, and the
        // webbed countdown and the critical tile neither.
        bool ownerShown, chargeShown;
    } cases[] = {
        {"plain", TileSubType::None, TileType::Red, TileFrozenType::None, {ability}, "Red Tile", false, true},
        {"countdown", TileSubType::Countdown, TileType::Red, TileFrozenType::None, {ability}, "Long Fuse", true, false},
        {"webbed countdown",
         TileSubType::Countdown,
         TileType::Red,
         TileFrozenType::Web,
         {ability},
         "Long Fuse",
         false,
         false},
        {"crit", TileSubType::None, TileType::Crit, TileFrozenType::None, {}, "Crit Tile", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TileInfo info{.loc = {3, 3}, .name = "Red Tile", .desc = "Gives red AP.", .color = ColorType::Red};
        info.type = c.type;
        info.subType = c.subType;
        info.frozen = c.frozen;
        info.abilityInfos = c.abilities;
        // The panel writes the name that it is given, so the critical tile has to bring its own.
        if (c.type == TileType::Crit) {
            info.name = "Crit Tile";
        }
        board->ShowTileInfoPanel(info, false);
        ui.RunFor(0.5f);
        if (GameBoard::verticalLayout()) {
            EXPECT_EQ(ui.Text("tileInfoPanel/txtName"), c.name);
            EXPECT_EQ(ui.Shows("tileInfoPanel/characterIconTop"), c.ownerShown);
            EXPECT_EQ(ui.Shows("tileInfoPanel/abilityChargeBar"), c.chargeShown);
        } else {
            EXPECT_EQ(ui.Text("txtTileInfoPanelLine1H"), c.name);
        }
        ASSERT_TRUE(board->GetDisplayingTileInfo());
        EXPECT_EQ(board->GetDisplayingTileInfo()->tileFrozenType, c.frozen);
        board->HideTileInfoPanel(true);
        // Landscape's line follows the pointer, so the board is also told that the pointer is over
        // no tile. Without this the hidden information could be called up again before the last
        // check.
        board->TileHoveredChanged({-1, -1});
        ui.RunFor(0.5f);
        EXPECT_FALSE(board->GetDisplayingTileInfo());
    }
}

// Kept open until its ability is used, the panel refuses every close.
TEST_P(BattleScreen, AForcedTilePanelStaysUntilTheNextTile) {
    if (!GameBoard::verticalLayout()) {
        GTEST_SKIP() << "The landscape line follows the pointer.";
    }
    TileInfo info{.loc = {3, 3}, .name = "Red Tile", .desc = "Gives red AP.", .color = ColorType::Red};
    // The second argument pins the panel. Neither the close button nor the plain hide below may
    // then take it away.
    board->ShowTileInfoPanel(info, true);
    ui.RunFor(0.5f);
    ui.Click("tileInfoPanel/btnClose");
    board->HideTileInfoPanel(false);
    ui.RunFor(0.5f);
    EXPECT_TRUE(ui.Shows("tileInfoPanel/txtName"));
    // Showing a tile without the pin releases the panel, and the same close button works again.
    board->ShowTileInfoPanel(info, false);
    ui.RunFor(0.5f);
    ui.Click("tileInfoPanel/btnClose");
    ui.RunFor(0.5f);
    EXPECT_FALSE(ui.Shows("tileInfoPanel/txtName"));
    EXPECT_FALSE(board->GetDisplayingTileInfo());
}

TEST_P(BattleScreen, EachPromptSendsItsAnswerAndCanBeCancelled) {
    // The third field says whether a choice can be picked. "2" cannot, which the effect case
    // relies on.
    const std::vector<InputChoice> choices = {{"0", {}, true}, {"1", {}, true}, {"2", {}, false}};
    // Fetches the input afresh at each call, so a check sees the answer that has arrived by then
    // and not an older copy.
    const auto input = [&] { return Flow().GetPlayerInput(); };
    const struct {
        const char* why;
        std::function<void()> ask, answer;
        std::function<bool()> arrived;
    } cases[] = {
        {"tiles", [&] { Flow().RequestPlayerInputTileList({}, 1, 1, false, {}); },
         [&] {
             ui.Tap(Spot({3, 4}));
             ui.RunFor(0.5f);
             ui.Click("tilePromptPanel/btnOK");
         },
         [&] { return input().tileList == std::vector<TileLocation>{{3, 4}}; }},
        {"character", [&] { Flow().RequestCharacterChoiceInput(CharacterChoiceInputType::EnemyCharacter, choices, 1); },
         [&] { ui.Click("choices/choice[1]"); },
         [&] { return input().characterInputChoices == std::vector<std::string>{"1"}; }},
        {"effect",
         [&] { Flow().RequestEffectSetChoiceInput(EffectSetChoiceInputType::EffectSetChoice, choices, "", {}, false); },
         [&] {
             // This choice is not available, so the click must send nothing. Were it taken, the
             // answer would be "2" and the prompt would close before the next click.
             ui.Click("choices/choice[2]");
             ui.Click("choices/choice[0]");
         },
         [&] { return input().effectSetInputChoice == "0"; }},
        {"pattern", [&] { Flow().RequestPatternInput(PatternInputType::Pattern, choices, "", 2); },
         [&] {
             // The picks are made backwards, second choice and then first, yet the answer is {1,
             // 2}: positions counted from 1 and sent in rising order.
             ui.Click("choices/choice[1]");
             ui.Click("choices/choice[0]");
         },
         [&] { return input().patternInputChoice == std::vector{1, 2}; }},
        {"points", [&] { Flow().RequestRuckusInput(30, 120, {}); }, [&] { ui.Click("tilePromptPanel/btnOK"); },
         [&] { return input().HasToggleChoice() && !input().GetToggleChoice(); }},
    };
    for (const auto& c : cases) {
        // The cancelled round comes first, while no answer of this kind has been given yet. After
        // an answered round, a leftover value could make arrived true although the cancelling had
        // worked.
        for (const bool cancel : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, cancelled: {}", c.why, cancel));
            c.ask();
            ui.RunFor(0.5f);
            ASSERT_TRUE(board->IsTilePromptPanelOpen());
            cancel ? ui.Click("tilePromptPanel/btnCancel") : c.answer();
            EXPECT_FALSE(board->IsTilePromptPanelOpen());
            EXPECT_EQ(c.arrived(), !cancel);
        }
    }
}

// A number that a character sends to itself has nowhere to go, and stays where it starts.
TEST_P(BattleScreen, ANumberAimedAtItsOwnStartStaysThere) {
    FloatingMessage message;
    message.number[0] = 40;
    message.messageSeconds = 1;
    // With and without room to move. In both runs start and target are the same point, so the
    // distance is zero, and a direction found by dividing by it would not be finite.
    for (const float maxMoveDist : {30.f, 0.f}) {
        SCOPED_TRACE(maxMoveDist);
        message.target = FloatingMessage::Target{
            .team = kPlayerTeam, .character = 0, .maxMoveDist = maxMoveDist, .speed = 5, .extraPostMoveSeconds = 1};
        board->DisplayCharMessage(kPlayerTeam, 0, message);
        ui.RunFor(0.1f);
        // The newest number is taken from the back, as one from the earlier round may still be on
        // the screen.
        const std::vector<SceneObject*> shown = Script::VisibleNodes("messageContainer/damageNumberTemplate");
        ASSERT_FALSE(shown.empty());
        const Vec3 at = shown.back()->GetTransform().Position();
        const Vec2 start = board->GetCharScreenLoc(kPlayerTeam, 0);
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        EXPECT_NEAR(at.x, start.x, 0.01f);
        EXPECT_NEAR(at.y, start.y, 0.01f);
        ui.RunFor(1);
    }
}

// Choices of both teams fill two rows of buttons; a pattern goes in the order offered, once enough are picked.
TEST_P(BattleScreen, SixCharacterChoicesTakeTwoRowsAndAPatternIsSentInOrder) {
    // The choices are added to the board directly, without the flow: 0 to 2 for the player's team
    // and 3 to 5 for the foes.
    for (int i = 0; i < 6; ++i) {
        board->AddInputCharacterChoice(std::to_string(i), {}, true, i < 3 ? kPlayerTeam : kEnemyTeam);
    }
    board->ShowCharacterChoiceInput("Whom?");
    ui.RunFor(0.5f);
    EXPECT_TRUE(ui.Shows("choices/choice[5]"));
    EXPECT_FALSE(ui.Shows("choices/choice[6]"));
    // A single character choice is sent by the click on it, so there is nothing to confirm.
    EXPECT_FALSE(ui.Shows("tilePromptPanel/btnOK"));
    board->HideCharacterChoiceInput();
    ui.RunFor(0.5f);

    std::vector<InputChoice> choices;
    for (int i = 0; i < 6; ++i) {
        choices.push_back({std::to_string(i), {}, true});
    }
    Flow().RequestPatternInput(PatternInputType::Pattern, choices, "", 2);
    ui.RunFor(0.5f);
    // The first click picks the choice and the second drops it, so the count goes from 1 back to
    // 0. If the second click counted as another pick, the two that are needed would be reached and
    // the prompt would close.
    ui.Click("choices/choice[5]");
    ui.Click("choices/choice[5]");
    ui.RunFor(0.5f);
    ASSERT_TRUE(board->IsTilePromptPanelOpen()) << "a choice picked and dropped again sends nothing";
    ui.Click("choices/choice[5]");
    ui.Click("choices/choice[2]");
    ui.RunFor(0.5f);
    EXPECT_FALSE(board->IsTilePromptPanelOpen());
    // Choices 5 and 2 were picked in that order. Counted from 1 they are 6 and 3, and they are
    // sent sorted as 3, 6.
    EXPECT_EQ(Flow().GetPlayerInput().patternInputChoice, (std::vector{3, 6}));
}

// A pattern shown again starts its count afresh, so the picks from before count no more.
TEST_P(BattleScreen, APatternShownAgainForgetsItsEarlierPicks) {
    const std::vector<InputChoice> choices = {{"0", {}, true}, {"1", {}, true}, {"2", {}, true}};
    Flow().RequestPatternInput(PatternInputType::Pattern, choices, "", 2);
    ui.RunFor(0.5f);
    ui.Click("choices/choice[0]");
    // Shows the pattern prompt again while choice 0 is still picked. If that pick still counted,
    // the click on choice 1 would complete the pattern as {1, 2}, and the expected {2, 3} could
    // not come about.
    board->ShowPatternInput("", 2);
    ui.RunFor(0.5f);
    ui.Click("choices/choice[1]");
    ui.Click("choices/choice[2]");
    ui.RunFor(0.5f);
    EXPECT_FALSE(board->IsTilePromptPanelOpen());
    EXPECT_EQ(Flow().GetPlayerInput().patternInputChoice, (std::vector{2, 3}));
}

TEST_P(BattleScreen, APauseHoldsACascadeAndARetreatLeavesNothingForTheNextBattle) {
    Drag({2, 1}, {2, 0});
    ui.Trigger(UITrigger::kPause);
    // The test raises the board's pause signal itself, next to the trigger that opens the pause
    // menu, and lowers it again after resuming.
    GameApp::onBoardPaused(true);
    // The front command is noted right after the pause. Finding the same one there after twenty
    // seconds shows that the cascade stood still and did not merely run slowly.
    const std::string front = Flow().DescribeFrontCommand();
    ui.RunFor(20);
    EXPECT_FALSE(Flow().IsQueueEmpty());
    EXPECT_EQ(Flow().DescribeFrontCommand(), front);
    ui.Click("resumeButton");
    GameApp::onBoardPaused(false);
    RunUntilIdle();
    EXPECT_LT(ShownHealth(kEnemyTeam), 1000);

    // The second half leaves the battle through the pause menu and its confirming prompt.
    ui.Trigger(UITrigger::kPause);
    ui.RunFor(0.5f);
    ui.Click("retreatButton");
    ui.Click("btnPromptYes");
    EXPECT_EQ(ui.State(UIMachine::kPopups), "Empty");
    ui.RunFor(5);
    // What follows the battle's end belongs to the screens after it.
    EXPECT_THAT(ui.TakeTriggers(), testing::HasSubstr("Retreat BattleEnded"));

    // Leaving the game screen closes the board and ends its flow, so the flow has to be gone
    // before the next battle opens. That battle must start with full health and accept input, with
    // nothing left of the first one.
    ui.GoTo(UIMachine::kGameScreens, "Empty");
    EXPECT_FALSE(BattleFlow::IsValid());
    Open();
    EXPECT_EQ(ShownHealth(kEnemyTeam), 1000);
    EXPECT_TRUE(Flow().AcceptingInput());
}

// With a mouse a closed panel leaves the pointer over the board: the tile under it is neither described nor pressed.
TEST_P(BattleScreen, ThePanelsButtonThatClosesItOverTheBoardTouchesNoTile) {
    ui.Trigger(UITrigger::kPause);
    ui.RunFor(0.5f);
    ASSERT_TRUE(ui.Shows("resumeButton"));
    ui.Click("resumeButton");
    EXPECT_EQ(ui.State(UIMachine::kPopups), "Empty");
    // Long enough for a description of the tile under the pointer to appear, if the click had
    // reached the board.
    ui.RunFor(3);
    RunUntilIdle();
    EXPECT_FALSE(board->GetDisplayingTileInfo());
    EXPECT_EQ(Rules().playerTurnsSinceInit, 0);
}

TEST_P(BattleScreen, KeepingOnFightingClosesThePauseAndNoRetreatFollows) {
    ui.Trigger(UITrigger::kPause);
    ui.RunFor(0.5f);
    ui.Click("retreatButton");
    // Empties the list of recorded triggers, so that the check below sees only what the answer
    // "No" sets off.
    ui.TakeTriggers();
    ui.Click("btnPromptNo");
    EXPECT_EQ(ui.State(UIMachine::kPopups), "Empty");
    EXPECT_EQ(ui.TakeTriggers(), "Close");
    EXPECT_TRUE(BattleFlow::IsValid());
}

// A second "Pause" while the pause opens or stands, as a key on the pause button that still holds the selection fires,
// is the pause's own: no other machine is left to take it.
TEST_P(BattleScreen, ASecondPauseIsTakenByThePauseThatItFindsOpen) {
    // Two triggers with no step between them, so the second arrives while the pause is still
    // opening. The third, further down, arrives when it is open.
    UIManager::TriggerTransition(UITrigger::kPause);
    UIManager::TriggerTransition(UITrigger::kPause);
    ui.RunFor(0.5f);
    ui.Trigger(UITrigger::kPause);
    EXPECT_EQ(ui.State(UIMachine::kPopups), "Pause");
    ui.Click("resumeButton");
    // One click on resume is enough, which shows that the pauses did not pile up.
    EXPECT_EQ(ui.State(UIMachine::kPopups), "Empty");
}

TEST_P(BattleScreen, WavesAndPuzzlesShowTheirBanners) {
    // The counter beside the foes left says which wave is fought, from its start to the next one's.
    board->ShowWaveMessage(false, 2, 5, 3);
    ui.RunFor(2);
    EXPECT_EQ(ui.Text("currentWaveTxtLabel"), "Wave 2 of 5");
    // With true the message first says that wave 2 is cleared and then announces wave 3 by itself.
    // The last argument is the number of foes that the counter shows in the new wave.
    board->ShowWaveMessage(true, 2, 5, 4);
    ui.RunFor(0.5f);
    EXPECT_EQ(ui.Text("completedWaveTxtLabel"), "Wave 2 of 5 cleared");
    // Half a second in, the banner already says "cleared" while the counter still belongs to wave
    // 2. It turns to wave 3 together with the second banner, by about 2.1 seconds.
    EXPECT_EQ(ui.Text("currentWaveTxtLabel"), "Wave 2 of 5");
    ui.RunFor(1.6f);
    EXPECT_EQ(ui.Text("beginWaveTxtLabel"), "Wave 3 of 5");
    EXPECT_EQ(ui.Text("numEnemiesCounter"), "4");
    EXPECT_EQ(ui.Text("currentWaveTxtLabel"), "Wave 3 of 5");
    // A wave's points are written as the language writes numbers.
    board->ShowWaveRewardMessage("", "", 1250);
    ui.RunFor(0.5f);
    EXPECT_NE(ui.Text("waveRewardMessageLabel").find("1,250"), std::string::npos) << ui.Text("waveRewardMessageLabel");

    board->UpdateWinConditionTitle("Match red");
    // The button for the puzzle's goal is shown in landscape only.
    EXPECT_EQ(ui.Shows("btnPuzzleModeShutter"), !GameBoard::verticalLayout());
}

TEST_P(BattleScreen, TheTutorialsFindTilesRowByRowAndNoneOutsideABattle) {
    // The method is static and finds the current battle by itself, so it can also be called when
    // there is none. The empty lists and the false flags leave the tile type as the only filter.
    const auto find = [](std::vector<TileType> types) {
        return GameBoard::GetTilesOnBoard(types, {}, {}, false, false, false, false);
    };
    const std::vector<TileLocation> teamUps = find({TileType::Auxiliary});
    ASSERT_EQ(teamUps.size(), 7u);
    // The set-up has seven cells marked T. Going row by row, (7, 0) comes before (5, 2); going
    // column by column, the T at (0, 6) would be first.
    EXPECT_EQ(teamUps[0], TileLocation(7, 0));
    EXPECT_EQ(teamUps[1], TileLocation(5, 2));
    EXPECT_TRUE(find({TileType::Crit}).empty());
    ui.GoTo(UIMachine::kGameScreens, "Empty");
    ASSERT_FALSE(BattleFlow::IsValid());
    EXPECT_TRUE(find({TileType::Auxiliary}).empty());
}

// Off the board, a cell's neighbours in the next row or column are not it: the pointer is over no cell at all.
TEST_P(BattleScreen, ThePointerIsOverTheCellUnderItAndOverNoneOffTheBoard) {
    // The four corners and one cell inside, so an error at an edge or a mix-up of column and row
    // shows.
    for (const TileLocation loc :
         {TileLocation(0, 0), TileLocation(7, 0), TileLocation(3, 4), TileLocation(0, 7), TileLocation(7, 7)}) {
        ui.MoveTo(Spot(loc));
        EXPECT_EQ(board->UnderCursor(), std::optional(loc)) << loc.Col() << "," << loc.Row();
    }
    // One point beyond each side. With cells numbered row by row, column 8 of row 3 would be 3 * 8
    // + 8 = 32, which is also the number of cell (0, 4), so the column has to be checked on its
    // own.
    for (const TileLocation loc : {TileLocation(-1, 0), TileLocation(8, 3), TileLocation(3, 8), TileLocation(0, -1)}) {
        ui.MoveTo(Spot(loc));
        EXPECT_EQ(board->UnderCursor(), std::nullopt) << loc.Col() << "," << loc.Row();
    }
}

// A controller's swap counts from the top left cell and goes through the rules' own selection.
TEST_P(BattleScreen, AControllerSwapsTheSelectedTileWithACellCountedFromTheTopLeft) {
    // A tile is already selected when the battle opens. The next line moves the selection to (2,
    // 1).
    ASSERT_TRUE(board->IsTileSelected());
    Flow().SelectedTile(2, 1, false, false);
    RunUntilIdle();
    // Row before column here: 0, 2 is the cell that a drag calls {2, 0}. The swap makes the three
    // reds of the set-up, which is why a turn is counted.
    board->TrySwapSelectedTile(0, 2);
    RunUntilIdle();
    EXPECT_EQ(Rules().playerTurnsSinceInit, 1);
}

TEST_P(BattleScreen, AShiftKeyHoldsTheDeveloperConsoleOpenOnlyWithCheatsOn) {
    const struct {
        bool cheats;
        KeyCode key;
        bool shown;
    } cases[] = {{false, KeyCode::LeftShift, false},
                 {true, KeyCode::LeftShift, true},
                 {true, KeyCode::RightShift, true},
                 {true, KeyCode::A, false}};
    EXPECT_FALSE(ui.Shows("debugConsole"));
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        board->SetCheatsEnabled(c.cheats);
        // The board reports the key as not handled, on press and on release, even when the key
        // shows the console.
        EXPECT_FALSE(board->OnButtonDownEvent(c.key));
        EXPECT_EQ(ui.Shows("debugConsole"), c.shown);
        EXPECT_FALSE(board->OnButtonReleasedEvent(c.key));
        // The console lasts only as long as the key is held, so each case starts with it hidden.
        EXPECT_FALSE(ui.Shows("debugConsole"));
    }
}

#if TSR_DEVELOPER
// The battle's developer hooks find their tile and change nothing, on the board or on the screen.
TEST_P(BattleScreen, TheDeveloperHooksLeaveTheBoardAndTheQueueAsTheyWere) {
    // Reads the type of each cell from the rules, so that the boards before and after can be
    // compared as plain lists.
    const auto types = [&] {
        std::vector<TileType> all;
        for (const TileLocation loc : Rules().GetBoard().Locations()) {
            all.push_back(Rules().GetBoard().At(loc).GetTileType());
        }
        return all;
    };
    const std::vector<TileType> before = types();
    // The hooks work on the cell under the pointer, so the pointer has to be over the board first.
    ui.MoveTo(Spot({3, 4}));
    board->DebugSetTileTypeUnderCursor(TileType::Crit);
    board->DebugSetTileSubTypeUnderCursor(TileSubType::Countdown);
    board->DebugSetTileFrozenUnderCursor(TileFrozenType::Web);
    board->DebugClearCommandInfo();
    board->DebugSetCommandInfo4Arg(1, true, "Blast", "DebugActivateAbility", 1, 0, 0, false);
    board->DebugSetCommandInfo(2, false, "", "");
    board->DebugResetCommands();
    EXPECT_TRUE(Flow().IsQueueEmpty());
    EXPECT_EQ(types(), before);
    // A normal swap afterwards shows that the hooks left the board playable.
    Drag({2, 1}, {2, 0});
    EXPECT_EQ(Rules().tilesSwappedByDrag, 1);
}
#endif

// Each side shows a counter for each of the six colours, and one for the team-ups' pool only once the player has
// team-ups: the same in both layouts, whose counters stand in the tray in portrait and beside the busts in landscape.
// A match's gains flash in portrait over the closed tray, each over its own counter, and for those counters only.
TEST_P(BattleScreen, EachSideCountsAndFlashesSixColoursAndTheTeamUpsPoolOnlyWithTeamUps) {
    // Gives the numbers of the bars whose node is visible in the given row. Comparing that list
    // finds missing counters as well as surplus ones.
    const auto shown = [&](const char* row, const char* node) {
        std::vector<int> bars;
        for (int bar = 0; bar < AbilityChargeIndicator::kcNumBars; ++bar) {
            if (ui.Shows(fmt::format("{}/{}{}", row, node, bar))) {
                bars.push_back(bar);
            }
        }
        return bars;
    };
    const std::vector<int> colours = {0, 1, 2, 3, 4, 5};
    const std::vector<int> withPool = {0, 1, 2, 3, 4, 5, kAuxiliaryBar};
    const bool portrait = GameBoard::verticalLayout();
    for (const bool teamUps : {false, true}) {
        SCOPED_TRACE(teamUps ? "with team-ups" : "without team-ups");
        if (teamUps) {
            // The window has to be opened again after unlocking, as the battle that is already
            // open was set up without team-ups.
            CurrentPlayer().UnlockFeature(KelmFeature::TeamUps);
            ui.GoTo(UIMachine::kGameScreens, "Empty");
            Open();
        }
        const std::vector<int>& expected = teamUps ? withPool : colours;
        std::vector<Vec2> flashes;
        if (portrait) {
            Team& heroes = Deref(Rules().GetTeam(kPlayerTeam));
            for (const ColorType color : ColorTypeC::kAPColors) {
                heroes.SetTeamActionPointsForColor(color, 4, true, true);
            }
            // The changes above were collected and not shown. The flush sends them together, and a
            // single step is enough for the flashes to appear.
            heroes.FlushCacheUINotifications(true);
            ui.Step();
            EXPECT_EQ(shown("allyPopups", "tileWrapper"), expected) << "the pop-ups that flash";
            // The places are noted now because the flashes soon fade, while the counters to
            // compare them with appear only once the tray is open. The two are never on the screen
            // at the same time here.
            for (const int bar : shown("allyPopups", "tileWrapper")) {
                flashes.push_back(ui.WorldRect(fmt::format("allyPopups/tileWrapper{}", bar)).Center());
            }
            ui.RunFor(2);
            ui.Click("btnAPBarToggle");
            ui.RunFor(1);
        }
        for (const char* side : portrait ? std::array{"contentAllyTiles", "contentEnemyTiles"}
                                         : std::array{"heroCountersH", "villainCountersH"}) {
            SCOPED_TRACE(side);
            EXPECT_EQ(shown(side, "tileCount"), expected);
        }
        // Bounded by both lists, since a failed check above does not stop the test and the lists
        // may then differ in length.
        for (size_t i = 0; i < flashes.size() && i < expected.size(); ++i) {
            const Vec2 counter = ui.WorldRect(fmt::format("contentAllyTiles/tileCount{}", expected[i])).Center();
            EXPECT_NEAR(flashes[i].x, counter.x, 1) << "the flash of bar " << expected[i] << " stands over its counter";
        }
        if (portrait) {
            ui.Click("btnAPBarToggle");  // The choice is kept for the next battle.
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BattleScreen, testing::Values(WindowMode::Portrait, WindowMode::Landscape));

// A hero's maximum health with a fraction, which his record and the battle round alike: from the full health of his
// record he comes whole, and every point that he loses shows where his health is written.
class RoundedHealth : public BattleScreen {
protected:
    // The record holds 662.6 points, which round to 663. The other hero, the foes and the tiles
    // are those of the shared set-up.
    RoundedHealth()
        : BattleScreen({.board = kScreenSetUp.board,
                        .drops = kScreenSetUp.drops,
                        .heroes = {{.id = "hero", .health = 662, .healthFraction = 0.6f}, {"friend"}},
                        .foes = kScreenSetUp.foes}) {}
};

TEST_P(RoundedHealth, AHeroAtTheFullHealthOfHisRecordComesWholeAndShowsEveryPointThatHeLoses) {
    Character& hero = Deref(Rules().GetCharacter(kPlayerTeam, 0));
    ASSERT_EQ(hero.GetHealthMax(), 663);
    EXPECT_EQ(hero.GetTempTotalHealth(), 663);

    const std::string heroes = GameBoard::verticalLayout() ? "charSelectPanel0" : "charSelectLeftH";
    // Opens the card of the hero in front, reads the health line and closes the card again, so
    // that the next call finds the portrait free to be clicked.
    const auto panelHealth = [&] {
        ui.Click(heroes + "/portraitTop0");
        ui.RunFor(1);
        const std::string shown = ui.Text("characterInfoPanel/txtHealth");
        ui.Click("characterInfoPanel/btnClose");
        ui.RunFor(1);
        return shown;
    };
    EXPECT_EQ(panelHealth(), "663/663");
    // 662 is the whole part of the record's health and one point below the rounded maximum. It
    // must read as 662/663, so a loss of a single point is not rounded away.
    for (const int health : {662, 600}) {
        hero.SetNewRegularHealth(health);
        // Setting the health changes the rules only. The window is told which values to read
        // again, as a blow in battle would do.
        Rules().NotifyUIValuesChanged(kPlayerTeam, 0, {UIValueType::HealthMin, UIValueType::TempTotalHealth});
        EXPECT_EQ(panelHealth(), fmt::format("{}/663", health));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, RoundedHealth, testing::Values(WindowMode::Portrait, WindowMode::Landscape));

// The same window with the game's own characters, for their abilities.
class BattleHud : public BattleScreen {
protected:
    BattleHud()
        : BattleScreen({.board = kScreenSetUp.board,
                        .heroes = {{"Brannoch"}, {"Ilyra"}, {"Maelis"}},
                        .foes = {{"Rubblehulk"}, {"Gloomling"}},
                        .shipped = true}) {}
    // Sets the pool to the amount and does not add to it, so 0 empties it. Waiting for idle lets
    // the buttons and counters follow before the test goes on.
    void GiveAP(ColorType color, int amount, int team = kPlayerTeam) {
        Deref(Rules().GetTeam(team)).SetTeamActionPointsForColor(color, amount, false, false);
        RunUntilIdle();
    }
};

TEST_P(BattleHud, AChargedAbilityFiresFromItsButton) {
    // In portrait the widget opens a menu and the entry in it fires the ability. If the ability
    // lacks charge the menu stays open, and a tap beside it clears the way for the next attempt.
    const auto tryToFire = [&] {
        if (GameBoard::verticalLayout()) {
            ui.Click("heroCharges/abilityChargeWidgets0");
            ui.Click("heroCharges/abilityMenus0/abilityData0");
            if (ui.Shows("btnCloseMenu")) {
                ui.Tap(Spot({0, 0}) + Vec2{0, 400});
            }
        } else {
            ui.Tap(Vec2{-730, -210});  // The first entry of the heroes' list.
        }
        RunUntilIdle();
    };
    const int health = ShownHealth(kEnemyTeam);
    // Six points are one short of Hammerfall's cost of seven, and the eight given later are
    // enough.
    GiveAP(ColorType::Red, 6);
    if (GameBoard::verticalLayout()) {  // In landscape such a tap opens a dialog.
        tryToFire();
    }
    EXPECT_EQ(ShownHealth(kEnemyTeam), health);
    GiveAP(ColorType::Red, 8);
    if (GameBoard::verticalLayout()) {  // The tray starts closed.
        ui.Click("btnAPBarToggle");
        ui.RunFor(0.5);
    }
    EXPECT_EQ(ui.Text(GameBoard::verticalLayout() ? "contentAllyTiles/tileCountTileCounter1"
                                                  : "heroCountersH/tileCountTileCounter1"),
              "<b>8</b>");
    tryToFire();
    EXPECT_LT(ShownHealth(kEnemyTeam), health);
    // The menu closes by itself when its ability fires.
    EXPECT_FALSE(ui.Shows("btnCloseMenu"));
}

TEST_P(BattleHud, AFoeAtTheBackBecomesTheTargetAndOneInFrontOpensItsCard) {
    const std::string foes = GameBoard::verticalLayout() ? "charSelectPanel1" : "charSelectRightH";
    // A click on a portrait at the back brings that foe to the front and makes it the target. The
    // same foe is then in slot 0, where a click opens its card.
    ui.Click(foes + "/portraitTop1");
    RunUntilIdle();
    ui.RunFor(1);
    EXPECT_EQ(board->Values(kEnemyTeam).curChar, 1);
    if (!GameBoard::verticalLayout()) {
        EXPECT_EQ(ui.Text(foes + "/bars0/charNameFlipped"), "Gloomling");
    }
    ui.Click(foes + "/portraitTop0");
    ui.RunFor(1);
    EXPECT_EQ(ui.Text("characterInfoPanel/txtName"), "Gloomling");
    // The cards run on across the teams: one step back from the foe in front leads to the hero in
    // front.
    ui.Click("m_btnPreviousChar");
    EXPECT_EQ(ui.Text("characterInfoPanel/txtName"), "Brannoch");

    // The stats first; the abilities a page to the right, by slot.
    EXPECT_TRUE(ui.Shows("characterInfoPanel/atxtPageStatDesc"));
    // The page buttons appear only where there is a page to go to: none to the left on the stats,
    // and none to the right on the abilities.
    EXPECT_FALSE(ui.Shows("characterInfoPanel/oPageLeftButtonManager"));
    ui.Click("oPageRightButtonManager");
    EXPECT_EQ(ui.Text("txtDescriptionHeading"), "Hammerfall");
    EXPECT_FALSE(ui.Shows("characterInfoPanel/atxtPageStatDesc"));
    EXPECT_FALSE(ui.Shows("oPageRightButtonManager"));
    ui.Click("pageAbilityTileButtonManager1");
    EXPECT_EQ(ui.Text("txtDescriptionHeading"), "Shield Wall");
    ui.Click("oPageLeftButtonManager");
    EXPECT_TRUE(ui.Shows("characterInfoPanel/atxtPageStatDesc"));
    EXPECT_FALSE(ui.Shows("txtDescriptionHeading"));
    ui.Click("characterInfoPanel/btnClose");
    ui.RunFor(1);
    EXPECT_FALSE(ui.Shows("characterInfoPanel"));
}

TEST_P(BattleHud, EachBackPortraitAnswersForItsOwnCharacterAndAFlippedPanelReadsItsStatusFromTheTop) {
    CharacterSelectionPanelBase& heroes = board->GetCharSelectPanel(kPlayerTeam);
    std::vector<int> picked;
    // Replaces the panel's own handler with one that only records. The clicks then bring nobody to
    // the front, and the characters stay in their slots while the test compares them.
    heroes.SelectedCharCallback = {board.Get(), [&picked](int, int character) { picked.push_back(character); }};
    const std::string path(heroes.Object().Name());
    for (int slot : {2, 1, 0}) {
        ui.Click(path + "/portraitTop" + std::to_string(slot));
    }
    EXPECT_EQ(picked, (std::vector{heroes.GetCharInSlot(2), heroes.GetCharInSlot(1), heroes.GetCharInSlot(0)}));
    // The characters must differ too, as the comparison above would also hold if each slot named
    // the same one.
    EXPECT_NE(picked[0], picked[1]);

    // The status belongs to the character in slot 1. A flipped panel has nodes of its own for it,
    // so flipping must move the text from one set to the other and back, with no copy left
    // visible.
    heroes.SetCharStatus(heroes.GetCharInSlot(1), 1, "Stunned");
    heroes.SetFlipped(true);
    EXPECT_EQ(ui.Text(path + "/portraitFlippedStatusText1"), "Stunned");
    EXPECT_FALSE(ui.Shows(path + "/portraitStatusText1"));
    heroes.SetFlipped(false);
    EXPECT_FALSE(ui.Shows(path + "/portraitFlippedStatusText1"));
    EXPECT_EQ(ui.Text(path + "/portraitStatusText1"), "Stunned");
}

// A controller walks the heroes outwards, crosses to the foes from the front hero, and stops at the last portrait.
TEST_P(BattleHud, AControllerWalksThePortraitsAndTargetsOnlyAFoe) {
    const auto focus = [&] {
        const CharacterSelectionPanelBase& panel = board->GetCharSelectPanel(board->GetFocusedTeamInStatus());
        return std::pair(board->GetFocusedTeamInStatus(), panel.focusedSlot());
    };
    // The first step only switches the focus on, at the front hero. Steps of -1 then go outwards
    // to slot 2 and stop there, and steps of +1 come back, cross to the foes and stop at slot 1,
    // since there are two foes. The last two steps lead back to the front hero.
    const struct {
        int delta;
        std::pair<int, int> focused;  // Team, slot.
    } steps[] = {{-1, {0, 0}}, {-1, {0, 1}}, {-1, {0, 2}}, {-1, {0, 2}}, {1, {0, 1}}, {1, {0, 0}},
                 {1, {1, 0}},  {1, {1, 1}},  {1, {1, 1}},  {-1, {1, 0}}, {-1, {0, 0}}};
    for (const auto& step : steps) {
        board->MoveGameStatusFocus(step.delta);
        EXPECT_EQ(focus(), step.focused) << "after a step of " << step.delta;
    }
    board->TargetFocusedCharacter();
    RunUntilIdle();
    EXPECT_EQ(board->Values(kEnemyTeam).curChar, 0) << "a hero is no target";
    // From the front hero the first step crosses to the foe in front and the second reaches the
    // foe behind.
    board->MoveGameStatusFocus(1);
    board->MoveGameStatusFocus(1);
    board->TargetFocusedCharacter();
    RunUntilIdle();
    ui.RunFor(1);
    EXPECT_EQ(board->Values(kEnemyTeam).curChar, 1);
    // The chosen foe has moved into the front slot, so the focus at slot 0 still lies on the
    // character that was targeted.
    EXPECT_EQ(focus(), (std::pair(1, 0))) << "the focus goes back to the front";
    board->ShowInfoForFocusedCharacter();
    ui.RunFor(1);
    EXPECT_EQ(ui.Text("characterInfoPanel/txtName"), "Gloomling");
}

INSTANTIATE_TEST_SUITE_P(Layouts, BattleHud, testing::Values(WindowMode::Portrait, WindowMode::Landscape));

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// The portrait widgets, tray and menus, which landscape does without.
class PortraitHud : public BattleHud {
protected:
    // Runs after the base constructor, so the battle is already open and the layout can be asked
    // for. Skipping here keeps the test's body from running.
    void SetUp() override {
        if (!GameBoard::verticalLayout()) {
            GTEST_SKIP() << "Landscape shows plain counters and lists.";
        }
    }
    GameStatus& Status() { return Deref(board->Object().GetComponentInChildren<GameStatus>()); }
    // The team-ups' widget with one entry: Kessa's Wildfire at level 37, cost 10.
    AbilityChargeWidget& TeamUpWidgetWithWildfire() {
        auto& heroes =
            dynamic_cast<AbilityChargeWidgetsManager&>(Deref(Status().GetAbilityChargeIndicator(kPlayerTeam)));
        // The heroes of this battle bring no team-ups, so the widget is filled by hand, in the
        // order setup, pre-init, abilities, post-init. The last step ties the widget's selection
        // to the manager's description panel.
        AbilityChargeWidget& widget = Deref(heroes.Widget(AbilityChargeWidgetsManager::knCharSlotForTeamUpAbilities));
        widget.Setup();
        widget.PreInit(kPlayerTeam, AbilityChargeWidgetsManager::knCharSlotForTeamUpAbilities, true);
        widget.InitNthAbility(0, 0, kAuxiliaryBar, 10, 0, "Wildfire", "Burns them all.", 0, "Kessa", 37, false, 1);
        widget.PostInit({&heroes, &AbilityChargeWidgetsManager::ShowAbilityInfo}, {});
        return widget;
    }
    // Gives a component of the last visible node on the path. A hidden node is not found, so the
    // part has to be on the screen when this is called.
    template <class T>
    static T& Part(std::string_view path) {
        const std::vector<SceneObject*> nodes = Script::VisibleNodes(path);
        return Deref(Deref(nodes.empty() ? nullptr : nodes.back()).GetComponent<T>());
    }
};

TEST_P(PortraitHud, TheTrayFlashesGainsWhileClosedShinesThemWhileOpenAndRisesForOtherChanges) {
    AbilityChargeIndicator& heroes = Deref(Status().GetAbilityChargeIndicator(kPlayerTeam));
    EXPECT_FALSE(ui.Shows("contentAllyTiles"));
    // The second argument is the new total and not the gain. With the third true the change is
    // treated as one from a match, which flashes over the closed tray.
    heroes.ModifyAndShowBarCharge(1, 5, true, true);
    ui.Step();
    EXPECT_TRUE(ui.Shows("allyPopups/tileWrapper1/pop"));
    EXPECT_EQ(ui.Text("allyPopups/text1"), "<b>5</b>");
    heroes.ModifyAndShowBarCharge(2, 3, true, true);
    heroes.ModifyAndShowBarCharge(2, 1, true, true);  // A loss shows nothing.
    ui.Step();
    EXPECT_EQ(ui.Text("allyPopups/text2"), "<b>3</b>");

    ui.Click("btnAPBarToggle");
    ui.RunFor(0.5);
    EXPECT_TRUE(CurrentPlayer().showAPBar);
    EXPECT_EQ(ui.Text("contentAllyTiles/tileCountTileCounter1"), "<b>5</b>");
    heroes.ModifyAndShowBarCharge(1, 9, true, true);
    ui.Step();
    EXPECT_EQ(Part<SimpleAnimator>("contentAllyTiles/tileCount1").GetCurrentLabel(), "Shine");
    // The tray is open, so the gain to 9 shines on the counter, and the pop-up keeps the 5 of its
    // last flash.
    EXPECT_EQ(ui.Text("allyPopups/text1"), "<b>5</b>");
    EXPECT_EQ(heroes.GetBarCharge(1), 9);

    ui.Click("btnAPBarToggle");
    ui.RunFor(0.5);
    EXPECT_FALSE(CurrentPlayer().showAPBar);
    EXPECT_FALSE(ui.Shows("contentAllyTiles"));
    // As an ability would: each change holds the tray up for a second more.
    heroes.ModifyAndShowBarCharge(3, 4, false, true);
    // The first change holds the tray up until about 1.0. The second, at 0.6, extends that to
    // about 1.6, so the tray still stands at 1.4 and is gone at 2.0.
    ui.RunFor(0.6);
    EXPECT_TRUE(ui.Shows("contentAllyTiles"));
    heroes.ModifyAndShowBarCharge(3, 2, false, true);
    ui.RunFor(0.8);
    EXPECT_TRUE(ui.Shows("contentAllyTiles"));
    ui.RunFor(0.6);
    EXPECT_FALSE(ui.Shows("contentAllyTiles"));
}

TEST_P(PortraitHud, MatchedAPFliesOnlyToAWidgetThatSpendsIt) {
    AbilityChargeIndicator& heroes = Deref(Status().GetAbilityChargeIndicator(kPlayerTeam));
    // The counter is shared by all widgets, so the test looks at how it changes and not at its
    // value.
    const int before = AbilityChargeWidget::ApFxCount();
    heroes.DisplayAPFx({0, 0}, 1);  // Brannoch spends red.
    const int sent = AbilityChargeWidget::ApFxCount();
    EXPECT_GT(sent, before);
    heroes.DisplayAPFx({0, 0}, kAuxiliaryBar);  // Nobody here has a team-up.
    EXPECT_EQ(AbilityChargeWidget::ApFxCount(), sent);
}

// Matched AP flies to every widget of the side that spends it, whether the widget shows or not.
TEST_P(PortraitHud, MatchedAPFliesToAWidgetAlsoWhileItIsHidden) {
    auto& heroes = dynamic_cast<AbilityChargeWidgetsManager&>(Deref(Status().GetAbilityChargeIndicator(kPlayerTeam)));
    int before = AbilityChargeWidget::ApFxCount();
    heroes.DisplayAPFx({0, 0}, 1);
    const int sent = AbilityChargeWidget::ApFxCount() - before;
    ASSERT_GT(sent, 0);
    // Includes the slot of the team-ups. A slot may have no widget, and such slots are passed
    // over.
    for (int slot = 0; slot <= AbilityChargeWidgetsManager::knCharSlotForTeamUpAbilities; ++slot) {
        if (AbilityChargeWidget* widget = heroes.Widget(slot)) {
            widget->Object().SetActive(false);
        }
    }
    before = AbilityChargeWidget::ApFxCount();
    heroes.DisplayAPFx({0, 0}, 1);
    EXPECT_EQ(AbilityChargeWidget::ApFxCount() - before, sent);
}

// The panel's description goes through the text formatter, which takes the sizes out of a label that fits its text.
TEST_P(PortraitHud, TheAbilitysDescriptionIsFormattedForItsLabel) {
    auto& heroes = dynamic_cast<AbilityChargeWidgetsManager&>(Deref(Status().GetAbilityChargeIndicator(kPlayerTeam)));
    const AbilityInfo info = {
        .nColor = 1, .sName = "Hammerfall", .sDesc = "<size=\"40\">Smites</size> a foe.", .nCost = 8};
    // Shown once beforehand because the label can be found only while it is visible. The second
    // call formats the text again, now that the label shrinks its text to fit, and the size tags
    // disappear.
    heroes.ShowAbilityInfo(info);
    ui.RunFor(0.5);
    Part<Label>("abilityTextDescription").SetShrinkToFit(true);
    heroes.ShowAbilityInfo(info);
    ui.RunFor(1);
    EXPECT_EQ(ui.Text("abilityTextDescription"), "Smites a foe.");
}

TEST_P(PortraitHud, ASelectedAbilityThatLosesItsChargeStillStopsItsLoopWhenLeft) {
    // A manager is spawned so that the selected ability has something to play its looping sound.
    ui.Spawn<AudioManager>();
    GiveAP(ColorType::Red, 8);
    ui.Click("heroCharges/abilityChargeWidgets0");
    Ref<MenuAbilityData> selected = MenuAbilityData::selectedAbility;
    ASSERT_TRUE(selected && selected->IsCharged());
    EXPECT_TRUE(selected->HoldsLoopingSound());
    EXPECT_TRUE(ui.Shows("abilityTextName"));
    // The points vanish while the ability is still selected. Leaving it must stop the loop
    // although the ability no longer counts as charged; if stopping depended on the charge, the
    // sound would go on.
    GiveAP(ColorType::Red, 0);
    EXPECT_FALSE(selected->IsCharged());
    ui.Tap(Spot({0, 0}) + Vec2{0, 400});  // Beside the menu.
    ui.RunFor(0.5);
    EXPECT_FALSE(ui.Shows("btnCloseMenu"));
    EXPECT_FALSE(ui.Shows("abilityTextName"));
    EXPECT_FALSE(selected->HoldsLoopingSound());
}

TEST_P(PortraitHud, AWidgetThatBecomesReadyPulsesInStepWithOneAlreadyPulsing) {
    auto& heroes = dynamic_cast<AbilityChargeWidgetsManager&>(Deref(Status().GetAbilityChargeIndicator(kPlayerTeam)));
    const auto pulse = [&](int slot) -> const Animator& {
        return Deref(Deref(heroes.Widget(slot)).ReadyIndicator().animator.Get());
    };
    heroes.UpdateAbilityActive(true, kPlayerTeam, 0, 0, false, 0);
    EXPECT_EQ(Deref(pulse(0).CurrentClip()).name, "Ready");
    ui.RunFor(0.4);
    // The second widget starts 0.4 seconds after the first. Had its pulse begun at zero, it would
    // stay behind by that much.
    heroes.UpdateAbilityActive(true, kPlayerTeam, 1, 0, false, 0);
    ui.RunFor(0.3);
    EXPECT_EQ(Deref(pulse(1).CurrentClip()).name, "Ready");
    // Keeps the fraction of the current round and drops the rounds completed, as the two pulses
    // have run for different times.
    const auto round = [](const Animator& a) { return a.NormalizedTime() - std::floor(a.NormalizedTime()); };
    // Within one frame of the pulse's own rate.
    const float frame = 1.0f / (AbilityChargeWidget::kReadyPulseFrameRate * Deref(pulse(0).CurrentClip()).length);
    EXPECT_NEAR(round(pulse(1)), round(pulse(0)), frame);
    // Makes sure that the pulse is well under way, so the two do not agree merely because both
    // stand near their start.
    EXPECT_GT(round(pulse(0)), 0.5f);

    // A second charged ability of the same widget does not restart its pulse; the last one stops it.
    const float before = pulse(0).NormalizedTime();
    heroes.UpdateAbilityActive(true, kPlayerTeam, 0, 1, false, 0);
    EXPECT_FLOAT_EQ(pulse(0).NormalizedTime(), before);
    // One ability of the widget is still charged after this call. Only the next one takes the last
    // charge away and returns the frame to its default, while the other widget goes on pulsing.
    heroes.UpdateAbilityActive(false, kPlayerTeam, 0, 0, false, 0);
    heroes.UpdateAbilityActive(false, kPlayerTeam, 0, 1, false, 0);
    EXPECT_TRUE(Deref(heroes.Widget(0)).GetFrameIsDefault());
    EXPECT_FALSE(Deref(heroes.Widget(1)).GetFrameIsDefault());
}

TEST_P(PortraitHud, ATeamUpIsDescribedWithItsCardAndShowsOnceUsedThatItIs) {
    auto& heroes = dynamic_cast<AbilityChargeWidgetsManager&>(Deref(Status().GetAbilityChargeIndicator(kPlayerTeam)));
    heroes.SetTeamUpPortraitInfo(0, {.imageKey = "AuxAbilityCharPort0", .offsetX = 5, .flippedX = true});
    const AbilityInfo teamUp = {.nColor = kAuxiliaryBar,
                                .nOriginalColor = 1,
                                .sName = "Ember Volley",
                                .sDesc = "Burns a row.",
                                .sCostText = "Cost 9",
                                .nCharge = 3,
                                .nChar = AbilityChargeWidgetsManager::knCharSlotForTeamUpAbilities,
                                .nAbility = 0,
                                .nCost = 9,
                                .nCharLevel = 142};
    // Looks the card up by name at each call, so it is asked for only after the panel has been
    // shown.
    const auto card = [] {
        return &Deref(Deref(SceneObject::Find("abilityTextAPCostWidgetTeamUp")).GetComponent<TeamUpSelectionWidget>());
    };
    const auto costBox = [] { return Part<SimpleAnimator>("abilityTextAPCostWidget").Label(); };
    heroes.ShowAbilityInfo(teamUp);
    ui.RunFor(0.5);
    EXPECT_TRUE(ui.Shows("abilityTextAPCostWidgetTeamUp"));
    EXPECT_EQ(card()->id, "TeamUpAbilitySelection_3_0");
    EXPECT_EQ(ui.Text("abilityTextAPCostWidgetTeamUp/txtCharacterLevel"), "142");
    EXPECT_EQ(ui.Text("abilityTextAPCostWidgetTeamUp/txtAbilityName"), "Ember Volley");
    EXPECT_EQ(costBox(), "TeamUp");
    EXPECT_FALSE(ui.Shows("abilityTextAPCostWidgetUsedBannerArt"));

    // Marks the team-up as used. The panel picks this up when the ability is shown again, not from
    // the info passed in, which is the same as before.
    heroes.SetAbilityDisabled(AbilityChargeWidgetsManager::knCharSlotForTeamUpAbilities, 0);
    heroes.ShowAbilityInfo(teamUp);
    ui.RunFor(0.5);
    EXPECT_EQ(costBox(), "TeamUpUsed");
    EXPECT_TRUE(ui.Shows("abilityTextAPCostWidgetUsedBannerArt"));

    // A character's own ability has no card.
    heroes.ShowAbilityInfo({.nColor = 1, .sName = "Hammerfall", .sDesc = "Smites.", .nCost = 8});
    ui.RunFor(0.5);
    EXPECT_EQ(costBox(), "Default");
    EXPECT_FALSE(ui.Shows("abilityTextAPCostWidgetTeamUp"));
}

// The entry of a team-up in its widget's menu gives the card the level that the team-up came with.
TEST_P(PortraitHud, ATeamUpsEntryShowsItsCardAtTheTeamUpsLevel) {
    AbilityChargeWidget& widget = TeamUpWidgetWithWildfire();
    // Selects the entry directly, without opening the menu by a click. The description panel
    // follows through the callback set in the widget's post-init.
    widget.Menu().Entry(0).Select();
    ui.RunFor(0.5);
    EXPECT_TRUE(ui.Shows("abilityTextAPCostWidgetTeamUp"));
    EXPECT_EQ(ui.Text("abilityTextAPCostWidgetTeamUp/txtCharacterLevel"), "37");
    EXPECT_EQ(ui.Text("abilityTextAPCostWidgetTeamUp/txtAbilityName"), "Wildfire");
}

// A team-up fires once: its spent entry reads as used, not as ready, though its pool still holds the cost.
TEST_P(PortraitHud, ASpentTeamUpsEntryReadsAsUsedWhateverItsPool) {
    AbilityChargeWidget& widget = TeamUpWidgetWithWildfire();
    MenuAbilityData& entry = widget.Menu().Entry(0);
    const auto costText = [&] {
        return Deref(Deref(entry.GetTransform().FindDescendant("costText")).Object().GetComponent<Label>()).Text();
    };
    // Ten points are exactly the cost, so the entry reads as ready before it is spent.
    entry.SetColorCharge(kAuxiliaryBar, 10);
    EXPECT_EQ(costText(), "Ready");
    entry.SetDisabled();
    EXPECT_EQ(costText(), "Used");
}

TEST_P(PortraitHud, AMenuEntryCountsItsChargeUpToItsCostAndThenReadsAsReady) {
    // The cost is seven: below it the entry shows points and cost, from seven on it reads "Ready",
    // and surplus points are not shown.
    const std::pair<int, const char*> cases[] = {{3, "3/7"}, {7, "Ready"}, {30, "Ready"}};
    for (const auto& [points, text] : cases) {
        SCOPED_TRACE(points);
        GiveAP(ColorType::Red, points);
        ui.Click("heroCharges/abilityChargeWidgets0");
        EXPECT_EQ(ui.Text("heroCharges/abilityMenus0/abilityData0/costText"), text);
        // Closes the menu by a tap beside it, so that the click in the next round opens it again.
        ui.Tap(Spot({0, 0}) + Vec2{0, 400});
        RunUntilIdle();
    }
}

TEST_P(PortraitHud, AMenuChangesOnlyEntriesThatHoldAnAbility) {
    auto& heroes = dynamic_cast<AbilityChargeWidgetsManager&>(Deref(Status().GetAbilityChargeIndicator(kPlayerTeam)));
    AbilitySelectionMenu& menu = Deref(heroes.Widget(0)).Menu();
    // An emptied entry must ignore being charged, renamed or disabled. Otherwise an entry without
    // an ability would appear under a name of its own.
    menu.Entry(2).Clear();
    menu.SetAbilityCharged(2, true);
    menu.UpdateAbilityName(2, "Ghost");
    menu.DisableAbility(2);
    EXPECT_FALSE(menu.AbilityIsCharged(2));
    EXPECT_EQ(menu.Entry(2).Info().name, "");
    EXPECT_FALSE(menu.Entry(2).HasAbility());

    // The same calls on an entry that holds an ability do take effect, which shows that the
    // silence above is not general.
    menu.SetAbilityCharged(0, true);
    menu.UpdateAbilityDesc(0, "Smites twice.");
    EXPECT_TRUE(menu.AbilityIsCharged(0));
    EXPECT_EQ(menu.Entry(0).Info().description, "Smites twice.");
}

TEST_P(PortraitHud, ASecondSelectionWaitsForThePanelToGoOutAndThenDescribesItself) {
    ui.Click("heroCharges/abilityChargeWidgets0");
    EXPECT_EQ(ui.Text("abilityTextName"), "Hammerfall");
    // The panel already describes the first ability. The new one must wait until the panel has
    // gone out, so after half a second name and cost have to belong to Shield Wall together.
    ui.Click("heroCharges/abilityMenus0/abilityData1");
    ui.RunFor(0.5);
    EXPECT_TRUE(ui.Shows("abilityTextName"));
    EXPECT_EQ(ui.Text("abilityTextName"), "Shield Wall");
    EXPECT_EQ(ui.Text("abilityTextAPCostWidgetAPPointsAPPointsTxt"), "Cost 6");
}

INSTANTIATE_TEST_SUITE_P(Layouts, PortraitHud, testing::Values(WindowMode::Portrait, WindowMode::Landscape));

// The bars that landscape draws beside the busts.
class LandscapeHud : public BattleHud {
protected:
    // The check is made when the battle is open, and the skip keeps the test's body from running
    // in portrait.
    void SetUp() override {
        if (GameBoard::verticalLayout()) {
            GTEST_SKIP() << "Portrait draws its bars under the busts.";
        }
    }
    // Also finds nodes that are switched off, which the search for visible nodes does not. The
    // tests need this to see that a bar is hidden.
    static const SceneObject& Node(std::string_view path) {
        return Deref(Deref(SceneObject::Find("charSelectRightH")).GetTransform().Find(path)).Object();
    }
};

TEST_P(LandscapeHud, ABarWaitsForItsFirstRealHealthBeforeItShows) {
    GameStatus& status = Deref(board->Object().GetComponentInChildren<GameStatus>());
    HealthStatusManager& health = Deref(status.GetHealthStatus());
    const SceneObject& fill = Node("portraitTop2/bars2/hpFill");
    // Slot 2 has no foe, so the bar has not been given any health and must stay hidden even when
    // it is switched on.
    status.SetHealthStatusVisible(kEnemyTeam, 2, true);  // The foes have two.
    EXPECT_FALSE(fill.ActiveSelf());
    // Figures that are all zero do not count as health, and the bar waits on.
    health.UpdateHealth(kEnemyTeam, 2, 2, "Imp", 0, 0, 0, 0);
    EXPECT_FALSE(fill.ActiveSelf());
    health.UpdateHealth(kEnemyTeam, 2, 2, "Imp", 40, 60, 80, 100);
    EXPECT_TRUE(fill.ActiveSelf());
    const auto text = [](std::string_view path) { return Deref(Node(path).GetComponent<Label>()).Text(); };
    // Of the four figures 40, 60, 80 and 100 the bar writes the second.
    EXPECT_EQ(text("portraitTop2/bars2/hpNumber/healthNumberFlipped"), "60");
    EXPECT_EQ(text("portraitTop2/bars2/hpName/charNameFlipped"), "Imp");
    status.SetHealthStatusVisible(kEnemyTeam, 2, false);
    EXPECT_FALSE(fill.ActiveSelf());
}

TEST_P(LandscapeHud, APointersFocusMarksTheLastFiredAbilityOnlyOnItsOwnTab) {
    TabbedAbilityList& list = Deref(Deref(SceneObject::Find("heroAbilities")).GetComponent<TabbedAbilityList>());
    // Ability 4 lies on tab 1, as each tab has three places: 0 to 2, 3 to 5 and so on.
    list.SetLastAbilityActivatedHighlight(4, 1);
    EXPECT_EQ(list.GetFocus(), 4);
    list.SetTab(0);
    EXPECT_EQ(list.GetFocus(), -1) << "the ability that fired last is on another tab";
    list.SetTab(1);
    EXPECT_EQ(list.GetFocus(), 4);
}

// A tab changed by key takes the focus along by whole tabs, onto an ability that Return fires; a tap on a tab keeps
// only the mark of the ability that fired last.
TEST_P(LandscapeHud, TheKeysCarryTheFocusToTheTabThatTheyTurnTo) {
    const auto list = [](std::string_view name) -> TabbedAbilityList& {
        return Deref(Deref(SceneObject::Find(name)).GetComponent<TabbedAbilityList>());
    };
    TabbedAbilityList& heroes = list("heroAbilities");
    TabbedAbilityList& villains = list("villainAbilities");
    board->OnBindingDown("UI.PageLeft");
    EXPECT_EQ(heroes.GetFocus(), 0);
    board->OnBindingDown("UI.Down");
    EXPECT_EQ(heroes.GetFocus(), 1);
    board->OnBindingDown("UI.Left");  // The heroes' tabs run from the right.
    EXPECT_EQ(heroes.GetCurrentTabIndex(), 1);
    // The focus was on the second place of tab 0. Turning the tab adds three, so ability 1 becomes
    // ability 4, the second place of tab 1.
    EXPECT_EQ(heroes.GetFocus(), 4);
    board->OnBindingDown("UI.Right");
    EXPECT_EQ(heroes.GetCurrentTabIndex(), 0);
    EXPECT_EQ(heroes.GetFocus(), 1);
    // Moves the focus over to the foes' list, which starts at its first place, and the heroes'
    // list loses its own. One focus is kept for both sides.
    board->OnBindingDown("UI.PageRight");
    EXPECT_EQ(heroes.GetFocus(), -1);
    EXPECT_EQ(villains.GetFocus(), 0);
    // The foes' tabs run from the left, so the same key that goes back for the heroes goes forward
    // here, from place 0 to place 3.
    board->OnBindingDown("UI.Right");
    EXPECT_EQ(villains.GetCurrentTabIndex(), 1);
    EXPECT_EQ(villains.GetFocus(), 3);
    board->OnBindingDown("UI.Cancel");
    EXPECT_EQ(villains.GetFocus(), -1);
}

// Each side's list turns to the character in front, unless an open prompt holds the tabs.
TEST_P(LandscapeHud, EachListShowsTheAbilitiesOfTheCharacterInFront) {
    const auto list = [](std::string_view name) -> TabbedAbilityList& {
        return Deref(Deref(SceneObject::Find(name)).GetComponent<TabbedAbilityList>());
    };
    TabbedAbilityList& heroes = list("heroAbilities");
    EXPECT_EQ(heroes.GetCurrentTabIndex(), 0);
    ui.Click("charSelectRightH/portraitTop1");
    RunUntilIdle();
    ui.RunFor(1);
    EXPECT_EQ(board->Values(kEnemyTeam).curChar, 1);
    EXPECT_EQ(list("villainAbilities").GetCurrentTabIndex(), 1);

    board->SetActiveCharacter(kPlayerTeam, 2, true);
    EXPECT_EQ(heroes.GetCurrentTabIndex(), 2);
    // Tab 2 begins at ability 6, two tabs of three places before it.
    EXPECT_TRUE(heroes.IsAbilityOnCurrentTab(6));
    // Stands for an open prompt. The next character comes to the front, but the list must stay on
    // tab 2.
    heroes.canSwitchTabs = false;
    board->SetActiveCharacter(kPlayerTeam, 1, true);
    EXPECT_EQ(heroes.GetCurrentTabIndex(), 2);
}

TEST_P(LandscapeHud, AnEmptyTeamUpTabSaysHowToBringOneAndAnEmptyHeroTabSaysNothing) {
    TabbedAbilityList& list = Deref(Deref(SceneObject::Find("heroAbilities")).GetComponent<TabbedAbilityList>());
    const SceneObject& teamUpPanel = Deref(list.GetTransform().FindDescendant("abilityListTeamUp")).Object();
    // One tab for each of the three heroes and a fourth for the team-ups.
    list.SetNumberOfTabs(4, kPlayerTeam);
    list.ShowEmptyRegularTab(2, 2);
    list.ShowEmptyAuxiliaryTab(3, 3);
    // Tab 2 is empty as well, but belongs to a hero, so the hint about team-ups must not appear on
    // it.
    list.SetTab(2);
    EXPECT_FALSE(teamUpPanel.ActiveInHierarchy());
    list.SetTab(3);
    EXPECT_TRUE(teamUpPanel.ActiveInHierarchy());
    list.SetTab(0);
    EXPECT_FALSE(teamUpPanel.ActiveInHierarchy());
    EXPECT_TRUE(list.IsAbilityOnCurrentTab(2));
    EXPECT_FALSE(list.IsAbilityOnCurrentTab(3));

    try {
        // The count of entries is also the first index past the end. The failure below is reached
        // only if the call does not throw.
        list.SetAbilityDisabled(TabbedAbilityList::kcAbilities);
        ADD_FAILURE() << "a thirteenth entry was taken";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Too many abilities in AbilityList");
    }
    // Five tabs are more than the list shows, and it hides as a whole.
    list.SetNumberOfTabs(5, kPlayerTeam);
    EXPECT_FALSE(list.Object().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Layouts, LandscapeHud, testing::Values(WindowMode::Portrait, WindowMode::Landscape));

// Brannoch, whose hammer can spend special points, beside a foe who wears a costume from the start.
class CostumedHud : public BattleScreen {
protected:
    CostumedHud()
        : BattleScreen({.board = kScreenSetUp.board,
                        .heroes = {{"Brannoch"}, {"Ilyra"}},
                        .foes = {{.id = "Pim", .costume = "Pim_Midnight"}, {"Rubblehulk"}},
                        .shipped = true}) {}
    // The names of the pictures that can be seen on or below the nodes.
    static std::vector<std::string> Pictures(std::string_view path) {
        std::vector<std::string> names;
        for (const SceneObject* node : Script::VisibleNodes(path)) {
            for (const Image* image : node->GetComponentsInChildren<Image>()) {
                if (image->ShownSprite() && image->ShowsAnything()) {
                    names.push_back(image->ShownSprite()->Name());
                }
            }
        }
        return names;
    }
    // Gives the name of the picture that is currently bound to a picture key, whether or not a
    // node shows it.
    static std::string Bound(const std::string& key) { return UIManager::GetTextureReplacement(key).Key(); }
    // Changes only the hero's progress data. Icons that are already on the screen stay as they are
    // until the flow is asked to update them.
    void Wear(std::string_view costume) {
        Character& brannoch = Deref(Rules().GetCharacter(kPlayerTeam, 0));
        ASSERT_TRUE(Deref(brannoch.GetCharacterProgressData()).SetCostumeID(costume));
    }
    // Gives exactly the seven points that the ability costs and fires it. It then runs for a fixed
    // second and not until idle, as the ability may stop at a prompt that waits for an answer.
    void FireHammerfall() {
        Deref(Rules().GetTeam(kPlayerTeam)).SetTeamActionPointsForColor(ColorType::Red, 7, false, false);
        RunUntilIdle();
        if (GameBoard::verticalLayout()) {
            ui.Click("heroCharges/abilityChargeWidgets0");
            ui.Click("heroCharges/abilityMenus0/abilityData0");
        } else {
            ui.Tap(Vec2{-730, -210});  // The first entry of the heroes' list.
        }
        ui.RunFor(1);
    }
};

TEST_P(CostumedHud, EveryIconOfACharacterInACostumeIsTheCostumes) {
    using namespace PictureKeys;
    EXPECT_EQ(Bound(AbilityChargeWidgetIcon(kEnemyTeam, 0)), "art/portraits/pim_midnight");
    EXPECT_EQ(Bound(AbilityListCharIcon(kEnemyTeam, 0)), "art/portraits/pim_midnight");
    // Contains compares whole names, so "pim_midnight" does not count as "pim".
    EXPECT_THAT(Pictures("UIGameBoard"), testing::Not(testing::Contains("pim"))) << "his classic look shows nowhere";

    // Landscape's tabs show the portraits, which a costume has always replaced.
    Wear("Brannoch_Ember");
    // The costume was changed in the middle of the battle, so both the ability icon and the
    // portraits have to be bound again.
    Flow().UpdateCharacterAbilityIcon(kPlayerTeam, 0);
    Flow().UpdateTeamPortraits(kPlayerTeam, 0, false);
    ui.RunFor(0.5);
    EXPECT_EQ(Bound(AbilityChargeWidgetIcon(kPlayerTeam, 0)), "art/portraits/brannoch_ember");
    EXPECT_EQ(Bound(AbilityListCharIcon(kPlayerTeam, 0)), "art/portraits/brannoch_ember");
    EXPECT_THAT(Pictures(GameBoard::verticalLayout() ? "heroCharges/abilityChargeWidgets0" : "heroAbilities"),
                testing::Contains("brannoch_ember"));
    EXPECT_THAT(Pictures(GameBoard::verticalLayout() ? "heroCharges/abilityChargeWidgets0" : "heroAbilities"),
                testing::Not(testing::Contains("brannoch")));
}

TEST_P(CostumedHud, ThePromptToSpendPointsShowsThePoseOfTheCostumeThatTheOwnerWears) {
    // The prompt is raised only if the player holds enough points. The text then reads 150/100,
    // with the points held in front.
    PlayerDataLoader::GetInstance()->selectedPlayerData->GrantRuckusPoints(150);
    FireHammerfall();
    ASSERT_TRUE(board->IsTilePromptPanelOpen()) << "enough points to ask";
    EXPECT_EQ(ui.Text("tilePromptPanel/txtRuckusReserves"), "150/100");
    EXPECT_THAT(Pictures("tilePromptPanelRuckusPose"), testing::IsEmpty()) << "no costume, no pose";
    // Cancelling ends the first prompt, and the queue must be idle before the hammer is fired
    // again. The points are still there for the second prompt.
    ui.Click("tilePromptPanel/btnCancel");
    RunUntilIdle();

    Wear("Brannoch_Ember");
    FireHammerfall();
    ASSERT_TRUE(board->IsTilePromptPanelOpen());
    // Exactly one pose, so none is left over from another costume.
    EXPECT_THAT(Pictures("tilePromptPanelRuckusPose"), testing::ElementsAre("brannoch_ember"));
    EXPECT_TRUE(ui.Shows("tilePromptPanel/btnRuckusStrongFire"));
}

// A costume that the prompt has no pose for would leave the pose of the last one in its place.
TEST_P(CostumedHud, ThePromptHasAPoseForEveryShippedCostume) {
    // The prompt is opened with small figures just to have the pose node on the stage. Its states
    // are then read without playing them.
    Flow().RequestRuckusInput(1, 1, {});
    ui.RunFor(0.5);
    const auto& poses = Deref(Deref(SceneObject::Find("tilePromptPanelRuckusPose")).GetComponent<SimpleAnimator>());
    const auto has = [&](std::string_view state) {
        // Searches the animator's states by their id, which has to equal the identifier of the
        // costume.
        return std::ranges::find(poses.animStates, state, &AnimationState::id) != poses.animStates.end();
    };
    EXPECT_TRUE(has(TilePromptPanel::kNoCostumePose));
    int costumes = 0;
    for (const HString costume : CharacterManager::GetAllCostumeIdentifiers()) {
        EXPECT_TRUE(has(costume.ToString())) << costume.ToString();
        ++costumes;
    }
    // Without this the loop would also pass if the list of costumes came back empty.
    EXPECT_GE(costumes, 3);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CostumedHud, testing::Values(WindowMode::Portrait, WindowMode::Landscape));

}  // namespace
}  // namespace tsr
