/*
 * Defines two kinds of ability effect: one that moves AP in and out of both teams' pools, and one
 * that alters the strength of characters' colour matches. Both follow the same plan: WouldAct
 * works out the change without applying it, and Run works it out again and applies it. Each kind
 * keeps its arithmetic in one const method used by both paths, CalcAPModification and
 * GetStrengthDelta, so a change to a rule there reaches the test and the run together. Amounts are
 * stored as names of values, which are looked up through the EffectRun when needed.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/effects/effect_run.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/inputs/one_for_every.h"
#include "battle/board/owner_effects/owner_effect_types.h"
#include "battle/board/teams/color_info.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/math/math_utils.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {

namespace {

using Code = AbilityActivationResult;

// A percentage that is not there counts as nothing: a pool of 10 at 30 percent gives 3, and
// without a percentage 0. The product is divided as a float, so that the fraction reaches
// RoundAmount and is not cut off by integer division.
int PercentOfPool(int pool, std::optional<int> percent) {
    return percent ? RoundAmount(static_cast<float>(pool * *percent) / 100) : 0;
}

// The last name stands for all further colours.
HString NameAt(const std::vector<HString>& series, int position) {
    // The empty series has to be caught first, since its last index would be -1. With two names,
    // positions 0, 1 and 2 take the first, the second and the second again.
    return series.empty() ? HString() : series[std::min(position, Count(series) - 1)];
}

// Looks at whether names are configured, not at what their values come to.
bool AnySet(std::initializer_list<HString> names) {
    return !std::ranges::all_of(names, &HString::IsEmpty);
}

}  // namespace

// Gives, takes or drains AP, colour by colour.
struct ModifyAP final : EffectKind<ModifyAP> {
    static constexpr std::string_view kInfo = "ModifyAP";

    // AP of one colour on each side: the pools, or what they change by.
    struct Amounts {
        // As a change, a negative number takes AP away. ally and enemy are seen from the team of
        // the effect's owner.
        ColorType color;
        int ally, enemy;
    };

    // Run alters AP pools and stored outputs but no tiles.
    bool RequiresBoardResolve() const override { return false; }

    bool WouldAct(const EffectRun& run, ActivationResults& results) const override {
        std::vector<ColorType> colors = run.Colors(colorInfo, run.OwnTeam());
        // A random fire has yet to choose the tiles that give the colours.
        if (colors.empty() && run.IsRandomFire() && colorInfo && colorInfo->DoesUseTileInput()) {
            colors.push_back(ColorType::Black);
        }
        const std::vector<Amounts> changes = CalcAPModification(run, colors);
        // The problem is merely noted for the caller. The answer comes from the changes below.
        if (const Code problem = ProblemWith(changes); problem != Code::None) {
            Refuse(results, problem);
        }
        // A planned change counts if something is left of it after the board's adjustment for
        // effects. One that the board reduces to 0 on both sides for each colour does not make the
        // effect worth using.
        return std::ranges::any_of(changes, [&](const Amounts& change) {
            const auto survives = [&](int amount) {
                return run.board->AdjustAPMatchGainFromEffects(APChangeContext::Ability, run.owner.GetAbsoluteIndex(),
                                                               0, amount, change.color, nullptr) != 0;
            };
            return survives(change.ally) || survives(change.enemy);
        });
    }

    // The full list of changes is worked out before the first is applied, so AP given for one
    // colour cannot sway the amounts for a later one. The totals add up what the board reports
    // back, which may differ from what was planned.
    void Run(const EffectRun& run) const override {
        GameModeGameBoard* board = run.board;
        const int enemies = board->GetOpposingTeam(run.OwnTeam());
        int allyTotal = 0;
        int enemyTotal = 0;
        for (const Amounts& change : CalcAPModification(run, run.Colors(colorInfo, run.OwnTeam()))) {
            if (change.ally != 0) {
                allyTotal +=
                    board->AdjustTeamActionPointsForColor(APChangeContext::Ability, run.OwnTeam(),
                                                          run.owner.GetAbsoluteIndex(), change.color, 0, change.ally);
            }
            if (change.enemy != 0) {
                // The enemy's change is booked to their active character. The effect's owner
                // stands in when there is none, because an index is needed either way.
                const Character* front = board->GetCharacterPointer(enemies, board->GetActiveCharIndex(enemies));
                enemyTotal += board->AdjustTeamActionPointsForColor(APChangeContext::Ability, enemies,
                                                                    (front ? *front : run.owner).GetAbsoluteIndex(),
                                                                    change.color, 0, change.enemy);
            }
        }
        // Both totals are written at the end, also when they are 0, so later steps read the
        // outcome of this run.
        run.Output(outputEnemyTotalDiffStoredVariableName, enemyTotal);
        run.Output(outputAllyTotalDiffStoredVariableName, allyTotal);
    }

    // Goes through the colours in order and reads the teams without changing them. Colours with no
    // change on either side are left out, so a place in the result need not be the same place in
    // the list of colours.
    std::vector<Amounts> CalcAPModification(const EffectRun& run, const std::vector<ColorType>& colors) const {
        const Team& allies = Deref(run.board->GetTeam(run.OwnTeam()));
        const Team& enemies = Deref(run.board->GetTeam(run.board->GetOpposingTeam(run.OwnTeam())));
        std::vector<Amounts> changes;
        for (int position = 0; position < Count(colors); ++position) {
            const ColorType color = colors[position];
            // held stays at the pool before the effect and is the base for percentages; running
            // follows the earlier passes and sets the limits.
            const Amounts held{color, allies.GetTeamActionPointsForColor(color),
                               enemies.GetTeamActionPointsForColor(color)};
            // A colour that is listed again starts from what its earlier passes left.
            Amounts running = held;
            for (const Amounts& earlier : changes) {
                running.ally += earlier.color == color ? earlier.ally : 0;
                running.enemy += earlier.color == color ? earlier.enemy : 0;
            }
            const Amounts wanted = WantedChange(run, position, held, running);
            // Keeps the pool between 0 and the colour's cap and returns what is left of the
            // change. With 8 AP and a cap of 10, +5 becomes +2; listing the colour a second time
            // then starts from 10 and adds nothing. With 3 AP, -5 becomes -3.
            const auto fit = [&](const Team& team, int pool, int change) {
                return std::max(std::min(pool + change, team.GetAPCapForColor(color)), 0) - pool;
            };
            const Amounts change{color, fit(allies, running.ally, wanted.ally),
                                 fit(enemies, running.enemy, wanted.enemy)};
            if (change.ally != 0 || change.enemy != 0) {
                changes.push_back(change);
            }
        }
        return changes;
    }

    // Nets the drain, gains, losses and counts for one colour, without regard to the caps, which
    // the caller applies to the sum. A gain of 3 and a loss of 3 therefore cancel even in a pool
    // that holds 1.
    Amounts WantedChange(const EffectRun& run, int position, Amounts held, Amounts running) const {
        const auto amount = [&](HString flat, HString percent, int pool) {
            return run.Int(flat).value_or(0) + PercentOfPool(pool, run.Int(percent));
        };
        // The sign of the percentage picks the pool it is taken from. A drain of 50 percent takes
        // half the enemy's pool; at -50 percent with 4 allied AP the amount is -2, and AP flows
        // from the allies to the enemy.
        const bool drainsEnemy = run.Int(enemyDrainPercentValueName) > 0;
        const int drain =
            amount(enemyDrainAbsoluteValueName, enemyDrainPercentValueName, drainsEnemy ? held.enemy : held.ally);
        // A drain cannot move more than the giving side has left. A flat 3 plus 50 percent of 10
        // asks for 8, but if an earlier pass left the enemy 6, then 6 is moved. The receiver's cap
        // is not considered here: allies with room for 2 gain 2 while the enemy still loses 6.
        const int moved = std::clamp(drain, -running.ally, running.enemy);

        Amounts change{held.color, moved, -moved};
        change.ally += amount(allyGainAbsoluteValueName, allyGainPercentValueName, held.ally);
        change.ally -= amount(allyLossAbsoluteValueName, allyLossPercentValueName, held.ally);
        // The series adds a loss that depends on the colour's place in the list, on top of the
        // general percentage. Both are taken from the same held pool, so their order does not
        // matter.
        change.ally -= amount({}, NameAt(allyLossPercentValueNameSeries, position), held.ally);
        change.enemy -= amount(enemyLossAbsoluteValueName, enemyLossPercentValueName, held.enemy);
        change.enemy -= amount({}, NameAt(enemyLossPercentValueNameSeries, position), held.enemy);
        // These counts apply per colour: a count of 2 with three different colours changes three
        // pools by 2, not 2 in all.
        change.ally += run.Count(allyChangePlusOneForEvery);
        change.enemy += run.Count(enemyChangePlusOneForEvery);
        change.ally -= run.Count(allyChangeMinusOneForEvery);
        change.enemy -= run.Count(enemyChangeMinusOneForEvery);
        return change;
    }

    // Judges by what the content configures, so a side that was never meant to change raises no
    // problem. A drain is entered under the enemy alone, although it feeds the allies too.
    Code ProblemWith(const std::vector<Amounts>& changes) const {
        const bool concernsEnemy = AnySet({enemyDrainAbsoluteValueName, enemyDrainPercentValueName,
                                           enemyLossAbsoluteValueName, enemyLossPercentValueName}) ||
                                   enemyChangePlusOneForEvery || enemyChangeMinusOneForEvery ||
                                   !enemyLossPercentValueNameSeries.empty();
        const bool concernsAlly = AnySet({allyGainAbsoluteValueName, allyGainPercentValueName,
                                          allyLossAbsoluteValueName, allyLossPercentValueName}) ||
                                  allyChangePlusOneForEvery || allyChangeMinusOneForEvery ||
                                  !allyLossPercentValueNameSeries.empty();
        // The amount itself serves as the test: any number other than 0, negative ones included,
        // counts as a change.
        const bool allyChanged = std::ranges::any_of(changes, &Amounts::ally);
        const bool enemyChanged = std::ranges::any_of(changes, &Amounts::enemy);
        if (concernsAlly && concernsEnemy) {
            return allyChanged && enemyChanged ? Code::None : Code::NoAPChangeForEitherTeam;
        }
        if (concernsAlly && !allyChanged) {
            return Code::NoAPChangeForAllyTeam;
        }
        return concernsEnemy && !enemyChanged ? Code::NoAPChangeForEnemyTeam : Code::None;
    }

    std::shared_ptr<ColorInfo> colorInfo;
    // This and the names that follow refer to values and are not amounts. The flat amount and the
    // percentage of a pair are added together, so content may use either or both.
    HString enemyDrainAbsoluteValueName;
    HString enemyDrainPercentValueName;
    HString allyGainAbsoluteValueName;
    HString allyGainPercentValueName;
    HString enemyLossAbsoluteValueName;
    HString enemyLossPercentValueName;
    HString allyLossAbsoluteValueName;
    HString allyLossPercentValueName;
    // One name per place in the list of colours; a shorter series repeats its last name.
    std::vector<HString> enemyLossPercentValueNameSeries;
    std::vector<HString> allyLossPercentValueNameSeries;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> enemyChangePlusOneForEvery;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> allyChangePlusOneForEvery;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> enemyChangeMinusOneForEvery;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> allyChangeMinusOneForEvery;
    HString outputEnemyTotalDiffStoredVariableName;
    HString outputAllyTotalDiffStoredVariableName;
};

// Several keys are shorter than their members: the drain keys do not mention the enemy, and the
// "MinusOneForEvery" members are "LossOneForEvery" in content.
TSR_TYPE(ModifyAP, AbilityEffect) {
    TSR_FIELD(colorInfo).Key("ColorInfo");
    TSR_FIELD(enemyDrainAbsoluteValueName).Key("DrainValueName");
    TSR_FIELD(enemyDrainPercentValueName).Key("DrainPercentName");
    TSR_FIELD(allyGainAbsoluteValueName).Key("AllyGainValueName");
    TSR_FIELD(allyGainPercentValueName).Key("AllyGainPercentName");
    TSR_FIELD(enemyLossAbsoluteValueName).Key("EnemyLossValueName");
    TSR_FIELD(enemyLossPercentValueName).Key("EnemyLossPercentName");
    TSR_FIELD(allyLossAbsoluteValueName).Key("AllyLossValueName");
    TSR_FIELD(allyLossPercentValueName).Key("AllyLossPercentName");
    TSR_FIELD(enemyLossPercentValueNameSeries).Key("EnemyLossPercentNameSeries");
    TSR_FIELD(allyLossPercentValueNameSeries).Key("AllyLossPercentNameSeries");
    TSR_FIELD(enemyChangePlusOneForEvery).Key("EnemyOneForEvery");
    TSR_FIELD(allyChangePlusOneForEvery).Key("AllyOneForEvery");
    TSR_FIELD(enemyChangeMinusOneForEvery).Key("EnemyLossOneForEvery");
    TSR_FIELD(allyChangeMinusOneForEvery).Key("AllyLossOneForEvery");
    TSR_FIELD(outputEnemyTotalDiffStoredVariableName).Key("OutputEnemyTotalDiffStoredVariableName");
    TSR_FIELD(outputAllyTotalDiffStoredVariableName).Key("OutputAllyTotalDiffStoredVariableName");
}

// Changes how hard some characters' matches of some colours hit.
struct ModifyMatchStrength final : EffectKind<ModifyMatchStrength> {
    static constexpr std::string_view kInfo = "Modify Match Strength";

    // Stops at the first character and colour where the change would tell. Refusals from pairs
    // tried before that stay in the results even when the answer is true. With no characters or no
    // colours the answer is false and no reason is given.
    bool WouldAct(const EffectRun& run, ActivationResults& results) const override {
        for (const Character* target : run.Characters(charInput)) {
            for (const ColorType color : run.Colors(colorInfo, target->GetTeamIndex())) {
                const int delta = GetStrengthDelta(run, *target, color);
                // A reduction counts only from a strength of 2 upwards: at 2 a delta of -1 will
                // do, at 1 it is refused.
                if (delta > 0 || (delta < 0 && target->GetModifiedColorStrength(color) >= 2)) {
                    return true;
                }
                Refuse(results, Code::NoEffect);
            }
        }
        return false;
    }

    // Applies each delta as soon as it is worked out, so a pair that is listed twice has its
    // second percentage worked out from the strength that the first one left.
    void Run(const EffectRun& run) const override {
        OrderedSet<int> teams;
        for (Character* target : run.Characters(charInput)) {
            teams.Add(target->GetTeamIndex());
            for (const ColorType color : run.Colors(colorInfo, target->GetTeamIndex())) {
                target->ModifyColorStrength(color, GetStrengthDelta(run, *target, color));
            }
        }
        // The icons are refreshed after all the strengths are in, once per affected team however
        // many of its characters changed.
        for (const int team : teams) {
            run.board->UpdateTeamTileColorIcons(team);
        }
    }

    // A flat value takes precedence: once its name is set, the percentage is ignored, even if the
    // value cannot be found and counts as 0. With neither, the delta is 0.
    int GetStrengthDelta(const EffectRun& run, const Character& target, ColorType color) const {
        const std::optional<int> percent = run.Int(strengthPercentValueName);
        if (!strengthValueName.IsEmpty() || !percent) {
            return run.Int(strengthValueName).value_or(0);
        }
        // The percentage is taken from the base damage but added to the present damage. With a
        // base of 40, a present damage of 50 and 50 percent, the target is 50 + 20 = 70.
        const float base = MathUtils::Round(target.GetBaseColorDamage(color));
        const float damage =
            MathUtils::Round(target.GetModifiedColorDamage(color) + base * (static_cast<float>(*percent) / 100));
        // Damage is turned back into a strength, and the present strength is subtracted because
        // ModifyColorStrength is given a difference, not a new total.
        return RoundAmount(Character::DamageToStrength(damage)) - target.GetModifiedColorStrength(color);
    }

    std::shared_ptr<AbilityEffectInputCharacter> charInput;
    std::shared_ptr<ColorInfo> colorInfo;
    // Set one of these two; a percentage beside a flat name has no effect.
    HString strengthValueName;
    HString strengthPercentValueName;
};

// Here the keys for the inputs say more than the members do: charInput is "AffectedCharacters" and
// colorInfo is "ColorsToModify".
TSR_TYPE(ModifyMatchStrength, AbilityEffect) {
    TSR_FIELD(charInput).Key("AffectedCharacters");
    TSR_FIELD(colorInfo).Key("ColorsToModify");
    TSR_FIELD(strengthValueName).Key("StrengthValueName");
    TSR_FIELD(strengthPercentValueName).Key("StrengthPercentValueName");
}

}  // namespace tsr
