#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "engine/scene/fwd.h"

namespace tsr {

using ConditionTable = OrderedMap<std::string, bool>;

// A way out of a state. With no triggers it fires as soon as its conditions hold.
struct StateMachineTransition {
    std::vector<std::string> triggers;
    std::vector<std::string> conditions;
    std::vector<std::string> negativeConditions;
    std::string target;
    // A state can switch off all the transitions of one tag.
    std::string tag;
    // Keeps the trigger from the machines below.
    bool captureTriggers = true;
    ConditionTable modifyConditions;
};

// What one state shows, and where it leads.
struct StateMachineState {
    // Window names, the top one first.
    std::vector<std::string> movies;
    // The first that fits wins.
    std::vector<StateMachineTransition> transitions;
    // By tag.
    ConditionTable enableTransitions;
    ConditionTable onEnterConditions;
    ConditionTable onExitConditions;

    bool Allows(const StateMachineTransition& transition) const {
        return enableTransitions.GetOr(transition.tag, true);
    }
};

// The description of one machine. It does not change while a machine runs on it.
struct StateMachineConfiguration {
    std::string name;
    std::string defaultState;
    std::vector<std::string> persistentPrefetch;
    // Tried in every state, before the state's own.
    std::vector<StateMachineTransition> transitions;
    OrderedMap<std::string, StateMachineState> states;

    // Null when there is none.
    const StateMachineState* GetState(std::string_view identifier) const { return states.Find(identifier); }
    const StateMachineState* GetDefaltState() const { return GetState(defaultState); }
};

// One layer of the UI: a machine's description, and the object that its windows go under.
struct StateMachineConfigurationWithUIContainer {
    const StateMachineConfiguration* config = nullptr;
    Ref<SceneObject> container;
};

}  // namespace tsr
