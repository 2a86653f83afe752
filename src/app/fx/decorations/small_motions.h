#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace tsr::engine {
class Image;
}

namespace tsr {

// Drifts at a constant speed.
class Move : public Component {
public:
    Vec3 direction{0, 1, 0};
    float speed = 1;

private:
    void Update() override;
};

// Glides to an anchored position and a scale.
class MoveTo : public Component {
public:
    Vec2 position{};
    Vec3 scale{};
    float speed = 1;  // For both.

private:
    void Update() override;
};

// Makes an image breathe, in one colour.
class Pulse : public Component {
public:
    float frequency = 0;  // Radians a second.
    Vec3 maxSize{};       // Added to the least at the top of the pulse.
    Vec3 minSize{};
    Color pulseColor = Color::White();
    Ref<Image> target;

private:
    void Update() override;
};

}  // namespace tsr
