/*
 * Effects that change health, prepare for a coming hit or end the battle. ModifyHealth and
 * ModifyMaxHealth work out a signed delta for each target, wrap it in a HealthChange from
 * MakeChange and hand it to the ability, which may batch it until FlushDamageCache has it applied.
 * Their dry run and real run share one delta function, so both reckon alike. Guard and
 * RedirectDamage change no health themselves but leave state on the owner, and Guard also on the
 * board. EndBattle goes past the ability and either damages the losers directly or marks the
 * board.
 */
#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/ability_constraints.h"
#include "battle/abilities/activation_records.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/effects/effect_run.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/inputs/one_for_every.h"
#include "battle/board/health/health_change.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/tile_sub_type.h"
#include "engine/base/checked.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/status_type.h"

namespace tsr {

namespace {

using Code = AbilityActivationResult;

// Builds the part that all health changes here have in common. For damage, healing and revival the
// amount is a positive size and the type gives the direction, while a change of maximum health
// carries a signed delta. The target is recorded both as the current and as the initial one.
HealthChangePtr MakeChange(HealthChangeType type, int amount, const Character& source, const Character& target) {
    auto change = std::make_shared<HealthChange>(type);
    change->SetBaseChangeAmount(amount);
    change->SetSourceCharacter(&source);
    change->SetTargetCharacter(&target);
    change->SetInitialTargetCharacter(&target);
    change->AddChangeContext(HealthChangeContext::Ability);
    return change;
}

// What is lacking when a counter counts nothing.
Code ProblemOf(OneForEveryType counted) {
    using enum OneForEveryType;
    switch (counted) {
        case PreviousTile:
        case Tile:
        case InputTile:
        case TargetedTile: return Code::NotEnoughValidTiles;
        case Character:
        case CharacterSharedCategories:
        case CharacterUniqueCategories: return Code::NotEnoughValidCharacters;
        case ActionPoint:
        case EnemyActionPoint: return Code::NotEnoughAP;
        // None tells GetHealthDelta that a count of zero is nothing to report for this kind of
        // counter.
        default: return Code::None;
    }
}

}  // namespace

// Damages, heals or revives. A positive amount heals, unless it is negated.
struct ModifyHealth final : EffectKind<ModifyHealth> {
    static constexpr std::string_view kInfo = "Health";

    struct Aim {
        // How one source reaches one target. GetDamageType fills the three flags by position, so
        // changing their order here would swap their meaning without a compile error.
        bool isAOE, isSelf, isRandomTarget;
    };

    // One target that can be changed is enough. Targets tried before it may already have left
    // their problems in `results`, even though the answer is true.
    bool WouldAct(const EffectRun& run, ActivationResults& results) const override {
        const std::vector<Character*> targets = run.Characters(charInput);
        const Character* source = sourceChar ? run.OnlyCharacter(sourceChar) : &run.owner;
        // A given sourceChar must come to exactly one character. With none or several the effect
        // does not act, and it reports no problem either.
        if (!source) {
            return false;
        }
        if (targets.empty()) {
            return Refuse(results, Code::NotEnoughValidCharacters);
        }
        const Code problem = negateValue ? Code::CannotDamage : Code::CannotHeal;
        for (const Character* target : targets) {
            // A delta of zero takes neither branch below, so such a target adds nothing beyond
            // what GetHealthDelta itself has reported.
            const int delta = GetHealthDelta(run, *target, results);
            if (delta < 0) {
                if (CanHurt(*target, GetDamageType(*source, *target))) {
                    return true;
                }
                Refuse(results, problem);
            } else if (delta > 0) {
                // A trial heal that is never handed to the ability. It is put through the owner
                // effects to see what would be left of it, and `used` collects those that took
                // part.
                const HealthChangePtr heal = MakeHeal(delta, *source, *target);
                OwnerEffectList used;
                run.board->ModifyHealthChangeByOwnerEffects(run.event, *heal, used, nullptr);
                // At least 1 point must remain after the owner effects. A revival and a heal then
                // ask the target different questions, both for the same kind of health, temporary
                // or not.
                if (heal->GetFinalChangeAmount() >= 1 &&
                    (isRevive ? target->CanBeRevived(UseTempHealth()) : target->CanHeal(UseTempHealth()))) {
                    return true;
                }
                // The effects that were applied go along with the refusal as its context. The list
                // belongs to this pass of the loop, so moving it out takes nothing from the next
                // target.
                Refuse(results, problem, ActivationContext(std::move(used)));
            }
        }
        return false;
    }

    void Run(const EffectRun& run) const override {
        const std::vector<Character*> targets = run.Characters(charInput);
        const Character* source = sourceChar ? run.OnlyCharacter(sourceChar) : &run.owner;
        if (!source) {
            return;
        }
        // GetHealthDelta needs somewhere to put its problems, but in the real run they are
        // dropped.
        ActivationResults unreported;
        for (const Character* target : targets) {
            const int delta = GetHealthDelta(run, *target, unreported);
            const Aim aim = GetDamageType(*source, *target);
            // Damage is tested again for each target, because one target that can be hurt is
            // enough for the dry run and the others may not be. A heal is passed on without such a
            // test.
            if (delta == 0 || (delta < 0 && !CanHurt(*target, aim))) {
                continue;
            }
            // The sign is used up here: a delta of -30 becomes a Damage change with an amount of
            // 30.
            const HealthChangePtr change =
                delta > 0 ? MakeHeal(delta, *source, *target) : MakeDamage(-delta, *source, *target, aim);
            change->SetSourceAbility(&run.ability);
            change->SetAddDeltaToStoredVariableNameOnSourceChar(outputAddDeltaToStoredVariableName.ToString());
            change->SetIgnorableOwnerEffects(ignorableOwnerEffects);
            run.ability.AddAbilityHealthChange(change, useBatching);
        }
    }

    // Adds up the amounts, multiplies by the count, then by the multiplier, caps the result and
    // negates it last. With a health value of 20, a count of 3, a multiplier of 1.5 and a cap of
    // 80, the value goes 60, 90, 80, and with negateValue the result is -80. The cap has to come
    // before the sign, or it would not limit damage.
    int GetHealthDelta(const EffectRun& run, const Character& target, ActivationResults& results) const {
        int value = run.Int(healthValueName).value_or(0);
        if (const auto percent = run.Int(maxHealthPercentValueName)) {
            value += TruncateToInt(target.GetPercentOfMaxHealth(static_cast<float>(*percent)));
        }
        if (const auto percent = run.Number(currentTotalHealthPercentValueName)) {
            // Read with Number, so a fractional percentage keeps its fraction. The share is lifted
            // to at least 1: 1 percent of 12 is 0.12, which rounds to 0 and counts as 1. Only this
            // share has that minimum, not the whole value.
            value += std::max(RoundAmount(*percent / 100 * static_cast<float>(target.GetTempTotalHealth())), 1);
        }
        if (useTargetsInflictedDamage) {
            // Sums over all characters of the input and not just `target`, so each target gets the
            // same total. If two of them have done 30 and 50, the value for either grows by 80.
            for (const Character* dealer : run.Characters(charInput)) {
                value += dealer->GetBattleDamageDoneToEnemyTeam();
            }
        }
        if (oneForEvery) {
            const int count = run.Count(oneForEvery);
            // A count of 0 wipes out everything added so far. The problem is reported only for
            // kinds of counter that ProblemOf knows, and the reckoning goes on either way.
            if (const Code problem = ProblemOf(oneForEvery->GetType()); count < 1 && problem != Code::None) {
                Refuse(results, problem);
            }
            value *= count;
        }
        if (const auto multiplier = run.Number(multiplierValueName)) {
            // Rounded back to a whole number before the cap: 1.3 times 7 is 9.1 and gives 9.
            value = RoundAmount(*multiplier * static_cast<float>(value));
        }
        // Without a cap the value is compared with itself and stays as it is. This is an upper
        // limit only, so a negative value passes through.
        value = std::min(value, run.Int(maxDeltaValueName).value_or(value));
        return negateValue ? -value : value;
    }

    // Reads charInput without a null test. That holds because it is called only inside the loops
    // over targets, which have no passes when the input is absent.
    Aim GetDamageType(const Character& source, const Character& target) const {
        return {charInput->GetIsAreaOfEffect(source.GetTeamIndex(), target.GetTeamIndex()),
                source.GetTeamCharIndex() == target.GetTeamCharIndex(), charInput->GetIsRandomTarget()};
    }

    bool CanHurt(const Character& target, Aim aim) const {
        return target.CanTakeDamage(aim.isAOE, aim.isSelf, aim.isRandomTarget, forceApplyToStatuses);
    }

    // Used for the trial in the dry run and for the real change, so both have the same type and
    // the same kind of health.
    HealthChangePtr MakeHeal(int amount, const Character& source, const Character& target) const {
        HealthChangePtr heal =
            MakeChange(isRevive ? HealthChangeType::Revive : HealthChangeType::Healing, amount, source, target);
        heal->useTemporaryHealth = UseTempHealth();
        return heal;
    }

    HealthChangePtr MakeDamage(int amount, const Character& source, const Character& target, Aim aim) const {
        HealthChangePtr damage = MakeChange(HealthChangeType::Damage, amount, source, target);
        damage->isAOE = aim.isAOE;
        damage->isSelf = aim.isSelf;
        damage->isRandomTarget = aim.isRandomTarget;
        damage->allowSelfToBeModified = allowSelfDamageToBeModified;
        damage->alsoModifyMaxHealth = alsoModifyMaxHealth;
        damage->isBattleDamage = battleDamageHealthBar;
        damage->ignorableSubTypes = ignorableSubTypes;
        damage->forceApplyToStatuses = forceApplyToStatuses;
        // The change carries the names of both sets, since at this point it has not been applied
        // and nobody knows yet whether the target goes down.
        damage->SetOnDownedEffectSet(onDownedEffectSet.ToString());
        damage->SetOnNotDownedEffectSet(onNotDownedEffectSet.ToString());
        // Comes after the aim has been copied in, so `isSelf` is already set when the conversion
        // is made. Keep it behind those lines.
        if (convertSelfDamageToOpposingTeam) {
            damage->ConvertToOpposingTeamIfSelf();
        }
        return damage;
    }

    std::shared_ptr<AbilityEffectInputCharacter> charInput;
    std::shared_ptr<AbilityEffectInputCharacter> sourceChar;
    // The amounts under these three names add up, and an empty name adds nothing.
    HString healthValueName;
    HString maxHealthPercentValueName;
    HString currentTotalHealthPercentValueName;
    bool useTargetsInflictedDamage = false;
    // Turns a positive total into damage, and also selects CannotDamage over CannotHeal as the
    // problem to report.
    bool negateValue = false;
    bool isRevive = false;
    bool alsoModifyMaxHealth = false;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> oneForEvery;
    HString multiplierValueName;
    // Limits the size of the change before negateValue is applied, so the content writes it as a
    // positive number for damage too.
    HString maxDeltaValueName;
    bool battleDamageHealthBar = false;
    bool allowSelfDamageToBeModified = false;
    bool convertSelfDamageToOpposingTeam = false;
    std::vector<StatusType> forceApplyToStatuses;
    std::vector<TileSubType> ignorableSubTypes;
    std::vector<TileCharacterEffectType> ignorableOwnerEffects;
    HString outputAddDeltaToStoredVariableName;
    HString onDownedEffectSet;
    HString onNotDownedEffectSet;
};

TSR_TYPE(ModifyHealth, AbilityEffect) {
    TSR_FIELD(charInput).Key("Char");
    TSR_FIELD(sourceChar).Key("SourceChar");
    TSR_FIELD(healthValueName).Key("HealthValueName");
    TSR_FIELD(maxHealthPercentValueName).Key("MaxHealthPercentValueName");
    TSR_FIELD(currentTotalHealthPercentValueName).Key("CurrentTotalHealthPercentValueName");
    TSR_FIELD(useTargetsInflictedDamage).Key("UseTargetsInflictedDamage");
    TSR_FIELD(negateValue).Key("NegateValue");
    TSR_FIELD(isRevive).Key("IsRevive");
    TSR_FIELD(alsoModifyMaxHealth).Key("AlsoModifyMaxHealth");
    TSR_FIELD(oneForEvery).Key("OneForEvery");
    TSR_FIELD(multiplierValueName).Key("MultiplierValueName");
    TSR_FIELD(maxDeltaValueName).Key("MaxDeltaValueName");
    TSR_FIELD(battleDamageHealthBar).Key("BattleDamageHealthBar");
    TSR_FIELD(allowSelfDamageToBeModified).Key("AllowSelfDamageToBeModified");
    TSR_FIELD(convertSelfDamageToOpposingTeam).Key("ConvertSelfDamageToOpposingTeam");
    TSR_FIELD(forceApplyToStatuses).Key("ForceApplyToStatuses");
    TSR_FIELD(ignorableSubTypes).Key("IgnorableSubTypes");
    TSR_FIELD(ignorableOwnerEffects).Key("IgnorableOwnerEffects");
    TSR_FIELD(outputAddDeltaToStoredVariableName).Key("OutputAddDeltaToStoredVariableName");
    TSR_FIELD(onDownedEffectSet).Key("OnDownedEffectSet");
    TSR_FIELD(onNotDownedEffectSet).Key("OnNotDownedEffectSet");
}

// Says what becomes of current health when the maximum moves. Unset is the default and keeps
// ModifyMaxHealth::Run from doing anything. NoChange still sends the change of the maximum, but
// sets no amount for current health.
enum class HowToChangeCurrentHealthWhenChangingMaxHealth { Unset, NoChange, ScaleByPercent, AddValue };
TSR_ENUM(HowToChangeCurrentHealthWhenChangingMaxHealth, Unset, NoChange, ScaleByPercent, AddValue);

// Raises or lowers maximum health, never below 1.
struct ModifyMaxHealth final : EffectKind<ModifyMaxHealth> {
    static constexpr std::string_view kInfo = "Modify Max Health";

    using How = HowToChangeCurrentHealthWhenChangingMaxHealth;

    bool WouldAct(const EffectRun& run, ActivationResults& results) const override {
        // Refuse returns false, so the search goes on past a target whose maximum would not move
        // and leaves a NoEffect for it. It stops at the first one that would. With no targets the
        // answer is false and nothing is reported.
        return std::ranges::any_of(run.Characters(charInput), [&](const Character* target) {
            return GetMaxHealthDelta(run, *target) != 0 || Refuse(results, Code::NoEffect);
        });
    }

    void Run(const EffectRun& run) const override {
        if (currentHealthChange == How::Unset) {
            return;
        }
        for (const Character* target : run.Characters(charInput)) {
            const int delta = GetMaxHealthDelta(run, *target);
            // The source is the originator of the chain and not the owner, unlike the default in
            // ModifyHealth.
            const HealthChangePtr change = MakeChange(HealthChangeType::MaxHealth, delta, run.originator, *target);
            // The delta may be negative here, so the lower limit is opened as far as an int goes
            // and cannot cut a reduction short.
            change->minChangeAmount = std::numeric_limits<int>::min();
            if (currentHealthChange == How::AddValue) {
                change->currentHealthChangeAmount = delta;
            } else if (currentHealthChange == How::ScaleByPercent) {
                const int health = target->GetHealthMin();
                // Current health moves in the same proportion as the maximum: a delta of 50 on a
                // maximum of 200 with 80 health gives 0.25 * 80 = 20. The casts matter, for 50 /
                // 200 in integers would be 0.
                const float scaled =
                    static_cast<float>(delta) / static_cast<float>(target->GetHealthMax()) * static_cast<float>(health);
                // The bound keeps a living target at 1 health or more: from 80 health at most 79
                // can go.
                change->currentHealthChangeAmount =
                    std::max(CharacterProgressData::ConvertStatFloatToUInt(scaled, true), 1 - health);
            }
            run.ability.AddAbilityHealthChange(change, useBatching);
        }
    }

    // Unlike in ModifyHealth the two sources are not added: the percentage counts only when
    // healthValueName is empty. It is taken of the original maximum, so repeated changes do not
    // build on each other.
    int GetMaxHealthDelta(const EffectRun& run, const Character& target) const {
        int delta = run.Int(healthValueName).value_or(0);
        if (const auto percent = run.Int(maxHealthPercentValueName); percent && healthValueName.IsEmpty()) {
            delta = TruncateToInt(target.GetPercentOfOriginalMaxHealth(static_cast<float>(*percent)));
        }
        // Leaves a maximum of at least 1. At a maximum of 100 a delta of -150 is raised to -99. A
        // target already at 1 gets 0 for any reduction, which the dry run then reports as
        // NoEffect.
        return std::max(delta, 1 - target.GetHealthMax());
    }

    std::shared_ptr<AbilityEffectInputCharacter> charInput;
    How currentHealthChange = How::Unset;
    HString healthValueName;
    HString maxHealthPercentValueName;
};

TSR_TYPE(ModifyMaxHealth, AbilityEffect) {
    TSR_FIELD(charInput).Key("AffectedCharacters");
    TSR_FIELD(currentHealthChange).Key("CurrentHealthChange");
    TSR_FIELD(healthValueName).Key("HealthValueName");
    TSR_FIELD(maxHealthPercentValueName).Key("MaxHealthPercentValueName");
}

// Has the owner take the next hit on its team, and queues a follow-up. Of several guards only one steps in.
struct Guard final : EffectKind<Guard> {
    static constexpr std::string_view kInfo = "Guard";

    // This dry run writes to the board. The first guard to ask has the board choose among the
    // candidates, later ones find that choice already made, and only the chosen one is told yes.
    bool WouldAct(const EffectRun& run, ActivationResults&) const override {
        if (run.board->IsCharacterInFrontDowned(run.OwnTeam())) {
            return false;
        }
        if (!run.board->GetPreppedGuardingCharacter()) {
            std::vector<Character*> candidates;
            run.board->GetCharactersWhoQualifyForGuard(run.OwnTeam(), candidates);
            if (!candidates.empty()) {
                run.board->PrepGuardingCharacter(run.OwnTeam(), candidates);
            }
        }
        // Also false when nobody qualified, since a null pointer never equals the address of the
        // owner.
        return run.board->GetPreppedGuardingCharacter() == &run.owner;
    }

    // Does not look again at who was chosen, so it relies on WouldAct having picked the owner
    // beforehand.
    void Run(const EffectRun& run) const override {
        AbilityFollowUp followUp;
        followUp.effectSetName = followUpEffectSet;
        followUp.ownerAbsoluteIndex = run.owner.GetAbsoluteIndex();
        followUp.ability = run.ability.ownerCharAbilitySlot;
        followUp.abilityColor = run.ability.GetColorType();
        run.board->AddAbilityFollowUp(followUp);
        run.owner.SetGuarding(true);
    }

    HString followUpEffectSet = AbilityConstraints::kEffectSetFollowUp;
};

TSR_TYPE(Guard, AbilityEffect) {
    TSR_FIELD(followUpEffectSet).Key("FollowUpEffectSet");
}

// Passes the next damage that the owner takes on to others.
struct RedirectDamage final : EffectKind<RedirectDamage> {
    static constexpr std::string_view kInfo = "";

    bool WouldAct(const EffectRun& run, ActivationResults& results) const override {
        if (run.Float(damagePercentMultiplier).value_or(1) <= 0) {
            return false;
        }
        const std::vector<Character*> receivers = run.Characters(redirectCharacters);
        // Only an empty list is reported as a problem. If there are receivers but none can be
        // selected as a target, the answer is a plain false. One that can be selected is enough.
        return receivers.empty() ? Refuse(results, Code::NotEnoughValidCharacters)
                                 : std::ranges::any_of(receivers, &Character::CanBeSelectedAsTarget);
    }

    void Run(const EffectRun& run) const override {
        // The receivers are settled now, not when the hit comes, and are kept as absolute indices
        // rather than pointers.
        std::vector<int> receivers = run.AbsoluteIndices(redirectCharacters);
        // The named value is a fraction, but SetRedirect is given a percentage: 0.5 is passed as
        // 50.
        run.owner.SetRedirect(std::move(receivers), run.Float(damagePercentMultiplier).value_or(0) * 100, splitEqually,
                              redirectAoE);
    }

    std::shared_ptr<AbilityEffectInputCharacter> redirectCharacters;
    HString damagePercentMultiplier = HString::Create(AbilityConstraints::kReservedValueName_One);
    bool splitEqually = true;
    bool redirectAoE = false;
};

TSR_TYPE(RedirectDamage, AbilityEffect) {
    TSR_FIELD(redirectCharacters).Key("ToCharFilter");
    TSR_FIELD(damagePercentMultiplier).Key("DamageMultiplierValueName");
    TSR_FIELD(splitEqually).Key("SplitEqually");
    TSR_FIELD(redirectAoE).Key("RedirectAoE");
}

// Applies now the health changes that earlier effects have batched.
struct FlushDamageCache final : EffectKind<FlushDamageCache> {
    static constexpr std::string_view kInfo = "Flush Damage Cache";

    // Applying what others have batched does not count as an effect of its own, so it gives an
    // ability no reason to act.
    bool WouldAct(const EffectRun&, ActivationResults&) const override { return false; }
    // Its place in the effect list matters: it belongs after the effects whose batched changes
    // must have landed and before those that depend on the outcome.
    void Run(const EffectRun& run) const override { run.ability.ApplyAbilityHealthChanges(run.board, run.event, true); }
};

TSR_TYPE(FlushDamageCache, AbilityEffect) {}

// Ends the battle with a chosen loser.
struct EndBattle final : EffectKind<EndBattle> {
    static constexpr std::string_view kInfo = "End Battle";

    void Run(const EffectRun& run) const override {
        GameModeGameBoard* board = run.board;
        // The team is translated with the owner's team as the point of reference. A result of -1
        // means that no team was fixed, and currentTeamWins then decides between the current and
        // the target team.
        int winner = TeamTypeExtension::TranslateToTeamIndex(winningTeam, run.OwnTeam());
        if (winner == -1) {
            winner = currentTeamWins ? board->GetCurrentTeamIndex() : board->GetTargetTeamIndex();
        }
        const int loser = board->GetOpposingTeam(winner);
        // Done before the two endings part ways, so the current wave of a losing horde is cleared
        // whether or not its characters are downed.
        if (board->GetNumHordeWaves(loser) >= 1) {
            board->ClearWave(board->GetCurrentHordeWave(loser));
        }
        if (!downLosingTeam) {
            // Only marks the board with the loser. No character is damaged on this path.
            board->SetShouldEndBattleManually(static_cast<TeamType>(loser));
            return;
        }
        // Loops over a copy, because the damage may change the board's own list while the loop is
        // running.
        for (Character* target : std::vector(board->ListRegularCharacters(loser))) {
            // The blow is as large as the target's whole maximum health. It is dealt at once and
            // not through the ability, so batching does not delay it.
            target->Damage(board,
                           *MakeChange(HealthChangeType::Damage, target->GetHealthMax(), run.originator, *target),
                           forceDown);
        }
    }

    // Read only when winningTeam does not settle the winner.
    bool currentTeamWins = false;
    TeamType winningTeam = TeamType::None;
    bool downLosingTeam = false;
    bool forceDown = true;
};

TSR_TYPE(EndBattle, AbilityEffect) {
    TSR_FIELD(currentTeamWins).Key("CurrentTeamWins");
    TSR_FIELD(winningTeam).Key("WinningTeam");
    TSR_FIELD(downLosingTeam).Key("DownLosingTeam");
    TSR_FIELD(forceDown).Key("ForceDown");
}

}  // namespace tsr
