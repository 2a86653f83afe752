#pragma once

#include <algorithm>
#include <vector>
#include "engine/base/checked.h"
#include "engine/scene/random.h"

namespace tsr {

// The lists of a filter all work alike: an empty one asks for nothing, any other for at least one match.
template <class List, class Test>
bool IsEmptyOrAny(const List& list, Test test) {
    return list.empty() || std::ranges::any_of(list, test);
}

template <class List, class T>
bool IsEmptyOrHolds(const List& list, const T& value) {
    return list.empty() || std::ranges::find(list, value) != list.end();
}

// A draw below `bound`, brought into the list by its remainder.
template <class List>
int DrawIndex(const List& list, int bound) {
    return Random::Rules().Range(0, bound) % Count(list);
}

// Up to `count` different candidates. The last one moves into the place of each pick.
template <class T>
std::vector<T> DrawDistinct(std::vector<T> candidates, int count, int bound) {
    std::vector<T> picks;
    for (; count > 0 && !candidates.empty(); --count) {
        T& pick = candidates[DrawIndex(candidates, bound)];
        picks.push_back(pick);
        pick = candidates.back();
        candidates.pop_back();
    }
    return picks;
}

}  // namespace tsr
