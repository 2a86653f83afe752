/*
 * Fires single abilities on the rig's battle and checks the returned code, the effects that ran
 * and what they left on the board, the characters or the random generator. A probe effect, built
 * from JSON like a real one, appends its name to a shared string as it runs, so the choice and
 * order of effects read as a word. A recording input interface notes the last thing the player was
 * asked for. Defining an ability anew empties the probe's string; between definitions it grows
 * with each activation, and some tests check several firings in one word.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ability_rig.h"
#include "battle/abilities/conditions/ability_condition.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/grid/game_board_tile.h"
#include "battle/board/grid/tile_mod_data.h"
#include "battle/board/health/health_change.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/reflect/describe.h"
#include "engine/scene/random.h"

namespace tsr {

// An effect that notes when it runs, and does what the test asks of it.
class Probe : public AbilityEffect {
public:
    bool WillHaveAnEffect(GameModeGameBoard*, const GameBoardEventPtr&, Ability*, Character*,
                          ActivationResults& results) const override {
        // A configured problem is told twice, as an entry in the results and as a false return, so
        // that the ability can both refuse and say why.
        if (problem != AbilityActivationResult::None) {
            results.push_back(problem);
        }
        return problem == AbilityActivationResult::None;
    }
    // Only a probe given a variable name counts as one that stores, which is what the dry run test
    // switches on and off.
    bool IsStoreVariableSoRunDuringWillHaveAnEffect() const override { return !stores.IsEmpty(); }
    bool DoesClearOnCounterEnd() const override { return true; }
    bool HasBombAreaOfEffect() const override { return true; }
    Vec2i GetBombAreaOfEffect() const override { return {2, 2}; }

    // Static because the JSON reader creates the probes and the tests hold no pointer to them.
    static inline std::string ran;

    AbilityActivationResult problem = AbilityActivationResult::None;
    HString stores;
    int damage = 0;  // To every foe.

protected:
    void InternalGo(GameModeGameBoard* board, GameBoardTileModificationGroup&, const GameBoardEventPtr&,
                    Ability* ability, Character* owner, Character*, bool) const override {
        // Runs of several effects simply join up: probes a and d leave "ad".
        ran += effectName.ToString();
        if (!stores.IsEmpty()) {
            // The value is 1 so that a condition can compare it with "__One__".
            owner->GetStoredVariables()->OverwriteInt(stores, 1);
        }
        // Without damage the list is empty and nothing is hit.
        for (const Character* foe : damage > 0 ? board->ListEnemyCharacters() : std::vector<Character*>()) {
            auto hit = std::make_shared<HealthChange>(HealthChangeType::Damage);
            hit->SetSourceCharacter(owner);
            hit->SetTargetCharacter(foe);
            hit->SetInitialTargetCharacter(foe);
            hit->SetBaseChangeAmount(damage);
            // The batching flag comes from the effect's own JSON, so one ability can mix batched
            // and direct damage.
            ability->AddAbilityHealthChange(hit, useBatching);
        }
    }
};

// Makes the type known to the reader under the name that Define writes, with these members open to
// the JSON.
TSR_TYPE(Probe, AbilityEffect) {
    TSR_FIELD(problem);
    TSR_FIELD(stores);
    TSR_FIELD(damage);
}

namespace {

using Code = AbilityActivationResult;

// Notes what the player is asked for.
struct Questions : PlayerInputRequest {
    void RequestTileList(const std::vector<TilePrompt>&, int total, int, bool,
                         const std::vector<TileLocation>& valid) override {
        // The first number is how many tiles are wanted, the second how many may be chosen.
        asked = fmt::format("{} of {} tiles", total, valid.size());
    }
    void RequestRuckusInput(int, std::int64_t, HString) override { asked = "toggle"; }
    void RequestCharacterChoiceInput(CharacterChoiceInputType, const std::vector<InputChoice>&, int team) override {
        asked = fmt::format("one of team {}", team);
    }
    void RequestEffectSetChoiceInput(EffectSetChoiceInputType, const std::vector<InputChoice>& choices,
                                     const std::string&, FilePath, bool) override {
        // Shows whether each of the first two sets may be chosen; at() throws if fewer are
        // offered.
        asked = fmt::format("set {} {}", choices.at(0).valid, choices.at(1).valid);
    }
    void RequestPatternInput(PatternInputType, const std::vector<InputChoice>&, const std::string&,
                             int length) override {
        asked = fmt::format("{} symbols", length);
    }
    // An empty string therefore means that no question is open.
    void AllInputConsumed() override { asked.clear(); }

    std::string asked;
};

struct AbilityActivation : testing::Test, AbilityRig {
    AbilityActivation() { battle.Hero().SetPlayerInputRequestInterface(questions); }

    // "<a" opens a probe named "a".
    void Define(const std::string& members) {
        std::string json;
        for (size_t i = 0; i < members.size(); ++i) {
            // The letter after "<" is consumed as the name and the object is left open for more
            // members: <a, "damage": 5} turns into {"Type": "Probe", "Name": "a", "damage": 5}.
            json += members[i] == '<' ? fmt::format(R"({{"Type": "Probe", "Name": "{}")", members[++i])
                                      : std::string(1, members[i]);
        }
        core = Read<AbilityCoreData>("{" + json + "}");
        // Starts the record afresh, so a check after this sees only what the new definition ran.
        Probe::ran.clear();
    }

    std::shared_ptr<Questions> questions = std::make_shared<Questions>();
};

TEST_F(AbilityActivation, RunsOrSaysWhyNot) {
    // One of the two conditions holds and the other does not. Both are needed by default, which
    // refuses the ability, while RequireOne lets it through.
    const std::string failing =
        R"("Conditions": {"AbilityTriggered": [{"Type": "AbilityConditionInFront"}, {"Type": "AbilityConditionCurrentTeamTurn"}]}, "Effects": [<a}])";
    // Here a can act and b cannot. Requiring both gives b's problem; requiring either lets the
    // ability go ahead, and b then runs too.
    const std::string oneActs = R"("Effects": [<a}, <b, "problem": "CannotHeal"}])";
    const std::string noneActs = R"("Effects": [<a, "problem": "CannotDamage"}, <b, "problem": "CannotHeal"}])";
    // In the first case b is only a template and c wants level 2 from an ability at level 1, which
    // leaves a and d.
    const struct {
        std::string members;
        Code code;
        const char* ran;
    } cases[] = {
        {R"("Effects": [<a}, <b, "UseAsTemplate": true}, <c, "MinAbilityLevel": 2}, <d}])", Code::Success, "ad"},
        {R"("Effects": [])", Code::NoEffect, ""},
        {failing, Code::ConditionsNotMet, ""},
        {failing + R"(, "RequireConditions": {"AbilityTriggered": "RequireOne"})", Code::Success, "a"},
        {oneActs + R"(, "RequiredAbilityEffectsAND": {"base": ["a", "b"]})", Code::CannotHeal, ""},
        {oneActs + R"(, "RequiredAbilityEffectsOR": {"base": ["a", "b"]})", Code::Success, "ab"},
        {noneActs, Code::CannotDamage, ""},
        {noneActs + R"(, "ActivationProblemPriorities": ["NotEnoughAP", "CannotHeal"])", Code::CannotHeal, ""},
    };
    // Decides which problem is reported when several effects fail. An ability's own list goes
    // before it: there NotEnoughAP ranks first but nobody raised it, so CannotHeal is the answer.
    GameSettingsManager::settings().defaultAbilityActivationProblemPriorities = {Code::CannotDamage};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        Define(c.members);
        EXPECT_EQ(Fire(), c.code);
        EXPECT_EQ(Probe::ran, c.ran);
    }
    Define(failing);
    // The conditions are listed under AbilityTriggered; an event of another kind does not pass
    // either.
    EXPECT_FALSE(ability.EvaluateConditions(board, std::make_shared<GameBoardEventRandomFire>()));
}

TEST_F(AbilityActivation, ADryRunSeesWhatItStoresAndLeavesNoTrace) {
    // The first effect does not count by itself, and the second needs the value that the first one
    // stores. The dry run can thus say yes only if it really carries out the storing.
    Define(R"("Effects": [<a, "stores": "mark", "WillNotHaveAnEffectOnItsOwn": true}, <b, "Conditions": [
        {"Type": "AbilityConditionCompareNamedValues", "NamedValueLeft": "mark", "NamedValueRight": "__One__"}]}])");
    for (const bool runsStores : {false, true}) {
        GameSettingsManager::settings().storeVariableEvaluationDuringWillHaveAnEffect = runsStores;
        ActivationResults problems;
        EXPECT_EQ(ability.WillHaveAnEffect(board, event, &battle.Hero(), problems), runsStores);
        // Whatever the dry run stored must be gone again, or a mere question would change the
        // later battle.
        EXPECT_FALSE(ability.HasNamedValueAsInt(board, HString("mark")));
    }
}

TEST_F(AbilityActivation, AppliesBatchedDamageLastAndStopsWhenTheBattleIsWon) {
    Define(R"("Effects": [<a, "damage": 30, "UseBatching": true}, <b, "damage": 5}])");
    EXPECT_EQ(Fire(), Code::Success);
    // Both hits land: 30 batched and 5 direct take the foe from 1000 to 965.
    EXPECT_EQ(battle.Foe(1).GetHealthMin(), 965);

    // 5000 is far more than any foe has left, so the first effect wins the battle. The second is
    // not run, yet the activation counts as a success.
    Define(R"("Effects": [<a, "damage": 5000}, <b}])");
    EXPECT_EQ(Fire(), Code::Success);
    EXPECT_EQ(Probe::ran, "a");
    EXPECT_TRUE(board->HasGameEnded());
}

TEST_F(AbilityActivation, PicksRandomTilesAmongThoseThatItsLevelAllows) {
    // At upgrade level 1 only the purple filter applies; at level 2 the green one takes its place.
    const std::string filters = R"(, "Effects": [<a}], "TileListFilters": [{"Filter": {"Types": ["Purple"]}},
        {"UpgradeLevelGreaterThan": 1, "Filter": {"Types": ["Green"]}}])";
    // Five tiles are asked for. The board has three purple ones, so a plain random pick takes
    // those three; of five green ones the even pick takes four. An exact request for five purple
    // tiles fails, unless the ability may skip the input, in which case it succeeds with none.
    const struct {
        const char* members;
        int level;
        Code code;
        int picked;
        ColorType color;
    } cases[] = {
        {R"("TileListInput": "Random")", 1, Code::Success, 3, ColorType::Purple},
        {R"("TileListInput": "Random")", 2, Code::Success, 5, ColorType::Green},
        {R"("TileListInput": "RandomEven")", 2, Code::Success, 4, ColorType::Green},
        {R"("TileListInput": "Random", "RequireExactTileInput": true)", 1, Code::NotEnoughValidTiles, 0, {}},
        {R"("TileListInput": "Random", "RequireExactTileInput": true, "SkipInputIfTileListFilterInvalid": true)",
         1,
         Code::Success,
         0,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        Define(c.members + filters + R"(, "NumTileInputsNamedValue": "__Five__")");
        ability.SetUpgradeLevel(c.level);
        // The ability keeps its tiles from one firing to the next, and the last case expects none.
        ability.tileInputLocs.clear();
        EXPECT_EQ(Fire(), c.code);
        EXPECT_EQ(Count(ability.tileInputLocs), c.picked);
        for (const TileLocation loc : ability.tileInputLocs) {
            EXPECT_EQ(battle.Tile(loc).GetColor(), c.color);
        }
    }
}

TEST_F(AbilityActivation, AsksThePlayerForEachInputInTurn) {
    // Three inputs are needed, and each firing stops at the first one still unanswered: tiles,
    // then a character, then an effect set.
    Define(R"("TileListInput": "Select", "NumTileInputsNamedValue": "__Two__", "CharacterChoiceInput": "EnemyCharacter",
        "EffectsSetChoiceInput": "EffectSetChoice", "EffectsSetChoices": ["idle", "busy"],
        "Effects": [<a}], "EffectsSet": {"idle": [], "busy": [<b}]})");
    PlayerInputData input;
    EXPECT_EQ(Fire(&input), Code::NeedsInput);
    // No filter is given, so the whole board of twenty may be chosen.
    EXPECT_EQ(questions->asked, "2 of 20 tiles");
    input.CopyTileList({{0, 0}, {1, 1}});
    EXPECT_EQ(Fire(&input), Code::NeedsInput);
    EXPECT_EQ(questions->asked, "one of team 1");
    input.SetChoiceForCharacterChoiceInput("1");
    EXPECT_EQ(Fire(&input), Code::NeedsInput);
    // The idle set has no effects and cannot be chosen; the busy one can.
    EXPECT_EQ(questions->asked, "set false true");
    // Choices are given by position as text, so this picks the busy set.
    input.SetChoiceForEffectSetChoiceInput("1");
    EXPECT_EQ(Fire(&input), Code::Success);
    EXPECT_EQ(ability.tileInputLocs, input.tileList);
    EXPECT_EQ(ability.characterChoices, input.characterInputChoices);

    // From here the ability fills in its own inputs, and no player input is passed.
    ability.SetForceUseAIInput(true);
    EXPECT_EQ(Fire(), Code::Success);
    EXPECT_EQ(Count(ability.characterChoices), 1);
    // One b for the player's firing and one for the automatic one. The chosen set ran in place of
    // the base effects, so there is no a.
    EXPECT_EQ(Probe::ran, "bb");
}

TEST_F(AbilityActivation, APatternOrAToggleChoosesTheSet) {
    // No effect set is called "empty", so a wrong pattern passes over that name and uses "wrong".
    Define(R"("PatternInputType": "Pattern", "PatternLength": 2, "PatternInputChoices": ["sun", "moon"],
        "Patterns": [{"Pattern": [0, 1], "EffectSetName": "right"}], "InvalidPatternEffectSets": ["empty", "wrong"],
        "ToggleInput": "Ruckus", "Effects": [<a}], "EffectsSet": {"right": [<r}], "wrong": [<w}], "confirmed": [<c}]})");
    EXPECT_EQ(Fire(), Code::NeedsInput);
    EXPECT_EQ(questions->asked, "2 symbols");
    PlayerInputData input;
    // Answers the toggle in advance, so that the firings below depend on the pattern alone.
    input.SetToggleChoice(false);
    // The wanted pattern is 0, 1; the same symbols in the other order are accepted as well.
    input.SetChoiceForPatternInput({1, 0});
    Fire(&input);
    input.SetChoiceForPatternInput({1, 1});
    Fire(&input);
    // Leaves only "empty" in the list, a name without a set, so the wrong pattern falls back to
    // the base effects.
    core.invalidPatternEffects.pop_back();
    Fire(&input);
    input.SetToggleChoice(true);
    Fire(&input);
    // In order: the right pattern, the wrong one, the fallback to the base effects, and the
    // confirmed set once the toggle is on.
    EXPECT_EQ(Probe::ran, "rwac");
}

TEST_F(AbilityActivation, ACountdownInTheCornerClearsItsNeighborsAndRunsItsSet) {
    Define(R"("Effects": [<a}], "EffectsSet": {"bomb": [<b}]})");
    BombTileModData bomb;
    bomb.bombLoc = {4, 0};
    bomb.bombColor = ColorType::Black;
    bomb.bombTurns = 2;
    // The effect passed along is probe a, which supplies the bomb's area; the set to run is named
    // separately.
    bomb.bombEffectSet = {&data, core.effects[0].GetValue(), HString("bomb"), AbilityEffectSetType::CountdownExpired};
    ability.CreateBombTileMod(board, bomb);
    // The tile is changed through the board's modifications, so they have to be resolved before it
    // is read.
    board->ResolveModifications();
    const GameBoardTile& tile = battle.Tile({4, 0});
    EXPECT_EQ(tile.GetColor(), ColorType::Black);
    EXPECT_TRUE(tile.GetTileTypes().subTypes.HasSubType(TileSubType::Countdown));
    EXPECT_TRUE(board->WasTileCreateOnTurn(board->totalTurnsSinceInit, tile.GetTileTypes().id));

    // Calls the tile's delegate directly, as if the countdown had run out, without playing the
    // turns.
    tile.counterDelegate(board, battle.Hero().GetAbsoluteIndex(), {4, 0}, tile.counterEffectSet, false);
    EXPECT_EQ(Probe::ran, "b");
    EXPECT_EQ(ability.bombLoc, TileLocation(4, 0));
    // The corner has three neighbors: green at {3, 0}, blue at {3, 1} and green at {4, 1}. They
    // pay two green points and one blue.
    EXPECT_EQ(battle.AP(ColorType::Green), 2);
    EXPECT_EQ(battle.AP(ColorType::Blue), 1);
    EXPECT_EQ(battle.Foe().GetHealthMin(), 970);
}

TEST_F(AbilityActivation, AHiddenTrapKeepsItsColorAndShowsNothing) {
    Define(R"("EffectsSet": {"enemyTrap": [<t}]})");
    TrapTileModData trap;
    trap.trapLoc = {2, 2};
    trap.enemyTrapEffectSet = {HString("enemyTrap"), AbilityEffectSetType::EnemyTrapMatched};
    ability.CreateTrapTileMod(board, trap);
    board->ResolveModifications();
    const GameBoardTile& tile = battle.Tile({2, 2});
    // The board's third row has green in the middle, and the trap must not give itself away by
    // changing that.
    EXPECT_EQ(tile.GetColor(), ColorType::Green);
    EXPECT_EQ(tile.GetTileTypes().subTypeDisplay, TileSubTypeDisplay::Hidden);
    // Springs the trap by hand; the ability then remembers where it was.
    tile.trapDelegate(board, battle.Hero().GetAbsoluteIndex(), {2, 2}, tile.enemyTrapEffectSet);
    EXPECT_EQ(Probe::ran, "t");
    EXPECT_EQ(ability.trapLoc, TileLocation(2, 2));
}

TEST_F(AbilityActivation, AValueComesFromTheBattleThenTheOwnerThenTheLevels) {
    // The level table gives 1 and the modifier adds 100. The modifier stays on top of whichever
    // source supplies the base value, so the last digit below tells the source: 1 for the levels,
    // 2 for the owner, 3 for the battle.
    levels = Read<AbilityLevelData>(R"({"NamedValues": {"hit": {"Type": "AbilityValueInt", "ValueAtLevel": [1]}},
        "NamedValueModifiers": {"hit": {"Type": "AbilityValueModifierInt", "ValueAtUpgradeLevel": [100]}}})");
    const HString hit("hit");
    EXPECT_EQ(ability.IntValue(board, hit), 101);
    battle.Hero().GetStoredVariables()->OverwriteInt(hit, 2);
    EXPECT_EQ(ability.IntValue(board, hit), 102);
    board->StoreIntValue("hit_0", 3);
    EXPECT_EQ(ability.IntValue(board, hit), 103);
    // Without a board the battle's value is passed over and the owner's is used.
    EXPECT_EQ(ability.IntValue(nullptr, hit), 102);
    EXPECT_EQ(ability.IntValue(nullptr, HString("__NumTilesOnBoard__")), 20);
}

TEST_F(AbilityActivation, TheBoardLowersTheCostWithinTheBounds) {
    // One off for every red tile: the board has four, so 12 becomes 8.
    data = Read<AbilityBaseData>(R"({"Color": "Red", "ChargeCost": 12,
        "CostReductionOneForEvery": {"Type": "Tile", "TileFilter": {"Types": ["Red"]}}})");
    // Assigning the whole struct also replaced the pointer that the rig had set.
    data.coreData = &core;
    ability.UpdateBoardStateAbilityCostMod(board);
    EXPECT_EQ(ability.GetChargeCost(), 8);
    // Limits the change to minus three, so the four red tiles now bring 12 down only to 9.
    core.minAbilityCostModValueName = HString("__NegThree__");
    ability.UpdateBoardStateAbilityCostMod(board);
    EXPECT_EQ(ability.GetChargeCost(), 9);
}

TEST_F(AbilityActivation, ATextTellsOfTheBattleWithoutMovingItsChances) {
    data = Read<AbilityBaseData>(R"({
        "ColorDescTokens": [{"SubToken": "@any", "ColorInfo": {"CustomColorType": "RandomColors", "CustomColorRandomNValueName": "__One__"}}],
        "StoredVariableDescTokens": [{"SubToken": "@set", "StoredVariableName": "set", "StoredVariableType": "ColorSet"}]})");
    // Wild is in the set but is left out of the text, which reads "Red, Blue".
    battle.Hero().GetStoredVariables()->OverwriteColorSet(HString("set"),
                                                          {ColorType::Red, ColorType::Wild, ColorType::Blue});
    battle.Hero(1).SetBattleDamageDoneToEnemyTeam(40);
    const auto fill = [&](const char* text) {
        return data.SubstituteAbilityText(1, 1, text, &battle.Hero(), board, nullptr, 1);
    };
    // The owner is not counted among its allies, which leaves one hero; the foes are no heroes,
    // hence 0. No foe has done damage, so the name falls back to "nobody".
    EXPECT_EQ(
        fill("@set; ${NumAllyHeroes} ${NumEnemyHeroes} ${TotalAllyInflictedDamage} ${EnemyMostDamageDoneCharName}"),
        "Red, Blue; 1 0 40 nobody");

    // A copy of the generator that decides the rules. If filling in the random color had drawn
    // from the real one, the next values of the two would differ.
    Random before = Random::Rules();
    EXPECT_NE(fill("@any"), "@any");
    EXPECT_EQ(Random::Rules().Value(), before.Value());
}

}  // namespace
}  // namespace tsr
