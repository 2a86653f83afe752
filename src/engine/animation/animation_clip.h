#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace tsr::engine {

class Sprite;

// What a clip can change on a node.
enum class PoseProperty : std::uint8_t {
    Active,
    Alpha,  // Of the node and all below it.
    Tint,   // The colour of the node's shape, image or text.
    Scale,
    ScaleX,
    ScaleY,
    X,  // Away from where the layout put the node.
    Y,
    Rotation,
    Width,
    Height,
    Fill,
    Interactable,
    Touches,  // Whether the node and all below it take touches, as a panel going out does not.
    Sprite,
    Text,
    State,  // What the node's own animator plays.
};

// How a value travels from one key to the next.
enum class Easing : std::uint8_t { Linear, In, Out, InOut, Back, Bounce, Step };

float Ease(Easing easing, float progress);

// A property's value. A number or a truth value is `numbers.x`; for a text, 1 there marks a token to be localised.
struct PoseValue {
    Vec4 numbers{0.0f};
    std::string text{};
    std::shared_ptr<Sprite> sprite{};

    bool operator==(const PoseValue&) const = default;
};

struct PoseKey {
    float at = 0.0f;  // A share of the clip's length.
    PoseValue value;
};

// One property of one node over the length of a clip. With a single key it is a still pose.
struct PoseTrack {
    int channel = 0;  // Index into the controller's channels.
    Easing easing = Easing::InOut;
    std::vector<PoseKey> keys;

    Vec4 NumbersAt(float progress) const;
    const PoseKey& KeyAt(float progress) const;
};

// Calls the method of that name on a component beside or above the animator when a clip passes it.
struct AnimationEvent {
    float at = 0.0f;  // A share of the clip's length.
    std::string functionName;

    bool operator==(const AnimationEvent&) const = default;
};

// A stretch of animation, shared by all instances of a template.
struct AnimationClip {
    std::string name;
    float length = 0.0f;  // Seconds; 0 for a still pose.
    bool loop = false;
    std::vector<PoseTrack> tracks;
    std::vector<AnimationEvent> events;  // As authored, in order of time.
};

}  // namespace tsr::engine
