/*
 * Connects a component's own flags with the world, which runs its hooks, and the scheduler, which
 * runs its routines.
 */
#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/world.h"

namespace tsr::engine {

TSR_TYPE(Component) {
    type.Property<&Component::IsEnabled, &Component::SetEnabled>("enabled").Optional();
}

Component::~Component() = default;

void Component::SetEnabled(bool value) {
    if (std::exchange(enabled, value) != value && IsAttached()) {
        World::Get().Switch(Object());
        World::Get().RefreshEnabled(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !dying && IsAttached() && Object().ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (dying || !Object().ActiveInHierarchy()) {
        Log::Warning("A routine was not started because '{}' is inactive.", Name());
        return {};
    }
    // Set before Start, which runs the routine up to its first wait: a StopAllRoutines called in
    // there must already find the flag.
    ownsRoutines = true;
    return Scheduler::Start(std::move(routine), {}, Scheduler::Errors::Log, this);
}

void Component::StopAllRoutines() {
    if (std::exchange(ownsRoutines, false)) {
        Scheduler::StopOwnedBy(*this);
    }
}

// Reached when the subclass has no override, or at least does not hide this body: the first visit
// then ends the visits for this kind of hook.
void Component::FixedUpdate() {
    World::Get().StopVisiting(*this, kFixedUpdate);
}

void Component::Update() {
    World::Get().StopVisiting(*this, kUpdate);
}

void Component::LateUpdate() {
    World::Get().StopVisiting(*this, kLateUpdate);
}

void Component::OnEndOfFrame() {
    World::Get().StopVisiting(*this, kEndOfFrame);
}

}  // namespace tsr::engine
