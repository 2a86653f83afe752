/*
 * Gives each watched object a slot with a generation number, which is raised on release so that
 * watches taken earlier no longer match.
 */
#include "engine/base/ref.h"

#include <vector>

namespace tsr::engine {
namespace {

constexpr uint32_t kUnsetGeneration = 1;

struct Slots {
    // Slot 0 is taken from the start, so objects get slots from 1 up.
    std::vector<uint32_t> generations{kUnsetGeneration};
    std::vector<uint32_t> unused;
};

// Never destroyed: static objects may die after any static of ours.
Slots& TheSlots() {
    static Slots& slots = *new Slots;
    return slots;
}

}  // namespace

constinit const uint32_t* Watch::generations = &kUnsetGeneration;

Watch Trackable::StartWatching() const {
    Slots& slots = TheSlots();
    if (slots.unused.empty()) {
        watch.slot = static_cast<uint32_t>(slots.generations.size());
        slots.generations.push_back(0);
        // Growing the vector may move its storage, so the shared pointer is refreshed.
        Watch::generations = slots.generations.data();
    } else {
        watch.slot = slots.unused.back();
        slots.unused.pop_back();
    }
    watch.generation = slots.generations[watch.slot];
    return watch;
}

void Trackable::Expire() {
    GetWatch();
    Release();
}

void Trackable::Release() {
    // Keeps a second release from listing the slot twice, which would give two objects the same
    // slot.
    if (watch.IsSet() && watch.IsAlive()) {
        Slots& slots = TheSlots();
        ++slots.generations[watch.slot];
        slots.unused.push_back(watch.slot);
    }
}

void ThrowDeadRef(bool wasSet) {
    throw Misuse(wasSet ? "an object was used after it was destroyed" : "a reference was used that is not set");
}

}  // namespace tsr::engine
