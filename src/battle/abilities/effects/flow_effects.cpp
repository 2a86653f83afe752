/*
 * Effects that steer what happens next in a battle: a queued effect set, a random fire, a
 * repetition, the end of the turn or a pause on screen. Each describes its settings with TSR_TYPE
 * and does its work in Run, and those that may have nothing to do say so in WouldAct. All but
 * Repeat only leave a request or a flag with the board, while Repeat runs other effects from
 * inside its own Run. Counts are read from the ability's named values at the moment of each call,
 * in the dry run and again in the real one.
 */
#include <algorithm>
#include <memory>
#include <numeric>
#include <string_view>
#include <vector>

#include "app/fx/fx_factory.h"
#include "battle/abilities/ability.h"
#include "battle/abilities/ability_constraints.h"
#include "battle/abilities/activation_records.h"
#include "battle/abilities/conditions/condition_of.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/effects/effect_run.h"
#include "battle/abilities/inputs/character_filter.h"
#include "battle/board/events/game_board_effect.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "battle/rules/rules_support.h"
#include "core/collections/lists.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "heroes/status_type.h"

namespace tsr {

// Queues an effect set of the same ability for later: a fixed one, or one drawn by weight.
struct AddFollowUp final : EffectKind<AddFollowUp> {
    static constexpr std::string_view kInfo = "Add Follow Up";

    bool RequiresBoardResolve() const override { return false; }
    // A count that is zero, negative or without a value means no action, and no problem is
    // reported for it.
    bool WouldAct(const EffectRun& run, ActivationResults&) const override { return Times(run) > 0; }

    void Run(const EffectRun& run) const override {
        AbilityFollowUp followUp(ignoreStatuses, requireGuarding);
        // Downed goes into the follow-up's own list, as the effect is const and keeps its
        // settings. The test avoids a second entry when the content lists it already.
        if (ignoreDowned && !ListExtension::Contains(ignoreStatuses, StatusType::Downed)) {
            followUp.ignoreStatuses.push_back(StatusType::Downed);
        }
        // Drawn once, before the loop: a count of 3 queues the same set three times and does not
        // draw three sets.
        followUp.effectSetName = ChooseSet();
        // The follow-up refers to its owner and ability by index and slot, not by pointer.
        followUp.ownerAbsoluteIndex = run.owner.GetAbsoluteIndex();
        followUp.ability = run.ability.ownerCharAbilitySlot;
        followUp.abilityColor = run.ability.GetColorType();
        for (int times = Times(run); times > 0; --times) {
            run.board->AddAbilityFollowUp(followUp);
        }
    }

    int Times(const EffectRun& run) const {
        // No name means once, but a name that yields no value means not at all.
        return numTimesNamedValue.IsEmpty() ? 1 : run.Int(numTimesNamedValue).value_or(0);
    }

    HString ChooseSet() const {
        if (randomEffectSets.empty()) {
            // Content may blank the fixed set, and then the default set applies again.
            return effectSet.IsEmpty() ? AbilityConstraints::kEffectSetFollowUp : effectSet;
        }
        if (randomEffectSetWeights.empty()) {
            return randomEffectSets[DrawIndex(Count(randomEffectSets))];
        }
        const int randomEffectSetWeightsSum =
            std::accumulate(randomEffectSetWeights.begin(), randomEffectSetWeights.end(), 0);
        // The error is only logged and the draw goes on. The bound of at least 1 below keeps
        // DrawIndex from being asked to choose among no items.
        if (randomEffectSetWeightsSum == 0) {
            Log::Error("randomEffectSetWeightsSum is 0! This is unsupported!");
        }
        int roll = DrawIndex(std::max(randomEffectSetWeightsSum, 1));
        // Each weight takes its share off the roll, and the set that brings it below zero wins.
        // With weights 1, 3 and 2 the sum is 6: a roll of 0 picks the first set, 1 to 3 the
        // second, 4 and 5 the third. A roll of 4 goes to 3, then 0, then -2.
        for (int index = 0; index < Count(randomEffectSetWeights); ++index) {
            roll -= randomEffectSetWeights[index];
            if (roll < 0) {
                return At(randomEffectSets, index);
            }
        }
        // Reached when no weight brings the roll below zero, as when all of them are zero. The
        // caller then gets an empty name.
        return {};
    }

    bool ignoreDowned = false;
    std::vector<StatusType> ignoreStatuses;
    bool requireGuarding = false;
    HString effectSet = AbilityConstraints::kEffectSetFollowUp;
    std::vector<HString> randomEffectSets;
    // Paired with randomEffectSets by position, so both lists need the same length. Left empty,
    // the draw goes by the number of sets instead.
    std::vector<int> randomEffectSetWeights;
    HString numTimesNamedValue;
};

TSR_TYPE(AddFollowUp, AbilityEffect) {
    TSR_FIELD(ignoreDowned).Key("IgnoreDowned");
    TSR_FIELD(ignoreStatuses).Key("IgnoreStatuses");
    TSR_FIELD(requireGuarding).Key("RequireGuarding");
    TSR_FIELD(effectSet).Key("EffectSet");
    TSR_FIELD(randomEffectSets).Key("RandomEffectSets");
    TSR_FIELD(randomEffectSetWeights).Key("RandomEffectSetWeights");
    TSR_FIELD(numTimesNamedValue).Key("NumTimesNamedValue");
}

// Has the owner, or the characters of a filter, fire an ability at random.
struct FireRandomAbility final : EffectKind<FireRandomAbility> {
    static constexpr std::string_view kInfo = "Fire Random Ability";

    void PrefetchVfx(Character*, FxFactory* factory) const override { Prefetch(factory, effectType, effectToPlay); }

    bool WouldAct(const EffectRun& run, ActivationResults& results) const override {
        // Refused before the cost is paid when nobody it would fire has an ability that would act now.
        const bool acts =
            characterFilter ? !Firing(run).empty() : Ability::AnyWouldActIfFiredAtRandom(run.owner, run.board);
        return acts || Refuse(results, AbilityActivationResult::NotEnoughValidAbilities);
    }

    void Run(const EffectRun& run) const override {
        for (Character* character : Firing(run)) {
            run.board->AddRandomAbilityFire(character, effectContext, effectType, effectToPlay.ToString(), useAIInput);
        }
    }

    // Serves both phases: the dry run asks whether a filter finds anybody, and Run queues one fire
    // for each character found. The filter is evaluated anew each time, so the two answers can
    // differ if the board has changed in between.
    std::vector<Character*> Firing(const EffectRun& run) const {
        if (!characterFilter) {
            return {&run.owner};
        }
        return ConditionQuery{run.board, run.event, &run.ability, &run.owner}.Characters(characterFilter.get());
    }

    EffectContext effectContext = EffectContext::RandomFire;
    EffectType effectType = EffectType::FxStudioEffect;
    HString effectToPlay;
    bool useAIInput = true;
    std::shared_ptr<AbilityUtilityCharacterFilter> characterFilter;
};

TSR_TYPE(FireRandomAbility, AbilityEffect) {
    TSR_FIELD(effectContext).Key("EffectContext");
    TSR_FIELD(effectType).Key("EffectType");
    TSR_FIELD(effectToPlay).Key("EffectToPlay");
    TSR_FIELD(useAIInput).Key("UseAIInput");
    TSR_FIELD(characterFilter).Key("CharacterFilter");
}

// Runs an effect set of one of the owner's abilities some times, at once.
struct Repeat final : EffectKind<Repeat> {
    static constexpr std::string_view kInfo = "Repeat";

    bool WouldAct(const EffectRun& run, ActivationResults& results) const override {
        // An empty optional compares as less than any integer, so a missing count is turned down
        // just like a count of zero.
        Ability* repeated = run.Int(numTimesNamedValue) > 0 ? Repeated(run) : nullptr;
        // The repeated set does its own dry run with the same list, so its problems are reported
        // as those of this effect.
        return repeated &&
               repeated->WillEffectSetHaveAnEffect(run.board, run.event, &run.owner, effectSetName, results);
    }

    void Run(const EffectRun& run) const override {
        Ability* repeated = Repeated(run);
        // A pass can end the battle, so that is asked before each one. The passes run nested in
        // this call: effectSetName must not lead back to the set that holds this effect, or it
        // would enter itself again and again.
        for (int times = run.Int(numTimesNamedValue).value_or(0); repeated && times > 0 && !run.board->HasGameEnded();
             --times) {
            // The originator is handed on, so that the repeated effects still know who started the
            // chain.
            repeated->RunAbilityEffects(repeated->GetEffectList(effectSetName), run.board, &run.owner, &run.originator,
                                        run.event, run.boardWillResolve);
        }
    }

    // Null when the owner has no such ability, or has not learnt it.
    Ability* Repeated(const EffectRun& run) const {
        // A negative slot or set stands for that of the running ability, each on its own: slot 1
        // with set -1 is slot 1 in the current set.
        const int slot = abilitySlot >= 0 ? abilitySlot : run.ability.ownerCharAbilitySlot;
        const int set = abilitySet >= 0 ? abilitySet : run.ability.GetAbilitySetIndex();
        // The pair is checked before the lookup. Mind the arguments: the check takes set then
        // slot, the lookup slot then set.
        Ability* ability =
            run.owner.IsAbilitySetIndexValidForSlot(set, slot) ? run.owner.GetAbilityBySlotAndSet(slot, set) : nullptr;
        return ability && ability->GetUpgradeLevel() > 0 ? ability : nullptr;
    }

    HString effectSetName;
    HString numTimesNamedValue;
    int abilitySlot = -1;
    int abilitySet = -1;
};

TSR_TYPE(Repeat, AbilityEffect) {
    TSR_FIELD(effectSetName).Key("EffectSetName");
    TSR_FIELD(numTimesNamedValue).Key("NumTimesNamedValue");
    TSR_FIELD(abilitySlot).Key("AbilitySlot");
    TSR_FIELD(abilitySet).Key("AbilitySet");
}

// Ends the turn once the ability is done.
struct EndTurn final : EffectKind<EndTurn> {
    static constexpr std::string_view kInfo = "End Turn";

    void Run(const EffectRun& run) const override {
        // Two separate flags are set, one for the swapping and one for the turn. Nothing ends
        // during this call.
        run.board->SetEndSwappingAfterResolvingSwap(true);
        run.board->SetEndTurnAfterAbility(true);
    }
};

TSR_TYPE(EndTurn, AbilityEffect) {}

// Has the screen wait.
struct WaitForTime final : EffectKind<WaitForTime> {
    static constexpr std::string_view kInfo = "Wait For Time";

    bool WouldAct(const EffectRun&, ActivationResults&) const override {
        // Null is the default phase, so the effect does not count as acting until the content
        // names one.
        return interactionPhase != UIInteractionPhase::Null;
    }

    void Run(const EffectRun& run) const override {
        // A named time takes the place of the fixed one. If the name yields no value nothing is
        // sent, and the fixed time is no fallback. The test asks whether there is a value, not how
        // large it is, so a fixed time of 0 is still sent.
        if (const auto seconds =
                waitTimeSecondsValueName.IsEmpty() ? waitTimeSeconds : run.Float(waitTimeSecondsValueName)) {
            run.board->SendUIForWaitForTime(interactionPhase, *seconds);
        }
    }

    HString waitTimeSecondsValueName;
    float waitTimeSeconds = 0;
    UIInteractionPhase interactionPhase = UIInteractionPhase::Null;
};

TSR_TYPE(WaitForTime, AbilityEffect) {
    TSR_FIELD(waitTimeSecondsValueName).Key("WaitTimeSecondsValueName");
    TSR_FIELD(waitTimeSeconds).Key("WaitTimeSeconds");
    TSR_FIELD(interactionPhase).Key("InteractionPhase");
}

}  // namespace tsr
