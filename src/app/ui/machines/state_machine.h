#pragma once

#include <memory>

#include "app/ui/machines/state_machine_configuration.h"
#include "engine/base/ordered_set.h"

namespace tsr {

class UIState;

// Holds one active state, and says which transition a trigger or the conditions would fire. The UI manager drives it.
class StateMachine : public Trackable {
public:
    // A transition that fires, and its place in its own list. False when none does.
    struct Match {
        const StateMachineTransition* transition = nullptr;
        std::string_view target;
        int index = 0;

        explicit operator bool() const { return transition != nullptr; }
    };

    explicit StateMachine(std::string name) : name(std::move(name)) {}

    const std::string& GetName() const { return name; }
    // Null before the first state, and after a jump to the empty identifier.
    const std::shared_ptr<UIState>& GetActiveState() const { return activeState; }
    const std::string& GetActiveStateIdentifier() const { return activeStateIdentifier; }

    const StateMachineConfigurationWithUIContainer& GetStateMachineConfiguration() const {
        return stateMachineConfiguration;
    }
    void SetStateMachineConfiguration(const StateMachineConfigurationWithUIContainer& value) {
        stateMachineConfiguration = value;
    }
    Ref<SceneObject> GetStateMachineContainer() const { return stateMachineConfiguration.container; }
    const std::string& GetDefaultStateIdentifier() const { return Config().defaultState; }
    // Null when the configuration lacks it.
    const StateMachineState* GetStateMachineState(std::string_view identifier) const;
    const StateMachineState* GetStateMachineState() const { return GetStateMachineState(activeStateIdentifier); }
    bool HasState(std::string_view identifier) const { return GetStateMachineState(identifier) != nullptr; }

    // The machine's own view of the conditions, which follows the manager's a pass later.
    const ConditionTable& GetConditions() const { return conditions; }
    bool GetCondition(std::string_view condition) const { return conditions.GetOr(condition); }
    void SetCondition(std::string_view condition, bool value) { conditions.Set(condition, value); }
    void SetConditions(ConditionTable table) { conditions = std::move(table); }

    // A transition without triggers or, for a machine that is in no state, the way into its default one.
    Match CheckConditions() const;
    Match CheckTrigger(std::string_view trigger) const;
    // True when a transition that the trigger would fire leads to the active state: the machine takes the trigger, and
    // stays as it is. `CheckTrigger` passes over such a transition.
    bool IsTriggerToActiveState(std::string_view trigger) const { return FindTransitionToActiveState(trigger); }
    // That transition, or null.
    const StateMachineTransition* FindTransitionToActiveState(std::string_view trigger) const;
    // Adds the triggers that one of the active state's own transitions would take.
    void GetViableTriggerNames(OrderedSet<std::string>& names) const;

    // Enters the state, even if it is the active one; the empty identifier only leaves. False for an unknown state.
    Task<bool> GotoState(std::string identifier);

private:
    const StateMachineConfiguration& Config() const;
    // Whether the trigger and the conditions fire the transition, wherever it leads.
    bool Fires(const StateMachineState& state, std::string_view trigger,
               const StateMachineTransition& transition) const;
    bool CheckTransition(const StateMachineState& state, std::string_view trigger,
                         const StateMachineTransition& transition) const;
    Task<bool> ActivateState(std::string identifier);

    std::string name;
    ConditionTable conditions;
    StateMachineConfigurationWithUIContainer stateMachineConfiguration;
    std::shared_ptr<UIState> activeState;
    std::string activeStateIdentifier;
};

}  // namespace tsr
