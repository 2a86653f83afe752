#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace tsr::engine {

// One state of an animator: the clip that it plays and the ways into and out of it.
struct AnimatorState {
    std::string name;
    AnimationClip clip;
    std::string trigger;    // Enters this state when fired.
    std::string parameter;  // Enters this state when that bool turns to `parameterValue`.
    bool parameterValue = true;
    std::string next;        // Runs on into that state at the clip's end.
    bool keepsPose = false;  // Plays over the pose before it, which does not revert.
};

// A property of a node that at least one state changes.
struct PoseChannel {
    int target = 0;  // Index into the animator's targets.
    PoseProperty property = PoseProperty::Active;

    bool operator==(const PoseChannel&) const = default;
};

// The states of an animator, shared by all instances of a template.
struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<PoseChannel> channels;
    std::string initialState;  // Empty: nothing plays until asked.

    // Each gives the first of that name, or null.
    const AnimatorState* FindState(std::string_view name) const;
    const AnimationClip* FindClip(std::string_view name) const;
};

}  // namespace tsr::engine
