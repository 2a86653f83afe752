#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"

namespace tsr {

using StateEventHandler = Action;

// What a state machine asks of a state. A locked state can be neither left nor entered.
class IState {
public:
    virtual ~IState() = default;
    virtual const std::string& Name() const = 0;
    virtual bool IsLocked() const = 0;
    virtual void OnEnter() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnExit() = 0;
};

// A state made of handlers.
class OssaState : public IState {
public:
    struct BaseData {
        std::string name{};
        StateEventHandler onEnterEvent{};
        StateEventHandler onUpdateEvent{};
        StateEventHandler onExitEvent{};
    };

    explicit OssaState(BaseData data);
    OssaState(StateEventHandler onEnter, StateEventHandler onUpdate, StateEventHandler onExit, std::string stateName);

    std::string name;
    bool isLocked = false;
    Event<> OnEnterHandler;
    Event<> OnUpdateHandler;
    Event<> OnExitHandler;

    const std::string& Name() const override { return name; }
    bool IsLocked() const override { return isLocked; }
    void OnEnter() override { OnEnterHandler.CallUnguarded(); }
    void OnUpdate() override { OnUpdateHandler.CallUnguarded(); }
    void OnExit() override { OnExitHandler.CallUnguarded(); }
};

// A state that carries a value.
template <class T>
class OssaStateOf : public OssaState {
public:
    explicit OssaStateOf(BaseData base) : OssaState(std::move(base)) {}
    OssaStateOf(T data, BaseData base) : OssaState(std::move(base)), data(std::move(data)) {}

    T data{};
};

// The options of a change of state.
struct ChangeStateMachineStatesData {
    bool CanTransitionToSelf = true;

    static const ChangeStateMachineStatesData kTransitionToSelf;
    static const ChangeStateMachineStatesData kDontTransitionToSelf;
    static const ChangeStateMachineStatesData kDefault;
};

// A flat state machine. It does not own its states.
class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual const std::string& StateMachineName() const = 0;
    virtual IState* CurrentState() const = 0;
    virtual IState* PreviousState() const = 0;
    virtual void Update() = 0;
    // Takes the state out of the variable, and puts it back when the change is refused.
    virtual bool TryChangeState(IState*& state) = 0;
    // False when a lock or the options refuse it. Throws for a state that is not registered.
    virtual bool ChangeState(IState* state, ChangeStateMachineStatesData options = {}) = 0;
};

// A state machine whose states share a value.
template <class T>
class IStateMachineOf : public IStateMachine {
public:
    virtual T& Data() = 0;
};

// A machine over the states that are registered with it. It starts in none, and its owner calls `Update`.
class OssaStateMachine : public IStateMachine {
public:
    explicit OssaStateMachine(std::string name = {}, const std::vector<IState*>& states = {});

    // Held for the owner, to be given to `TryChangeState` later.
    IState* PendingState = nullptr;
    // Stops the updates, but not the changes.
    bool IsLocked = false;

    void RegisterStates(const std::vector<IState*>& states);
    void UnregisterStates(const std::vector<IState*>& states);
    // True for no state, although a change to no state needs null to be registered.
    bool IsStateRegistered(const IState* state) const { return !state || Contains(state); }
    bool CanTransitionToState(const IState* state, bool canTransitionToSelf) const;

    const std::string& StateMachineName() const override { return name; }
    IState* CurrentState() const override { return current; }
    IState* PreviousState() const override { return previous; }
    void Update() override;
    bool TryChangeState(IState*& state) override;
    bool ChangeState(IState* state, ChangeStateMachineStatesData options = {}) override;

private:
    bool Contains(const IState* state) const;

    std::string name;
    IState* current = nullptr;
    IState* previous = nullptr;
    std::vector<IState*> RegisteredStates;
};

}  // namespace tsr
