#pragma once

#include <vector>

#include "engine/base/delegate.h"
#include "engine/routines/routine.h"

namespace tsr::engine {
class Animator;
}  // namespace tsr::engine

namespace tsr {

// For a component that shows particles, so that a routine can wait for the last of them.
class IParticleSystem {
public:
    // Still emitting, or showing particles of its own.
    virtual bool IsAlive() const = 0;

protected:
    ~IParticleSystem() = default;
};

// Waits, and actions that follow them. They run on no component, so deactivating something does not stop them. What is
// null, invalid or destroyed counts as done, and no wait has a time limit.
namespace MecUtility {

using Condition = Delegate<bool()>;
using Animators = std::vector<Ref<Animator>>;
using ParticleSystems = std::vector<Ref<IParticleSystem>>;

inline const RoutineHandle kInvalidHandle;

// Routines to await or to run. A wait that is over already lets no frame pass, unless it says so.

// At least one.
Routine WaitForFrames(int frames);
Routine WaitForSeconds(float seconds);
// Until the next pass of the segment that runs it.
Routine WaitUntilEndOfFrame();
Routine WaitUntilDone(RoutineHandle handle);
Routine WaitUntilDone(std::vector<RoutineHandle> handles);
// For a routine of a component. Its end is watched from `parent`, and never seen if that is deactivated first.
Routine WaitUntilDone(RoutineHandle engineRoutine, Ref<Component> parent);
Routine WaitForEngineRoutineToComplete(RoutineHandle engineRoutine, Action action);
// Until the current state has played once.
Routine WaitUntilDone(Ref<Animator> animator);
Routine WaitUntilDone(Animators animators);
Routine WaitUntilDone(ParticleSystems systems);
Routine WaitUntilTrue(Condition condition);
Routine WaitUntilFalse(Condition condition);
// These two always wait one more frame.
Routine WaitUntilActiveAndEnabled(Ref<const Component> behaviour);
Routine WaitUntilActiveInHierarchyAsync(Ref<const SceneItem> item);
Routine WaitUntilInactiveAsync(Ref<const SceneItem> item);
Routine WaitUntilInactiveSelfAsync(Ref<const SceneItem> item);
Routine WaitUntilDestroyedAsync(Ref<const SceneItem> item);
// The routine, cut short when the owner is destroyed.
Routine CancelIfNull(Routine routine, Ref<const SceneItem> owner);
// Waits `delayFrames` and calls the action, `times` times. Both count as at least one.
Routine RepeatForFrames(int times, Action action, int delayFrames = 1);
// From the next frame on, calls the action in every frame in which the behaviour is active and enabled.
Routine EmulateUpdate(Action action, Ref<const Component> behaviour);

// These start at once. The action is dropped when its owner is destroyed; a null owner is the same as none.

RoutineHandle DoActionAfterCertainAmountOfFrames(int frames, Action action);
RoutineHandle DoActionAfterCertainAmountOfFrames(const SceneItem* owner, int frames, Action action);
// With no delay the action runs inside the call.
RoutineHandle DoActionAfterDelay(float seconds, Action action);
RoutineHandle DoActionAfterDelay(const SceneItem* owner, float seconds, Action action);
// After the LateUpdate hooks, before the frame is drawn.
RoutineHandle DoActionAtEndOfFrame(Action action);
RoutineHandle DoActionAtEndOfFrame(const SceneItem* owner, Action action);

RoutineHandle DoActionWhenDone(RoutineHandle handle, Action action);
RoutineHandle DoActionWhenDone(const SceneItem* owner, RoutineHandle handle, Action action);
RoutineHandle DoActionWhenDone(std::vector<RoutineHandle> handles, Action action);
RoutineHandle DoActionWhenDone(const SceneItem* owner, std::vector<RoutineHandle> handles, Action action);
RoutineHandle DoActionWhenDone(Animator* animator, Action action);
RoutineHandle DoActionWhenDone(const SceneItem* owner, Animator* animator, Action action);
RoutineHandle DoActionWhenDone(Animators animators, Action action);
RoutineHandle DoActionWhenDone(const SceneItem* owner, Animators animators, Action action);
RoutineHandle DoActionWhenDone(ParticleSystems systems, Action action);
RoutineHandle DoActionWhenDone(const SceneItem* owner, ParticleSystems systems, Action action);
// The animator first, and then the particles.
RoutineHandle DoActionWhenDone(Animator* animator, ParticleSystems systems, Action action);
RoutineHandle DoActionWhenDone(const SceneItem* owner, Animator* animator, ParticleSystems systems, Action action);

RoutineHandle DoActionWhenTrue(Condition condition, Action action);
RoutineHandle DoActionWhenTrue(const SceneItem* owner, Condition condition, Action action);
RoutineHandle DoActionWhenFalse(Condition condition, Action action);
RoutineHandle DoActionWhenFalse(const SceneItem* owner, Condition condition, Action action);
// One at a time for each key. It rests while the owner is not active and enabled.
RoutineHandle DoActionWhenTrueSingleton(Condition condition, Action action, RoutineHandle key, SingletonPolicy policy,
                                        const Component* owner = nullptr);
RoutineHandle DoActionWhenTrueSingleton(Condition condition, Action action, const SceneObject& key,
                                        SingletonPolicy policy, const Component* owner = nullptr);
// What they wait for is also their owner.
RoutineHandle DoActionWhenActiveAndEnabled(const Component* behaviour, Action action);
RoutineHandle DoActionWhenActiveInHierarchy(const SceneItem* item, Action action);

RoutineHandle RepeatActionForCertainAmountOfFrames(int frames, Action action, int delayFrames = 1);
RoutineHandle RepeatActionForCertainAmountOfFrames(const SceneItem* owner, int frames, Action action,
                                                   int delayFrames = 1);

void SafeStop(const RoutineHandle& handle);

}  // namespace MecUtility
}  // namespace tsr
