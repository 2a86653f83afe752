#pragma once

#include <algorithm>
#include <string>

#include "core/collections/list_text.h"
#include "core/ids/hash_code.h"
#include "core/random/random_picks.h"

namespace tsr {
namespace Algorithm {

constexpr int Sign(int x) {
    return (x > 0) - (x < 0);
}

// In an ascending list: the index of the first element that is not less than the value.
int LowerBound(const IndexedList auto& list, int value) {
    return static_cast<int>(std::ranges::lower_bound(list, value) - list.begin());
}

// Throws for an index outside the list.
void Swap(IndexedList auto& list, int i1, int i2) {
    std::ranges::swap(At(list, i1), At(list, i2));
}

// Draws from the rules' stream; every order is as likely.
template <IndexedList L>
L& RandomShuffle(L& list) {
    ListExtension::Shuffle(list);
    return list;
}

}  // namespace Algorithm

namespace ListUtils {

// Adds the elements but not their number.
void AddContentToHash(HashCode& hash, const IndexedList auto& list) {
    for (const auto& element : list) {
        hash.Add(element);
    }
}

template <IndexedList L>
void AddContentToHash(HashCode& hash, const L* list) {
    list ? AddContentToHash(hash, *list) : hash.Add(0);
}

template <IndexedList L>
bool SemanticEquals(const L& a, const L& b) {
    return std::ranges::equal(a, b, DefaultEquals<ElementOf<L>>);
}

// An absent list equals only another absent one.
template <IndexedList L>
bool SemanticEquals(const L* a, const L* b) {
    return a == b || (a && b && SemanticEquals(*a, *b));
}

}  // namespace ListUtils

namespace KelmUtilities {

// "[1, 2, 3]"
std::string ArrayToString(const std::ranges::range auto& aSource) {
    return "[" + ListExtension::ToStringList(aSource, ", ") + "]";
}

}  // namespace KelmUtilities
}  // namespace tsr
