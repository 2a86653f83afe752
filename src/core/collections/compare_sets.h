/*
 * Compares two sets in the way that a value chooses.
 */
#pragma once

#include <algorithm>

#include "core/collections/maps.h"

namespace tsr {

enum class CompareTypeSet { Equals, NotEquals, Contains, Disjoint };

namespace CompareTypeExtension {

// `Contains` asks only for one shared element.
template <class Set>
bool CompareSets(CompareTypeSet eType, const Set& setLeft, const Set& setRight) {
    switch (eType) {
        // Order doesn't matter: {1, 2} equals {2, 1}.
        case CompareTypeSet::Equals: return std::ranges::is_permutation(setLeft, setRight);
        case CompareTypeSet::NotEquals: return !std::ranges::is_permutation(setLeft, setRight);
        // {1, 2} and {2, 3} pass, although neither holds the whole of the other.
        case CompareTypeSet::Contains: return HashSetExtension::OverlapsNoAlloc(setLeft, setRight);
        case CompareTypeSet::Disjoint: return HashSetExtension::Disjoint(setLeft, setRight);
    }
    // Reached only by a value that is none of the enumerators.
    return false;
}

}  // namespace CompareTypeExtension
}  // namespace tsr
