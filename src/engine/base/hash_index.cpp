#include "engine/base/hash_index.h"

#include <algorithm>
#include <utility>

namespace tsr::engine {

void HashIndex::Append(size_t hash, int position) {
    // At most half full, so that probes stay short and always end.
    if (2 * (static_cast<size_t>(position) + 1) > slots.size()) {
        for (const Slot slot : std::exchange(slots, std::vector<Slot>(std::max<size_t>(8, 2 * slots.size())))) {
            if (slot.position >= 0) {
                Place(slot);
            }
        }
    }
    Place({Mix(hash), position});
}

void HashIndex::Erase(size_t hash, int position) {
    const size_t mask = slots.size() - 1;
    size_t i = Mix(hash) & mask;
    while (slots[i].position != position) {
        i = (i + 1) & mask;
    }
    slots[i] = {};
    // The rest of the run may have probed past the emptied slot.
    for (i = (i + 1) & mask; slots[i].position >= 0; i = (i + 1) & mask) {
        Place(std::exchange(slots[i], {}));
    }
    for (Slot& slot : slots) {
        slot.position -= slot.position > position ? 1 : 0;
    }
}

void HashIndex::Clear() {
    std::ranges::fill(slots, Slot());
}

void HashIndex::Place(Slot slot) {
    const size_t mask = slots.size() - 1;
    size_t i = slot.hash & mask;
    while (slots[i].position >= 0) {
        i = (i + 1) & mask;
    }
    slots[i] = slot;
}

}  // namespace tsr::engine
