#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/build.h"

namespace tsr::engine {

// How the ordered containers take and hash a key: text keys are looked up by view, without making a string.
template <class Key>
struct KeyTraits {
    using View = const Key&;
    static size_t Hash(View key) { return std::hash<Key>()(key); }
};

template <>
struct KeyTraits<std::string> {
    using View = std::string_view;
    static size_t Hash(View key) { return std::hash<View>()(key); }
};

// Finds the positions of a list's entries by their hashes. The list itself is the owner's.
class HashIndex {
public:
    // The first position with this hash that `matches`, or -1.
    template <class Matches>
    int Find(size_t hash, Matches matches) const {
        if (slots.empty()) {
            return -1;
        }
        const uint32_t mixed = Mix(hash);
        const size_t mask = slots.size() - 1;
        for (size_t i = mixed & mask; slots[i].position >= 0; i = (i + 1) & mask) {
            if (slots[i].hash == mixed && matches(slots[i].position)) {
                return slots[i].position;
            }
        }
        return -1;
    }

    // Notes the hash of a new last entry.
    void Append(size_t hash, int position);
    // Forgets an entry; those after it move up.
    void Erase(size_t hash, int position);
    void Clear();

private:
    struct Slot {
        uint32_t hash = 0;
        int position = -1;
    };

    static uint32_t Mix(size_t hash) { return static_cast<uint32_t>((uint64_t{hash} * 0x9E3779B97F4A7C15u) >> 32); }
    void Place(Slot slot);

    std::vector<Slot> slots;
};

}  // namespace tsr::engine
