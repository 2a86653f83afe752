/*
 * Builds small boards from text layouts, changes them through modifications, swaps and direct tile
 * writes, then checks what the tiles and the board report. Most board tests follow one path:
 * MakeGrid lays the tiles, ApplyModification or a setter alters them, and getters read the result
 * back through the grid. Tiles are shared objects that can move between cells or outlive their
 * board, so several checks hold a reference or pointer across a change. The rest test tiles,
 * groups, type sets and drop weights without a board. Weights set on GameBoardTileData go into a
 * table reached through static calls, not into a fixture.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/board/events/game_board_effect.h"
#include "battle/board/grid/modification_groups.h"
#include "engine/json/serializer.h"
#include "support/test_grid.h"

namespace tsr {

namespace {

AbilityEffectSet Named(std::string_view name) {
    return {HString::Create(name), AbilityEffectSetType::None};
}

// Makes the tile a countdown of three turns.
GameBoardTileModification Countdown(TileLocation loc) {
    GameBoardTileModification mod(loc);
    TileTypeStruct types(TileType::Red, TileSubType::Countdown);
    types.id = 7;
    mod.SetConvertToTypes(types);
    // The last argument is the owner's absolute index: the conversion test reads this 4 back, and
    // expects -1 once the owner is gone.
    mod.SetAssignOwner(1, false, false, 4);
    // The callback does nothing when called; the tests only ask, through HasValidCounterDelegate,
    // whether the tile still has one.
    mod.SetNewCounter(3, Named("bomb"), {}, {}, {}, {}, {}, {}, [](auto&&...) {}, nullptr, nullptr);
    mod.SetLocOverrideTileNameAndDescription("name", "description");
    // Read back both as GetMinionStrengthValue and as GetSubtypeValue, so the tests that expect 9
    // depend on this number.
    mod.SetMinionStrengthValue(9);
    return mod;
}

TEST(Grid, IsWalkedByRowsAndByColumnsFromTheBottom) {
    const GameBoardTileBoard grid(3, 2);
    std::vector<TileLocation> byRow, byColumn;
    TileLocation loc;
    // The loop has no step of its own: GetNextLocRowMajor both moves loc and says whether a cell
    // was reached. InitLocRowMajor must therefore leave loc before the first cell, or {0, 0} would
    // be skipped.
    for (grid.InitLocRowMajor(loc); grid.GetNextLocRowMajor(loc);) {
        byRow.push_back(loc);
    }
    for (grid.InitLocColMajor(loc); grid.GetNextLocColMajor(loc);) {
        byColumn.push_back(loc);
    }
    EXPECT_EQ(byRow, (std::vector<TileLocation>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
    // Locations() shares the row order, which lets other tests use one index for Locations(),
    // Tiles() and Falls().
    EXPECT_EQ(byRow, grid.Locations());
    EXPECT_EQ(byColumn, (std::vector<TileLocation>{{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}}));
}

TEST(Grid, NothingOffItCanBeChangedOrBroughtOntoIt) {
    GameBoardTileBoard grid = MakeGrid("RB");
    const TileLocation off(-1, 0);
    GameBoardTileModification mod = Countdown(off);
    grid.ApplyModification(nullptr, mod);
    grid.SwapTiles(nullptr, {0, 0}, off);
    grid.SwapAt({1, 0}, grid.SharedAt(off));
    grid.At(off).SetType(TileType::Green);

    // A fractional coordinate is cut, not rounded: 0.9 is still column 0, where rounding would
    // give the blue tile of column 1.
    EXPECT_EQ(grid.At({0.9f, 0}).GetTileType(), TileType::Red);
    EXPECT_EQ(grid.At({1, 0}).GetTileType(), TileType::Blue);
    EXPECT_FALSE(grid.At({2, 0}).IsValid());
    EXPECT_EQ(grid.At({0, 1}).GetTileType(), TileType::None);
    // Written again so that the const reads below come straight after a write, with no other
    // non-const At between them.
    grid.At(off).SetType(TileType::Green);
    const GameBoardTileBoard& readOnly = grid;
    EXPECT_FALSE(readOnly.At(off).IsValid());
    EXPECT_EQ(readOnly.At(off).GetTileType(), TileType::None);
    EXPECT_EQ(&readOnly.At(off), &readOnly.At({5, 5})) << "one tile stands for every place off the board";
}

TEST(Grid, ASpecialTileKeepsItsIdentityAndBehaviourThroughASwap) {
    GameBoardTileBoard grid = MakeGrid("GB");
    GameBoardTileModification mod = Countdown({0, 0});
    grid.ApplyModification(nullptr, mod);
    // This reference is held across the swap. It stays good because SwapTiles moves the tile
    // objects between cells rather than copying their contents, which the address check below
    // proves.
    const GameBoardTile& countdown = grid.At({0, 0});
    // A plain tile has no counter to set, so the 5 is dropped: the same tile reports 0 turns after
    // it has moved to {0, 0}.
    grid.At({1, 0}).SetCounterTurns(5);

    grid.SwapTiles(nullptr, {0, 0}, {1, 0});
    EXPECT_EQ(&grid.At({1, 0}), &countdown);
    EXPECT_EQ(countdown.GetCounterTurnsLeft(), 3);
    EXPECT_EQ(countdown.GetCounterEffectSet().GetName(), HString("bomb"));
    EXPECT_EQ(countdown.GetSubtypeValue(), 9);
    EXPECT_EQ(grid.At({0, 0}).GetCounterTurnsLeft(), 0);
}

// Whether what the grid keeps for settling beside each cell is what the cell's tile holds, and the columns that it
// finds are those whose tiles have the fall.
void ExpectFallsOfTheTiles(const GameBoardTileBoard& grid) {
    // One mask of columns for each CellFall value, indexed by the value itself. A tile in column 2
    // sets bit 2, and further tiles of that fall in the column change nothing.
    std::array<std::uint64_t, 3> columns{};
    for (int index = 0; index < Count(grid.Locations()); ++index) {
        const CellFall fall = GameBoardTile::FallOf(grid.Tiles()[index]->GetFullType());
        EXPECT_EQ(grid.Falls()[index], fall) << "at " << index;
        columns[static_cast<int>(fall)] |= std::uint64_t{1} << grid.Locations()[index].Col();
    }
    for (const CellFall fall : {CellFall::Empty, CellFall::Stays, CellFall::Falls}) {
        // Past eight columns the board gives up telling columns apart and answers with every bit
        // set, even for a fall that no tile has. A caller may read a set bit there only as
        // "perhaps".
        const std::uint64_t expected = grid.GetNumCols() > 8 ? ~std::uint64_t{0} : columns[static_cast<int>(fall)];
        EXPECT_EQ(grid.ColumnsWithFall(fall), expected) << "of fall " << static_cast<int>(fall);
    }
}

TEST(Grid, KeepsBesideEachCellWhetherItsTileCanFallWhicheverWayTheTileIsWritten) {
    // A row, a column taller than a word's bytes, and a board wider than them.
    for (const std::string_view layout : {"R#B.G", "R/#/B/./G/W/K/P/T/R/B", "WRBGPKTWRB/RBGPKTWRBW/.#.#.#.#.#"}) {
        SCOPED_TRACE(layout);
        GameBoardTileBoard grid = MakeGrid(layout);
        ExpectFallsOfTheTiles(grid);
        const TileLocation first = grid.Locations().front();
        const TileLocation second = grid.Locations()[1];
        const TileLocation last = grid.Locations().back();
        // The writes run in this order on one grid, each starting from what the last one left.
        // They capture the grid and locations by reference, so they must not outlive this pass of
        // the loop.
        const std::vector<std::function<void()>> writes = {
            [&] { grid.At(first).SetType(TileType::None); },
            [&] { grid.At(last).SetFrozen(TileFrozenType::Ice); },
            [&] { grid.At(last).SetFrozen(TileFrozenType::Dupe); },
            [&] { grid.At(first).SetTileTypes(TileTypeStruct(TileType::Blank)); },
            [&] { grid.SwapTiles(nullptr, first, last); },
            [&] {
                GameBoardTileModification mod(last);
                mod.SetConvertToTypes(TileTypeStruct());
                grid.ApplyModification(nullptr, mod);
            },
            [&] { grid.SwapAt(first, std::make_shared<GameBoardTile>(grid.At(last))); },
            // A whole tile written over another.
            [&] { grid.At(last) = GameBoardTile(); },
            [&] { grid.At(first) = grid.At(second); },
        };
        for (size_t n = 0; n < writes.size(); ++n) {
            SCOPED_TRACE(n);
            // Checked after every single write, since a later write to the same cell could cover
            // up a missed one.
            writes[n]();
            ExpectFallsOfTheTiles(grid);
        }

        // A tile in two cells, whose writes note only one of them.
        grid.SwapAt(last, grid.SharedAt(first));
        // First and last now hold the same object, so this one write must change the noted fall of
        // both cells.
        grid.At(first).SetType(TileType::None);
        ExpectFallsOfTheTiles(grid);
        // A tile taken off the board, or held past the board's end, writes to none.
        const GameBoardTilePtr kept = grid.SharedAt(second);
        // Lays the board anew at the same size. The tile in kept survives through its shared
        // pointer but is no longer in any cell, so turning it red must leave the new board's notes
        // alone.
        grid.Initialize(grid.GetNumCols(), grid.GetNumRows());
        kept->SetType(TileType::Red);
        ExpectFallsOfTheTiles(grid);
        GameBoardTilePtr outlived;
        {
            const GameBoardTileBoard gone = MakeGrid(layout);
            outlived = gone.SharedAt(last);
        }
        // This one takes the room that the last one left.
        const GameBoardTileBoard next = MakeGrid(layout);
        // The tile's own board is destroyed by now. A tile that still wrote to its old place could
        // alter the notes of next, which would then disagree with the tiles there.
        outlived->SetType(TileType::None);
        ExpectFallsOfTheTiles(next);
    }
}

TEST(Modification, AConversionResetsAsMuchAsTheNewTypeCallsFor) {
    const struct {
        TileTypeStruct to;
        // The two are separate: turning into a blade loses the counter and the override name but
        // keeps owner 4 and strength 9. Only the conversion to None loses the owner as well.
        bool keepsCounter, keepsOwner;
    } cases[] = {
        {{TileType::Blue, TileSubType::Countdown}, true, true},
        {{TileType::Blue, TileSubType::Blade}, false, true},
        {TileTypeStruct(TileType::Crit), false, true},
        {TileTypeStruct(TileType::None), false, false},
    };
    for (const auto& c : cases) {
        GameBoardTileBoard grid = MakeGrid("G");
        GameBoardTileModification create = Countdown({0, 0});
        GameBoardTileModification convert({0, 0});
        convert.SetConvertToTypes(c.to);
        grid.ApplyModification(nullptr, create);
        grid.ApplyModification(nullptr, convert);

        const GameBoardTile& tile = grid.At({0, 0});
        EXPECT_EQ(tile.GetFullType(), c.to);
        EXPECT_EQ(tile.HasValidCounterDelegate(), c.keepsCounter);
        EXPECT_EQ(tile.GetLocOverrideTileName(), c.keepsCounter ? "name" : "");
        EXPECT_EQ(tile.GetOwnerCharAbsoluteIndex(), c.keepsOwner ? 4 : -1);
        EXPECT_EQ(tile.GetMinionStrengthValue(), c.keepsOwner ? 9 : 0);
    }
}

TEST(Tile, ASnapshotKeepsTheTextsOfItsTimeAndAPlainTileHasNone) {
    GameBoardTileBoard grid = MakeGrid("GR");
    GameBoardTileModification create = Countdown({0, 0});
    grid.ApplyModification(nullptr, create);
    GameBoardTile& tile = grid.At({0, 0});
    GameBoardTile snapshot = tile;
    // Renaming and then clearing tries both ways a shared text could leak: changed in place, or
    // taken away. The snapshot must withstand both.
    tile.SetLocOverrideTileName("renamed");
    tile.ClearLocOverrideTileInfo();
    EXPECT_EQ(snapshot.GetLocOverrideTileName(), "name");
    EXPECT_EQ(snapshot.GetLocOverrideTileDesc(), "description");
    EXPECT_EQ(tile.GetLocOverrideTileName(), "");

    // Assigning a plain tile must also drop the texts that the snapshot held before.
    snapshot = grid.At({1, 0});
    EXPECT_EQ(snapshot.GetLocOverrideTileName(), "");
    // Giving the copy a text of its own must not give one to the plain tile that it was copied
    // from.
    snapshot.SetLocOverrideTileDesc("own");
    EXPECT_EQ(grid.At({1, 0}).GetLocOverrideTileDesc(), "");
}

TEST(Modification, ChangingTheTurnsStopsAtZeroAndTellsTheScreen) {
    GameBoardTileBoard grid = MakeGrid("G");
    GameBoardTileModification create = Countdown({0, 0});
    GameBoardTileModification hurry({0, 0});
    // Three turns less five would be -2; the count stops at 0.
    hurry.SetCounterTurnsDelta(-5);
    grid.ApplyModification(nullptr, create);
    grid.ApplyModification(nullptr, hurry);
    // The text is read from the modification, not the tile: applying it writes the resulting count
    // back into it, so hurry has to be a variable that can be changed.
    EXPECT_EQ(hurry.GetCounterText(), "0");
    EXPECT_TRUE(grid.At({0, 0}).HasValidCounterDelegate());
}

TEST(ModificationGroup, FindsItsCentreAndCopiesOnlyItsHeader) {
    GameBoardTileModificationGroup group;
    for (const int x : {3, 2, 1, 0}) {
        group.Add(std::make_shared<GameBoardTileModification>(TileLocation(x, 5)));
    }
    // With four cells there is no exact middle. The one chosen is the third added, at column 1,
    // not its neighbour at column 2.
    EXPECT_EQ(group.GetMatchCenterMod()->loc, TileLocation(1, 5));
    EXPECT_EQ(GameBoardTileModificationGroup().GetMatchCenterMod(), nullptr);

    group.SetIsMatchGroup(ColorType::Red, 1, 4);
    group.SetClearsRowOrColumn(true);
    group.CreateEffect()->SetFxId("burst");
    group.effect->SetTileType(TileType::Red);
    // The match size and the effect's id come across; the modifications, the row-or-column flag
    // and the effect's tile type do not. As the two effects differ in tile type, the copy must own
    // a separate effect object.
    const GameBoardTileModificationGroup copy(&group);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.GetMatchSize(), 4);
    EXPECT_FALSE(copy.DoesClearRowOrColumn());
    EXPECT_EQ(copy.effect->GetFxId(), "burst");
    EXPECT_EQ(copy.effect->GetTileType(), TileType::None);
}

TEST(Tile, ACloakHidesItsSubTypesOnlyFromTheOtherTeam) {
    GameBoardTile tile;
    tile.SetSubType(TileSubType::Trap);
    tile.SetCloakSubType(true);
    // With no owner set yet, the cloak hides nothing, even from team 1.
    EXPECT_TRUE(tile.GetSubTypeAppearanceToTeam(1).HasSubType(TileSubType::Trap));
    tile.SetOwner(0, false, false, 0);
    EXPECT_TRUE(tile.GetSubTypeAppearanceToTeam(0).HasSubType(TileSubType::Trap));
    // A hidden sub-type reads as a list holding None, not as an empty list.
    EXPECT_EQ(tile.GetSubTypeAppearanceToTeam(1).GetAllSubTypes(), std::vector{TileSubType::None});
}

TEST(TileTypes, AreReadFromContentAndCompareTheirSubTypesAsASet) {
    const auto read = FromJsonText<TileTypeStruct>(
        R"({"Type": "Red", "SubTypes": {"SubTypes": ["Web", "Blade", "Web"]}, "FrozenType": "Ice"})");
    TileTypeStruct made(TileType::Red, TileSubType::Blade);
    made.subTypes.AddSubType(TileSubType::Web);
    made.frozen = TileFrozenType::Ice;
    // Left out of the comparison: read has no such index and must still be equal.
    made.customDisplayIndex = 3;
    EXPECT_EQ(read, made);
    // The first sub-type listed is the primary one, so two equal values can differ in it: read has
    // Web, while made began with Blade.
    EXPECT_EQ(read.subTypes.GetPrimarySubType(), TileSubType::Web);
    EXPECT_EQ(made.subTypes.GetAllSubTypes(), (std::vector{TileSubType::Blade, TileSubType::Web}));
    // Adding None empties the set rather than joining it, so the blade and web added before no
    // longer make the type special.
    made.subTypes.AddSubType(TileSubType::None);
    EXPECT_FALSE(made.IsSpecial());
}

TEST(TileDrops, FollowTheWeightsOfTheAllowedTypes) {
    GameBoardTileData::OfType(TileType::White).SetDropFactor(1);
    GameBoardTileData::OfType(TileType::Red).SetDropFactor(1);
    // The roll is scaled by the sum of the weights, here 2, which needs White and Red to be the
    // only weighted types so far. 0.49 gives 0.98, inside White's share of 1; 0.5 gives exactly 1,
    // which already belongs to Red; a roll of 1 passes every share and falls back to Auxiliary.
    EXPECT_EQ(GameBoardTileData::GetDroppableType(0.49f, {}), TileType::White);
    EXPECT_EQ(GameBoardTileData::GetDroppableType(0.5f, {}), TileType::Red);
    EXPECT_EQ(GameBoardTileData::GetDroppableType(1, {}), TileType::Auxiliary);

    GameBoardTileData::OfType(TileType::Blue).SetDropFactor(1);
    // The list names types to leave out. Without White the sum is again 2, so 0 lands on Red and
    // 0.9, scaled to 1.8, on Blue.
    const TileType restricted[] = {TileType::White};
    EXPECT_EQ(GameBoardTileData::GetDroppableType(0, restricted), TileType::Red);
    EXPECT_EQ(GameBoardTileData::GetDroppableType(0.9f, restricted), TileType::Blue);
}

}  // namespace

}  // namespace tsr
