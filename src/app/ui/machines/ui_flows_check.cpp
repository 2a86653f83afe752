/*
 * Looks through the merged flows for names that lead nowhere and for machines that might never
 * come to rest, and returns one sentence for each finding. `Faults` checks each machine with
 * `CheckMachine`, then the window templates and the preload list. For the circles, `CircleSearch`
 * walks depth first over pairs of a state and the conditions known so far, where a condition that
 * is not in the table may still be either true or false.
 */
#include <algorithm>
#include <map>
#include <set>

#include "app/ui/machines/ui_flows.h"
#include "app/ui/window.h"
#include "engine/content/content.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"

namespace tsr {
namespace {

// Follows a machine's triggerless transitions under every choice of conditions, in search of a ride without an end.
class CircleSearch {
public:
    explicit CircleSearch(const StateMachineConfiguration& machine) : machine(machine) {}

    // The states on the way into a circle and round it; none when the machine always comes to rest.
    std::vector<std::string> Run() {
        // Each state is a possible start, with nothing known. A successful `Visit` leaves its
        // steps on `path`, so the names end with the place that closes the circle. If A leads to B
        // and B to A, both on condition x, the result is A, B, A, B: the first A knows nothing
        // yet, and only the second B repeats an earlier place, with x true.
        std::vector<std::string> names;
        if (std::ranges::any_of(machine.states, [this](const auto& state) { return Visit({state.first, {}}); })) {
            std::ranges::transform(path, std::back_inserter(names), &Place::first);
        }
        return names;
    }

private:
    using Known = std::map<std::string, bool>;
    using Place = std::pair<std::string, Known>;

    // False when that contradicts what is known.
    static bool Assume(const std::vector<std::string>& names, bool value, Known& known) {
        // An unknown name is entered with the wanted value, and a known one must agree with it.
        // With x known as true, a negative condition x fails. The table may be partly filled by
        // then, so callers pass a copy that they can drop.
        return std::ranges::all_of(
            names, [&](const std::string& name) { return known.try_emplace(name, value).first->second == value; });
    }

    static void Apply(const ConditionTable& changes, Known& known) {
        for (const auto& [name, value] : changes) {
            known[name] = value;
        }
    }

    bool Visit(const Place& place) {
        // Both the state and the known conditions must match, since the same state under other
        // conditions may lead elsewhere.
        const bool beenHere = std::ranges::count(path, place) > 0;
        path.push_back(place);
        // A place that was visited but is not on the path has been searched to its end without a
        // circle, also from earlier starts, so it is not searched again.
        if (beenHere || (visited.insert(place).second && Leave(place))) {
            return true;
        }
        path.pop_back();
        return false;
    }

    bool Leave(const Place& place) {
        const StateMachineState& state = machine.states.At(place.first);
        for (const auto* transitions : {&machine.transitions, &state.transitions}) {
            for (const StateMachineTransition& transition : *transitions) {
                const StateMachineState* target = machine.GetState(transition.target);
                Known known = place.second;
                // Unknown targets are left to `CheckMachine`. A transition to the state itself is
                // no move, so it neither makes a circle nor hides the ones after it.
                if (!transition.triggers.empty() || !target || target == &state || !state.Allows(transition) ||
                    !Assume(transition.conditions, true, known) ||
                    !Assume(transition.negativeConditions, false, known)) {
                    continue;
                }
                // Must be compared before the changes below are applied. If nothing new had to be
                // assumed, the transition is certain to fire here and the later ones are out of
                // reach. With x known as true, one on x ends the loop, but one on y leaves the
                // case where y is false to the rest.
                const bool hidesTheRest = known == place.second;
                // `UIState::EnterState` likewise skips the enter conditions of a state without
                // windows. Where several tables name the same condition, the one applied last
                // decides.
                if (!target->movies.empty()) {
                    Apply(target->onEnterConditions, known);
                }
                Apply(state.onExitConditions, known);
                Apply(transition.modifyConditions, known);
                if (const bool found = Visit({transition.target, known}); found || hidesTheRest) {
                    return found;
                }
            }
        }
        return false;
    }

    const StateMachineConfiguration& machine;
    std::vector<Place> path;
    std::set<Place> visited;
};

void CheckMachine(const StateMachineConfiguration& machine, const UIFlows& flows, std::vector<std::string>& faults) {
    const auto requireState = [&](const std::string& identifier) {
        if (!machine.GetState(identifier)) {
            faults.push_back(fmt::format("{} has no state \"{}\".", machine.name, identifier));
        }
    };
    requireState(machine.defaultState);
    std::ranges::for_each(machine.transitions, requireState, &StateMachineTransition::target);
    for (const auto& [identifier, state] : machine.states) {
        std::ranges::for_each(state.transitions, requireState, &StateMachineTransition::target);
        for (const std::string& window : state.movies) {
            if (!flows.windows.Contains(window)) {
                faults.push_back(
                    fmt::format("{}.{} shows the unknown window \"{}\".", machine.name, identifier, window));
            }
        }
    }
    if (const std::vector<std::string> circle = CircleSearch(machine).Run(); !circle.empty()) {
        faults.push_back(fmt::format("Conditions alone can keep {} moving: {}.", machine.name, Join(circle, ", ")));
    }
}

}  // namespace

std::vector<std::string> UIFlows::Faults() const {
    std::vector<std::string> faults;
    for (const StateMachineConfiguration& machine : machines) {
        CheckMachine(machine, *this, faults);
    }
    for (const auto& [name, key] : windows) {
        // The key is looked up first, so that only existing content is fetched.
        if (!Content::Contains(key) || !Content::Get<SceneObject>(key).GetComponent<Window>()) {
            faults.push_back(fmt::format("{}: \"{}\" is no template of a window.", name, key));
        }
    }
    for (const std::string& name : preload) {
        if (!windows.Contains(name)) {
            faults.push_back(fmt::format("The unknown window \"{}\" is to be preloaded.", name));
        }
    }
    return faults;
}

}  // namespace tsr
