/*
 * Searches the states in order; the pointers handed out lead into the `states` vector itself, so
 * they hold only while the controller lives and that vector stays unchanged.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

namespace tsr::engine {

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &AnimatorState::name);
    return found == states.end() ? nullptr : &*found;
}

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    const auto found =
        std::ranges::find_if(states, [name](const AnimatorState& state) { return state.clip.name == name; });
    return found == states.end() ? nullptr : &found->clip;
}

}  // namespace tsr::engine
