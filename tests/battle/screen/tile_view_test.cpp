/*
 * Drives the battle's tile view with drags, taps and direct calls, and checks it against the
 * rules' board and its own settings. TestTileView joins a battle to the view, and time moves on
 * just when a test runs, settles or advances it. A tile's cell and its drawn position are
 * separate: a tile belongs to its new cell at once, while its position gets there over the
 * following frames. Cells are 50 units wide and high, and rows count downwards.
 */
#include <gtest/gtest.h>

#include "app/settings/board_tile_settings.h"
#include "app/settings/global_cache_manager.h"
#include "battle/board/grid/game_board_tile.h"
#include "support/test_tile_view.h"

namespace tsr {
namespace {

// Three rows of five tiles, top row first. Swapping (2,0) with (2,1) completes three R in the top
// row, which the hint tests use, while swapping (0,2) with (1,2) matches nothing.
constexpr char kTileBoard[] = "RRBGW/GPRBG/WBGPW";

// Type, place and scale must all have returned to rest, so call this after the animations are
// over. A missing tile ends this helper early but not the test that called it.
void ExpectAtRestOnTheRulesBoard(TestTileView& screen) {
    for (int row = 0; row < screen.tiles.GetGameBoardHeight(); ++row) {
        for (int col = 0; col < screen.tiles.GetGameBoardWidth(); ++col) {
            SCOPED_TRACE(fmt::format("{},{}", col, row));
            const TileWidgetPtr tile = screen.tiles.GetTile({col, row});
            ASSERT_TRUE(tile);
            EXPECT_EQ(tile->type, screen.battle.Tile({col, row}).GetTileType());
            // Cell (3,2), for example, rests at (150, 100).
            EXPECT_LT(Length(tile->position - Vec2(col, row) * 50.0f), 0.01f);
            EXPECT_EQ(tile->scale, Vec2(1));
        }
    }
}

TEST(TileView, ShowsTheRulesBoardAfterEveryDraggedMove) {
    TestTileView screen({.heroes = {{"hero", 9000}}, .foes = {{"foe", 9000}}});
    // Stops at the first failing move, because the later ones build on its board.
    for (int move = 0; move < 12 && !HasFailure(); ++move) {
        screen.pointerId = move < 6 ? move : kMousePointer;  // Fingers, which do not hover, and then the mouse.
        const std::string before = screen.battle.Board();
        const auto [from, to] = screen.battle.Rules().currentHintSwapTiles;
        screen.Drag({from.Col(), from.Row()}, {to.Col(), to.Row()});
        screen.Settle();
        // Shows that the drag was taken as a move. An ignored drag would leave screen and rules in
        // agreement too.
        EXPECT_NE(screen.battle.Board(), before);
        ExpectAtRestOnTheRulesBoard(screen);
    }
}

TEST(TileView, AFarDragSwapsWithTheNeighbourAndARefusedSwapSwingsBack) {
    TestTileView screen({.board = kTileBoard});
    // Held from the start, so the same widget can be followed while it swings out and back.
    const TileWidgetPtr tile = screen.tiles.GetTile({0, 2});
    screen.Drag({0, 2}, {1, 1});
    screen.Run(0.1f);
    EXPECT_FALSE(screen.tiles.IsAnimating()) << "a diagonal drag is no move";

    // Three columns away, yet the tile goes no further than its neighbour at (1,2), so its x peaks
    // near 50 and not 150.
    screen.Drag({0, 2}, {3, 2});
    float farthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        screen.Run(TestTileView::kFrame);
        farthest = std::max(farthest, tile->position.x);
    }
    // The peak is sampled once a frame and may fall between two samples, hence the wide tolerance.
    EXPECT_NEAR(farthest, 50, 7);
    EXPECT_EQ(screen.battle.Board(), kTileBoard);
    ExpectAtRestOnTheRulesBoard(screen);
}

TEST(TileView, TapsSelectOnlyWhatThePromptAllows) {
    TestTileView screen({.board = kTileBoard});
    UIGameBoardTilesBehavior& behavior = screen.tiles.behavior();
    behavior.ShowTilePromptPanel();
    // The allowed cells are listed between the start and end calls. The render afterwards brings
    // the overlay up to date before the taps.
    behavior.StartTilePromptValidLocations();
    behavior.AddTilePromptValidLocation({1, 1});
    behavior.EndTilePromptValidLocations();
    screen.tiles.Render();
    for (const auto& [cell, allowed] : {std::pair(Vec2i(0, 0), false), std::pair(Vec2i(1, 1), true)}) {
        // A drag that ends in the cell it began in counts as a tap.
        screen.Drag(cell, cell);
        EXPECT_EQ(screen.battle.Flow().GetSelectedTiles().size(), allowed ? 1u : 0u);
        // The overlay covers the cells that may not be chosen, so it is shown exactly where a tap
        // selects nothing.
        EXPECT_EQ(screen.tiles.GetCell(cell).IsShown(TileRenderPass::TilePromptSelectionOverlay), !allowed);
    }
}

TEST(TileView, TilesSettlePastAHeldOneAndNoCoordinateWraps) {
    TestTileView screen({.board = kTileBoard});
    UIGameBoardTiles& tiles = screen.tiles;
    const TileWidgetPtr top = tiles.GetTile({0, 0}), held = tiles.GetTile({0, 1});
    // The frozen tile stays in its cell, between the tile above and the gap cleared below it.
    held->frozen = TileFrozenType::Ice;
    tiles.behavior().ClearTile({0, 2});
    // In a plain row-by-row index of five columns, (-1,1) would land on (4,0) and (5,0) on (0,1),
    // while (0,3) would be one past the last cell. Each must give no tile instead.
    for (const Vec2i outside : {Vec2i(-1, 1), Vec2i(5, 0), Vec2i(0, 3)}) {
        EXPECT_FALSE(tiles.GetTile(outside));
    }
    tiles.behavior().SettleTiles();
    EXPECT_FALSE(tiles.GetTile({0, 0}));
    EXPECT_EQ(tiles.GetTile({0, 1}), held);
    // The top tile passes the held one and takes the bottom cell as soon as the tiles settle. The
    // frames below move its picture there.
    EXPECT_EQ(tiles.GetTile({0, 2}), top);

    float flattest = 1;
    for (int frame = 0; frame < 60; ++frame) {
        tiles.Advance(TestTileView::kFrame);
        flattest = std::min(flattest, top->scale.y);
    }
    EXPECT_LT(flattest, 0.95f) << "it squashes as it lands";
    EXPECT_FALSE(tiles.IsAnimating());
    // Row 2 times 50 units.
    EXPECT_NEAR(top->position.y, 100, 0.01f);
}

// The lowest new tile of a column falls first and each next one a lock later; a cleared cell whose tile is still
// waiting gives up its drop.
TEST(TileView, AColumnDropsItsLowestTileFirstAndTheRestALockApart) {
    TestTileView screen({.board = kTileBoard});
    UIGameBoardTiles& tiles = screen.tiles;
    UIGameBoardTilesBehavior& behavior = tiles.behavior();
    const float lock = behavior.GetSettings().tileDropLocksLockTimeSeconds;
    // The checks below look two frames before the lock ends and one frame after it, so the lock
    // has to be clearly longer than those margins.
    ASSERT_GT(lock, 4 * TestTileView::kFrame);
    for (int row = 0; row < 3; ++row) {
        behavior.ClearTile({1, row});
    }
    tiles.Advance(1);
    // Queued out of order on purpose of the check: the drops must go by row, lowest first, and not
    // by the order of the calls.
    for (const int row : {0, 2, 1}) {
        behavior.QueueDropTile({1, row}, {TileTypeStruct(TileType::Red)});
    }
    behavior.FinishDropTile();
    // Landed means that the cell has its tile, not that the tile has stopped moving. The bottom
    // cell therefore counts right after the queue is finished, with no time passed.
    const auto landed = [&](int row) { return tiles.GetTile({1, row}) != nullptr; };
    EXPECT_TRUE(landed(2));
    EXPECT_FALSE(landed(1));
    tiles.Advance(lock - 2 * TestTileView::kFrame);
    EXPECT_FALSE(landed(1));
    // Now one frame past the first lock: row 1 has its turn, and row 0 must wait for a second
    // lock.
    tiles.Advance(3 * TestTileView::kFrame);
    EXPECT_TRUE(landed(1));
    EXPECT_FALSE(landed(0));

    behavior.ClearTile({1, 0});
    // Two locks are more than the waiting drop would have needed, so an empty cell shows that it
    // was dropped from the queue.
    tiles.Advance(2 * lock);
    EXPECT_FALSE(landed(0)) << "the waiting drop was given up";
    EXPECT_EQ(tiles.GetTile({1, 2})->type, TileType::Red);
}

TEST(TileView, TheHintSlidesOneTileAndPulsesTheRestOnlyInThePlayersTurn) {
    TestTileView screen({.board = kTileBoard});
    UIGameBoardTilesBehavior& behavior = screen.tiles.behavior();
    // The pair is the swap itself, and the cells added next are the three R tiles that it lines
    // up.
    behavior.StartMoveHint(false, {{2, 0}, {2, 1}});
    for (const TileLocation loc : {TileLocation(0, 0), TileLocation(1, 0), TileLocation(2, 1)}) {
        behavior.SetMoveHint(loc);
    }
    const TileWidgetPtr slider = screen.tiles.GetTile({2, 1});
    // The enemy's turn comes first, so the same hint is seen idle and then at work without being
    // set again.
    for (const int team : {kEnemyTeam, kPlayerTeam}) {
        behavior.SetActiveTeam(team);
        screen.Run(behavior.GetSettings().moveHintDelaySeconds + 0.5f);
        EXPECT_EQ(screen.tiles.GetTile({0, 0})->activeMoveHint, team == kPlayerTeam);
        // The slider rests at y 50 in row 1. Anything under 49 means that it is on its way up
        // towards (2,0).
        EXPECT_EQ(screen.tiles.GetPositionWithHint(*slider).y < 49, team == kPlayerTeam);
        EXPECT_FALSE(slider->activeMoveHint);
        EXPECT_EQ(screen.tiles.CalculateDarkenFactor() > 0, team == kEnemyTeam);
    }
}

// A lesson's hint keeps its tiles bright and fades the rest, until the player has swapped or the foe plays.
TEST(TileView, AnEmphasizedHintFadesTheTilesOutsideIt) {
    TestTileView screen({.board = kTileBoard});
    UIGameBoardTilesBehavior& behavior = screen.tiles.behavior();
    const UIGameBoardTilesSettings& settings = *GlobalCacheManager::Data().settings;
    // With a multiplier of 1 a faded tile would look like a bright one, and the checks below would
    // show nothing.
    ASSERT_LT(settings.deemphasisColorMultiplier, 1);
    const Vec2i inside[] = {{0, 0}, {1, 0}, {2, 1}}, outside{4, 2};
    const auto art = [&](Vec2i cell) { return screen.tiles.GetCell(cell).GetColor(TileRenderPass::TileArt); };
    const auto hint = [&](bool emphasize) {
        behavior.StartMoveHint(emphasize, {{2, 0}, {2, 1}});
        for (const Vec2i cell : inside) {
            behavior.SetMoveHint({cell.x, cell.y});
        }
        screen.tiles.Render();
    };

    behavior.SetActiveTeam(kPlayerTeam);
    screen.Run(1);  // The board's own fade after the foe's turn is over.
    hint(true);
    for (const Vec2i cell : inside) {
        EXPECT_EQ(art(cell), Color::White());
    }
    const Color faded = art(outside);
    EXPECT_NEAR(faded.r, settings.deemphasisColorMultiplier, 1e-4f);
    EXPECT_NEAR(faded.a, settings.deemphasisAlphaMultiplier, 1e-4f);

    // Setting the hint again without emphasis also clears the fade left by the emphasized one.
    hint(false);
    EXPECT_EQ(art(outside), Color::White()) << "a plain hint fades nothing";
    hint(true);
    // The emphasis is in force again here, so the turn passing to the foe and back is what ends
    // it.
    behavior.SetActiveTeam(kEnemyTeam);
    behavior.SetActiveTeam(kPlayerTeam);
    screen.Run(1);
    screen.tiles.Render();
    EXPECT_EQ(art(outside), Color::White()) << "the foe's turn ends the lesson's focus";
}

TEST(TileView, PicksThePictureOfEachKind) {
    using enum TileRenderPass;
    using Sub = TileSubType;
    // Fields left out keep the widget's defaults. The side shown comes from displayAsOwningTeam
    // before owningTeam, so a Minion of team 0 can wear the enemy's picture. An empty picture
    // means that the pass draws nothing.
    const struct {
        TileRenderPass pass;
        TileWidget tile;
        std::string picture;
    } cases[] = {
        {TileArt, {.type = TileType::Auxiliary}, "auxiliary"},
        {TileArt, {.type = TileType::Crit}, ""},
        {SpecialIcon, {.subType = Sub::Blade, .owningTeam = 0}, "player/sword"},
        {SpecialIcon, {.subType = Sub::Minion, .owningTeam = 0, .displayAsOwningTeam = 1}, "enemy/minion"},
        {SpecialIcon, {.subType = Sub::Countdown}, "neutral/skull_neutral"},
        {SpecialIcon, {.subType = Sub::Countdown, .owningTeam = 1, .hotPotato = true}, "enemy/hot_potato"},
        {SpecialIcon, {.subType = Sub::Brain}, "neutral/brain"},
        {SpecialIcon, {.subType = Sub::Trap, .subTypeDisplay = TileSubTypeDisplay::Hidden}, ""},
        {SelectionOverlay, {.type = TileType::Crit, .selected = true}, "selected/other"},
        {Frozen, {.frozen = TileFrozenType::Swarm}, "frozen/swarm"},
        {Frozen, {.frozen = TileFrozenType::Indestructible}, ""},
    };
    TestTileView screen;
    const UIGameBoardTilesSettings& settings = *GlobalCacheManager::Data().settings;
    for (const auto& c : cases) {
        const auto image = screen.tiles.InternalGetTileImageIndexAndScale(c.pass, c.tile);
        // The index has meaning only within its own list, and frozen effects have a list apart
        // from the other tile pictures.
        const auto& list = c.pass == Frozen ? settings.FrozenEffectAssets() : settings.TileTextureAssets();
        // No image compares as the bare folder, which matches the cases with an empty picture.
        EXPECT_EQ(image ? At(list, image->index).Key() : "art/tiles/", "art/tiles/" + c.picture);
    }
}

}  // namespace
}  // namespace tsr
