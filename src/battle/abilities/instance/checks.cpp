/*
 * Decides whether an ability may fire: its conditions for an event, the blocks that effects on the
 * board put on it, and whether its own effects would change anything. The checks for required
 * effect types and for having an effect first pick an effect set through SetToJudge, then hand
 * over to a variant that takes the set by name and can also be called directly. The returned bool
 * is the verdict, while reasons for a refusal go into the caller's result objects. Judging a set
 * may run store effects for real, so the owner's variables are saved first and put back when the
 * judgement ends.
 */
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/abilities/ability_constraints.h"
#include "battle/abilities/conditions/ability_condition.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "battle/comparators/game_board_event_comparator.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/collections/lists.h"
#include "engine/base/checked.h"

namespace tsr {

namespace {

// Content lists the requirements of the base effects under "base".
HString RequirementKey(HString effectSet) {
    // Requirement lookups go through this key; GetEffectList is given the set name as it stands,
    // empty included.
    return effectSet.IsEmpty() ? AbilityConstraints::kEffectSetDefaultAlt : effectSet;
}

// An active event is judged by the base effects, whichever set the inputs will choose.
HString SetToJudge(const Ability& ability, GameBoardEventType type, HString suppliedSet) {
    if (!GameBoardEventTypeExtension::IsPassiveType(type)) {
        return AbilityConstraints::kEffectSetDefault;
    }
    // A passive event keeps a set named by the caller. With none named, the ability's comparator
    // for this event works one out, and without a comparator the name stays empty, which
    // RequirementKey turns into the base key.
    const GameBoardEventComparator* comparator =
        suppliedSet.IsEmpty() ? ability.GetGameBoardEventComparator(type) : nullptr;
    return comparator ? comparator->CalculateEffectSetName() : suppliedSet;
}

ActivationResult PreventedBy(const OwnerEffectPtr& effect) {
    return {AbilityActivationResult::AbilityEffectPrevented, ActivationContext(OwnerEffectList{effect})};
}

// Lets the effects of a dry run write the owner's variables, and takes it all back at the end.
class DryRun {
public:
    DryRun(int& depth, const Character* owner) : depth(depth), owner(owner) { ++depth; }
    DryRun(const DryRun&) = delete;
    DryRun& operator=(const DryRun&) = delete;
    ~DryRun() {
        --depth;
        // Runs on each way out of the scope, so an early return cannot leave dry-run values
        // behind. Nothing is written back if no copy was taken.
        if (saved) {
            *owner->GetStoredVariables() = std::move(*saved);
        }
    }

    // Most sets write nothing, and are spared the copy.
    void BeforeWriting() {
        // Only the first call copies, since a later copy would hold values the dry run had already
        // written. Without an owner there is nothing to save.
        if (!saved && owner) {
            saved = Deref(owner->GetStoredVariables()).GetCopy();
        }
    }

private:
    // A reference to the ability's own counter, so nested dry runs each add one and take it off
    // again.
    int& depth;
    const Character* owner;
    std::optional<StoredVariables> saved;
};

}  // namespace

bool Ability::EvaluateConditions(GameModeGameBoard* board, const GameBoardEventPtr& event) {
    const GameBoardEventType type = event->type;
    const AbilityConditionList* conditions = baseData->GetConditions().Lookup(type);
    // RandomFire borrows the AbilityTriggered conditions if it has none of its own, but the
    // requirement type is still looked up for RandomFire. Having no list at all counts as passed.
    if (!conditions && type == GameBoardEventType::RandomFire) {
        conditions = baseData->GetConditions().Lookup(GameBoardEventType::AbilityTriggered);
    }
    return !conditions || EvaluateConditionList(*conditions, board, event, baseData->GetRequirementType(type));
}

bool Ability::EvaluateConditionList(const AbilityConditionList& conditions, GameModeGameBoard* board,
                                    const GameBoardEventPtr& event, ConditionRequirementType requirement) {
    Character* owner = GetOwner();
    // Without an owner the answer is no, even for an empty list.
    if (!owner) {
        return false;
    }
    switch (requirement) {
        case ConditionRequirementType::RequireAll:
            // Stops at the first condition that fails; an empty list passes.
            return std::ranges::all_of(
                conditions, [&](const auto& condition) { return condition->Evaluate(board, event, this, owner); });
        case ConditionRequirementType::RequireOne:
            return AbilityCondition::CountPassing(conditions, board, event, this, owner) > 0;
        // Other requirement types pass without any condition being evaluated.
        default: return true;
    }
}

bool Ability::IsAbilityBlocked(GameModeGameBoard* board, const GameBoardEventPtr& event, Character* owner,
                               ActivationResult& result) {
    // Reset first, so that an unblocked call leaves no earlier reason behind. The search ends at
    // the first block that holds, and that one alone is reported.
    result = {};
    OwnerEffectList blocks;
    board->FindAbilityActivationPreventions(blocks);
    for (const OwnerEffectPtr& block : blocks) {
        const Character* blocker = block ? block->GetOwner() : nullptr;
        if (blocker && CanOwnerFireThroughStatus(*blocker) &&
            !block->IsAbilityAllowedToBeUsed(board, event, this, owner)) {
            result = PreventedBy(block);
            return true;
        }
    }
    return false;
}

bool Ability::AreAbilityRequiredEffectTypesPrevented(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                                     Character* owner, ActivationResults& results,
                                                     HString suppliedSet) {
    return AreEffectSetRequiredEffectTypesPrevented(board, event, owner, SetToJudge(*this, event->type, suppliedSet),
                                                    results);
}

// Returns true if the set is prevented. The AND types must all be allowed, and the check ends at
// the first that is not, so later ones go unreported. Of the OR types one is enough: with one
// blocked and one free the count is 1 and the set may run, though results still holds the entry
// for the blocked one. An empty OR list prevents nothing.
bool Ability::AreEffectSetRequiredEffectTypesPrevented(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                                       Character* owner, HString effectSet,
                                                       ActivationResults& results) {
    const auto isAllowed = [&](HString type) {
        return IsAllowedToBeUsedTypeOnly(board, event, this, owner, results, type);
    };
    const HString key = RequirementKey(effectSet);
    if (!std::ranges::all_of(GetRequiredAbilityEffectTypesAND(key), isAllowed)) {
        return true;
    }
    // Every alternative is asked, so that each reports what prevents it.
    const auto& alternatives = GetRequiredAbilityEffectTypesOR(key);
    return !alternatives.empty() && std::ranges::count_if(alternatives, isAllowed) == 0;
}

// Answers for a single effect type and adds at most one entry to results, for the first block that
// holds. The blocker has to pass CanActivateAbilities, a different test from the slot-based one in
// IsAbilityBlocked.
bool Ability::IsAllowedToBeUsedTypeOnly(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                                        Character* owner, ActivationResults& results, HString effectType) {
    OwnerEffectList blocks;
    board->FindAbilityEffectPreventions(effectType, ability, blocks);
    for (const OwnerEffectPtr& block : blocks) {
        const Character* blocker = block ? block->GetOwner() : nullptr;
        if (blocker && blocker->CanActivateAbilities() &&
            !block->IsAbilityEffectAllowedToBeUsedTypeOnly(board, event, ability, owner, effectType)) {
            results.push_back(PreventedBy(block));
            return false;
        }
    }
    return true;
}

bool Ability::WillHaveAnEffect(GameModeGameBoard* board, const GameBoardEventPtr& event, Character* owner,
                               ActivationResults& results, HString suppliedSet) {
    return WillEffectSetHaveAnEffect(board, event, owner, SetToJudge(*this, event->type, suppliedSet), results);
}

bool Ability::WillEffectSetHaveAnEffect(GameModeGameBoard* board, const GameBoardEventPtr& event, Character* owner,
                                        HString effectSet, ActivationResults& results) {
    // Lives until the function returns, so the prevention check at the end still sees the
    // variables that stores have written.
    DryRun dryRun(dryRunDepth, owner);
    const bool runsStores = GameSettingsManager::settings().GetStoreVariableEvaluationDuringWillHaveAnEffect();
    const auto& requiredNames = GetRequiredAbilityEffectsAND(RequirementKey(effectSet));
    const auto& alternativeNames = GetRequiredAbilityEffectsOR(RequirementKey(effectSet));
    const bool needsNames = !requiredNames.empty() || !alternativeNames.empty();

    bool anyActs = false;
    std::vector<HString> acting;
    for (const auto& effect : GetEffectList(effectSet)) {
        // IsAllowedToBeUsed is asked before ignoreAbilityPreventions, so it can report to results
        // even for an effect that ignores preventions. Swapping the two would skip that call.
        if (effect->useAsTemplate ||
            !(effect->IsAllowedToBeUsed(board, event, this, owner, results) || effect->ignoreAbilityPreventions) ||
            !effect->MeetsAbilityLevelRequirement(GetUpgradeLevel()) ||
            !effect->EvaluateConditions(board, event, this, owner, results)) {
            continue;
        }
        // If both flags are set, willHaveAnEffectOnItsOwn wins. The effect's own test runs only if
        // neither is set.
        const bool acts =
            effect->willHaveAnEffectOnItsOwn ||
            (!effect->willNotHaveAnEffectOnItsOwn && effect->WillHaveAnEffect(board, event, this, owner, results));
        // Stores run even when they do not count as acting, because the conditions of later
        // effects may depend on the variables. The verdict above is taken before the store runs,
        // and tile changes collected in the group are dropped with it.
        if (runsStores && effect->IsStoreVariableSoRunDuringWillHaveAnEffect()) {
            dryRun.BeforeWriting();
            GameBoardTileModificationGroup discarded;
            effect->Go(board, discarded, event, this, owner, owner, false);
        }
        if (!acts) {
            continue;
        }
        anyActs = true;
        // Named requirements need the full list of acting effects, so the loop cannot stop early
        // for them. Otherwise the first acting effect settles the matter, unless one of the two
        // CheckAllAbilityEffects calls wants the whole list walked.
        if (needsNames) {
            acting.push_back(effect->effectName);
        } else if (!CheckAllAbilityEffects() && !CheckAllAbilityEffects(effectSet)) {
            break;
        }
    }

    const auto willAct = [&](HString name) { return ListExtension::Contains(acting, name); };
    // With A and B required and C and D as alternatives, acting effects A, B and D pass, while A
    // and D fail for want of B. Empty lists demand nothing.
    const bool hasNames = std::ranges::all_of(requiredNames, willAct) &&
                          (alternativeNames.empty() || std::ranges::any_of(alternativeNames, willAct));
    // Computed ahead of the return, because inside it a false anyActs would skip the call and its
    // reports would be missing from results.
    const bool prevented = AreEffectSetRequiredEffectTypesPrevented(board, event, owner, effectSet, results);
    return anyActs && hasNames && !prevented;
}

}  // namespace tsr
