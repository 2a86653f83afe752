#pragma once

#include <cstdint>
#include <span>

namespace tsr {

// Packs the values of an enumeration into one word, for quick set tests.
template <class T>
struct EnumFlagUtils {
    // A set with one bit for each value.
    struct Flags {
        bool ContainsAnyOf(Flags other) const { return (value & other.value) != 0; }
        bool ContainsAllOf(Flags other) const { return (other.value & ~value) == 0; }
        bool IsContainedBy(Flags other) const { return other.ContainsAllOf(*this); }
        bool MatchesAll(Flags other) const { return value == other.value; }

        uint64_t value = 0;
    };

    // Values count modulo 64, which gives a `None` of -1 the top bit.
    static Flags ConvertToFlags(T value) { return {uint64_t{1} << (static_cast<uint64_t>(value) % 64)}; }

    static Flags ConvertToFlags(std::span<const T> values) {
        Flags flags;
        for (const T value : values) {
            flags.value |= ConvertToFlags(value).value;
        }
        return flags;
    }
};

}  // namespace tsr
