#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

// Small components for trying things out.
namespace tsr {

// Moves its object to where the pointer is let go.
class Click : public Component {
public:
    // Where it last went down, in screen pixels.
    Vec3 position{};

protected:
    void Update() override;
};

// Saves a screenshot in the data folder when F11 comes up.
class FullScreenHotKey : public Component {
protected:
    void Update() override;
};

// Stops game time while its flag is set.
class Pause : public Component {
public:
    bool pause = false;

protected:
    void Update() override;
};

// Moves its object against a direction.
class Move1 : public Component {
public:
    Vec3 direction{};
    float speed = 0;

protected:
    void Update() override;
};

// Swings its object out and back in two seconds, while the red drains from its graphic.
class AnimationTest : public Component {
protected:
    void OnStart() override { StartRoutine(Play()); }

private:
    Routine Play();
};

// Leads from the effects previewer's first scene to the next.
class FXPreviewerEntryScene : public Component {
protected:
    void OnCreate() override;
};

}  // namespace tsr
