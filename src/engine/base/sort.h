#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/base/build.h"

namespace tsr::engine {
namespace detail {

using IndexLess = bool (*)(void* context, size_t a, size_t b);

// The indexes below `count` in sorted order; empty when they are in order already.
std::vector<size_t> SortedOrder(size_t count, IndexLess less, void* context);

}  // namespace detail

// The one sort. It is stable, and ends with every element kept even if `less` is no proper order or throws.
// A list that is in order already costs no allocation.
template <class List, class Less = std::less<>>
void StableSort(List&& list, Less less = {}) {
    const auto first = std::begin(list);
    auto compare = [&](size_t a, size_t b) -> bool { return less(first[a], first[b]); };
    std::vector<size_t> order = detail::SortedOrder(
        std::size(list),
        [](void* context, size_t a, size_t b) { return (*static_cast<decltype(compare)*>(context))(a, b); }, &compare);

    // Follows each cycle of the permutation, marking its places as settled.
    for (size_t start = 0; start < order.size(); ++start) {
        size_t place = start;
        while (order[place] != start) {
            std::ranges::iter_swap(first + place, first + order[place]);
            place = std::exchange(order[place], place);
        }
        order[place] = place;
    }
}

// Sorts by a three-way comparison that answers below zero when its first argument comes first.
template <class List, class Compare>
void StableSortWith(List&& list, Compare compare) {
    StableSort(list, [&](auto& a, auto& b) { return compare(b, a) > 0; });
}

// Sorts by ascending key, which may be a function or a member.
template <class List, class Key>
void StableSortBy(List&& list, Key key) {
    StableSort(list, [&](auto& a, auto& b) { return std::invoke(key, a) < std::invoke(key, b); });
}

template <class List, class Key>
void StableSortByDescending(List&& list, Key key) {
    StableSort(list, [&](auto& a, auto& b) { return std::invoke(key, b) < std::invoke(key, a); });
}

// -1, 0 or 1, for writing three-way comparisons.
template <class T>
constexpr int CompareValues(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

}  // namespace tsr::engine
