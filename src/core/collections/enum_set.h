/*
 * Keeps a set of enumeration members as bits of one integer, so that set operations become bit
 * operations. `Bit` gives each member its place, one above its value, and the iterator undoes that
 * shift.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace tsr {

// A set of members of an enumeration whose values lie from -1 to 62, in one word. It is walked in ascending order.
template <class Enum>
class EnumSet {
public:
    using value_type = Enum;

    // Walks its own copy of the word, so editing the set doesn't disturb a walk that has begun.
    struct Iterator {
        using value_type = Enum;
        using difference_type = std::ptrdiff_t;

        // Members 0 and 2 are stored as binary 1010: the lowest set bit is at place 1, which gives
        // 0.
        Enum operator*() const { return static_cast<Enum>(std::countr_zero(rest) - 1); }
        Iterator& operator++() {
            // Clears the lowest set bit: 1010 becomes 1000, whose place 3 gives member 2.
            rest &= rest - 1;
            return *this;
        }
        Iterator operator++(int) {
            const Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator&) const = default;

        // Zero means that nothing is left, which is also what `end` holds.
        std::uint64_t rest = 0;
    };

    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<Enum> members) { AddAll(members); }
    template <class Range>
    static constexpr EnumSet Of(const Range& members) {
        EnumSet set;
        set.AddAll(members);
        return set;
    }

    constexpr void Add(Enum member) { bits |= Bit(member); }
    template <class Range>
    constexpr void AddAll(const Range& members) {
        for (const Enum member : members) {
            Add(member);
        }
    }
    constexpr void Remove(Enum member) { bits &= ~Bit(member); }
    constexpr void Clear() { bits = 0; }

    constexpr bool Contains(Enum member) const { return (bits & Bit(member)) != 0; }
    constexpr bool Overlaps(EnumSet other) const { return (bits & other.bits) != 0; }
    constexpr bool IsSubsetOf(EnumSet other) const { return (bits & ~other.bits) == 0; }
    constexpr int Count() const { return std::popcount(bits); }
    constexpr std::size_t size() const { return Count(); }
    constexpr bool empty() const { return bits == 0; }
    Iterator begin() const { return {bits}; }
    Iterator end() const { return {}; }
    constexpr bool operator==(const EnumSet&) const = default;

private:
    static constexpr std::uint64_t Bit(Enum member) {
        // -1 wraps round to place 0, and 62 gets the last place, 63. Values below -1 become huge
        // places.
        const unsigned place = static_cast<unsigned>(member) + 1;
        // Shifting by 64 or more is undefined. The empty mask makes adding or removing such a
        // member do nothing, and `Contains` answer false.
        return place < 64 ? std::uint64_t{1} << place : 0;
    }

    std::uint64_t bits = 0;
};

}  // namespace tsr
