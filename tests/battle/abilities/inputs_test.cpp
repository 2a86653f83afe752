/*
 * Runs JSON recipes for tiles, characters, counts and effect gates against one small battle and
 * compares what they yield with literal answers. The fixture's tests first set up the rig's
 * battle, ability and event, then read a recipe and evaluate it from the hero's side. Tiles and
 * characters are flattened into space-separated text, so the order of a result is checked as well
 * as its members. The rows of a table share one setup, so changing that setup can shift the answer
 * of a row far below it. The last test needs no battle and drives the variable store directly.
 */
#include <gtest/gtest.h>
#include "ability_rig.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/inputs/ability_effect_input_tile_list.h"
#include "battle/abilities/inputs/one_for_every.h"
#include "battle/abilities/inputs/tile_type_filter.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/grid/game_board_tile.h"
#include "battle/board/grid/modification_groups.h"

namespace tsr {

namespace {

// The board is    R R B G W
//                 G P R B G
//                 W B G P W
//                 P G W R B
struct Inputs : testing::Test, AbilityRig {
    // The cells as "xy", in the order given.
    std::string Tiles(const std::string& json, bool excludeFrozen = false) {
        // Column and row are written as single digits with nothing between them, which stays
        // unambiguous only while both are below ten. Column 2, row 1 reads "21".
        std::string text;
        for (const TileLocation loc : Read<AbilityEffectInputTileList>(json).GetTiles(board, event, nullptr, &ability,
                                                                                      &battle.Hero(), excludeFrozen)) {
            text += fmt::format("{}{}{}", text.empty() ? "" : " ", loc.Col(), loc.Row());
        }
        return text;
    }

    // Returns identifiers in the order GetChars lists the places; the parallel list of indices is
    // required by the call but not looked at.
    std::string Chars(const std::string& json) {
        std::vector<TeamCharIndex> places;
        std::vector<int> indices;
        Read<AbilityEffectInputCharacter>(json).GetChars(board, places, indices, &ability, &battle.Hero());
        std::string text;
        for (const TeamCharIndex& place : places) {
            text += (text.empty() ? "" : " ") + board->GetCharacterPointer(place)->GetIdentifier();
        }
        return text;
    }

    // Hands out the hero's own store by reference, so what a test writes here is what a recipe
    // evaluated for the hero finds under that name.
    StoredVariables& Variables() { return *battle.Hero().GetStoredVariables(); }
};

TEST_F(Inputs, TileRecipesGatherThinOutAndWiden) {
    // The four sources are kept apart so that a result shows which one was read: the chosen cell
    // 11 is purple, the bomb sits in the corner 43, the match holds 00 and 20, and the variable
    // holds 10 and 30.
    ability.tileInputLocs = {{1, 1}};
    ability.bombLoc = {4, 3};
    event->GetParams()->tileLocs = {{0, 0}, {2, 0}};
    Variables().OverwriteTileList(HString("marked"), {{1, 0}, {3, 0}});
    // Starting cells come first, then what a pattern adds, clipped to the board. In the third row
    // 00 and 10 start; the box round 00 adds 10 01 11, and the box round 10 adds 00 20 21 without
    // repeating 01 and 11. A PatternFilter tests only added cells, so purple 11 stays in front of
    // the green 01 and 41. The offset [-1, 0] falls off the board, and the doubled [2, 1] counts
    // once.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"TileTypeFilter": {"Types": ["Red"]}})", "00 10 21 33"},
        {R"({"Locs": [[0, 0]], "Pattern": "Box3x3"})", "00 10 01 11"},
        {R"({"Locs": [[0, 0], [1, 0]], "Pattern": "Box3x3"})", "00 10 10 01 11 00 20 21"},
        {R"({"IncludeBomb": true, "Pattern": "Column", "RemoveBombLocAfterUse": true})", "40 41 42"},
        {R"({"UseInput": true, "Pattern": "Row", "PatternFilter": {"Types": ["Green"]}})", "11 01 41"},
        {R"({"Locs": [[0, 0]], "RelativePattern": [[-1, 0], [2, 1], [2, 1]]})", "00 21"},
        {R"({"UseInput": true, "IncludeMatchingColorsFromInput": true, "RemoveUserInputLocsBeforeUse": true})",
         "32 03"},
        {R"({"UseMatchTiles": true, "Locs": [[3, 0]], "TileTypeFilter": {"Types": ["Blue"]}})", "20"},
        {R"({"StoredVariableName": "marked", "TileTypeFilter": {"Types": ["Green"]}})", "30"},
        {R"({"RandomConstantPatternChoices": [[[2, 2], [3, 3]]]})", "22 33"},
        {R"({"IncludeAll": true, "ChooseNRandom": true, "Pattern": "Row"})", ""},
        {R"({"Locs": [[0, 0], [1, 1], [2, 2]], "ChooseNRandom": true, "ChooseNRandomHowManyValueName": "__One__",
             "TileTypePreferenceList": [{"Types": ["Black"]}, {"Types": ["Purple"]}]})",
         "11"},
    };
    // The random rows have one possible answer each: a single constant pattern to choose, no count
    // given and hence no cells, or one draw ranked by preference. There 00 is red, 11 purple and
    // 22 green, so with no black cell the purple one wins.
    for (const auto& [json, cells] : cases) {
        EXPECT_EQ(Tiles(json), cells) << json;
    }
    // Swapping the blue 20 with the red 21 below it lines up three reds in the top row, so 20 has
    // to be among the matchable cells. The others are left open.
    EXPECT_NE(Tiles(R"({"IncludeMatchable": true})").find("20"), std::string::npos);
    // Freezing comes last because the table above expects 10 to behave as an ordinary red tile.
    battle.Tile({1, 0}).SetFrozen(TileFrozenType::Ice);
    EXPECT_EQ(Tiles(R"({"Locs": [[0, 0], [1, 0]]})", true), "00");
    EXPECT_EQ(Tiles(R"({"Locs": [[0, 0], [1, 0]]})", false), "00 10");
}

TEST_F(Inputs, TileFiltersSeeOnlyWhatTheOwnerMay) {
    GameBoardTile& trap = battle.Tile({0, 0});
    trap.SetSubType(TileSubType::Trap);
    // The cloak is what separates the two SubTypes rows: the foe's trap stays hidden from the
    // hero's filter unless hidden subtypes are treated as visible.
    trap.SetCloakSubType(true);
    trap.SetOwner(1, false, false, battle.Foe().GetAbsoluteIndex());
    trap.SetCounterTurns(3);
    trap.SetSubtypeValue(4);
    battle.Tile({1, 0}).SetFrozen(TileFrozenType::Ice);
    battle.Tile({2, 1}).SetFrozen(TileFrozenType::Fortify);
    // Ice takes 10 out of a plain colour filter, while Fortify lets 21 still pass as red until
    // pretending is turned off. Excluding traps drops 00 although it is cloaked. The counter row
    // adds 1 and 2 to reach the trap's 3, and the value row compares its 4 with 3. In the last row
    // the OR list decides by itself: no blue cell appears, only 00 by its counter and 10 by its
    // ice.
    const std::pair<const char*, const char*> cases[] = {
        {R"("Types": ["Red"])", "00 21 33"},
        {R"("Types": ["Red"], "AllowFrozenTypesToPretend": false)", "00 33"},
        {R"("FrozenTypes": ["Ice"])", "10"},
        {R"("SubTypes": ["Trap"])", ""},
        {R"("SubTypes": ["Trap"], "TreatHiddenSubTypesAsVisible": true)", "00"},
        {R"("ColorInfo": {"Colors": ["Red"]}, "ExcludingSubTypes": ["Trap"], "AnyFrozenType": true)", "10 21 33"},
        {R"("EnemyOwner": true)", "00"},
        {R"("OwnerIsSelf": true)", ""},
        {R"("CounterTurns": 1, "CounterTurnsModifierNamedValue": "__Two__")", "00"},
        {R"("ValueFilter": {"CompareType": "GreaterThan", "NamedValueToCompareRight": "__Three__"})", "00"},
        {R"("Types": ["Blue"], "FilterListOR": [{"MinCounterTurns": 3}, {"FrozenTypes": ["Ice"]}])", "00 10"},
    };
    for (const auto& [members, cells] : cases) {
        // Doubled braces come out of fmt as single ones, so the row's members end up inside
        // {"TileTypeFilter": {...}}.
        EXPECT_EQ(Tiles(fmt::format(R"({{"TileTypeFilter": {{{}}}}})", members)), cells) << members;
    }
}

// Modify runs a filter in reverse: it changes the tile and its team until the filter would accept
// them, and returns whether it had to change anything.
TEST_F(Inputs, AFilterMakesATileQualify) {
    TileTypeStruct tile(TileType::Red, TileSubType::Trap);
    tile.cloakSubType = true;
    tile.frozen = TileFrozenType::Dupe;
    // Both start at -1, so a team written by Modify can be told from one left alone.
    int team = -1;
    int shownAs = -1;
    const auto modify = [&](const char* json) {
        return Read<AbilityUtilityTileTypeFilter>(json).Modify(&battle.Hero(), tile, team, shownAs, board, &ability);
    };
    // Red is already among the allowed types and is kept, so only the subtype, the cloak and the
    // team have to move.
    const char* blade = R"({"Types": ["Blue", "Red"], "SubTypes": ["Blade"], "EnemyOwner": true})";
    EXPECT_TRUE(modify(blade));
    EXPECT_EQ(tile, TileTypeStruct(TileType::Red, TileSubType::Blade));
    EXPECT_FALSE(tile.cloakSubType);
    EXPECT_EQ(team, 1);
    // The tile now satisfies the filter, so a second pass changes nothing and reports false.
    EXPECT_FALSE(modify(blade));
    EXPECT_FALSE(modify(R"({"Types": ["Red", "Red"], "ForceRandomization": true})"));  // There is no other to draw.
    // Forcing a new draw leaves out the present colour, so Green is the only candidate and the
    // outcome is certain.
    EXPECT_TRUE(modify(R"({"Types": ["Red", "Green"], "ForceRandomization": true})"));
    EXPECT_EQ(tile.type, TileType::Green);
}

TEST_F(Inputs, CharactersAreNamedByRoleFilterOrVariable) {
    StatusChange stun(StatusType::Stunned);
    // One turn is below the threshold of two used in a later row, which is why the minion counts
    // as stunned in one row and not in the next.
    stun.newTurns = 1;
    battle.Foe(1).SetStatus(nullptr, stun, false);
    battle.Hero(1).SetNewTemporaryHealth(10);
    core.characterChoiceInputType = CharacterChoiceInputType::AnyCharacter;
    // The "4" resolves to the minion, while "x" names nobody and is passed over.
    ability.characterChoices = {"x", "4"};
    Variables().OverwriteCharacterSet(HString("rival"), {battle.Foe().GetAbsoluteIndex()});
    // Index 99 belongs to no character. The row reading "gone" expects an empty result, so one bad
    // index also discards the valid foe beside it.
    Variables().OverwriteCharacterSet(HString("gone"), {battle.Foe().GetAbsoluteIndex(), 99});
    // Roles add up without repeats, in a fixed order of self, current enemy and allies, whatever
    // the order in the JSON. A stored variable or a CharacterFilter replaces the roles instead:
    // both rows that pair one with Self give only the foe. Random picks stop when the candidates
    // run out, so five allies yield just the friend, and ten characters in front, without the
    // hero, yield just the foe.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Self": true, "AllAllies": true, "CurrentEnemy": true})", "hero foe friend"},
        {R"({"NonSelfAllies": true, "InactiveEnemies": true})", "friend minion"},
        {R"({"AllEnemies": true, "ExcludeStatuses": ["Stunned"]})", "foe"},
        {R"({"AllEnemies": true, "ExcludeStatuses": ["Stunned"], "MinStunTurnsExclusionValueName": "__Two__"})",
         "foe minion"},
        {R"({"UseInput": true})", "minion"},
        {R"({"UseCharactersNotFromInput": true})", "foe"},
        {R"({"RandomAllies": true, "RandomAllyCountValueName": "__Five__"})", "friend"},
        {R"({"Self": true, "StoredVariableName": "rival"})", "foe"},
        {R"({"StoredVariableName": "gone"})", ""},
        {R"({"Self": true, "CharacterFilter": {"Categories": ["Villain"]}})", "foe"},
        {R"({"CharacterFilter": {"IncludeCharsNotAbleToTakeAction": true}})", "minion"},
        {R"({"CharacterFilter": {"HealthFilterType": "LowestHealthAbsolute"}})", "friend"},
        {R"({"CharacterFilter": {"IncludeEnemies": true, "HealthFilterType": "HighestHealthPercent"}})", "foe"},
        {R"({"CharacterFilter": {"DamageFilterType": "LowestDamage"}})", ""},
        {R"({"CharacterFilter": {"InFront": true, "ExcludeSelf": true, "RandomlySelect": true, "RandomCountValueName": "__Ten__"}})",
         "foe"},
    };
    for (const auto& [json, names] : cases) {
        EXPECT_EQ(Chars(json), names) << json;
    }
}

TEST_F(Inputs, CountsAreCappedDividedAndBoundedInOrder) {
    // Ten red points for the hero and five blue for the other side give remainders when divided by
    // three, which makes the rounding visible.
    battle.SetAP(ColorType::Red, 10);
    battle.SetAP(ColorType::Blue, 5, 1);
    // This is the only counter set here, so multiplying by ticks gives 7 for the whole board: each
    // tile weighs in with its own counter, not with a shared factor.
    battle.Tile({0, 0}).SetCounterTurns(7);
    // The two lists overlap in C alone, giving one shared category and four held by a single
    // character: A, B, D and E.
    battle.Hero().GetCharacterBaseData()->characterCategories = HString::CreateList({"A", "B", "C"});
    battle.Hero(1).GetCharacterBaseData()->characterCategories = HString::CreateList({"C", "D", "E"});
    // The source is capped before the division and the result after it: min(10, 6) / 2 is 3, but
    // 10 / 2 capped at 4 is 4. Rounding up lifts 5 / 3 to 2 for EnemyActionPoint, while 10 / 3
    // under the default type stays 3. Negation comes before the lower bound, so -10 becomes -2,
    // and multiplying before subtracting, so 10 * 3 - 1 is 29. The bonus of nine is held to 4 by
    // the four red tiles.
    const std::pair<const char*, int> cases[] = {
        {R"({"TypeColor": "Red", "MaxCountName": "__Six__", "EveryNValueName": "__Two__"})", 3},
        {R"({"TypeColor": "Red", "EveryNValueName": "__Two__", "MaxResultName": "__Four__"})", 4},
        {R"({"TypeColor": "Red", "EveryNValueName": "__Three__", "DividingByEveryNRoundsUp": true})", 3},
        {R"({"Type": "EnemyActionPoint", "TypeColor": "Blue", "EveryNValueName": "__Three__", "DividingByEveryNRoundsUp": true})",
         2},
        {R"({"TypeColor": "Red", "NegateValue": true, "MinResultName": "__NegTwo__"})", -2},
        {R"({"TypeColor": "Red", "MultiplierValueName": "__Three__", "MinusConstantValueName": "__One__"})", 29},
        {R"({"PlusConstantValueName": "__Nine__", "MaxResultOneForEvery": {"Type": "Tile", "TileFilter": {"Types": ["Red"]}}})",
         4},
        {R"({"Type": "Tile", "TileInput": {"IncludeAll": true}, "MultiplyingByBombTicks": true})", 7},
        {R"({"Type": "TileColors", "TileInput": {"Locs": [[0, 0]], "Pattern": "Row"}})", 4},
        {R"({"Type": "Character", "CharFilter": {"ExcludeSelf": true}})", 3},
        {R"({"Type": "CharacterSharedCategories", "CharFilter": {"IncludeAllies": true}})", 1},
        {R"({"Type": "CharacterUniqueCategories", "CharFilter": {"IncludeAllies": true}})", 4},
        {R"({"Type": "CharacterUniqueCategories", "CharFilter": {"IncludeAllies": true}, "TargetCharFilter": {"IncludeSelf": true}})",
         2},
    };
    for (const auto& [json, count] : cases) {
        EXPECT_EQ(Read<AbilityEffectInputUtilityOneForEvery>(json).GetCount(&ability, &battle.Hero(), board, event),
                  count)
            << json;
    }
}

TEST_F(Inputs, AnEffectIsGatedByItsConditionsAndLevels) {
    // Results are taken by value, so each call starts from an empty list; a code is reported only
    // if the evaluation added an entry, otherwise None stands in.
    const auto passes = [&](const char* json, ActivationResults results = {}) {
        const auto effect = Read<AbilityEffect>(json);
        const bool passed = effect.EvaluateConditions(board, event, &ability, &battle.Hero(), results);
        return std::pair(passed, results.empty() ? AbilityActivationResult::None : results[0].code);
    };
    using enum AbilityActivationResult;
    EXPECT_EQ(passes("{}"), std::pair(true, None));
    // Requiring one condition while listing none cannot be met, so the effect fails and reports
    // the code the content chose.
    EXPECT_EQ(passes(R"({"RequireOneCondition": true, "ActivationProblemConditionFail": "CannotHeal"})"),
              std::pair(false, CannotHeal));

    AbilityEffect pattern =
        Read<AbilityEffect>(R"({"MinAbilityLevel": 5, "TemplateFieldsAny": ["a"], "TemplateFieldsAll": ["b", "c"]})");
    EXPECT_FALSE(pattern.MeetsAbilityLevelRequirement(4));
    EXPECT_TRUE(pattern.MeetsAbilityLevelRequirement(5));
    // The "a" from the any-list does not make up for the absent "c": the all-list has to be
    // covered completely.
    EXPECT_FALSE(AbilityEffect::MeetsTemplateRequirements(pattern, {"a", "b"}));
    // Order is irrelevant, and with the all-list covered no entry from the any-list is needed.
    EXPECT_TRUE(AbilityEffect::MeetsTemplateRequirements(pattern, {"c", "b"}));
    // A pattern without template fields matches no template at all.
    EXPECT_FALSE(AbilityEffect::MeetsTemplateRequirements(AbilityEffect(), {"a"}));
}

TEST(StoredVariables, KeepTheirKindAndTheirOrder) {
    using enum StoredVariableType;
    StoredVariables variables;
    const HString name = HString::Create("x");
    // Nothing is stored yet and None asks for no kind, so the last argument serves as the
    // fallback.
    EXPECT_EQ(variables.GetType(name, None, Int), Int);
    // Storing a float as Int cuts toward zero, so -2.9 becomes -2 and not -3.
    variables.Overwrite(Int, name, -2.9f);
    // Once a value exists, its stored kind wins over both the requested kind and the fallback.
    EXPECT_EQ(variables.GetType(name, Float, Float), Int);
    EXPECT_EQ(std::get<int>(variables.Get(Int, name)), -2);

    // The first list is kept as given, duplicate included: 3 5 3. The second adds only what is not
    // there yet, giving 3 5 3 4. Removing 3 takes out the first one alone, and renaming 5 to 7
    // leaves 7 3 4.
    variables.AddToCharacterSet(name, {3, 5, 3});
    variables.AddToCharacterSet(name, {4, 4, 5});
    variables.RemoveFromCharacterSet(name, {3});
    variables.UpdateCharacterSetCharIndex(5, 7);
    // The 9 shows that reading appends to the caller's vector and does not clear it.
    std::vector<int> characters = {9};
    EXPECT_TRUE(variables.GetCharacterSet(name, characters));
    EXPECT_EQ(characters, (std::vector{9, 7, 3, 4}));
}

}  // namespace

}  // namespace tsr
