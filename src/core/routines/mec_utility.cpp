/*
 * Builds waits as coroutines and runs actions after them. Most `DoAction` functions take one of
 * the waits and give it to `RunAfter`, which joins it to the action with `Then` and starts the
 * pair, to be cancelled with the owner. Forms without an owner pass `kNoOwner` to the form that
 * has one. The singleton and repeating forms start their routines themselves, with other options
 * or another loop.
 */
#include "core/routines/mec_utility.h"

#include <memory>

#include "core/routines/routine_util.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"

namespace tsr::MecUtility {
namespace {

// Typed, because a bare `nullptr` before particle systems and an action would fit both the
// `SceneItem` and the `Animator` overload of `DoActionWhenDone`.
constexpr const SceneItem* kNoOwner = nullptr;

// Both parameters are taken by value, so the coroutine's frame keeps them alive while it is
// suspended. The action runs only once the routine has finished.
Routine Then(Routine routine, Action action) {
    co_await std::move(routine);
    action();
}

RoutineHandle RunAfter(const SceneItem* owner, Routine wait, Action action, Segment segment = Segment::Update) {
    return Routines::Run(Then(std::move(wait), std::move(action)), {.segment = segment, .cancelWith = owner});
}

// The second wait is first tested when the first is over, so anything that ended in the meantime
// costs no further time.
Routine OneAfterTheOther(Routine first, Routine second) {
    co_await std::move(first);
    co_await std::move(second);
}

// The scheduler never resumes a coroutine whose first parameter is gone, and lets its caller go on.
Routine BoundTo(const SceneItem& /*owner*/, Routine routine) {
    co_await std::move(routine);
}

// Gives null for a missing item, which the waits on activity below treat as a reason to stop
// waiting.
Ref<const SceneObject> ObjectOf(const SceneItem* item) {
    return item ? &item->Object() : nullptr;
}

}  // namespace

Routine WaitForFrames(int frames) {
    co_await WaitFrames(frames);
}

Routine WaitForSeconds(float seconds) {
    // Zero or a negative delay adds no wait at all.
    if (seconds > 0) {
        co_await WaitSeconds(seconds);
    }
}

Routine WaitUntilEndOfFrame() {
    co_await WaitSeconds(0);
}

Routine WaitUntilDone(RoutineHandle handle) {
    // The lambda may capture by reference because `handle` is a by-value parameter and lives in
    // the coroutine's frame for the whole wait. The other waits here that capture this way rely on
    // the same thing.
    co_await WaitWhile([&] { return handle.IsRunning(); });
}

Routine WaitUntilDone(std::vector<RoutineHandle> handles) {
    // Waiting in turn still ends with the slowest, as the routines run on their own: for 3 and 1
    // seconds it takes 3, not 4. An empty list finishes at once.
    for (const RoutineHandle& handle : handles) {
        co_await WaitUntilDone(handle);
    }
}

Routine WaitUntilDone(RoutineHandle engineRoutine, Ref<Component> parent) {
    if (!engineRoutine) {
        co_return;
    }
    // Shared, because the watching routine runs separately and may outlive this one. Its callback
    // must still have a flag to set.
    const auto completed = std::make_shared<bool>(false);
    Routine watch = WaitForEngineRoutineToComplete(engineRoutine, [completed] { *completed = true; });
    if (parent) {
        parent->StartRoutine(std::move(watch));
    } else if (!RoutineUtil::Start(std::move(watch))) {
        // If the watch did not start, nothing would ever set the flag and the wait below would not
        // end.
        co_return;
    }
    co_await WaitUntil([&] { return *completed; });
}

Routine WaitForEngineRoutineToComplete(RoutineHandle engineRoutine, Action action) {
    return RoutineUtil::AppendCallback(std::move(engineRoutine), std::move(action));
}

Routine WaitUntilDone(Ref<Animator> animator) {
    // A missing animator, or one destroyed during the wait, counts as done. The reference is
    // tested first so that the time is not read through null.
    co_await WaitWhile([&] { return animator && animator->NormalizedTime() < 1; });
}

Routine WaitUntilDone(Animators animators) {
    for (const Ref<Animator>& animator : animators) {
        co_await WaitUntilDone(animator);
    }
}

Routine WaitUntilDone(ParticleSystems systems) {
    for (const Ref<IParticleSystem>& system : systems) {
        // Systems are waited for in turn, and one that is gone counts as finished.
        co_await WaitWhile([&] { return system && system->IsAlive(); });
    }
}

Routine WaitUntilTrue(Condition condition) {
    // An empty condition counts as true, so the wait ends at once.
    co_await WaitUntil([&] { return !condition || condition(); });
}

Routine WaitUntilFalse(Condition condition) {
    // The condition must be set: it is called without the test for an empty one that
    // `WaitUntilTrue` makes.
    co_await WaitWhile([&] { return condition(); });
}

Routine WaitUntilActiveAndEnabled(Ref<const Component> behaviour) {
    co_await WaitWhile([&] { return behaviour && !behaviour->IsActiveAndEnabled(); });
    // One more frame passes after the behaviour becomes active, and also when there was no
    // behaviour to wait for.
    co_await NextFrame();
}

Routine WaitUntilActiveInHierarchyAsync(Ref<const SceneItem> item) {
    // The object is looked up once and held in the lambda. The wait then follows that object, even
    // if the item itself goes away first.
    co_await WaitWhile([object = ObjectOf(item)] { return object && !object->ActiveInHierarchy(); });
    co_await NextFrame();
}

Routine WaitUntilInactiveAsync(Ref<const SceneItem> item) {
    // Ends when the object is inactive or gone, without the extra frame that the waits for
    // activity add.
    co_await WaitWhile([object = ObjectOf(item)] { return object && object->ActiveInHierarchy(); });
}

Routine WaitUntilInactiveSelfAsync(Ref<const SceneItem> item) {
    co_await WaitWhile([object = ObjectOf(item)] { return object && object->ActiveSelf(); });
}

Routine WaitUntilDestroyedAsync(Ref<const SceneItem> item) {
    co_await WaitUntil([&] { return !item; });
}

Routine CancelIfNull(Routine routine, Ref<const SceneItem> owner) {
    if (owner) {
        // `BoundTo` takes the owner as its first parameter, which is what ties the routine to it.
        // Without an owner the routine is dropped and never runs.
        co_await BoundTo(*owner, std::move(routine));
    }
}

Routine RepeatForFrames(int times, Action action, int delayFrames) {
    // The delay comes before each action, the first included. The count is tested afterwards, so 3
    // gives three actions, while 0 or a negative count still gives one.
    do {
        co_await WaitFrames(delayFrames);
        action();
    } while (times-- > 1);
}

Routine EmulateUpdate(Action action, Ref<const Component> behaviour) {
    co_await NextFrame();
    // The loop lasts as long as the behaviour exists. While it is disabled the action is skipped,
    // but the loop goes on and resumes calling once it is enabled again.
    while (behaviour && action) {
        if (behaviour->IsActiveAndEnabled()) {
            action();
        }
        // Must stay outside the `if`: a disabled behaviour would otherwise keep the loop spinning
        // without ever yielding.
        co_await NextFrame();
    }
}

RoutineHandle DoActionAfterCertainAmountOfFrames(int frames, Action action) {
    return DoActionAfterCertainAmountOfFrames(kNoOwner, frames, std::move(action));
}

RoutineHandle DoActionAfterCertainAmountOfFrames(const SceneItem* owner, int frames, Action action) {
    return RunAfter(owner, WaitForFrames(frames), std::move(action));
}

RoutineHandle DoActionAfterDelay(float seconds, Action action) {
    return DoActionAfterDelay(kNoOwner, seconds, std::move(action));
}

RoutineHandle DoActionAfterDelay(const SceneItem* owner, float seconds, Action action) {
    return RunAfter(owner, WaitForSeconds(seconds), std::move(action));
}

RoutineHandle DoActionAtEndOfFrame(Action action) {
    return DoActionAtEndOfFrame(kNoOwner, std::move(action));
}

RoutineHandle DoActionAtEndOfFrame(const SceneItem* owner, Action action) {
    // The late segment is chosen here, as the wait itself names none; the other callers of
    // `RunAfter` use the default `Update`.
    return RunAfter(owner, WaitUntilEndOfFrame(), std::move(action), Segment::LateUpdate);
}

RoutineHandle DoActionWhenDone(RoutineHandle handle, Action action) {
    return DoActionWhenDone(kNoOwner, std::move(handle), std::move(action));
}

RoutineHandle DoActionWhenDone(const SceneItem* owner, RoutineHandle handle, Action action) {
    return RunAfter(owner, WaitUntilDone(std::move(handle)), std::move(action));
}

RoutineHandle DoActionWhenDone(std::vector<RoutineHandle> handles, Action action) {
    return DoActionWhenDone(kNoOwner, std::move(handles), std::move(action));
}

RoutineHandle DoActionWhenDone(const SceneItem* owner, std::vector<RoutineHandle> handles, Action action) {
    return RunAfter(owner, WaitUntilDone(std::move(handles)), std::move(action));
}

RoutineHandle DoActionWhenDone(Animator* animator, Action action) {
    return DoActionWhenDone(kNoOwner, animator, std::move(action));
}

RoutineHandle DoActionWhenDone(const SceneItem* owner, Animator* animator, Action action) {
    // The action also runs when the animator is destroyed midway, since that ends the wait. Only
    // the owner can cancel it.
    return RunAfter(owner, WaitUntilDone(animator), std::move(action));
}

RoutineHandle DoActionWhenDone(Animators animators, Action action) {
    return DoActionWhenDone(kNoOwner, std::move(animators), std::move(action));
}

RoutineHandle DoActionWhenDone(const SceneItem* owner, Animators animators, Action action) {
    return RunAfter(owner, WaitUntilDone(std::move(animators)), std::move(action));
}

RoutineHandle DoActionWhenDone(ParticleSystems systems, Action action) {
    return DoActionWhenDone(kNoOwner, std::move(systems), std::move(action));
}

RoutineHandle DoActionWhenDone(const SceneItem* owner, ParticleSystems systems, Action action) {
    return RunAfter(owner, WaitUntilDone(std::move(systems)), std::move(action));
}

RoutineHandle DoActionWhenDone(Animator* animator, ParticleSystems systems, Action action) {
    return DoActionWhenDone(kNoOwner, animator, std::move(systems), std::move(action));
}

RoutineHandle DoActionWhenDone(const SceneItem* owner, Animator* animator, ParticleSystems systems, Action action) {
    // The particle systems are first checked after the animator is done, so the action waits for
    // both.
    return RunAfter(owner, OneAfterTheOther(WaitUntilDone(animator), WaitUntilDone(std::move(systems))),
                    std::move(action));
}

RoutineHandle DoActionWhenTrue(Condition condition, Action action) {
    return DoActionWhenTrue(kNoOwner, std::move(condition), std::move(action));
}

RoutineHandle DoActionWhenTrue(const SceneItem* owner, Condition condition, Action action) {
    return RunAfter(owner, WaitUntilTrue(std::move(condition)), std::move(action));
}

RoutineHandle DoActionWhenFalse(Condition condition, Action action) {
    return DoActionWhenFalse(kNoOwner, std::move(condition), std::move(action));
}

RoutineHandle DoActionWhenFalse(const SceneItem* owner, Condition condition, Action action) {
    return RunAfter(owner, WaitUntilFalse(std::move(condition)), std::move(action));
}

RoutineHandle DoActionWhenTrueSingleton(Condition condition, Action action, RoutineHandle key, SingletonPolicy policy,
                                        const Component* owner) {
    // The owner goes in as `pauseWith`, not as the `cancelWith` of the other forms. The key and
    // the policy settle what happens when a routine with that key already exists.
    return Routines::RunSingleton(Then(WaitUntilTrue(std::move(condition)), std::move(action)), key, policy,
                                  {.pauseWith = owner});
}

RoutineHandle DoActionWhenTrueSingleton(Condition condition, Action action, const SceneObject& key,
                                        SingletonPolicy policy, const Component* owner) {
    return Routines::RunSingleton(Then(WaitUntilTrue(std::move(condition)), std::move(action)), key, policy,
                                  {.pauseWith = owner});
}

RoutineHandle DoActionWhenActiveAndEnabled(const Component* behaviour, Action action) {
    // The behaviour is also the owner. Its destruction would end the wait like success, so the
    // cancellation is what keeps the action from running for an object that is gone. With null
    // there is no owner, and the action runs after a frame.
    return RunAfter(behaviour, WaitUntilActiveAndEnabled(behaviour), std::move(action));
}

RoutineHandle DoActionWhenActiveInHierarchy(const SceneItem* item, Action action) {
    return RunAfter(item, WaitUntilActiveInHierarchyAsync(item), std::move(action));
}

RoutineHandle RepeatActionForCertainAmountOfFrames(int frames, Action action, int delayFrames) {
    return RepeatActionForCertainAmountOfFrames(kNoOwner, frames, std::move(action), delayFrames);
}

RoutineHandle RepeatActionForCertainAmountOfFrames(const SceneItem* owner, int frames, Action action, int delayFrames) {
    // `frames` counts the actions, not the frames: 3 with a delay of 2 acts after 2, 4 and 6
    // frames. The owner can cancel between repeats.
    return Routines::Run(RepeatForFrames(frames, std::move(action), delayFrames), {.cancelWith = owner});
}

void SafeStop(const RoutineHandle& handle) {
    handle.Stop();
}

}  // namespace tsr::MecUtility
