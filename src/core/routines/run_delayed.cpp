/*
 * Holds actions in one list until their phase of the frame comes round. The public functions
 * differ only in the phase that they pass to `Queue`, which makes sure that a controller exists
 * and then appends the entry. The controller's hooks call `RunNext` once for each pass of their
 * phase, and that counts entries down or runs and removes them.
 */
#include "core/routines/run_delayed.h"

#include <vector>

#include "core/collections/lists.h"
#include "core/log/debug.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace tsr::RunDelayed {
namespace {

enum class ExecutionOrder { Update, FixedUpdate, LateUpdate, EndOfFrame };

struct DelayedAction {
    ExecutionOrder executionOrder = ExecutionOrder::Update;
    int frames = 0;
    Action action;
};

// Shared by all four phases; a pass leaves the entries of the others untouched, counters included.
std::vector<DelayedAction> delayedActions;

// An action may queue more, which this same pass reaches.
void RunNext(ExecutionOrder order) {
    for (int i = 0; i < Count(delayedActions);) {
        DelayedAction& entry = delayedActions[i];
        if (entry.executionOrder != order) {
            ++i;
        } else if (entry.frames > 0) {
            // With a delay of 2, two passes bring the counter to 0 and the third runs the action.
            // With 0, the first pass does.
            --entry.frames;
            ++i;
        } else {
            try {
                entry.action();
            } catch (const std::exception& error) {
                // A failure is logged and the entry still removed, so it neither holds up the rest
                // of the pass nor runs again.
                Debug::LogException(error);
            }
            // The index stays where it is, because another entry may now fill this slot and needs
            // its turn.
            ListExtension::RemoveAtPushBack(delayedActions, i);
        }
    }
}

// Gives the queue its passes.
class Controller : public Component {
    using Order = RunDelayed::ExecutionOrder;

    void Update() override { RunNext(Order::Update); }
    void FixedUpdate() override { RunNext(Order::FixedUpdate); }
    void LateUpdate() override { RunNext(Order::LateUpdate); }
    void OnEndOfFrame() override { RunNext(Order::EndOfFrame); }
};

void AssertInstance() {
    static Ref<Controller> instance;
    if (!instance) {
        SceneObject& holder = SceneObject::Create("RunDelayedController");
        holder.KeepAcrossScenes();
        instance = &holder.AddComponent<Controller>();
    }
}

void Queue(ExecutionOrder order, Action action, int delayFrames) {
    // Empty actions, and those that come while the game quits, are dropped without notice, and no
    // controller is made for them.
    if (action && !Engine::IsQuitting()) {
        AssertInstance();
        delayedActions.push_back({order, delayFrames, std::move(action)});
    }
}

}  // namespace

void OnUpdate(Action action, int delayFrames) {
    Queue(ExecutionOrder::Update, std::move(action), delayFrames);
}

void OnFixedUpdate(Action action, int delayFrames) {
    Queue(ExecutionOrder::FixedUpdate, std::move(action), delayFrames);
}

void OnLateUpdate(Action action, int delayFrames) {
    Queue(ExecutionOrder::LateUpdate, std::move(action), delayFrames);
}

void OnEndOfFrame(Action action, int delayFrames) {
    Queue(ExecutionOrder::EndOfFrame, std::move(action), delayFrames);
}

}  // namespace tsr::RunDelayed
