/*
 * Chooses the transitions between UI states and carries them out. The Check and Find methods only
 * look: they test transitions against a trigger and the conditions and change nothing.
 * ActivateState makes the move, and it keeps `activeState` and `activeStateIdentifier` in step,
 * which the checks rely on. Transitions of the whole configuration are tried before those of the
 * state.
 */
#include "app/ui/machines/state_machine.h"

#include <algorithm>

#include "app/ui/machines/ui_state.h"
#include "engine/routines/task.h"

namespace tsr {

const StateMachineConfiguration& StateMachine::Config() const {
    return Deref(stateMachineConfiguration.config);
}

const StateMachineState* StateMachine::GetStateMachineState(std::string_view identifier) const {
    return Config().GetState(identifier);
}

StateMachine::Match StateMachine::CheckConditions() const {
    if (activeState) {
        return CheckTrigger({});
    }
    // Static, because the match hands out its address. Before any state is active, the only move
    // is to the default state, if the configuration has one.
    static const StateMachineTransition kStart;
    return Config().GetDefaltState() ? Match{&kStart, GetDefaultStateIdentifier()} : Match();
}

StateMachine::Match StateMachine::CheckTrigger(std::string_view trigger) const {
    const StateMachineState* state = activeState ? GetStateMachineState() : nullptr;
    if (!state) {
        return {};
    }
    // The first that fits wins, so the order within each list matters. The index counts within its
    // own list: the second transition of the state gives 1, however many the configuration has.
    for (const auto* transitions : {&Config().transitions, &state->transitions}) {
        for (int index = 0; index < Count(*transitions); ++index) {
            if (const auto& transition = (*transitions)[index]; CheckTransition(*state, trigger, transition)) {
                return {&transition, transition.target, index};
            }
        }
    }
    return {};
}

const StateMachineTransition* StateMachine::FindTransitionToActiveState(std::string_view trigger) const {
    const StateMachineState* state = activeState ? GetStateMachineState() : nullptr;
    if (!state || trigger.empty()) {
        return nullptr;
    }
    for (const auto* transitions : {&Config().transitions, &state->transitions}) {
        for (const StateMachineTransition& transition : *transitions) {
            // Uses Fires and not CheckTransition, which turns down any transition to the active
            // state. This finds the trigger that leads to where the machine already is.
            if (transition.target == activeStateIdentifier && Fires(*state, trigger, transition)) {
                return &transition;
            }
        }
    }
    return nullptr;
}

bool StateMachine::Fires(const StateMachineState& state, std::string_view trigger,
                         const StateMachineTransition& transition) const {
    const auto allAre = [this](const std::vector<std::string>& names, bool wanted) {
        // An empty name is passed over, and an empty list holds.
        return std::ranges::all_of(names,
                                   [&](const auto& each) { return each.empty() || GetCondition(each) == wanted; });
    };
    // With no trigger only a transition that lists none can fire, so polling the conditions never
    // sets off one that waits for a trigger.
    const bool triggered =
        trigger.empty() ? transition.triggers.empty() : std::ranges::count(transition.triggers, trigger) > 0;
    return triggered && state.Allows(transition) && allAre(transition.conditions, true) &&
           allAre(transition.negativeConditions, false) && !transition.target.empty();
}

bool StateMachine::CheckTransition(const StateMachineState& state, std::string_view trigger,
                                   const StateMachineTransition& transition) const {
    return Fires(state, trigger, transition) && transition.target != activeStateIdentifier;
}

void StateMachine::GetViableTriggerNames(OrderedSet<std::string>& names) const {
    const StateMachineState* state = GetStateMachineState();
    if (!state) {
        return;
    }
    // Only the state's own transitions are listed, not those of the whole configuration.
    for (const StateMachineTransition& transition : state->transitions) {
        for (const std::string& trigger : transition.triggers) {
            if (!trigger.empty() && CheckTransition(*state, trigger, transition)) {
                names.Add(trigger);
            }
        }
    }
}

Task<bool> StateMachine::GotoState(std::string identifier) {
    return ActivateState(std::move(identifier));
}

// The identifier is taken by value, since a coroutine may still need it after its caller has moved
// on. An empty one leaves the current state without entering another, and succeeds.
Task<bool> StateMachine::ActivateState(std::string identifier) {
    // Both states are held here, because the machine may move on again while this one's windows load.
    const std::shared_ptr<UIState> next = identifier.empty() ? nullptr : std::make_shared<UIState>(*this, identifier);
    // Swapped before the wait, so a check made while the windows load already starts from the new
    // state.
    const std::shared_ptr<UIState> previous = std::exchange(activeState, next);
    const std::string previousIdentifier = std::exchange(activeStateIdentifier, identifier);

    if (next && !co_await next->EnterState(previous)) {
        // The old state has not been told to exit yet, so a failed entry only has to put the two
        // fields back.
        activeState = previous;
        activeStateIdentifier = previousIdentifier;
        co_return false;
    }
    if (previous) {
        // The old state exits only once the new one has been entered, and gets null when none
        // follows.
        previous->ExitState(next.get());
    }
    if (next) {
        next->TransitionComplete();
    }
    co_return true;
}

}  // namespace tsr
