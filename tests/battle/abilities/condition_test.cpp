/*
 * Checks ability conditions through a table in which each row names a condition kind, the JSON
 * members to give it and the answer expected. One battle is set up with known health, damage dealt
 * and action points. Each row is then made into a JSON object, read into an AbilityCondition and
 * evaluated with the hero as the character. The rows share that one battle, so a change to the
 * set-up can alter the answer of several rows at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ability_rig.h"
#include "battle/abilities/conditions/ability_condition.h"
#include "battle/abilities/stored_variables.h"

namespace tsr {
namespace {

// Many kinds have rows that differ in a single member, so a failure points at that member.
// CharacterHealth with LessThan is false for AllAllies, as the second ally is unhurt, and turns
// true once MinRequiredCharacters is __One__.
TEST(AbilityConditions, JudgeTheBattle) {
    // Tile rows rest on the rig's starting board, which has four Red tiles and five Green. Red
    // therefore equals __Four__ and loses against Green. Of the locations [0, 0] and [2, 0] the
    // first alone is Red, hence __One__.
    const struct {
        // The type name without its AbilityCondition prefix, which the loop puts in front.
        const char* kind;
        // Placed after Type inside the object, so it must be one or more whole members without
        // outer braces. An empty string would leave a dangling comma.
        const char* members;
        // False also stands for input that cannot be resolved, such as the value name "unknown" or
        // an empty Character.
        bool holds;
    } cases[] = {
        {"CurrentTeamTurn", R"("OnPlayerTurn": true)", true},
        {"CurrentTeamTurn", R"("OnAITurn": true)", false},
        {"MyTeamTurn", R"("OnMyTurn": true)", true},
        {"MyTeamTurn", R"("OnOpponentTurn": true, "Characters": {"CurrentEnemy": true})", true},
        {"MyTeamTurn", R"("OnOpponentTurn": true, "Characters": {"AllEnemies": true})", false},
        {"CharacterTeam", R"("IsOnAITeam": true)", false},
        {"CharacterTeam", R"("IsOnAITeam": true, "Characters": {"CurrentEnemy": true})", true},
        {"InFront", R"("ReportFailure": false)", true},
        {"UserNotAtFullHealth", R"("UseTempHealth": false)", true},
        {"UserNotAtFullHealth", R"("UseTempHealth": true)", false},
        {"CharacterHealth", R"("Characters": {"Self": true}, "CompareType": "LessThan")", true},
        {"CharacterHealth", R"("Characters": {"AllAllies": true}, "CompareType": "LessThan")", false},
        {"CharacterHealth",
         R"("Characters": {"AllAllies": true}, "CompareType": "LessThan", "MinRequiredCharacters": "__One__")", true},
        {"CharacterCount",
         R"("Characters": {"AllEnemies": true}, "CompareType": "Equals", "NumCharactersValueName": "__NUM_ENEMY_CHARS__")",
         true},
        {"CharacterCount", R"("CharacterFilter": {"IncludeAllies": true}, "NumCharactersValueName": "__NUM_ALLIES__")",
         true},
        {"CharacterCount", R"("Characters": {"AllEnemies": true}, "NumCharactersValueName": "unknown")", false},
        {"CharacterStatus",
         R"("Characters": {"AllEnemies": true}, "StatusTypesNot": ["Downed"], "NumCharactersValueName": "__Two__")",
         true},
        {"CharacterStatus",
         R"("Characters": {"AllEnemies": true}, "StatusTypes": ["Stunned"], "NumCharactersValueName": "__Two__")",
         false},
        {"CharacterType", R"("Characters": {"AllEnemies": true}, "CategoryNumVillainsValueName": "__Zero__")", true},
        {"CharacterType", R"("Characters": {"AllEnemies": true}, "CategoryNumHeroesValueName": "__Zero__")", false},
        {"CharacterAbilitySet",
         R"("Characters": {"AllAllies": true}, "AbilitySetValueName": "__Three__", "CompareType": "Equals", "NumCharactersValueName": "__Zero__")",
         true},
        {"AbilityLevel", R"("Character": {"Self": true}, "ColorInfo": {}, "TargetLevelValueName": "__Five__")", true},
        {"AbilityLevel", R"("Character": {}, "ColorInfo": {}, "TargetLevelValueName": "__Five__")", false},
        {"HasAbility", R"("Characters": {"Self": true}, "AbilityColors": ["Blue"], "AbilityLevel": "__Zero__")", true},
        {"AbilityLevel",
         R"("Character": {"Self": true}, "ColorInfo": {"Colors": ["Blue"]}, "TargetLevelValueName": "__Five__")",
         false},
        {"HasAbility", R"("Characters": {"Self": true}, "AbilityColors": ["Red"], "AbilityLevel": "__Zero__")", false},
        {"CompareCharacterFilters",
         R"("CharacterFilterLeft": {"IncludeAllies": true}, "CharacterFilterRight": {"IncludeEnemies": true}, "CompareTypeSet": "Disjoint")",
         true},
        {"CompareCharacterFilters",
         R"("CharacterFilterLeft": {"IncludeAllies": true}, "CharacterFilterRight": {"IncludeSelf": true})", false},
        {"DamageDealt",
         R"("Characters": {"AllAllies": true}, "SelectorType": "Min", "CompareType": "Equals", "DamageAmountValueName": "__Ten__")",
         true},
        {"DamageDealt", R"("Characters": {"AllAllies": true}, "DamageAmountValueName": "__OneHundred__")", true},
        {"DamageDealt",
         R"("Characters": {"AllAllies": true}, "SelectorType": "Max", "DamageAmountValueName": "__OneHundred__")",
         false},
        {"CompareNamedValues", R"("NamedValueLeft": "__NUM_ALLIES__", "NamedValueRight": "__One__")", true},
        {"CompareNamedValues",
         R"("NamedValueLeft": "__PointZeroOne__", "NamedValueRight": "__Zero__", "CompareType": "GreaterThan")", false},
        {"CompareNamedValues",
         R"("ValueType": "Float", "NamedValueLeft": "__PointZeroOne__", "NamedValueRight": "__Zero__", "CompareType": "GreaterThan")",
         true},
        {"ConditionListCount",
         R"("Conditions": [{"Type": "AbilityConditionInFront"}, {"Type": "AbilityConditionCurrentTeamTurn"}], "CompareType": "Equals", "ValueName": "__One__")",
         true},
        {"IsFinalWave", R"("WinningTeam": "Friendly")", true},
        {"MissionType", R"("MissionTypes": ["NonHorde"], "ExcludeMissionTypes": ["PuzzleChallenge"])", true},
        {"MissionType", R"("ExcludeMissionTypes": ["NonHorde"])", false},
        {"TeamAP",
         R"("CheckAllyTeam": true, "NumColors": "__Two__", "APCountValueName": "__Five__", "CompareType": "Equals")",
         true},
        {"TeamAP",
         R"("CheckAllyTeam": true, "CheckEnemyTeam": true, "NumColors": "__Two__", "APCountValueName": "__Five__", "CompareType": "Equals")",
         false},
        {"TeamAP", R"("CheckAllyTeam": true, "ColorInfo": {"Colors": ["Red"]}, "APCountValueName": "__Five__")", true},
        {"TeamAP", R"("CheckAllyTeam": true, "ColorInfo": {"Colors": ["Red", "Blue"]}, "APCountValueName": "__Five__")",
         false},
        {"TeamColors", R"("ColorInfoLeft": {"Colors": ["Red", "Blue"]}, "ColorInfoRight": {"Colors": ["Blue", "Red"]})",
         true},
        {"TeamColors",
         R"("ColorInfoLeft": {"Colors": ["Red"]}, "ColorInfoRight": {"Colors": ["Blue"]}, "CompareType": "Contains")",
         false},
        {"TilesOnBoard",
         R"("TileTypeFilter": {"Types": ["Red"]}, "CompareType": "Equals", "NumberOfTilesValueName": "__Four__")",
         true},
        {"TilesOnBoard",
         R"("TileTypeFilter": {"Types": ["Red"]}, "TilesToCheck": {"Locs": [[0, 0], [2, 0]]}, "CompareType": "Equals", "NumberOfTilesValueName": "__One__")",
         true},
        {"TilesOnBoard", R"("TileTypeFilter": {"Types": ["Red"]}, "TileTypeFilterToCompareTo": {"Types": ["Green"]})",
         false},
        {"ActivatedBy", R"("ActivationEventComparator": {"Type": "BattleStarted"})", false},
    };
    // Built once, outside the loop, so the rows rely on Evaluate leaving the battle as it found
    // it.
    AbilityRig rig;
    Character& hero = rig.battle.Hero();
    // HealthMin is the current health, here 400 of 1000. The row with UseTempHealth still expects
    // full health, so the temporary figure must not follow this call.
    hero.SetHealthMin(400);
    // No row names this variable, and the CharacterHealth rows state just a compare type. The
    // hero's 400 of 1000 is 40 percent, which is under this 50.
    hero.GetStoredVariables()->OverwriteFloat(HString::Create("HealthPercent"), 50);
    // With the other ally's 10, the sum is 100 and meets __OneHundred__. Max gives 90 and falls
    // short, and Min gives 10, which equals __Ten__.
    hero.SetBattleDamageDoneToEnemyTeam(90);
    rig.battle.Hero(1).SetBattleDamageDoneToEnemyTeam(10);
    // Red at 6 and Auxiliary at 5 reach __Five__ while Blue at 4 does not. That gives two colors
    // for NumColors, lets Red pass alone and makes Red with Blue fail.
    rig.battle.SetAP(ColorType::Red, 6);
    rig.battle.SetAP(ColorType::Auxiliary, 5);
    rig.battle.SetAP(ColorType::Blue, 4);
    for (const auto& c : cases) {
        // Doubled braces are how fmt writes a literal brace; the two single pairs take the kind
        // and the members.
        const std::string json = fmt::format(R"({{"Type": "AbilityCondition{}", {}}})", c.kind, c.members);
        const auto condition = AbilityRig::Read<std::shared_ptr<AbilityCondition>>(json);
        // Rows have no name of their own, so the JSON is printed to identify a failing one. EXPECT
        // rather than ASSERT lets the rows after it run.
        EXPECT_EQ(condition->Evaluate(rig.board, rig.event, &rig.ability, &hero), c.holds) << json;
    }
}

}  // namespace
}  // namespace tsr
