/*
 * Exercises colour selection, owner effects and special tiles inside a running battle. The colour
 * tests set action points, damage or variables and compare the chosen colours, mostly in order.
 * The owner effect tests build effects from JSON data, then change a variable, swap tiles or ask
 * for permission to see what the effect kept. The special tile tests hang callbacks on tiles that
 * append to one string, so a single comparison shows which tiles fired and in what sequence. In
 * all of them state has to be in place before the object under test is built or advanced.
 */
#include <gtest/gtest.h>
#include <set>

#include "../abilities/ability_rig.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/match_records.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/board/teams/color_info.h"

namespace tsr {

namespace {

using enum ColorType;
using Colors = std::vector<ColorType>;

// Evaluates for the hero and the rig's ability, so points, variables and the bomb's place set on
// the rig beforehand all take part.
Colors Select(AbilityRig& rig, const ColorInfo& info) {
    Colors colors;
    info.GetColors(rig.board, 0, colors, &rig.battle.Hero(), &rig.ability);
    return colors;
}

// Takes only the members of the object and adds the outer braces, which keeps the table rows
// short.
Colors Select(AbilityRig& rig, const std::string& members) {
    return Select(rig, AbilityRig::Read<ColorInfo>("{" + members + "}"));
}

// Overwrites the hero's variable, so a second call under the same name shows whether a reader kept
// the old number.
void Store(AbilityRig& rig, std::string_view name, int value) {
    rig.battle.Hero().GetStoredVariables()->OverwriteInt(HString::Create(name), value);
}

TEST(ColorInfo, SelectsAgainstTheLiveBattle) {
    AbilityRig rig;
    rig.battle.SetAP(Red, 5);
    rig.battle.SetAP(Blue, 5);
    // Red and Blue tie at 5 to give the highest rule a tie, and Green's 2 keeps it out of both the
    // highest and the lowest group.
    rig.battle.SetAP(Green, 2);
    rig.battle.SetAP(Auxiliary, 9);
    // This point goes to the other team. Purple is therefore charged for the enemy but still at
    // zero for the hero, and it appears among the hero's lowest colours.
    rig.battle.SetAP(Purple, 1, 1);
    // The cell holds a blue tile, which is what BombColor resolves to.
    rig.ability.SetBombLoc({2, 0});
    // Auxiliary has the most points, 9, yet counts only when its flag is set. Ties are all
    // returned unless a tie-breaker is named, which then leaves Red alone. The last row counts
    // tiles: green has five, red, blue and white four each, purple three.
    const struct {
        const char* members;
        Colors expected;
    } cases[] = {
        {R"("Colors": ["Red", "Blue"], "ExcludeColors": ["Blue"])", {Red}},
        {R"("Colors": ["Red"], "CustomColorTeamType": "None")", {}},
        {R"("CustomColorType": "HighestColors")", {Red, Blue}},
        {R"("CustomColorType": "HighestColors", "CustomColorFlags": {"BreakTiesBy": "HighestCharge"})", {Red}},
        {R"("CustomColorType": "HighestColors", "CustomColorFlags": {"IncludeAuxiliaryAP": true})", {Auxiliary}},
        {R"("CustomColorType": "LowestColors")", {White, Purple, Black}},
        {R"("CustomColorType": "ChargedColors", "CustomColorTeamType": "Enemy")", {Purple}},
        {R"("CustomColorType": "AllColors", "CustomExcludeColorType": "ChargedColors")", {White, Purple, Black}},
        {R"("CustomColorType": "AllColors", "CustomIncludeOnlyColorType": "BombColor")", {Blue}},
        {R"("CustomColorType": "MostPresentColors")", {Green}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Select(rig, c.members), c.expected) << c.members;
    }
}

TEST(ColorInfo, RanksColorsByTheTeamsStrongestCharacter) {
    // Black is given to both characters, and its better value of 2 still ranks below the colours
    // not listed here, which makes it the weakest.
    TestBattle battle({.heroes = {{.id = "a", .colorDamage = {{Blue, 50}, {Black, 1}}},
                                  {.id = "b", .colorDamage = {{Green, 70}, {Black, 2}}}}});
    // Positions count from zero, so the first weakest is Black and strongest number 1 is Blue,
    // behind Green's 70. Position 40 lies past the end and is clamped to the last colour, Black.
    // Without any limit only the top colour is returned.
    const struct {
        const char* flags;
        Colors expected;
    } cases[] = {
        {"{}", {Green}},
        {R"({"LimitByNumStrongestColors": 2})", {Green, Blue}},
        {R"({"LimitByNthWeakestColor": 0, "LimitByNthStrongestColors": [1]})", {Black, Blue}},
        {R"({"LimitByNthStrongestColor": 40})", {Black}},
    };
    for (const auto& c : cases) {
        ColorInfo info;
        info.SetCustomColorType(CustomColorSelectionType::StrongestColors);
        info.SetCustomColorFlags(AbilityRig::Read<ColorInfoFlags>(c.flags));
        Colors colors;
        // Ranking needs only the board and the team, so neither a character nor an ability is
        // passed.
        info.GetColors(&battle.Rules(), 0, colors, nullptr, nullptr);
        EXPECT_EQ(colors, c.expected) << c.flags;
    }
}

TEST(ColorInfo, DrawsEachRandomColorOnce) {
    AbilityRig rig;
    // Ten is more than the five colours left without Red, so the draw has to stop early instead of
    // repeating.
    Store(rig, "n", 10);
    const Colors colors = Select(
        rig, R"("CustomColorType": "RandomColors", "CustomColorRandomNValueName": "n", "ExcludeColors": ["Red"])");
    // A multiset ignores the random order but would still expose a colour drawn twice.
    EXPECT_EQ(std::multiset(colors.begin(), colors.end()), (std::multiset{White, Blue, Green, Purple, Black}));
}

TEST(ColorInfo, AStoredSetReplacesTheBaseColorsWithoutChangingTheContent) {
    AbilityRig rig;
    auto info = AbilityRig::Read<ColorInfo>(R"({"Colors": ["Red"], "StoredVariableName": "chosen"})");
    // Naming a variable that was never set yields no colours; the listed Red is not a fallback.
    EXPECT_EQ(Select(rig, info), Colors{});
    rig.battle.Hero().GetStoredVariables()->OverwriteColorSet(HString::Create("chosen"), {Blue});
    EXPECT_EQ(Select(rig, info), Colors{Blue});
    // The info is shared content, so the stored colours must go only into the result and leave the
    // base list as it was read.
    EXPECT_EQ(info.baseColors, Colors{Red});
}

TEST(OwnerEffect, ReadsItsNumbersOnceUnlessToldOtherwiseAndExpiresWithUse) {
    AbilityRig rig;
    // A negative start value tells apart the readers that keep the sign from the one that drops
    // it.
    Store(rig, "v", -2);
    Store(rig, "uses", 2);
    const auto stored =
        AbilityRig::Read<TileCharacterEffectData>(R"({"Type": "TagOnly", "ValueName": "v", "IntValue": true,
        "BaseThreshold": "v", "UseIndefinitely": false, "UseCount": "uses", "AbilityLevelDeltaTable": {"Red": "v", "Wild": "v"}})");
    const auto live = AbilityRig::Read<TileCharacterEffectData>(R"({"ValueNameNotStored": "v", "IntValue": true})");
    const auto first = std::make_shared<TileCharacterEffect>(rig.board, &rig.ability, &stored, TileLocation(0, 0));
    const auto second = std::make_shared<TileCharacterEffect>(rig.board, &rig.ability, &live, TileLocation(0, 0));
    // Changed only after both effects are built, so an effect that read its number at construction
    // still has -2 and one that looks it up on demand sees 7.
    Store(rig, "v", 7);

    EXPECT_EQ(first->GetIntValue(rig.board), -2);
    // The threshold is the magnitude of the stored -2, while the value and the level delta keep
    // their sign.
    EXPECT_EQ(first->GetBaseThreshold(), 2);
    EXPECT_EQ(first->GetAbilityLevelDeltaValue(Red), -2);
    // Wild is listed in the table with the same variable as Red, yet it gets no delta.
    EXPECT_EQ(first->GetAbilityLevelDeltaValue(Wild), 0);
    EXPECT_EQ(second->GetIntValue(rig.board), 7);

    // The two uses read from "uses" are spent one by one, and the effect expires on the second.
    first->DecrementUseCountAndHandleResults(rig.board);
    EXPECT_FALSE(first->IsExpired());
    first->DecrementUseCountAndHandleResults(rig.board);
    EXPECT_TRUE(first->IsExpired());
    // This data sets no use limit, so spending a use leaves the effect alive.
    second->DecrementUseCountAndHandleResults(rig.board);
    EXPECT_FALSE(second->IsExpired());
}

// A swap resets a plain tile, which lets the battle forget its effects, and a special tile takes its own along.
TEST(OwnerEffect, ASwapTakesASpecialTilesEffectsAlongAndClearsThoseOfAPlainOne) {
    AbilityRig rig;
    const auto data = AbilityRig::Read<TileCharacterEffectData>(R"({"Type": "TagOnly"})");
    GameBoardTileBoard& grid = rig.board->GetBoard();
    const TileLocation special(0, 0), plain(1, 0);
    const auto riding = std::make_shared<TileCharacterEffect>(rig.board, &rig.ability, &data, special);
    const auto left = std::make_shared<TileCharacterEffect>(rig.board, &rig.ability, &data, plain);
    // Becoming a Countdown is what makes this tile special; its neighbour stays plain and is reset
    // by the swap.
    grid.At(special).SetSubType(TileSubType::Countdown);
    // An empty entry is passed over.
    grid.At(special).SetOwnerEffects(rig.board, {nullptr, riding});
    grid.At(plain).SetOwnerEffects(rig.board, {left});

    grid.SwapTiles(rig.board, special, plain);
    // The effect carries its own location, which has to follow the tile or later lookups by place
    // would miss it.
    EXPECT_EQ(riding->GetTileLocation(), plain);
    EXPECT_EQ(grid.At(plain).GetOwnerEffects(), (OwnerEffectList{nullptr, riding}));
    EXPECT_TRUE(grid.At(special).GetOwnerEffects().empty());
    // Asking the battle, not the tile, shows that the plain tile's effect is gone from play as
    // well as from the grid.
    OwnerEffectList live;
    rig.board->GetCurrentOwnerEffects({TileCharacterEffectType::TagOnly}, live, nullptr);
    EXPECT_EQ(live, OwnerEffectList{riding});

    // Swapping back passes the special tile as the first argument again, but from the other cell,
    // so the effect has to return to where it began.
    grid.SwapTiles(rig.board, plain, special);
    EXPECT_EQ(riding->GetTileLocation(), special) << "as the second of the two";
}

TEST(OwnerEffect, BlocksOnlyTheAffectedCharactersDuringItsEvents) {
    AbilityRig rig;
    const auto data = AbilityRig::Read<TileCharacterEffectData>(R"({"ApplicableEventTypes": ["AbilityTriggered"],
        "AbilityPreventionColors": ["Red"], "AbilityEffectPreventions": [{"Type": "Heal"}, {"Type": "Stun", "Template": "t"}]})");
    // An invalid location ties the effect to no tile.
    TileCharacterEffect effect(rig.board, &rig.ability, &data, TileLocation::CreateInvalid());
    Character* foe = &rig.battle.Foe();
    // The restriction applies to the listed characters only, which is why the hero may use the
    // same ability during the same event.
    effect.affectedCharsAbsoluteIndices = {foe->GetAbsoluteIndex()};

    EXPECT_FALSE(effect.IsAbilityAllowedToBeUsed(rig.board, rig.event, &rig.ability, foe));
    EXPECT_TRUE(effect.IsAbilityAllowedToBeUsed(rig.board, rig.event, &rig.ability, &rig.battle.Hero()));
    // A Match event is not among the applicable types, so the ban does not hold even for the
    // affected foe.
    EXPECT_TRUE(effect.IsAbilityAllowedToBeUsed(rig.board, GameBoardEvent::MakeEvent(GameBoardEventType::Match),
                                                &rig.ability, foe));
    EXPECT_FALSE(
        effect.IsAbilityEffectAllowedToBeUsedTypeOnly(rig.board, rig.event, &rig.ability, foe, HString("Heal")));
    // The Stun entry also names a template, and a check by type alone must not widen it to every
    // Stun.
    EXPECT_TRUE(
        effect.IsAbilityEffectAllowedToBeUsedTypeOnly(rig.board, rig.event, &rig.ability, foe, HString("Stun")));
}

// A hero with one ability, whose tiles write down when they fire.
struct SpecialTiles : testing::Test {
    // Makes the tile the hero's and links it to the red slot 0 ability, the one the fixture's hero
    // is built with.
    GameBoardTile& Own(TileLocation loc, TileSubType subType) {
        GameBoardTile& tile = battle.Tile(loc);
        tile.SetSubType(subType);
        // This is a copy, so the new id takes effect only when it is written back below.
        TileTypeStruct types = tile.GetTileTypes();
        // The id depends on the column alone, so tiles made in one test need different columns to
        // be told apart.
        types.id = 100 + loc.Col();
        tile.SetTileTypes(types);
        tile.SetOwner(0, false, false, battle.Hero().GetAbsoluteIndex());
        tile.SetRelatedAbilityInfo(Red, 0, false);
        return tile;
    }

    GameBoardTile& Countdown(TileLocation loc, int turns) {
        // Writes the name of the effect set and the tile's column, so the tick of the tile in
        // column 0 reads "tick0 ". The same callback serves ticking and ending.
        const auto note = [this](GameModeGameBoard*, int, TileLocation at, const AbilityEffectSet& set, bool) {
            fired += fmt::format("{}{} ", set.name, at.Col());
        };
        GameBoardTile& tile = Own(loc, TileSubType::Countdown);
        tile.SetCounterDelegate(turns, {HString::Create("end"), {}}, {HString::Create("tick"), {}}, {}, {}, {}, note,
                                note);
        return tile;
    }

    TestBattle battle{
        {.board = "RRBGW/GPRBG/WBGPW/PGWRB",
         .heroes = {
             {.id = "hero",
              .members =
                  R"("AbilitySlots": [{"Color": "Red", "AbilityIDs": [0]}], "Abilities": [{"Color": "Red", "core": {}}])"}}}};
    // Initialised from the battle, so it has to be declared after it: members are set up in
    // declaration order.
    GameModeGameBoard* rules = &battle.Rules();
    std::string fired;
};

TEST_F(SpecialTiles, CountDownOnTheirOwnersTurnsUnlessHeldOrNew) {
    // Three counters in three columns: one free to run, one held by a web, and one new this turn.
    Countdown({0, 0}, 2);
    Countdown({1, 0}, 1).SetFrozen(TileFrozenType::Web);
    // Logging the id under the current turn number marks the tile as just created. The number does
    // not move during the test, so the tile stays new throughout.
    rules->LogTileCreation({rules->totalTurnsSinceInit, Countdown({2, 0}, 1).GetFullType().id});

    // The argument is the team whose turn it is; the tiles belong to team 0, so nothing advances
    // for team 1.
    EXPECT_FALSE(rules->GetBoard().AdvanceTileCounters(rules, 1));
    EXPECT_TRUE(rules->GetBoard().AdvanceTileCounters(rules, 0));
    EXPECT_EQ(fired, "tick0 ");
    // A real ability clears its tile as it ends; this one must stop firing by itself.
    battle.Tile({0, 0}).counterDelegate = [this](auto&&...) {
        fired += "end";
        // Without clearing, the finished counter would remain on the tile and could fire again.
        battle.Tile({0, 0}).ClearCounter();
    };
    // The second advance takes the counter from 1 to 0: it ticks first and then ends, so both
    // entries are added in that order.
    EXPECT_TRUE(rules->GetBoard().AdvanceTileCounters(rules, 0));
    EXPECT_EQ(fired, "tick0 tick0 end");
}

TEST_F(SpecialTiles, AColumnTargetIsNumberedByItsY) {
    const auto note = [this](auto&&...) { fired += "reached"; };
    GameBoardTile& tile = Own({3, 0}, TileSubType::Target);
    // The tile stands in column 3, but the target's second number asks for column 1, so it has not
    // arrived; the 3 in front is not consulted.
    tile.SetTargetDelegate({3, 1}, false, true, {}, note);
    EXPECT_FALSE(rules->GetBoard().AdvanceTileTargets(rules));
    // With 3 as the second number the tile is on its target, although its row is 0.
    tile.SetTargetDelegate({1, 3}, false, true, {}, note);
    EXPECT_TRUE(rules->GetBoard().AdvanceTileTargets(rules));
    EXPECT_EQ(fired, "reached");
    // Reaching the target uses the tile up, and it goes back to being a plain one.
    EXPECT_FALSE(battle.Tile({3, 0}).GetFullType().IsSpecial());
}

}  // namespace

}  // namespace tsr
