/*
 * Moves a machine between registered states, which it points to but does not own. ChangeState does
 * the work: it tests the locks and the registration, then runs OnExit on the old state and OnEnter
 * on the new one, while Update reaches only the current state. TryChangeState wraps it for a
 * caller that keeps the wanted state in a variable.
 */
#include "core/components/ossa_state_machine.h"

#include <algorithm>
#include <stdexcept>

namespace tsr {

const ChangeStateMachineStatesData ChangeStateMachineStatesData::kTransitionToSelf{true};
const ChangeStateMachineStatesData ChangeStateMachineStatesData::kDontTransitionToSelf{false};
const ChangeStateMachineStatesData ChangeStateMachineStatesData::kDefault{};

OssaState::OssaState(BaseData data)
    : OssaState(data.onEnterEvent, data.onUpdateEvent, data.onExitEvent, std::move(data.name)) {}

OssaState::OssaState(StateEventHandler onEnter, StateEventHandler onUpdate, StateEventHandler onExit,
                     std::string stateName)
    : name(std::move(stateName)) {
    OnEnterHandler += std::move(onEnter);
    OnUpdateHandler += std::move(onUpdate);
    OnExitHandler += std::move(onExit);
}

OssaStateMachine::OssaStateMachine(std::string name, const std::vector<IState*>& states) : name(std::move(name)) {
    RegisterStates(states);
}

bool OssaStateMachine::Contains(const IState* state) const {
    return std::ranges::count(RegisteredStates, state) > 0;
}

void OssaStateMachine::RegisterStates(const std::vector<IState*>& states) {
    for (IState* state : states) {
        if (!Contains(state)) {
            RegisteredStates.push_back(state);
        }
    }
}

// Leaves current and previous alone, so a state removed while current is still updated and gets
// its OnExit at the next change; it must stay alive until then.
void OssaStateMachine::UnregisterStates(const std::vector<IState*>& states) {
    for (IState* state : states) {
        std::erase(RegisteredStates, state);
    }
}

bool OssaStateMachine::CanTransitionToState(const IState* state, bool canTransitionToSelf) const {
    if (!Contains(state)) {
        throw std::invalid_argument(
            fmt::format("State '{0}' is not registered to State Machine '{1}'. (Parameter 'state')",
                        state ? state->Name() : "(null)", name));
    }
    if (state == current && !canTransitionToSelf) {
        return false;
    }
    return !state || !state->IsLocked();
}

void OssaStateMachine::Update() {
    if (!IsLocked && current) {
        current->OnUpdate();
    }
}

bool OssaStateMachine::TryChangeState(IState*& state) {
    // The variable is emptied before the handlers run. If ChangeState throws, it stays null.
    IState* const wanted = std::exchange(state, nullptr);
    const bool changed = ChangeState(wanted);
    if (!changed) {
        state = wanted;
    }
    return changed;
}

bool OssaStateMachine::ChangeState(IState* state, ChangeStateMachineStatesData options) {
    // The current state's lock is tested first, so a locked state refuses even an unregistered
    // target without throwing.
    if ((current && current->IsLocked()) || !CanTransitionToState(state, options.CanTransitionToSelf)) {
        return false;
    }
    // Going from B to A and then from A to A keeps B as the previous state, though A still gets
    // OnExit and OnEnter.
    if (state != current) {
        previous = current;
    }
    if (current) {
        current->OnExit();
    }
    // OnExit still sees the old state as current; OnEnter already sees the new one.
    current = state;
    if (state) {
        state->OnEnter();
    }
    return true;
}

}  // namespace tsr
