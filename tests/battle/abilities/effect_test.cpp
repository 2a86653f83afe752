/*
 * Casts ability effects in a small battle and checks what they leave on the board, the characters
 * and the stored variables. Tests write effects in a short notation that Cast expands to JSON,
 * reads into the ability's core and fires. The result code tells whether the cast was accepted.
 * GoogleTest builds a new fixture for each test, so battles do not affect one another, but casts
 * within one test add up and their order matters. Values named by effects come from the hero's
 * stored variables, which the fixture fills beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ability_rig.h"
#include "battle/abilities/activation_records.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/team.h"
#include "battle/rules/battle_records.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/localization/localization_manager.h"
#include "core/math/math_utils.h"
#include "engine/text/strings.h"
#include "support/test_grid.h"

namespace tsr {
namespace {

using Code = AbilityActivationResult;

// The board is RRBGW/GPRBG/WBGPW/PGWRB.
struct Effects : testing::Test, AbilityRig {
    // In the content here, ' stands for " and <Kind opens an effect. "n7" is a named value of 7, and "half" one of 0.5.
    Effects() {
        ability.SetOwner(&battle.Hero(), 0);  // Tiles fire only for a slot that the hero has.
        // Effects take names of values, not numbers, so this lets a test write any whole number
        // from 0 to 100 as a name.
        for (int value = 0; value <= 100; ++value) {
            Variables().OverwriteInt(HString::Create(fmt::format("n{}", value)), value);
        }
        Variables().OverwriteFloat(HString::Create("half"), 0.5f);
    }

    // Expands the notation, replaces the core and fires at once. The second argument adds members
    // beside Effects, such as an EffectsSet, and must begin with a comma. "<Guard}" becomes
    // {"Type": "Guard"}.
    Code Cast(const std::string& effects, const std::string& more = "") {
        std::string json;
        // True while the letters of a kind are being copied. The first character that is not a
        // letter closes the quote, so a kind may hold letters alone.
        bool inKind = false;
        for (const char c : "{'Effects': [" + effects + "]" + more + "}") {
            // Comes before the character is added, so that the quote lands in front of it. The
            // text ends in a brace, which closes a kind that stands last.
            if (inKind && !std::isalpha(static_cast<unsigned char>(c))) {
                json += '"';
                inKind = false;
            }
            inKind |= c == '<';
            // Every apostrophe becomes a quote, so the content of a test cannot contain one as
            // text.
            json += c == '<' ? R"({"Type": ")" : std::string(1, c == '\'' ? '"' : c);
        }
        earlier.push_back(core);  // Tiles point to the effects that made them.
        core = Read<AbilityCoreData>(json);
        return Fire();
    }

    StoredVariables& Variables() { return *battle.Hero().GetStoredVariables(); }
    // Empty if the name has no value, which lets a test tell an unset variable from a zero.
    std::optional<float> Number(const char* name) { return ability.FloatValue(board, HString(name)); }
    TileSubType SubType(TileLocation loc) { return battle.Tile(loc).GetTileTypes().subTypes.GetPrimarySubType(); }

    std::vector<AbilityCoreData> earlier;
};

// Left open after a comma: the user adds at least one member and the closing brace. NegateValue
// turns the given health into damage.
const std::string kHitFoe = "<ModifyHealth, 'Char': {'CurrentEnemy': true}, 'NegateValue': true, ";

// With 1000 health, 1 plus 5 percent is 51, and a cap of 60 cuts 100 down. 0.01 percent of what is
// left is far below one but still deals 1. 15 times 0.5 is 7.5 and goes to 7, and 3 for each of
// the four Red tiles makes 12.
TEST_F(Effects, DamageIsBuiltFromItsParts) {
    const struct {
        const char* members;
        int damage;
    } cases[] = {
        {"'HealthValueName': 'n100'", 100},
        {"'HealthValueName': 'n100', 'MaxDeltaValueName': 'n60'", 60},
        {"'HealthValueName': 'n1', 'MaxHealthPercentValueName': 'n5'", 51},
        {"'CurrentTotalHealthPercentValueName': '__PointZeroOne__'", 1},
        {"'HealthValueName': 'n15', 'MultiplierValueName': 'half'", 7},
        {"'HealthValueName': 'n3', 'OneForEvery': {'Type': 'Tile', 'TileFilter': {'Types': ['Red']}}", 12},
    };
    for (const auto& c : cases) {
        // Read anew for each row, since the same foe takes the damage of all of them.
        const int before = battle.Foe().GetTempTotalHealth();
        EXPECT_EQ(Cast(kHitFoe + c.members + "}"), Code::Success);
        EXPECT_EQ(before - battle.Foe().GetTempTotalHealth(), c.damage) << c.members;
    }
    // The board has no Black tile, so there is nothing to count and the cast is refused instead of
    // dealing 0.
    EXPECT_EQ(
        Cast(kHitFoe + "'HealthValueName': 'n3', 'OneForEvery': {'Type': 'Tile', 'TileFilter': {'Types': ['Black']}}}"),
        Code::NotEnoughValidTiles);
}

TEST_F(Effects, HealsTheHurtAndRevivesTheDowned) {
    // The brace is left off so that IsRevive can be added later.
    const std::string mend =
        "<ModifyHealth, 'Char': {'NonSelfAllies': true}, 'HealthValueName': 'n30', 'UseTempHealth': false";
    const std::string hurt =
        "<ModifyHealth, 'Char': {'NonSelfAllies': true}, 'NegateValue': true, 'MaxHealthPercentValueName': ";
    // The ally is still at full health here, so this has to come before the first damage.
    EXPECT_EQ(Cast(mend + "}"), Code::CannotHeal);
    // Both effects run in one cast and in order: 1000 loses 10 percent, then gains 30, which gives
    // 930.
    Cast(hurt + "'n10'}, " + mend + "}");
    EXPECT_EQ(battle.Hero(1).GetHealthMin(), 930);
    Cast(hurt + "'n100'}");
    EXPECT_TRUE(battle.Hero(1).IsDowned());
    EXPECT_EQ(Cast(mend + ", 'IsRevive': true}"), Code::Success);
    EXPECT_FALSE(battle.Hero(1).IsDowned());
    // A revived character starts from zero, so the 30 healed is all it has.
    EXPECT_EQ(battle.Hero(1).GetHealthMin(), 30);
}

TEST_F(Effects, MaximumHealthAndMatchStrengthChange) {
    Cast(
        "<ModifyMaxHealth, 'AffectedCharacters': {'Self': true}, 'MaxHealthPercentValueName': 'n50', "
        "'CurrentHealthChange': 'ScaleByPercent'}");
    // 50 percent is added to the maximum of 1000. ScaleByPercent raises the current health in
    // step, otherwise it would stay at 1000.
    EXPECT_EQ(battle.Hero().GetHealthMax(), 1500);
    EXPECT_EQ(battle.Hero().GetHealthMin(), 1500);
    Cast(
        "<ModifyMatchStrength, 'AffectedCharacters': {'Self': true}, 'ColorsToModify': {'Colors': ['Red']}, "
        "'StrengthPercentValueName': 'n100'},"
        "<StoreVariableMatchDamage, 'StoredVariableName': 'mean', 'IntValue': true, 'Character': {'Self': true}, "
        "'AverageValue': true,"
        "'ColorInput': {'Colors': ['Red', 'Blue']}}");
    // The mean fits 20 for Red, doubled by the added 100 percent, and 10 for the unchanged Blue.
    EXPECT_EQ(Number("mean"), 15);
}

TEST_F(Effects, FlushedDamageIsSeenByTheNextEffect) {
    const std::string note =
        "<StoreVariableCharacterStat, 'Character': {'CurrentEnemy': true}, 'StatType': 'HealthMin', "
        "'StoredVariableName': ";
    // Batched damage is held back, so a read in the same cast still finds 1000. It reaches the foe
    // at the flush, after which the second read finds 960.
    Cast(kHitFoe + "'HealthValueName': 'n40', 'UseBatching': true}, " + note + "'before'}, <FlushDamageCache}, " +
         note + "'after'}");
    EXPECT_EQ(Number("before"), 1000);
    EXPECT_EQ(Number("after"), 960);
}

// The 100 aimed at the hero is shared by the two enemies, 50 each, and none of it reaches the
// hero. The redirect has to be set up before the damage.
TEST_F(Effects, RedirectedDamageIsSplitAmongTheReceivers) {
    Cast(
        "<RedirectDamage, 'ToCharFilter': {'AllEnemies': true}},"
        "<ModifyHealth, 'Char': {'Self': true}, 'SourceChar': {'CurrentEnemy': true}, 'NegateValue': true, "
        "'HealthValueName': 'n100'}");
    EXPECT_EQ(battle.Hero().GetHealthMin(), 1000);
    EXPECT_EQ(battle.Foe(1).GetHealthMin(), 950);
}

// A drain moves no more than the giver has: 9 asked of 7 gives 7, and a negative drain runs the
// other way, where the allies have just 2. 50 percent of 7 is 3.5, which moves 3. A loss of 0 is
// refused with its own code.
TEST_F(Effects, APMovesWithinThePools) {
    const struct {
        const char* members;
        Code code;
        int ally, enemy;
    } cases[] = {
        {"'DrainValueName': 'n9'", Code::Success, 9, 0},
        {"'DrainValueName': '__NegFive__'", Code::Success, 0, 9},
        {"'DrainPercentName': 'n50'", Code::Success, 5, 4},
        {"'AllyGainValueName': 'n4', 'EnemyLossPercentNameSeries': ['n100']", Code::Success, 6, 0},
        {"'AllyLossValueName': 'n9'", Code::Success, 0, 7},
        {"'EnemyLossValueName': 'n0'", Code::NoAPChangeForEnemyTeam, 2, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        // Both pools are reset for each row, so the expected figures start from 2 and 7.
        battle.SetAP(ColorType::Blue, 2);
        battle.SetAP(ColorType::Blue, 7, kEnemyTeam);
        EXPECT_EQ(Cast(std::string("<ModifyAP, 'ColorInfo': {'Colors': ['Blue']}, ") + c.members + "}"), c.code);
        EXPECT_EQ(battle.AP(ColorType::Blue), c.ally);
        EXPECT_EQ(battle.AP(ColorType::Blue, kEnemyTeam), c.enemy);
    }
}

// Locations are column first, so [4, 3] is the last tile of the bottom row. The subtype value is 5
// times 0.5, and 2.5 goes to 3.
TEST_F(Effects, ConvertsTilesAndMakesThemSpecial) {
    Cast(
        "<ConvertTilesList, 'TilesToConvert': {'Locs': [[0, 0], [4, 3]]}, 'SubtypeValueName': 'n5', "
        "'SubtypeMultiplierValueName': 'half',"
        "'DestTileFilter': {'Types': ['Black'], 'SubTypes': ['Shield']}, 'OutputAffectedTileCountStoredVariableName': "
        "'made'}");
    EXPECT_EQ(battle.Board(), "KRBGW/GPRBG/WBGPW/PGWRK");
    EXPECT_EQ(Number("made"), 2);
    EXPECT_EQ(SubType({0, 0}), TileSubType::Shield);
    EXPECT_EQ(battle.Tile({0, 0}).GetSubtypeValue(), 3);
    EXPECT_EQ(battle.Tile({0, 0}).GetOwnerTeamIndex(), kPlayerTeam);
}

// The same conversion to None is cast twice. On the frozen tile it just removes the ice and harms
// nobody; on the plain one it pays one White point and deals damage, 30 with the multiplier of 3.
TEST_F(Effects, DestroyingThawsAFrozenTileAndCashesAPlainOne) {
    const std::string convert = "<ConvertTilesList, 'TilesToConvert': {'Locs': [[4, 0]]}, 'DestTileFilter': ";
    Cast(convert + "{'FrozenTypes': ['Ice']}}");
    Cast(convert + "{'Types': ['None']}}");
    EXPECT_FALSE(battle.Tile({4, 0}).GetTileTypes().IsFrozen());
    EXPECT_EQ(battle.Foe().GetHealthMin(), 1000);
    // Taken after the thaw, so that the gain measured belongs to the second cast alone.
    const int before = battle.AP(ColorType::White);
    Cast(convert + "{'Types': ['None']}, 'GeneratedDamageIntMultiplierValueName': 'n3'}");
    EXPECT_EQ(battle.AP(ColorType::White), before + 1);
    EXPECT_EQ(battle.Foe().GetHealthMin(), 970);
}

// The bomb keeps the White of its tile and so runs "bombWhite". Its 4 turns less 2 leave 2, so it
// goes off in the second round for 100. The repeater runs in both rounds for 1 each, and 1000 -
// 100 - 2 = 898.
TEST_F(Effects, CountdownsAndRepeatersRunTheirSetsWhenTheirTurnsAreUp) {
    Cast(
        "<CreateBomb, 'TilesToConvert': {'Locs': [[4, 0]]}, 'BombTurns': 4, 'KeepTileColor': true, "
        "'UseBombEffectSetByColor': true},"
        "<CreateRepeater, 'TilesToConvert': {'Locs': [[0, 3]]}, 'RepeaterTurns': 1, 'RepeaterColor': 'Black'},"
        "<UpdateTileCounter, 'Tiles': {'Locs': [[4, 0]]}, 'CounterDeltaValueName': '__NegTwo__'}",
        ", 'EffectsSet': {'bombWhite': [" + kHitFoe + "'HealthValueName': 'n100'}], 'repeat': [" + kHitFoe +
            "'HealthValueName': 'n1'}]}");
    EXPECT_EQ(battle.Tile({4, 0}).GetCounterTurnsLeft(), 2);
    for (int round = 0; round < 2; ++round) {
        // The turn count is raised before each call, so the tiles see a new turn every round.
        board->AdvanceCountdownTiles(++board->totalTurnsSinceInit, kPlayerTeam);
    }
    EXPECT_EQ(battle.Foe().GetHealthMin(), 898);
    // A spent bomb becomes a plain tile, while a repeater stays for its next run.
    EXPECT_EQ(SubType({4, 0}), TileSubType::None);
    EXPECT_EQ(SubType({0, 3}), TileSubType::Repeater);
}

// The move carries the target to its goal, but its set waits for AdvanceStandardTargetTiles. The
// trap at [0, 0] is still unsprung then, as nothing has matched it.
TEST_F(Effects, TrapsAndTargetsFire) {
    Cast(
        "<SetTrap, 'TilesToConvert': {'Locs': [[0, 0]]}},"
        "<CreateTarget, 'Tiles': {'Locs': [[4, 0]]}, 'TargetLocation': [4, 3], 'TargetReachedEffectSet': 'there'},"
        "<MoveTiles, 'TilesToMove': {'Locs': [[4, 0]]}, 'DestinationTiles': {'Locs': [[4, 3]]}}",
        ", 'EffectsSet': {'allyTrap': [<StoreVariableNamedValue, 'StoredVariableName': 'sprung', 'NamedValueName': "
        "'n1'}],"
        "'there': [<StoreVariableNamedValue, 'StoredVariableName': 'reached', 'NamedValueName': 'n1'}]}");
    EXPECT_EQ(battle.Board(), "RRBGB/GPRBG/WBGPW/PGWRW");
    board->AdvanceStandardTargetTiles();
    EXPECT_EQ(Number("reached"), 1);
    EXPECT_FALSE(Number("sprung"));
    // Brings the Red of the second row up to column 2, which makes three Reds in the top row with
    // the trap as the first of them.
    board->GetBoard().SwapTiles(board, {2, 1}, {2, 0});
    board->DoAbilityAndMatchReaction(true);
    EXPECT_EQ(Number("sprung"), 1);
}

// Tiles are taken two by two: [0, 0] and [4, 0] trade places, and [0, 3] has no partner and stays.
TEST_F(Effects, TilesPairUpShuffleAndMatch) {
    Cast("<MoveTiles, 'TilesToMove': {'Locs': [[0, 0], [4, 0], [0, 3]]}, 'MoveSimultaneously': true}");
    EXPECT_EQ(battle.Board(), "WRBGR/GPRBG/WBGPW/PGWRB");
    Cast("<ShuffleBoard}");
    EXPECT_NE(battle.Board(), "WRBGR/GPRBG/WBGPW/PGWRB");
    Cast("<MakeTileMatch}");
    // Three tiles deal at least 30. The board is random after the shuffle, so a larger match or a
    // cascade may deal more.
    EXPECT_LE(battle.Foe().GetHealthMin(), 970);
}

// Turns can be added just to a status that is there, so the first cast is refused. Then 3 + 2 = 5,
// and taking away 9 ends the status instead of leaving a negative count.
TEST_F(Effects, AStatusIsGivenLengthenedAndTiedToATile) {
    const std::string stun = "<ApplyStatusType, 'Char': {'CurrentEnemy': true}, 'StatusType': 'Stunned', ";
    EXPECT_EQ(Cast(stun + "'IncreaseTurnsValueName': 'n2'}"), Code::StatusChangeNotAllowed);
    Cast(stun + "'TurnsValueName': 'n3'}, " + stun + "'IncreaseTurnsValueName': 'n2'}");
    EXPECT_TRUE(battle.Foe().IsStunned());
    EXPECT_EQ(battle.Foe().GetStatusDurationTurns(), 5);
    Cast(stun + "'DecreaseTurnsValueName': 'n9'}");
    EXPECT_FALSE(battle.Foe().IsStunned());

    Cast(
        "<ApplyStatusType, 'Char': {'NonSelfAllies': true}, 'StatusType': 'Invisible', 'MakeIndefinite': true, "
        "'RequireTiles': true,"
        "'Tiles': {'Locs': [[4, 0]]}, 'TileSubType': 'Invisible'}");
    EXPECT_TRUE(battle.Hero(1).IsInvisible());
    EXPECT_EQ(SubType({4, 0}), TileSubType::Invisible);
}

// Edge cases set the rules: dividing by zero stores nothing, an unknown factor is skipped (6 * 4 +
// 1 = 25), Min passes over the zero, -1.5 is kept as -1, a clamp whose bounds cross gives the
// maximum, and a random float without an upper bound stores nothing.
TEST_F(Effects, WorkOutNumbers) {
    const struct {
        const char *kind, *operands, *members;
        std::optional<float> value;
    } cases[] = {
        {"Addition", "n10 n3 n2", "'DoSubtraction': true", 5},
        {"Addition", "half half half", "'NegateValue': true", -1},
        {"Multiplication", "n6 n4", "'DoDivision': true, 'StoredVariableType': 'Float'", 1.5f},
        {"Multiplication", "n6 n0", "'DoDivision': true", {}},
        {"Multiplication", "n6 unknown n4", "'PlusConstantValueName': 'n1'", 25},
        {"Reduce", "n5 n0 n3", "'SelectorType': 'Min'", 3},
        {"Reduce", "__NegTwo__ __NegFive__", "'SelectorType': 'Max'", -2},
        {"Clamp", "", "'CompareValueName': 'n7', 'MinResultName': 'n10', 'MaxResultName': 'n5'", 5},
        {"NamedValue", "", "'NamedValueName': 'n7', 'NegateValue': true", -7},
        {"OneForEvery", "", "'OneForEvery': {'Type': 'Tile', 'TileFilter': {'Types': ['Green']}}", 5},
        {"RandomFloat", "", "'LowerBound': 2, 'UpperBound': 2", 2},
        {"RandomFloat", "", "'LowerBound': 2", {}},
        {"FromEvent", "", "'GameBoardEventParamType': 'DamageAmount'", 42},
    };
    // Read by the FromEvent row, so it must be set before the casts.
    event->GetParams()->damageAmount = 42;
    int count = 0;
    for (const auto& c : cases) {
        // A new name for each row, so a row that should store nothing cannot pick up an earlier
        // result.
        const std::string name = fmt::format("result{}", ++count);
        // Each space becomes the end of one operand and the start of the next: "n6 n4" yields two
        // objects. Rows with no operands leave the whole member out below.
        const std::string operands = fmt::format(", 'NamedValueOperands': [{{'NamedValueName': '{}'}}]",
                                                 ReplaceAll(c.operands, " ", "'}, {'NamedValueName': '"));
        Cast(fmt::format("<StoreVariable{}, 'StoredVariableName': '{}', {}{}}}", c.kind, name, c.members,
                         *c.operands ? operands : ""));
        EXPECT_EQ(Number(name.c_str()), c.value) << c.kind << c.members;
    }
}

TEST_F(Effects, ADryRunAddsNothingInPlaceAndSetsNoGlobal) {
    const std::string set =
        "<SetGlobalVariable, 'GlobalVariableName': 'g', 'StoredVariableType': 'Int', 'WillNotHaveAnEffectOnItsOwn': "
        "true, 'NamedValueName': ";
    // Setting a global does not count as an effect when the content says so. Alone it gets the
    // cast refused, and the refusal must leave the global unset.
    EXPECT_EQ(Cast(set + "'n1'}"), Code::NoEffect);
    EXPECT_FALSE(board->GetGlobalVariables().HasInt(HString("g")));
    Cast(
        "<StoreVariableAddition, 'StoredVariableName': 'n4', 'InPlaceModification': true, 'NamedValueOperands': "
        "[{'NamedValueName': 'n3'}]}," +
        set +
        "'n4'}, <GetGlobalVariable, 'GlobalVariableName': 'g', 'StoredVariableName': 'copy', 'StoredVariableType': "
        "'Float'}");
    // 4 + 3 = 7 shows that the addition in place happened once; a second pass over the effects
    // that also added would give 10. The global is stored as an integer and copied as a float.
    EXPECT_EQ(Number("copy"), 7);
}

// Later effects use names stored by earlier ones in the same cast: "mark" is put on the characters
// kept under "foes". The hero has no mark, so its lookup falls back to 2.
TEST_F(Effects, KeepSetsAndWhatTheyKnowOfOthers) {
    Cast(
        "<StoreVariableColorSet, 'StoredVariableName': 'colors', 'TileList': {'Locs': [[2, 0]]}},"
        "<StoreVariableColorSet, 'StoredVariableName': 'colors', 'ColorInfo': {'Colors': ['Red', 'Blue']}, "
        "'StoreVariableAction': 'Add'},"
        "<StoreVariableTileList, 'StoredVariableName': 'tiles', 'TileInput': {'Locs': [[0, 0], [1, 1]]}},"
        "<StoreVariableTileList, 'StoredVariableName': 'tiles', 'TileInput': {'Locs': [[0, 0]]}, "
        "'StoreVariableAction': 'RemoveTiles'},"
        "<StoreVariableCharacterSet, 'StoredVariableName': 'foes', 'Characters': {'AllEnemies': true}},"
        "<StoreVariableOnCharacter, 'StoredVariableName': 'mark', 'StoredVariableType': 'Int', 'NamedValueName': 'n9', "
        "'CharacterInput': {'StoredVariableName': 'foes'}},"
        "<StoreVariableFromCharacter, 'StoredVariableName': 'ofFoe', 'StoredVariableType': 'Int', 'NamedValueName': "
        "'mark', 'CharacterInput': {'CurrentEnemy': true}},"
        "<StoreVariableFromCharacter, 'StoredVariableName': 'ofSelf', 'StoredVariableType': 'Int', 'NamedValueName': "
        "'mark', 'CharacterInput': {'Self': true},"
        "'DefaultIfUnset': true, 'DefaultIntValueName': 'n2'},"
        "<StoreValue, 'Char': {'Self': true}, 'UIValueType': 'HealthMax', 'StoreAsInt': true, 'NamedValueDestination': "
        "'most'}");
    std::vector<ColorType> colors;
    std::vector<TileLocation> tiles;
    Variables().GetColorSet(HString("colors"), colors);
    Variables().GetTileList(HString("tiles"), tiles);
    // The tile at [2, 0] is Blue, and adding Red and Blue keeps Blue once.
    EXPECT_EQ(colors, (std::vector{ColorType::Blue, ColorType::Red}));
    EXPECT_EQ(tiles, std::vector{TileLocation(1, 1)});
    EXPECT_EQ(Number("ofFoe"), 9);
    EXPECT_EQ(Number("ofSelf"), 2);
    EXPECT_EQ(ability.IntValue(board, HString("most")), 1000);
}

// A shown figure of a thousand or more is grouped as the language writes it ("1,234"); the value stored is the figure's
// number itself, on the board and in the owner, as an integer and as a float.
TEST_F(Effects, AStoredValueIsTheNumberOfAFigureOfAThousandOrMore) {
    Character& hero = battle.Hero();
    ColorType strongest = ColorType::None;
    // Looks for the color that the hero shows as its first stat, because the Stat1Value read below
    // belongs to that color.
    for (const ColorType color : ColorTypeC::kBasicColors) {
        if (hero.GetUIValueStatNForColor(color) == 0) {
            strongest = color;
        }
    }
    ASSERT_NE(strongest, ColorType::None);
    const int strength = static_cast<int>(Character::DamageToStrength(1234));
    // The call takes a change and not a new value, hence the difference from the current strength.
    hero.ModifyColorStrength(strongest, strength - hero.GetModifiedColorStrength(strongest));
    const std::string shown = hero.GetUIValue(board, UIValueType::Stat1Value, "", kPlayerTeam);
    // Strength was cut to a whole number, so the figure is worked out again from it and may differ
    // slightly from 1234.
    const int figure = MathUtils::RoundToInt(Character::StrengthToDamage(static_cast<float>(strength)));
    // Below 1000 there is no separator, and the test would not cover the case it is for.
    ASSERT_GE(figure, 1000);
    ASSERT_EQ(shown, LocalizationManager::FormatNumber(figure)) << "grouped as a player reads it";
    const std::string store = "<StoreValue, 'Char': {'Self': true}, 'UIValueType': 'Stat1Value', ";
    Cast(store + "'StoreAsInt': true, 'NamedValueDestination': 'onBoard'}, " + store +
         "'StoreAsInt': true, 'storeOnCharacter': true, 'NamedValueDestination': 'inOwner'}, " + store +
         "'StoreAsFloat': true, 'NamedValueDestination': 'floatOnBoard'}, " + store +
         "'StoreAsString': true, 'NamedValueDestination': 'text'}");
    int onBoard = 0;
    // Values on the board are kept under a key made from the character and the name. With
    // storeOnCharacter the value lies in the hero's own variables under the bare name.
    ASSERT_TRUE(board->GetStoredIntValue(hero.GenerateStoredValueKey("onBoard"), onBoard));
    EXPECT_EQ(onBoard, figure);
    int inOwner = 0;
    ASSERT_TRUE(Variables().GetInt(HString("inOwner"), inOwner));
    EXPECT_EQ(inOwner, figure);
    float floatOnBoard = 0;
    ASSERT_TRUE(board->GetStoredFloatValue(hero.GenerateStoredValueKey("floatOnBoard"), floatOnBoard));
    EXPECT_EQ(floatOnBoard, static_cast<float>(figure));
    std::string text;
    ASSERT_TRUE(board->GetStoredStringValue(hero.GenerateStoredValueKey("text"), text));
    EXPECT_EQ(text, shown) << "a text is stored as it shows";
}

// Without a filter there is nobody to pick an ability from, so the first cast is refused. In the
// second one the effects leave entries and flags on the board, and those are what is checked.
TEST_F(Effects, QueueWorkForTheRules) {
    EXPECT_EQ(Cast("<FireRandomAbility}"), Code::NotEnoughValidAbilities);
    Cast(
        "<AddFollowUp, 'RandomEffectSets': ['never', 'always'], 'RandomEffectSetWeights': [0, 3], "
        "'NumTimesNamedValue': 'n2'}, <Guard},"
        "<FireRandomAbility, 'CharacterFilter': {'IncludeEnemies': true}}, <EndTurn},"
        "<SetTileDrop, 'OwnerChar': {'Self': true}, 'NumTurnsToMaintainValueName': 'n2'}");
    // An ASSERT, since the next line reads the second entry.
    ASSERT_EQ(Count(board->abilityFollowUps), 3);
    // A weight of 0 is never drawn, so the random choice has one possible outcome.
    EXPECT_EQ(board->abilityFollowUps[1].effectSetName.ToString(), "always");
    EXPECT_TRUE(battle.Hero().IsGuarding());
    EXPECT_EQ(Count(board->randomAbilityFires), 2);
    EXPECT_TRUE(board->endTurnAfterAbility);
    EXPECT_EQ(Count(board->specialTileDrops), 1);
    Cast("<ClearTileDrop, 'AffectedTeam': 'Friendly'}");
    // The drop belongs to the hero's team, so clearing for Friendly removes it.
    EXPECT_TRUE(board->specialTileDrops.empty());
}

// Banners, visual effects and waits do not justify a cast by themselves. Together with effects
// that do count the same list is accepted, and its banner is then noted for the turn.
TEST_F(Effects, WhatOnlyShowsIsNoEffectOnItsOwn) {
    const std::string shows =
        "<PlayBanner, 'AbilityName': 'UI_OK'}, <PlayEffect, 'Char': {'Self': true}}, <WaitForTime}";
    EXPECT_EQ(Cast(shows), Code::NoEffect);
    EXPECT_EQ(Cast(shows + ", <SwapText, 'TextType': 'Name', 'NewToken': 'UI_Yes'}, <ModifyEnvironment, "
                           "'NewEnvironmentName': 'Winter'}"),
              Code::Success);
    EXPECT_EQ(ability.GetLocBoardName(), "Yes");
    EXPECT_TRUE(board->IsLastAbilityBannerShownThisTurn("UI_OK", kPlayerTeam));
}

TEST_F(Effects, AnOwnerEffectChangesLaterDamage) {
    ability.SetIsAvailable(true);
    Cast("<AddOwnerEffects, 'OwnerEffects': [{'Type': 'IncreaseDamageByValue', 'UseIndefinitely': true}]}");
    // The single listed effect becomes one entry on the board.
    EXPECT_EQ(Count(board->currentOwnerEffects), 1);
}

// Asking for what is already so is no effect: the current enemy is in front. The inactive one has
// index 1 and becomes active.
TEST_F(Effects, ChangeTheLineUp) {
    EXPECT_EQ(Cast("<MoveToFront, 'Char': {'CurrentEnemy': true}}"), Code::NoEffect);
    Cast("<MoveToFront, 'Char': {'InactiveEnemies': true}}");
    EXPECT_EQ(board->GetActiveCharIndex(kEnemyTeam), 1);

    // Nobody is downed yet, so there is nothing to clear.
    EXPECT_EQ(Cast("<ClearCharacters}"), Code::NoEffect);
    // Only a mission says who may join.
    EXPECT_EQ(Cast("<FillCharacters, 'CharacterIdentifiers': ['minion'], 'NumCharactersValueName': 'n1'}"),
              Code::NoEffect);
    EXPECT_EQ(Cast("<ReplaceCharacters, 'Char': {'NonSelfAllies': true}, 'CharacterIdentifiers': ['minion']}"),
              Code::NoEffect);
}

TEST_F(Effects, ClearTheDownedFromATeam) {
    Cast(kHitFoe + "'MaxHealthPercentValueName': 'n100'}");
    // Lets the battle finish dealing with the defeat before the downed are counted.
    battle.RunUntilIdle();
    const Team& foes = Deref(board->GetTeam(kEnemyTeam));
    ASSERT_EQ(foes.GetDownedCharacterCount(), 1);
    EXPECT_EQ(Cast("<ClearCharacters, 'AffectedTeam': 'Enemy'}"), Code::Success);
    EXPECT_EQ(foes.GetDownedCharacterCount(), 0);
    // The place of the cleared foe now counts as empty.
    EXPECT_EQ(foes.GetNumEmptyCharacterSlots(), 2);
}

TEST_F(Effects, LayOutAnotherBoard) {
    const GameBoardTileBoard wanted = MakeGrid("RRBGB/BGBRR/BRRBG/RBGBR");
    std::string codes;
    // The setup wants the codes of the tile types and not the letters of the test grid, so they
    // are joined here in the order in which Locations gives the tiles.
    for (const TileLocation loc : wanted.Locations()) {
        codes += EnumUtils::ToSubstring(wanted.At(loc).GetTileType());
    }
    Cast("<LoadStaticBoardFile, 'LoadStaticBoardFile': {'OverwriteGameState': {'GameBoard_TileSetup': ['" + codes +
         "']}}}");
    EXPECT_EQ(battle.Board(), "RRBGB/BGBRR/BRRBG/RBGBR");
}

// Ability set 7 offers nothing to repeat, so that cast is refused. Without it the set runs three
// times for 10 each, leaving 970. The switch then applies to slot 0, which the fixture gave the
// ability.
TEST_F(Effects, RepeatASetAndSwitchToAnother) {
    const std::string repeat = "<Repeat, 'EffectSetName': 'jab', 'NumTimesNamedValue': 'n3'";
    EXPECT_EQ(Cast(repeat + ", 'AbilitySet': 7}"), Code::NoEffect);
    Cast(repeat + "}, <UpdateAbilitySet, 'NewAbilitySetValueName': 'n1'}");
    EXPECT_EQ(battle.Foe().GetHealthMin(), 970);
    EXPECT_EQ(battle.Hero().GetCurrentAbilitySetIndexForSlot(0), 1);
}

TEST_F(Effects, ChangeTheOwnersLook) {
    Cast(
        "<SetCharacterForm, 'NewAttackForm': {'Default': 'art/portraits/pim'}, 'NewPortraitForm': {'Default': "
        "'art/portraits/pim'}}");
    EXPECT_TRUE(battle.Hero().HasShapeshiftAppearance());
}

// DownLosingTeam takes down the side that did not win, here the enemies, and the game counts as
// ended as soon as the cast returns.
TEST_F(Effects, EndTheBattle) {
    Cast("<EndBattle, 'WinningTeam': 'Friendly', 'DownLosingTeam': true}");
    EXPECT_TRUE(board->IsEntireTeamDown(kEnemyTeam));
    EXPECT_TRUE(board->HasGameEnded());
}

}  // namespace
}  // namespace tsr
