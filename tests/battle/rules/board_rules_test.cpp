/*
 * Plays small battles and checks what the rules of the tile board do with swaps, matches, falling
 * tiles, removals, hints, shuffles and starting boards. Boards are written as text, rows from the
 * top down with a slash between them, and locations are column first, then row. Most tests lay a
 * board with a fixed list of drops, make one swap through the test battle, then compare the board
 * text, the foe's lost health and the action points. Others call a single step of the rules
 * directly, to keep the rest of a turn out of the result. Tables of cases share one battle, which
 * must be restarted wherever a case changes it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/game_board_tile_data.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/rules/battle_records.h"
#include "content/records/tutorial_records.h"
#include "engine/scene/scene_object.h"
#include "platform/platform_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/test_battle.h"
#include "support/test_grid.h"
#include "triggers/help_popup_manager.h"

namespace tsr {
namespace {

// Moving the tile at (2, 1) up makes three reds.
constexpr char kThreeReds[] = "RRBGW/GPRBG/WBGPW";
// The same move as above makes four reds, with a white left over at the row's end.
constexpr char kFourReds[] = "RRBRW/GPRBG/WBGPW";
// Holds no line, and no single swap makes one: no colour comes twice within three neighbouring
// cells of a row, and the columns alternate between two colours that no side neighbour can
// complete.
constexpr char kDeadBoard[] = "WBGPW/GPWBG/WBGPW/GPWBG";

// Fits both boards of reds above: the red at (2, 1) trades places with the blue at (2, 0), so that
// the blue lands in the second row.
SwapResult SwapUp(TestBattle& battle) {
    return battle.Swap({2, 1}, {2, 0});
}

int DamageTaken(const Character& character) {
    return character.GetHealthMax() - character.GetHealthMin();
}

// The cases can share one battle because none of them may change it, which the checks after the
// loop confirm for all of them together. The web at (0, 2) and the blank at (4, 2) lie clear of
// the other cases' tiles.
TEST(Swaps, AnIllegalOneChangesNothing) {
    const struct {
        const char* why;
        TileLocation from, to;
        SwapResult result;
    } cases[] = {
        {"diagonal", {2, 1}, {1, 0}, SwapResult::NotAdjacent},
        {"with itself", {2, 1}, {2, 1}, SwapResult::NotAdjacent},
        {"webbed", {0, 2}, {1, 2}, SwapResult::FrozenTile},
        {"blank", {4, 1}, {4, 2}, SwapResult::BlankTile},
        {"makes no line", {3, 0}, {3, 1}, SwapResult::NotAMatch},
        {"off the board", {0, 0}, {0, -1}, SwapResult::NotAMatch},
    };
    TestBattle battle({.board = "RRBGW/GPRBG/WBGP#"});
    battle.Tile({0, 2}).SetFrozen(TileFrozenType::Web);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(battle.Rules().ValidateAndSwapTiles(c.from, c.to, SwapType::PlayerSwapDrag, false, true), c.result);
    }
    // Even a legal swap leaves the board, the count of drags and the queue alone when the fourth
    // argument is true: the answer is Success, but nothing moves.
    EXPECT_EQ(battle.Rules().ValidateAndSwapTiles({2, 1}, {2, 0}, SwapType::PlayerSwapDrag, true, true),
              SwapResult::Success);
    EXPECT_EQ(battle.Board(), "RRBGW/GPRBG/WBGP#");
    EXPECT_EQ(battle.Rules().tilesSwappedByDrag, 0);
    EXPECT_TRUE(battle.Flow().IsQueueEmpty());
}

// The rules tell the help popups of each swap through the battle's own interface, which finds the popups' manager.
TEST(Swaps, TheHelpPopupsHearOfEachIllegalSwapAndOfTheLegalOneAfter) {
    TestBattle battle({.board = kThreeReds});
    SceneObject::Create("platform").AddComponent<PlatformManager>();
    auto player = std::make_shared<PlayerData>();
    player->isLoaded = true;
    SceneObject::Create("record").AddComponent<PlayerDataLoader>().selectedPlayerData = player;
    SceneObject::Create("help").AddComponent<HelpPopupManager>();
    const HelpPopupTracking& tracking = player->GetHelpPopupTracking();

    // Swapping the green at (3, 0) with the blue below it lines up nothing, so the board stays the
    // same and the identical swap can be refused again, taking the count to 1 and then to 2.
    for (int swaps = 1; swaps <= 2; ++swaps) {
        ASSERT_EQ(battle.Rules().ValidateAndSwapTiles({3, 0}, {3, 1}, SwapType::PlayerSwapDrag, false, true),
                  SwapResult::NotAMatch);
        EXPECT_EQ(tracking.illegalSwapsInARow, swaps);
    }
    // Read after the refused swaps, so that the difference below comes from the legal swap alone.
    const int swapsBefore = tracking.swapsMade;
    ASSERT_EQ(SwapUp(battle), SwapResult::Success);
    EXPECT_EQ(tracking.swapsMade, swapsBefore + 1);
}

// The bonus covers the line but not the extra tiles cleared with it. The four pays 4 x 10 x 1.25 =
// 50, plus a plain 10 for the white at the end of its row or column, which makes 60; red still
// gains 4, as the white charges no red. The five and the L pay 5 x 10 x 1.5 = 75. They need one
// drop fewer than the tiles they match, because a crit takes one of the cells. In the L it forms
// at (1, 0) and then falls two cells, as the reds below it are gone too.
TEST(Matches, EachShapeClearsItsTilesAndPaysForThem) {
    const struct {
        const char* why;
        const char* board;
        TileLocation from, to;
        const char *drops, *after;
        int damage, redAP;  // 10 a tile; a quarter more for the tiles of a four, and half for a five.
        bool extraMove;
    } cases[] = {
        {"three", kThreeReds, {2, 1}, {2, 0}, "KTK", "KTKGW/GPBBG/WBGPW", 30, 3, false},
        {"four clears its row", kFourReds, {2, 1}, {2, 0}, "KTKTK", "KTKTK/GPBBG/WBGPW", 60, 4, false},
        {"four clears its column", "RGW/RPB/BRG/RBP/WGW", {1, 2}, {0, 2}, "KTKTK", "KGW/TPB/KBG/TBP/KGW", 60, 4, false},
        {"five leaves a crit", "RRBRR/GPRBG/WBGPW", {2, 1}, {2, 0}, "KTKW", "KT*KW/GPBBG/WBGPW", 75, 5, true},
        {"an L leaves it at the corner", "RBRRW/GRWBG/WRGPW", {0, 0}, {1, 0}, "KTKT", "BTKTW/GKWBG/W*GPW", 75, 5, true},
    };
    TestBattle battle;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        battle.Restart(c.board, c.drops);
        ASSERT_EQ(battle.Swap(c.from, c.to), SwapResult::Success);
        EXPECT_EQ(battle.Board(), c.after);
        EXPECT_EQ(battle.AP(ColorType::Red), c.redAP);
        EXPECT_EQ(DamageTaken(battle.Foe()), c.damage);

        battle.RunUntilIdle();
        // An extra move keeps the turn from being counted, so the counter is still 0 once the
        // battle has come to rest.
        EXPECT_EQ(battle.Rules().playerTurnsSinceInit, c.extraMove ? 0 : 1);
    }
}

TEST(Matches, ATileClearedBesideTheLineHurtsByItsOwnColour) {
    // The four reds take the white at the row's end with them: 4 x 10 x 1.25 for the line, then 30 for the white.
    TestBattle battle(
        {.board = kFourReds, .drops = "KTKTK", .heroes = {{.id = "hero", .colorDamage = {{ColorType::White, 30}}}}});
    SwapUp(battle);
    // The white's 30 is added unscaled; with the line's quarter on top it would be 37.5.
    EXPECT_EQ(DamageTaken(battle.Foe()), 50 + 30);
}

TEST(Matches, EachCascadeIsScaledOnceMore) {
    TestBattle battle({.board = kThreeReds, .drops = "RRRKKKKTK", .heroes = {{.id = "hero", .damage = 16}}});
    battle.Rules().baseCascadeMultiplier = 0.5f;
    SwapUp(battle);
    EXPECT_EQ(DamageTaken(battle.Foe()), 48 + 24 + 12);
    EXPECT_EQ(battle.AP(ColorType::Red), 6);
    EXPECT_EQ(battle.Rules().cascade, 0);
    EXPECT_EQ(battle.Rules().cascadesLastPhase, 3);
}

// A match sets the pool of each colour, also of one that it does not charge: a pool that no match has set yet counts
// among the team's values from then on, and one left over its cap by a lower cap comes down to the cap.
TEST(Matches, EachSetsThePoolOfEveryColour) {
    using enum ColorType;
    TestBattle battle({.board = kThreeReds, .drops = "KTK"});
    Team& team = Deref(battle.Rules().GetTeam(kPlayerTeam));
    // The cap goes up to 10 first to make room for the 5 points, and then down to 2, which leaves
    // the pool above its cap until the match.
    team.SetActionPointPoolCap(Blue, 10);
    team.SetTeamActionPointsForColor(Blue, 5, false, false);
    team.SetActionPointPoolCap(Blue, 2);
    team.SetActionPointPoolCap(Auxiliary, 9);
    battle.RunUntilIdle();
    // The values past those set so far read as 0.
    ASSERT_EQ(team.GetUIValue(UITeamValueType::TeamActionPointsCapAuxiliary), 0);

    ASSERT_EQ(SwapUp(battle), SwapResult::Success);
    EXPECT_EQ(battle.AP(Red), 3);
    // The match is red, yet it brings the blue pool from 5 down to its cap of 2.
    EXPECT_EQ(battle.AP(Blue), 2);
    EXPECT_EQ(team.GetUIValue(UITeamValueType::TeamActionPointsCapAuxiliary), 9);
}

// The hold is set after the restart, on the freshly laid board. A tile that does not survive shows
// up as Black, because the first drop, K, lands in the leftmost cell of the cleared row.
TEST(Matches, HeldTilesSurviveAsTheirHoldSays) {
    using enum TileFrozenType;
    const struct {
        const char* why;
        const char* board;
        TileLocation loc;
        TileFrozenType before;
        TileType typeAfter;
        TileFrozenType after;
    } cases[] = {
        {"a web only breaks", kThreeReds, {0, 0}, Web, TileType::Red, None},
        {"a dupe outlasts three", kThreeReds, {0, 0}, Dupe, TileType::Red, Dupe},
        {"but not four", kFourReds, {0, 0}, Dupe, TileType::Black, None},
        {"a cleared row spares a dupe", kFourReds, {4, 0}, Dupe, TileType::White, Dupe},
        {"and an indestructible tile", kFourReds, {4, 0}, Indestructible, TileType::White, Indestructible},
        {"which a match frees", kThreeReds, {0, 0}, Indestructible, TileType::Red, None},
    };
    TestBattle battle;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        battle.Restart(c.board, "KTKTK");
        battle.Tile(c.loc).SetFrozen(c.before);
        SwapUp(battle);
        EXPECT_EQ(battle.Tile(c.loc).GetTileType(), c.typeAfter);
        EXPECT_EQ(battle.Tile(c.loc).GetFrozenType(), c.after);
    }
}

// The order shows in the damage. Red first pays 3 x 40 = 120 and blue then 3 x 20 x 0.5 = 30,
// together 150; blue first would pay 60 + 60 = 120. The drops fill each column from the bottom,
// giving T, K, T above K, T, K, so no further line adds to the sum. Index 1 is the red hero, the
// second in the list.
TEST(Matches, WhoeverMadeTheSwappedMatchResolvesFirstAndStaysInFront) {
    // The swap puts a red into the top row, and a blue into the second.
    TestBattle battle({.board = "RRBGW/BBRPG/WPGKW",
                       .drops = "KTTKKT",
                       .heroes = {{.id = "blue", .colorDamage = {{ColorType::Blue, 20}}},
                                  {.id = "red", .colorDamage = {{ColorType::Red, 40}}}}});
    battle.Rules().baseCascadeMultiplier = 0.5f;
    SwapUp(battle);
    EXPECT_EQ(DamageTaken(battle.Foe()), 120 + 30);
    EXPECT_EQ(battle.Rules().GetActiveCharIndex(kPlayerTeam), 1);
}

// The player makes the match, so the hero's own trap springs its ally set and the foe's trap its
// enemy set.
TEST(Matches, ATrapFiresTheSetOfTheSideThatMatchesIt) {
    TestBattle battle({.board = kThreeReds, .drops = "KTK"});
    std::vector<std::string> fired;
    const auto plant = [&](TileLocation loc, const Character& owner) {
        const auto set = [](const char* name) { return AbilityEffectSet(HString::Create(name), {}); };
        GameBoardTile& tile = battle.Tile(loc);
        tile.SetSubType(TileSubType::Trap);
        tile.SetOwner(owner.GetTeamIndex(), false, false, owner.GetAbsoluteIndex());
        tile.SetTrapDelegate(set("ally"), set("enemy"), set("destroyed"),
                             [&](GameModeGameBoard*, int index, TileLocation, const AbilityEffectSet& sprung) {
                                 fired.push_back(fmt::format("{} {}", index, sprung.name));
                             });
    };
    plant({0, 0}, battle.Hero());
    plant({1, 0}, battle.Foe());
    SwapUp(battle);
    // Sorted so that the test does not depend on which trap fires first.
    std::ranges::sort(fired);
    EXPECT_EQ(fired, (std::vector<std::string>{"0 ally", "1 enemy"}));
}

// The swap clears the three reds of the bottom row. In the first column the green drops one cell
// and the white falls past the blank to land above it; in the second the purple passes the iced
// black, which stays at (1, 2). The new tiles T, K and P enter at the top, from left to right.
TEST(Settling, TilesFallPastBlankAndHeldOnes) {
    TestBattle battle({.board = "WBGP/#PWB/GKRT/RRBG", .drops = "TKP"});
    battle.Tile({1, 2}).SetFrozen(TileFrozenType::Ice);
    battle.Swap({2, 2}, {2, 3});
    EXPECT_EQ(battle.Board(), "TKPP/#BGB/WKWT/GPBG");
}

// Settles a board by the rule, one empty cell after another, column by column from the left and each from the bottom
// up: the cell takes the nearest tile above it that can move, past blank and held ones, or else the next new tile. Held
// tiles are written in lower case.
std::string SettledByTheRule(std::string board, std::string_view drops) {
    // The slashes are counted as one more column. For a board of 5 by 3 the text has 17
    // characters, and (17 + 1) / 6 gives 3 rows.
    const int cols = static_cast<int>(board.find('/'));
    const int rows = static_cast<int>(board.size() + 1) / (cols + 1);
    const auto at = [&](int col, int row) -> char& { return board[row * (cols + 1) + col]; };
    const auto canFall = [](char cell) { return cell != '.' && cell != '#' && !std::islower(cell); };
    size_t next = 0;
    for (int col = 0; col < cols; ++col) {
        for (int row = rows - 1; row >= 0; --row) {
            if (at(col, row) != '.') {
                continue;
            }
            int above = row - 1;
            while (above >= 0 && !canFall(at(col, above))) {
                --above;
            }
            if (above >= 0) {
                // The empty cell moves up to where the tile was, and the loop, which runs upwards,
                // fills it later.
                std::swap(at(col, row), at(col, above));
            } else {
                at(col, row) = drops[next++];
            }
        }
    }
    return board;
}

// Compares the rules' settling with the plain cell by cell version above, on the same boards and
// the same drops.
TEST(Settling, FillsRandomBoardsAsTheRuleDoesCellByCell) {
    constexpr std::string_view kColours = "WRBGPKT";
    std::string drops;
    for (int n = 0; n < 64; ++n) {
        // Steps of 3 through seven letters visit all of them before repeating: W, G, T, B, K, R,
        // P. No layout below has more than 64 cells, so the drops cannot run out.
        drops += kColours[n * 3 % kColours.size()];
    }
    // Of the usual size, taller and wider than a word's bytes, and smaller.
    for (const std::string_view layout : {"WBGPWBGP/GPWBGPWB/WBGPWBGP/GPWBGPWB/WBGPWBGP/GPWBGPWB/WBGPWBGP/GPWBGPWB",
                                          "WBG/GPW/WBG/GPW/WBG/GPW/WBG/GPW/WBG/GPW/WBG",
                                          "WBGPWBGPWB/GPWBGPWBGP/WBGPWBGPWB/GPWBGPWBGP", "WBGPW/GPWBG/WBGPW"}) {
        SCOPED_TRACE(layout);
        TestBattle battle({.board = std::string(layout)});
        GameModeGameBoard& rules = battle.Rules();
        const auto describe = [&] {
            std::string text;
            for (const TileLocation loc : rules.GetBoard().Locations()) {
                text += loc.Col() == 0 && loc.Row() > 0 ? "/" : "";
                const char letter = kTileLetters[static_cast<int>(battle.Tile(loc).GetTileType())];
                // Ice is written as lower case, which is how the reference version knows that a
                // tile cannot fall.
                text += battle.Tile(loc).IsFrozen() ? static_cast<char>(std::tolower(letter)) : letter;
            }
            return text;
        };
        // Four in ten cells empty, one blank and one held.
        std::mt19937 random(7);
        // The generator has a fixed seed, so a failing round comes out the same on the next run.
        for (int round = 0; round < 40; ++round) {
            SCOPED_TRACE(round);
            for (const TileLocation loc : rules.GetBoard().Locations()) {
                const unsigned roll = random() % 10;
                const char letter = roll < 4 ? '.' : roll == 4 ? '#' : kColours[random() % kColours.size()];
                battle.Tile(loc).SetType(static_cast<TileType>(kTileLetters.find(letter)));
                // The None matters as well: it frees cells that were iced in the round before.
                battle.Tile(loc).SetFrozen(roll == 5 ? TileFrozenType::Ice : TileFrozenType::None);
            }
            const std::string board = describe();
            battle.State().gameBoardTileDropList.clear();
            for (const char letter : drops) {
                battle.State().gameBoardTileDropList.push_back(static_cast<TileType>(kTileLetters.find(letter)));
            }
            // Both versions must start from the first drop, so the list is replaced and its index
            // set back in each round.
            rules.staticTileDropListIndex = 0;
            // Runs the settling step by itself, so lines that happen to form stay on the board, as
            // they do in the reference.
            rules.HandleResolveSettleTiles();
            EXPECT_EQ(describe(), SettledByTheRule(board, drops)) << "from " << board;
        }
    }
}

// Adding the same entry twice keeps one, and does not lengthen its life. Of the turns set here,
// the enemy's do not count; the player's first leaves the entry in place and the second, matching
// the 2 turns asked for, removes it.
TEST(Settling, SpecialDropsRunOutOnTheirOwnTeamsTurns) {
    TestBattle battle;
    GameModeGameBoard& rules = battle.Rules();
    GameModeGameBoard::SpecialTileDropEntry drop;
    drop.numTurnsToMaintain = 2;
    drop.originatorTeamIndex = kPlayerTeam;
    rules.AddSpecialTileDropEntry(drop);
    rules.AddSpecialTileDropEntry(drop);
    for (const int team : {kEnemyTeam, kPlayerTeam, kEnemyTeam}) {
        rules.SetActiveTeamIndex(team);
        EXPECT_EQ(rules.specialTileDrops.size(), 1u);
    }
    rules.SetActiveTeamIndex(kPlayerTeam);
    EXPECT_TRUE(rules.specialTileDrops.empty());
}

// Clearing alone strips the blade and leaves the red tile, removing alone empties the cell for the
// drop T, and both together give the blank at (3, 1) a new colour.
TEST(TileRemoval, StripsEmptiesOrRecolours) {
    TestBattle battle({.board = "RRBGW/GPR#G/WBGPW", .drops = "T"});
    GameModeGameBoard& rules = battle.Rules();
    battle.Tile({0, 0}).SetSubType(TileSubType::Blade);
    rules.AddPendingTileRemoval({.tileLoc = {0, 0}, .clearTile = true});
    rules.AddPendingTileRemoval({.tileLoc = {4, 0}, .removeTile = true});
    rules.AddPendingTileRemoval({.tileLoc = {3, 1}, .clearTile = true, .removeTile = true});
    // Its cell is busy.
    rules.AddPendingTileRemoval({.tileLoc = {0, 0}, .removeTile = true});
    rules.AddPendingTileRemoval({.tileLoc = {0, 0}, .removeTile = true});
    rules.ResolveModifications();

    EXPECT_EQ(battle.Board().substr(0, 5), "RRBGT");
    EXPECT_FALSE(battle.Tile({0, 0}).GetFullType().IsSpecial());
    // Index 9 is the cell (3, 1), as each row takes 6 characters with its slash. Its neighbours
    // are green above and to the right, red to the left and purple below.
    EXPECT_NE(std::string_view("WBK").find(battle.Board()[9]), std::string_view::npos) << "a colour of no neighbour";
    // The two equal requests for the busy cell wait as one.
    EXPECT_EQ(rules.retryPendingTileRemoval.size(), 1u);
}

// The first call settles for the three blacks of the top row; with the second argument true, the
// five reds of the fourth row win.
TEST(Hints, TheBestSwapIsTheLongestAndGoesStaleWithItsLine) {
    TestBattle battle({.board = "KKTGW/GPKBG/WBGPW/RRBRR/GPRBG"});
    GameModeGameBoard& rules = battle.Rules();
    ASSERT_TRUE(rules.InternalFindAndSendMoveHint({0, 0}, false, false));
    EXPECT_EQ(rules.currentHintSwapTiles.first, TileLocation(2, 0));
    ASSERT_TRUE(rules.InternalFindAndSendMoveHint({0, 0}, true, false));
    EXPECT_EQ(rules.currentHintSwapTiles.first, TileLocation(2, 3));
    EXPECT_EQ(rules.currHintTiles.size(), 5u);

    battle.Tile({0, 3}).SetType(TileType::Crit);
    EXPECT_TRUE(rules.IsMoveHintStillValid());
    // Four reds could still be lined up by the same swap, but the hint stands for all five tiles
    // of its line. A crit fits into that line, a black does not.
    battle.Tile({0, 3}).SetType(TileType::Black);
    EXPECT_FALSE(rules.IsMoveHintStillValid());
}

// The board is dead as laid, so a move found after the restart must come from a shuffle.
TEST(Shuffle, ADeadBoardGetsAMoveFromTheSameTiles) {
    TestBattle battle;
    int withoutLines = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        battle.Restart(kDeadBoard);
        EXPECT_TRUE(battle.Rules().AnyPossibleMatchesForSwaps());
        // A shuffle may leave a line, which is then cleared.
        if (DamageTaken(battle.Foe()) == 0) {
            EXPECT_TRUE(std::ranges::is_permutation(battle.Board(), std::string(kDeadBoard)));
            ++withoutLines;
        }
    }
    // Makes sure that the comparison of tiles above has run at least once.
    EXPECT_GT(withoutLines, 0);

    battle.Tile({1, 3}).SetFrozen(TileFrozenType::Indestructible);
    // Compares addresses, so that another tile of the same colour in this cell would not pass.
    const GameBoardTile* pinned = &battle.Tile({1, 3});
    battle.Rules().ShuffleBoard(false);
    EXPECT_EQ(&battle.Tile({1, 3}), pinned);
}

// White and red come twice and the other colours once, so no arrangement has three alike. The
// battle must still go on taking input.
TEST(Shuffle, GivesUpOnABoardThatNothingHelps) {
    TestBattle battle({.board = "WRB/GPK/TWR"});
    EXPECT_FALSE(battle.Rules().AnyPossibleMatchesForSwaps());
    EXPECT_TRUE(battle.Flow().AcceptingInput());
}

// Repeated because the starting board is drawn at random.
TEST(StartingBoard, HasAMoveAndNoLine) {
    TestBattle battle;
    for (int i = 0; i < 30; ++i) {
        battle.Rules().ResetBoard();
        ASSERT_TRUE(battle.Rules().GetBoard().FindMatchGroups().empty()) << battle.Board();
        ASSERT_TRUE(battle.Rules().AnyPossibleMatchesForSwaps()) << battle.Board();
    }
}

// A blank reads as # in the board text, so finding none means that the faulty layout left no
// holes.
TEST(StartingBoard, IgnoresAFaultyLayout) {
    TestBattle battle({.board = kThreeReds});
    for (const char* layout : {"aaaaaaaaaa aaaaaaaaaa aaaaaaaa", "aaaaaaaaaa aaaaaaaaaa aaaaaaaazz"}) {
        battle.State().gameBoardTileSetup = {HString::Create(layout)};
        battle.Rules().ResetBoard();
        EXPECT_EQ(battle.Board().find('#'), std::string::npos);
    }
}

// With red as the one colour that can drop, a board without lines is impossible, and the reset
// must still end with all cells filled.
TEST(StartingBoard, IsFilledEvenWithOneKindOfTile) {
    TestBattle battle({.board = kThreeReds});
    battle.State().gameBoardTileSetup.clear();
    for (const TileType type : TileTypeExtension::kBasicTypes) {
        GameBoardTileData::OfType(type).SetDropFactor(type == TileType::Red ? 1 : 0);
    }
    battle.Rules().ResetBoard();
    EXPECT_EQ(battle.Board(), "RRRRR/RRRRR/RRRRR");
}

}  // namespace
}  // namespace tsr
