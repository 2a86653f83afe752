#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/reflect/fwd.h"
#include "engine/scene/component.h"

namespace tsr::engine {

// Plays the states of a controller on the nodes around it. A state's first pose shows at once. Its events fire from
// the frame's animation step, never inside a call, and need no display. A name that it does not know does nothing.
class Animator : public Component {
public:
    // Null until it has been given states.
    const AnimatorController* Controller() const { return controller.get(); }
    const std::vector<Ref<SceneObject>>& Targets() const { return targets; }
    // The controller's channels count into `nodes`. Undoes the pose of the controller before.
    void SetController(std::shared_ptr<const AnimatorController> states, std::vector<Ref<SceneObject>> nodes);
    // Takes over the states, and the nodes that they move, from another animator.
    void UseControllerOf(const Animator& other) { SetController(other.controller, other.targets); }

    // From the start, except that a loop which is already playing goes on. False for an unknown state.
    bool Play(std::string_view state);
    // From that share of the clip, as though it had played so far: events before it do not fire. A loop takes the
    // share's fraction; any other clip stops at its end. It restarts a loop that is playing, so that two can keep in
    // step. False for an unknown state.
    bool PlayFrom(std::string_view state, float normalizedTime);
    // Shows that clip's pose at a share of its length, also while disabled. Nothing plays afterwards.
    void Sample(std::string_view clipName, float progress = 0);
    // A step of no length: what was triggered takes effect now.
    void Settle();
    // Undoes every pose and begins again with the initial state.
    void Rebind();

    // A trigger waits for the next step.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    // A parameter's id is the NameHash of its name.
    void SetBool(std::string_view parameter, bool value);
    void SetBool(int parameterId, bool value);
    bool GetBool(std::string_view parameter) const;

    float Speed() const { return speed; }
    // 0 holds the pose, and its events.
    void SetSpeed(float value) { speed = value; }

    // Null while no state has been entered.
    const AnimatorState* CurrentState() const { return current; }
    const AnimationClip* CurrentClip() const { return current ? &current->clip : nullptr; }
    // True while it plays a clip that comes to an end, or a trigger waits to move it on: what it poses may still move.
    bool IsSettling() const;
    // The share of the clip that has played. A loop counts on past 1; with no state it is 1.
    float NormalizedTime() const { return current ? static_cast<float>(progress) : 1; }

    // Events belong to this animator alone, and to every clip of that name. They are kept in order of time.
    const std::vector<AnimationEvent>& Events(std::string_view clipName) const;
    void SetEvents(std::string_view clipName, std::vector<AnimationEvent> events);
    void AddEvent(std::string_view clipName, AnimationEvent event);
    void RemoveEvents(std::string_view clipName, std::string_view functionName);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCopied(const Component& original, const CopyMap& copies) override;

private:
    TSR_REFLECTED(Animator);

    struct ClipEvents {
        std::string clipName;
        std::vector<AnimationEvent> events;
    };

    static void StepAll();
    void Step(float seconds);
    void Schedule();
    void Trigger(const AnimatorState& state);
    void Forget();
    void Enter(const AnimatorState& state, double at = 0);
    void RevertAllBut(const AnimatorState* first, const AnimatorState* second);
    void Show(const AnimationClip& clip, double at, bool entering);
    void Write(int channel, const PoseValue& value);
    bool FireEvents();

    std::shared_ptr<const AnimatorController> controller;
    std::vector<Ref<SceneObject>> targets;
    std::vector<std::optional<PoseValue>> restValues;  // By channel: what a pose has covered.
    std::vector<ClipEvents> editedEvents;
    std::vector<int> trueParameters;
    std::vector<const AnimatorState*> triggered;

    const AnimatorState* current = nullptr;
    const AnimatorState* pose = nullptr;  // The last state that did not keep the pose before it.
    double progress = 0;
    double firedUpTo = 0;
    float shownAt = 0;
    float speed = 1;
    int entries = 0;  // Tells a step that a callback has moved the animator on.
    bool playing = false;
    bool scheduled = false;
    bool dormant = true;  // Has not been shown, or been told what to play, since its object was last inactive.
};

}  // namespace tsr::engine
