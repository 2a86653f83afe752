#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/routines/routine.h"
#include "engine/scene/scene_item.h"

namespace tsr::engine {

// A piece of behaviour on a scene object, which owns it. A subclass overrides the hooks that it needs; the engine
// catches and logs whatever a hook throws. The constructor runs before the component has an object: set up in
// OnCreate.
class Component : public SceneItem {
public:
    virtual ~Component();

    bool IsEnabled() const { return enabled; }
    // Runs OnEnable or OnDisable before it returns. Routines go on while a component is disabled.
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    // True from the moment OnCreate is called.
    bool IsCreated() const { return stage != Stage::New; }

    // Runs a routine to its first wait. It stops when the object is deactivated or this component is destroyed.
    // On an inactive object nothing starts and the handle is invalid.
    RoutineHandle StartRoutine(Routine routine);
    // For a coroutine lambda: pass the lambda itself, uncalled, and its captures live as long as the routine.
    template <RoutineLambda F>
    RoutineHandle StartRoutine(F lambda) {
        return StartRoutine(KeepAlive(std::move(lambda)));
    }
    void StopAllRoutines();

protected:
    Component() = default;

    // Once, when the object is first active, even if the component is disabled. Of the objects activated together,
    // children come before their parent, and every OnCreate before any OnEnable.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, while enabled, before the first per-frame hook.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    // Only if OnCreate ran. Refs to everything that is destroyed with it still hold.
    virtual void OnDestroy() {}

    // These reach every created component of an active object, enabled or not.
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnLowMemory() {}
    virtual void OnQuit() {}
    // The object, or one above it, got another parent.
    virtual void OnParentChanged() {}
    // A direct child came, went or changed its place.
    virtual void OnChildrenChanged() {}

    // In a deep copy, after every listed member was copied and before any other hook: the place to take over what a
    // type table cannot list, such as bound handlers.
    virtual void OnCopied(const Component& /*original*/, const CopyMap& /*copies*/) {}

    // Lower runs first, in creation, start and the per-frame hooks.
    virtual int ExecutionOrder() const { return 0; }

private:
    friend class World;
    friend class HookList;
    friend class CopyMap;

    enum class Stage : std::uint8_t { New, Creating, Created, Started };
    enum FrameHookKind : std::uint8_t { kFixedUpdate, kUpdate, kLateUpdate, kEndOfFrame, kFrameHookCount };

    // The per-frame hooks, to be overridden like the others. Reaching one of these bodies tells the engine to stop
    // visiting; they are private so that an override cannot call them.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnEndOfFrame();

    std::unique_ptr<Component> (*makeAnother)() = nullptr;
    int hookSlots[kFrameHookCount] = {-1, -1, -1, -1};
    std::uint8_t unusedHooks = 0;
    Stage stage = Stage::New;
    bool enabled = true;
    bool live = false;  // Between OnEnable and OnDisable.
    bool dying = false;
    bool ownsRoutines = false;
};

}  // namespace tsr::engine
