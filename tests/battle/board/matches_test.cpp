#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <tuple>

#include "battle/board/grid/modification_groups.h"
#include "engine/reflect/enum.h"
#include "engine/scene/random.h"
#include "support/test_grid.h"

namespace tsr {

namespace {

using Cells = std::set<std::tuple<ColorType, int, int>>;

// As "Red3 Blue4*1": the colour and size of each group, and its crit tiles.
std::string Describe(const GameBoardTileBoard& grid) {
    std::string text;
    for (const ModificationGroupPtr& group : grid.FindMatchGroups()) {
        text += (text.empty() ? "" : " ") + EnumName(group->GetMatchColor()) + std::to_string(group->GetMatchSize());
        text += group->IsCritMatch() ? "*" + std::to_string(group->GetMatchedCritTiles()) : "";
    }
    return text;
}

// Every line of three cells or more that holds one colour, with crit tiles standing in for any.
Cells NaiveMatches(const GameBoardTileBoard& grid) {
    Cells cells;
    for (const TileLocation start : grid.Locations()) {
        for (const Vec2 step : {Vec2(1, 0), Vec2(0, 1)}) {
            std::vector<TileLocation> line;
            std::set<ColorType> colors;
            for (TileLocation next = start; grid.IsValidLocation(next) && colors.size() < 2; next = next + step) {
                line.push_back(next);
                colors.insert(grid.At(next).GetColor());
                colors.erase(ColorType::Wild);
                if (line.size() >= 3 && colors.size() == 1 && !colors.contains(ColorType::Blank)) {
                    for (const TileLocation loc : line) {
                        cells.emplace(*colors.begin(), loc.Col(), loc.Row());
                    }
                }
            }
        }
    }
    return cells;
}

std::string RandomLayout(Random& random, std::string_view letters, int cols = 6, int rows = 6) {
    std::string layout;
    for (int n = 0; n < cols * rows; ++n) {
        layout += n > 0 && n % cols == 0 ? "/" : "";
        layout += letters[random.Range(0, Count(letters))];
    }
    return layout;
}

// Each swap's answer, as the board answers the one question from its tiles, with the tiles of its longest line; and the
// list of the cells with a swap that makes one. The board's question reads its copy of the cells, which must agree with
// a search of the tiles themselves.
void ExpectEverySwapAsAsked(const GameBoardTileBoard& grid) {
    const MatchCells tilesThemselves(grid);
    const SwapAnswers& answers = grid.EverySwap();
    std::vector<int> matching;
    for (int cell = 0; cell < Count(grid.Locations()); ++cell) {
        const TileLocation from = grid.Locations()[cell];
        if (grid.DoesSwapResultInAMatch(from, from.Down()) || grid.DoesSwapResultInAMatch(from, from.Right())) {
            matching.push_back(cell);
        }
    }
    ASSERT_EQ(std::vector(answers.Matching().begin(), answers.Matching().end()), matching);
    for (const TileLocation from : grid.Locations()) {
        for (const TileLocation to : {from.Down(), from.Right()}) {
            int largest = 0;
            std::vector<ColorType> colors;
            std::vector<TileLocation> tiles;
            const bool matches =
                grid.IsValidLocation(to) && grid.DoesSwapResultInAMatch(from, to, largest, &colors, &tiles);
            int largestOfTiles = 0;
            ASSERT_EQ(grid.IsValidLocation(to) && tilesThemselves.DoesSwapResultInAMatch(from, to, largestOfTiles),
                      matches)
                << from.ToString() << " " << to.ToString();
            ASSERT_EQ(largestOfTiles, largest) << from.ToString() << " " << to.ToString();
            const SwapAnswers::Answer& answer = answers.Of(from, to);
            ASSERT_EQ(answer.match, matches) << from.ToString() << " " << to.ToString();
            ASSERT_EQ(answer.largestLine, largest) << from.ToString() << " " << to.ToString();
            ASSERT_EQ(answer.colorsMatched, EnumSet<ColorType>::Of(colors)) << from.ToString();
            std::vector<TileLocation> answeredTiles;
            answer.line.Report(from, to, answeredTiles);
            ASSERT_EQ(answeredTiles, tiles) << from.ToString() << " " << to.ToString();
        }
    }
}

TEST(Matches, FormGroups) {
    const struct {
        const char* layout;
        const char* groups;
    } cases[] = {
        {"RRBR", ""},
        {"RRRR", "Red4"},
        {"R../R../RRR", "Red5"},
        {"RRR/RRR", "Red6"},
        {"BBB/RRR/BBB", "Red3 Blue3 Blue3"},
        {"R*R", "Red3*1"},
        {"RR*BB", "Red3*1 Blue3*1"},
        {"***", ""},
        {"#*#", ""},
        {"rrr", ""},
        {"Rrr", "Red3"},
        {"rRr", "Red3"},
        {"rrrr", "Red4"},
        {"r../r../rrr", "Red5"},
        {".r./rrr/.r.", "Red5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(MakeGrid(c.layout)), c.groups) << c.layout;
    }
}

TEST(Matches, AFrozenCritTileMatchesWithoutItsBonusAndAnEnigmaTileNotAtAll) {
    GameBoardTileBoard grid = MakeGrid("R*R");
    grid.At({1, 0}).SetFrozen(TileFrozenType::Ice);
    EXPECT_EQ(Describe(grid), "Red3");
    grid.At({1, 0}).SetFrozen(TileFrozenType::Enigma);
    EXPECT_EQ(Describe(grid), "");
}

// A match pass and the swap search keep what they found for a board that stands still, and must see each change to a
// tile's type or hold, and to the table of which types match which.
TEST(Matches, FollowEachChangeOfATileAndOfTheMatchTable) {
    GameBoardTileBoard grid = MakeGrid("RRBG/GBGR/BGRB");
    const auto swapsAgree = [&] {
        const SwapAnswers& answers = grid.EverySwap();
        return std::ranges::all_of(grid.Locations(), [&](TileLocation loc) {
            return answers.Right(loc).match == grid.DoesSwapResultInAMatch(loc, loc.Right()) &&
                   answers.Down(loc).match == grid.DoesSwapResultInAMatch(loc, loc.Down());
        });
    };
    EXPECT_EQ(Describe(grid), "");
    EXPECT_TRUE(swapsAgree());
    grid.At({2, 0}).SetType(TileType::Red);
    EXPECT_EQ(Describe(grid), "Red3");
    EXPECT_TRUE(swapsAgree());
    grid.At({1, 0}).SetFrozen(TileFrozenType::Enigma);
    EXPECT_EQ(Describe(grid), "");
    EXPECT_TRUE(swapsAgree());
    grid.At({1, 0}).SetFrozen(TileFrozenType::None);
    grid.At({2, 0}).SetType(TileType::Blue);
    EXPECT_EQ(Describe(grid), "");
    EXPECT_TRUE(swapsAgree());
    // A whole tile written over another, a tile put into a cell, and a tile's types set at once.
    grid.At({2, 0}) = grid.At({0, 0});
    EXPECT_EQ(Describe(grid), "Red3");
    EXPECT_TRUE(swapsAgree());
    grid.SwapAt({2, 0}, std::make_shared<GameBoardTile>(grid.At({3, 0})));
    EXPECT_EQ(Describe(grid), "");
    EXPECT_TRUE(swapsAgree());
    grid.At({2, 0}).SetTileTypes(grid.At({0, 0}).GetTileTypes());
    EXPECT_EQ(Describe(grid), "Red3");
    EXPECT_TRUE(swapsAgree());
    grid.At({2, 0}).SetType(TileType::Blue);
    EXPECT_EQ(Describe(grid), "");
    // With blue matching red the first row holds a line, as a board laid afresh shows, though no tile changed.
    GameBoardTileBoard fresh = MakeGrid("RRBG/GBGR/BGRB");
    GameBoardTileData::SetTilesToMatchEachOther(TileType::Red, TileType::Blue);
    const std::string found = Describe(grid);
    const std::string afresh = Describe(fresh);
    EXPECT_NE(afresh, "");
    EXPECT_EQ(found, afresh);
    EXPECT_TRUE(swapsAgree());
    // The next battle's standard table forgets the pairing.
    GameBoardTileData::SetStandardMatches();
    EXPECT_FALSE(GameBoardTileData::Matches(TileType::Red, TileType::Blue));
    EXPECT_EQ(Describe(grid), "");
    EXPECT_TRUE(swapsAgree());
}

// The copy of the cells reads again only the cells written since it last read. After each kind of write, to tiles on
// the board and to others, it must hold what a reading of every tile holds.
TEST(Matches, CopyOfTheCellsFollowsEachWriteOfACell) {
    GameBoardTileBoard grid = MakeGrid("RRBG/GBGR/BGRB");
    GameBoardTileBoard other = MakeGrid("RRRRR/BBBBB");
    BoardCells copy;
    const GameBoardTilePtr removed = grid.SharedAt({1, 1});
    GameBoardTile snapshot = grid.At({0, 0});
    const struct {
        const char* write;
        std::function<void()> apply;
    } steps[] = {
        {"a type", [&] { grid.At({2, 0}).SetType(TileType::Red); }},
        {"a hold", [&] { grid.At({1, 0}).SetFrozen(TileFrozenType::Enigma); }},
        {"a tile's types at once", [&] { grid.At({3, 2}).SetTileTypes(grid.At({1, 0}).GetTileTypes()); }},
        {"a whole tile over another", [&] { grid.At({0, 1}) = grid.At({2, 1}); }},
        {"a swap, then a moved tile",
         [&] {
             grid.SwapTiles(nullptr, {0, 2}, {1, 2});
             grid.At({1, 2}).SetType(TileType::Green);
         }},
        {"a tile put into a cell, then it and the one that it replaced",
         [&] {
             grid.SwapAt({1, 1}, std::make_shared<GameBoardTile>(snapshot));
             grid.At({1, 1}).SetFrozen(TileFrozenType::Web);
             removed->SetType(TileType::Purple);
         }},
        {"a snapshot, the tile off the board and another board",
         [&] {
             snapshot.SetType(TileType::Blue);
             grid.At({-1, 0}).SetType(TileType::Blue);
             grid.At({4, 0});
             other.At({2, 1}).SetType(TileType::Green);
         }},
        {"more cells of another board than are noted",
         [&] {
             grid.At({3, 2}).SetType(TileType::Blue);
             for (int n = 0; n < CellWrites::kKept; ++n) {
                 other.At({0, 0}).SetType(n % 2 ? TileType::Red : TileType::Blue);
             }
         }},
        {"a tile in two cells",
         [&] {
             grid.SwapAt({0, 0}, grid.SharedAt({1, 0}));
             copy.Refresh(grid);
             grid.At({1, 0}).SetFrozen(TileFrozenType::None);
         }},
        {"one of those two cells given another tile, then the first tile",
         [&] {
             grid.SwapAt({0, 0}, std::make_shared<GameBoardTile>(snapshot));
             copy.Refresh(grid);
             grid.At({1, 0}).SetType(TileType::Green);
         }},
        {"a sub-type", [&] { grid.At({2, 1}).SetSubType(TileSubType::Blade); }},
        {"a tile with a sub-type swapped", [&] { grid.SwapTiles(nullptr, {2, 1}, {3, 1}); }},
        {"a tile's types with a sub-type at once",
         [&] { grid.At({0, 2}).SetTileTypes({TileType::Red, TileSubType::Countdown}); }},
        {"sub-types cleared", [&] { grid.At({3, 1}).ClearSubTypes(); }},
        {"the board laid anew", [&] { grid.Initialize(4, 3); }},
    };
    for (const auto& step : steps) {
        copy.Refresh(grid);
        step.apply();
        copy.Refresh(grid);
        for (int n = 0; n < Count(grid.Tiles()); ++n) {
            const GameBoardTile& tile = *grid.Tiles()[n];
            ASSERT_EQ(copy.Cells()[n], MatchCells::Of(tile.GetTileType(), tile.GetFrozenType()))
                << step.write << ": cell " << n;
            ASSERT_EQ((copy.CellBits().special >> n & 1) != 0, tile.HasAnySubType()) << step.write << ": cell " << n;
        }
    }
}

TEST(Matches, AgreeWithANaiveScan) {
    Random random(1);
    for (int n = 0; n < 2000; ++n) {
        const std::string layout = RandomLayout(random, n % 2 ? "RRBBGGTT*#" : "WRBGPKT");
        const GameBoardTileBoard grid = MakeGrid(layout);
        Cells found;
        for (const ModificationGroupPtr& group : grid.FindMatchGroups()) {
            for (const ModificationPtr& mod : group->GetMods()) {
                ASSERT_TRUE(mod->IsMatchTile());
                ASSERT_TRUE(found.emplace(group->GetMatchColor(), mod->loc.Col(), mod->loc.Row()).second) << layout;
            }
        }
        ASSERT_EQ(found, NaiveMatches(grid)) << layout;
    }
}

// Boards in one row or one column, as wide or as tall as the word has bits, and past it.
TEST(Matches, AgreeWithANaiveScanOnBoardsOfEveryShape) {
    Random random(9);
    const std::pair<int, int> shapes[] = {{1, 64}, {64, 1}, {2, 32}, {32, 2}, {4, 16}, {16, 4},
                                          {3, 21}, {21, 3}, {9, 8},  {1, 65}, {65, 1}};
    for (const auto& [cols, rows] : shapes) {
        for (int n = 0; n < 100; ++n) {
            const std::string layout = RandomLayout(random, n % 2 ? "RRBB*#" : "RRRB", cols, rows);
            const GameBoardTileBoard grid = MakeGrid(layout);
            Cells found;
            for (const ModificationGroupPtr& group : grid.FindMatchGroups()) {
                for (const ModificationPtr& mod : group->GetMods()) {
                    ASSERT_TRUE(found.emplace(group->GetMatchColor(), mod->loc.Col(), mod->loc.Row()).second) << layout;
                }
            }
            ASSERT_EQ(found, NaiveMatches(grid)) << layout;
        }
    }
}

// The pass looks for lines only of the types that some three cells in a row or column share, and starts them only at
// cells with two of their type beside them: it must still find every line, whatever holds the tiles. A tile held so
// that it cannot match is to the naive scan as a blank one.
TEST(Matches, AgreeWithANaiveScanWhateverHoldsTheTiles) {
    Random random(6);
    const TileFrozenType holds[] = {TileFrozenType::Enigma, TileFrozenType::Ice, TileFrozenType::Web,
                                    TileFrozenType::Locked, TileFrozenType::Fortify};
    for (int n = 0; n < 1000; ++n) {
        const int cols = random.Range(3, 8);
        const int rows = random.Range(1, 8);
        const std::string layout = RandomLayout(random, n % 2 ? "RRBB*#" : "RBGPK*", cols, rows);
        GameBoardTileBoard grid = MakeGrid(layout);
        GameBoardTileBoard seen = MakeGrid(layout);
        for (int held = random.Range(0, 6); held > 0; --held) {
            const TileLocation loc = At(grid.Locations(), random.Range(0, Count(grid.Locations())));
            const TileFrozenType hold = holds[random.Range(0, Count(holds))];
            grid.At(loc).SetFrozen(hold);
            seen.At(loc).SetType(hold == TileFrozenType::Enigma ? TileType::Blank : grid.At(loc).GetTileType());
        }
        Cells found;
        for (const ModificationGroupPtr& group : grid.FindMatchGroups()) {
            for (const ModificationPtr& mod : group->GetMods()) {
                ASSERT_TRUE(found.emplace(group->GetMatchColor(), mod->loc.Col(), mod->loc.Row()).second) << layout;
            }
        }
        ASSERT_EQ(found, NaiveMatches(seen)) << layout;
    }
}

// Each group's colour, crit tiles and cells in the order that the pass hands them out.
std::string DescribeInOrder(const GameBoardTileBoard& grid) {
    std::string text;
    for (const ModificationGroupPtr& group : grid.FindMatchGroups()) {
        text += fmt::format("{}*{}:", EnumName(group->GetMatchColor()), group->GetMatchedCritTiles());
        for (const ModificationPtr& mod : group->GetMods()) {
            text += " " + mod->loc.ToString();
        }
        text += "\n";
    }
    return text;
}

// A board of plain tiles is searched by whole rows of bits, and one with a crit tile anywhere by the walk from cell to
// cell: a crit tile walled off by blanks joins no line, so both must hand out the same groups in the same order, their
// cells in the same order too. Boards up to 8 by 8 reach the last bit of the word.
TEST(Matches, AreHandedOutInTheSameOrderByBothSearches) {
    Random random(7);
    for (int n = 0; n < 2000; ++n) {
        const int cols = random.Range(2, 9);
        const int rows = random.Range(2, 9);
        std::string layout = RandomLayout(random, n % 3 ? "RRBBGT" : "WRBGPKT", cols, rows);
        layout[0] = '#';
        layout[1] = '#';
        layout[cols + 1] = '#';
        std::string walled = layout;
        walled[0] = '*';
        const std::string plain = DescribeInOrder(MakeGrid(layout));
        ASSERT_EQ(plain, DescribeInOrder(MakeGrid(walled))) << layout;
    }
}

TEST(Swaps, ArePredictedToMatchExactlyWhenTheyDo) {
    Random random(2);
    for (int boards = 0; boards < 40;) {
        const std::string layout = RandomLayout(random, "WRBGP");
        GameBoardTileBoard grid = MakeGrid(layout);
        if (!grid.FindMatchGroups().empty()) {
            continue;
        }
        ++boards;
        for (const TileLocation from : grid.Locations()) {
            for (const TileLocation to : {from.Right(), from.Down()}) {
                const bool predicted = grid.DoesSwapResultInAMatch(from, to);
                grid.SwapTiles(nullptr, from, to);
                ASSERT_EQ(predicted, !grid.FindMatchGroups().empty()) << layout << " " << from.ToString();
                ASSERT_EQ(predicted, grid.IsTileInAMatch(from) || grid.IsTileInAMatch(to)) << layout;
                grid.SwapTiles(nullptr, from, to);
            }
        }
    }
}

// The answers for every swap are remembered between searches, and must follow each change of a tile as it happens.
TEST(Swaps, AnsweredAllAtOnceAgreeWithEachQuestionAsTheBoardChanges) {
    Random random(3);
    GameBoardTileBoard grid = MakeGrid(RandomLayout(random, "WRBGP*rb"));
    SCOPED_TRACE("as laid");
    ExpectEverySwapAsAsked(grid);
    for (int n = 0; n < 60 && !testing::Test::HasFailure(); ++n) {
        const TileLocation loc = At(grid.Locations(), random.Range(0, Count(grid.Locations())));
        switch (n % 3) {
            case 0: grid.At(loc).SetType(static_cast<TileType>(random.Range(1, 9))); break;
            case 1: grid.At(loc).SetFrozen(n % 2 ? TileFrozenType::Web : TileFrozenType::Enigma); break;
            default: grid.SwapTiles(nullptr, loc, loc.Right()); break;
        }
        SCOPED_TRACE(fmt::format("change {} at {}", n, loc.ToString()));
        ExpectEverySwapAsAsked(grid);
    }
}

// After several changes at once, as a cascade makes them, only the swaps near the changed cells are searched again:
// the rest must still answer as a search of the whole board does. Few colours make long lines, whose swaps read far.
TEST(Swaps, SearchedAgainNearTheChangedCellsAgreeWithTheWholeBoard) {
    Random random(4);
    const struct {
        std::string_view letters;
        int cols, rows;
    } boards[] = {{"RRRBBG*r", 8, 8}, {"WRBGP*rb", 9, 7}, {"RB", 5, 11}, {"RRBG#k", 12, 6}, {"RG*", 3, 3}};
    for (const auto& board : boards) {
        for (int layout = 0; layout < 20 && !testing::Test::HasFailure(); ++layout) {
            GameBoardTileBoard grid = MakeGrid(RandomLayout(random, board.letters, board.cols, board.rows));
            SCOPED_TRACE(fmt::format("{} board {}", board.letters, layout));
            ExpectEverySwapAsAsked(grid);
            for (int round = 0; round < 15 && !testing::Test::HasFailure(); ++round) {
                for (int change = random.Range(1, 12); change > 0; --change) {
                    const TileLocation loc = At(grid.Locations(), random.Range(0, Count(grid.Locations())));
                    switch (random.Range(0, 5)) {
                        case 0: grid.At(loc).SetFrozen(TileFrozenType::Web); break;
                        case 1: grid.At(loc).SetFrozen(TileFrozenType::None); break;
                        case 2: grid.SwapTiles(nullptr, loc, loc.Down()); break;
                        default: {
                            const char letter = board.letters[random.Range(0, Count(board.letters))];
                            const bool isDupe = letter >= 'a' && letter <= 'z';
                            grid.At(loc).SetType(
                                static_cast<TileType>(kTileLetters.find(isDupe ? letter - 'a' + 'A' : letter)));
                        }
                    }
                }
                SCOPED_TRACE(fmt::format("round {}", round));
                ExpectEverySwapAsAsked(grid);
            }
        }
    }
}

// A question that asks for no lists takes its answer from those for every swap, once they are of the board as it
// stands: it must answer as the search does, for swaps in either order, of held, dupe, crit and blank tiles too.
TEST(Swaps, AskedOneAtATimeAnswerAsTheSearchWhetherOrNotEverySwapWasAnswered) {
    Random random(5);
    const TileFrozenType holds[] = {TileFrozenType::Web, TileFrozenType::Ice, TileFrozenType::Locked,
                                    TileFrozenType::Enigma, TileFrozenType::Fortify};
    for (int layout = 0; layout < 30 && !testing::Test::HasFailure(); ++layout) {
        GameBoardTileBoard grid = MakeGrid(RandomLayout(random, "RRBBG*#rb", 6, 5));
        for (int n = 0; n < 4; ++n) {
            grid.At(At(grid.Locations(), random.Range(0, Count(grid.Locations()))))
                .SetFrozen(holds[random.Range(0, 5)]);
        }
        for (const bool answered : {false, true}) {
            if (answered) {
                grid.EverySwap();
            }
            for (const TileLocation from : grid.Locations()) {
                for (const TileLocation to : {from.Down(), from.Right(), from.Up(), from.Left(), from.Right().Down()}) {
                    int line = -1;
                    int searchedLine = -1;
                    std::vector<ColorType> colors;
                    const bool searched = grid.DoesSwapResultInAMatch(from, to, searchedLine, &colors);
                    ASSERT_EQ(grid.DoesSwapResultInAMatch(from, to, line), searched)
                        << layout << " " << from.ToString() << " " << to.ToString();
                    ASSERT_EQ(line, searchedLine) << layout << " " << from.ToString() << " " << to.ToString();
                }
            }
        }
    }
}

// The answers for every swap, the match pass and the settling walk read copies of the cells that follow the writes of
// the tiles. However the tiles are written, on one board laid again in each shape, with a word's bits of cells and
// more, in one row or one column, and as the table of which types match which changes, they must answer as the tiles
// themselves do, and as a board laid afresh with the same tiles.
TEST(Swaps, FollowEveryKindOfWriteOnBoardsOfEveryShape) {
    Random random(8);
    constexpr std::string_view letters = "WRRBBGPKT*#";
    const auto randomType = [&] { return static_cast<TileType>(kTileLetters.find(letters[random.Range(0, 11)])); };
    const auto randomHold = [&] {
        return static_cast<TileFrozenType>(random.Range(0, static_cast<int>(TileFrozenType::Count)));
    };
    const auto expectAsTheTiles = [](const GameBoardTileBoard& grid) {
        GameBoardTileBoard fresh(grid.GetNumCols(), grid.GetNumRows());
        for (const TileLocation loc : grid.Locations()) {
            fresh.At(loc) = grid.At(loc);
        }
        ASSERT_EQ(Describe(grid), Describe(fresh));
        // What the settling walk reads of the cells, one at a time and by column.
        const int cols = grid.GetNumCols();
        // A board of more columns than a word has bytes counts every column.
        for (const CellFall fall : {CellFall::Empty, CellFall::Stays, CellFall::Falls}) {
            const bool allColumns = cols > 8;
            std::uint64_t columns = allColumns ? ~std::uint64_t{0} : 0;
            for (int n = 0; n < Count(grid.Tiles()); ++n) {
                const CellFall read = GameBoardTile::FallOf(grid.Tiles()[n]->GetFullType());
                ASSERT_EQ(grid.Falls()[n] == fall, read == fall) << "cell " << n;
                columns |= read == fall && !allColumns ? std::uint64_t{1} << (n % cols) : 0;
            }
            ASSERT_EQ(grid.ColumnsWithFall(fall), columns) << static_cast<int>(fall);
        }
        ExpectEverySwapAsAsked(grid);
    };
    GameBoardTileData::SetStandardMatches();
    GameBoardTileBoard grid;
    const std::pair<int, int> shapes[] = {{8, 8},  {9, 8},  {16, 4}, {4, 16}, {1, 20}, {20, 1}, {2, 32}, {32, 2},
                                          {64, 1}, {1, 64}, {65, 1}, {1, 65}, {2, 40}, {7, 9},  {3, 22}, {8, 8}};
    for (const auto& [cols, rows] : shapes) {
        grid.Initialize(cols, rows);
        for (const TileLocation loc : grid.Locations()) {
            grid.At(loc).SetType(randomType());
            grid.At(loc).SetFrozen(random.Range(0, 6) == 0 ? randomHold() : TileFrozenType::None);
        }
        SCOPED_TRACE(fmt::format("{}x{}", cols, rows));
        expectAsTheTiles(grid);
        for (int round = 0; round < 30 && !testing::Test::HasFailure(); ++round) {
            for (int write = random.Range(1, 6); write > 0; --write) {
                const auto randomLoc = [&] { return At(grid.Locations(), random.Range(0, Count(grid.Locations()))); };
                const TileLocation loc = randomLoc();
                switch (random.Range(0, 10)) {
                    case 0: grid.At(loc).SetType(randomType()); break;
                    case 1: grid.At(loc).SetFrozen(randomHold()); break;
                    case 2: grid.At(loc).SetSubType(TileSubType::Blade); break;
                    case 3: grid.At(loc).ClearSubTypes(); break;
                    case 4: grid.SwapTiles(nullptr, loc, random.Range(0, 2) ? loc.Down() : loc.Right()); break;
                    case 5: grid.At(loc) = grid.At(randomLoc()); break;
                    case 6: grid.At(loc).SetTileTypes(grid.At(randomLoc()).GetTileTypes()); break;
                    case 7: grid.SwapAt(loc, std::make_shared<GameBoardTile>(grid.At(randomLoc()))); break;
                    // A tile in two cells makes the copies read every cell from then on: late in the rounds.
                    case 8:
                        grid.SwapAt(loc, round < 25 ? std::make_shared<GameBoardTile>(grid.At(randomLoc()))
                                                    : grid.SharedAt(randomLoc()));
                        break;
                    default: {
                        if (random.Range(0, 2) == 0) {
                            GameBoardTileData::SetTilesToMatchEachOther(TileType::Red, TileType::Blue);
                        } else {
                            GameBoardTileData::SetStandardMatches();
                        }
                    }
                }
                if (random.Range(0, 4) == 0) {
                    grid.EverySwap();
                }
            }
            SCOPED_TRACE(fmt::format("round {}", round));
            expectAsTheTiles(grid);
        }
    }
    GameBoardTileData::SetStandardMatches();
}

TEST(Swaps, ReportTheLongestLineAndEveryColor) {
    const GameBoardTileBoard grid = MakeGrid(".R../.R../RBGG/BR../B...");
    int largest = 0;
    std::vector<ColorType> colors;
    std::vector<TileLocation> tiles;
    ASSERT_TRUE(grid.DoesSwapResultInAMatch({0, 2}, {1, 2}, largest, &colors, &tiles));
    EXPECT_EQ(largest, 4);
    EXPECT_EQ(colors, (std::vector{ColorType::Blue, ColorType::Red}));
    EXPECT_EQ(tiles, (std::vector<TileLocation>{{0, 2}, {1, 1}, {1, 0}, {1, 3}}));
    // The same tiles, asked alone, before and after the answers for every swap are found; and of a lone short line of
    // dupes, which is no match.
    for (const bool answered : {false, true}) {
        if (answered) {
            grid.EverySwap();
        }
        std::vector<TileLocation> alone;
        ASSERT_TRUE(grid.DoesSwapResultInAMatch({0, 2}, {1, 2}, largest, nullptr, &alone));
        EXPECT_EQ(alone, tiles) << answered;
        const GameBoardTileBoard dupes = MakeGrid("rBrr");
        if (answered) {
            dupes.EverySwap();
        }
        EXPECT_FALSE(dupes.DoesSwapResultInAMatch({0, 0}, {1, 0}, largest, nullptr, &alone));
        EXPECT_EQ(alone, (std::vector<TileLocation>{{0, 0}, {2, 0}, {3, 0}})) << answered;
    }
}

TEST(Swaps, RefuseHeldTilesAndLoneLinesOfDupes) {
    const struct {
        const char* layout;
        bool matches;
    } cases[] = {
        {"RBRR", true}, {"R#RR", false}, {"rBrr", false},          {"rBrR", true},
        {"RBrr", true}, {"rBrrr", true}, {"rBrr/.r../.r..", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeGrid(c.layout).DoesSwapResultInAMatch({0, 0}, {1, 0}), c.matches) << c.layout;
    }
    GameBoardTileBoard grid = MakeGrid("RBRR");
    grid.At({1, 0}).SetFrozen(TileFrozenType::Web);
    EXPECT_FALSE(grid.DoesSwapResultInAMatch({0, 0}, {1, 0}));
    EXPECT_FALSE(MakeGrid("R**").DoesSwapResultInAMatch({0, 0}, {0, 1}));
}

}  // namespace

}  // namespace tsr
