#pragma once

#include <algorithm>
#include <concepts>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/math/value_extensions.h"
#include "engine/base/checked.h"

namespace tsr {

// Anything with a size and an index: a vector, an array, a span, a deque.
template <class L>
concept IndexedList = std::ranges::random_access_range<L> && std::ranges::sized_range<L>;

template <class L>
using ElementOf = std::ranges::range_value_t<L>;

// True for a null pointer, a dead handle and an empty optional. Numbers and records are never missing.
template <class T>
bool IsMissing(const T& element) {
    if constexpr (std::is_pointer_v<T> || (std::is_class_v<T> && std::is_constructible_v<bool, const T&>)) {
        return !element;
    } else {
        return false;
    }
}

// Tolerant reads, searches and edits of lists. "Default" is the value-initialised element; a bad index that an
// operation does not forgive throws. Sums are in list_numbers.h, text in list_text.h, random picks in
// core/random/random_picks.h.
namespace ListExtension {

using engine::Count;

// Tests

bool IsEmpty(const std::ranges::range auto& list) {
    return std::ranges::empty(list);
}

template <std::ranges::range L>
bool IsEmpty(const L* list) {
    return !list || IsEmpty(*list);
}

bool IsNullOrEmpty(const auto& list) {
    return IsEmpty(list);
}

bool IsEmptyOrNull(const auto& dictionary) {
    return IsEmpty(dictionary);
}

// True when no element is present.
bool IsNullOrEmptyDeep(const std::ranges::range auto& list) {
    return std::ranges::all_of(list, [](const auto& element) { return IsMissing(element); });
}

template <class T>
constexpr bool IsGenericList = false;
template <class T>
constexpr bool IsGenericList<std::vector<T>> = true;

using ValueExtensions::IsInRange;

// Searches

// The position of the first equal element, or -1.
template <IndexedList L>
int IndexOf(const L& list, const ElementOf<L>& value) {
    const auto found = std::find(std::begin(list), std::end(list), value);
    return found == std::end(list) ? -1 : static_cast<int>(found - std::begin(list));
}

// The position of the first match, or -1.
template <IndexedList L>
int FindIndex(const L& list, auto&& predicate) {
    for (int i = 0; i < Count(list); ++i) {
        if (predicate(list[i])) {
            return i;
        }
    }
    return -1;
}

// The first match, or default.
template <IndexedList L>
ElementOf<L> Find(const L& list, auto&& predicate) {
    const int index = FindIndex(list, predicate);
    return index < 0 ? ElementOf<L>{} : list[index];
}

template <IndexedList L>
void GetValue(const L& list, auto&& predicate, ElementOf<L>& value) {
    value = Find(list, predicate);
}

template <IndexedList L>
bool Contains(const L& list, const ElementOf<L>& value) {
    return IndexOf(list, value) >= 0;
}

template <IndexedList L, std::predicate<const ElementOf<L>&> Predicate>
bool Contains(const L& list, Predicate&& predicate) {
    return FindIndex(list, predicate) >= 0;
}

// True when `right` holds every element of `left`.
bool ContainsAll(const IndexedList auto& left, const IndexedList auto& right) {
    return std::ranges::all_of(left, [&](const auto& element) { return IndexOf(right, element) >= 0; });
}

int Count(const std::ranges::range auto& list, auto&& predicate) {
    return static_cast<int>(std::ranges::count_if(list, predicate));
}

// True when `selector(element, position)` holds throughout.
bool All(const std::ranges::range auto& list, auto&& selector) {
    int position = 0;
    return std::ranges::all_of(list, [&](const auto& element) { return selector(element, position++); });
}

// Reads

template <IndexedList L>
ElementOf<L> SafeGet(const L& list, int index, const ElementOf<L>& defaultValue, bool throwException) {
    return throwException || IsInRange(index, list) ? ElementOf<L>(At(list, index)) : defaultValue;
}

// The element at the index, the nearest end, or default for an empty list.
template <IndexedList L>
ElementOf<L> ClampedGet(const L& list, int index) {
    return IsEmpty(list) ? ElementOf<L>{} : list[std::clamp(index, 0, Count(list) - 1)];
}

auto ClampedGet(const IndexedList auto& rows, int firstIndex, int secondIndex) {
    return ClampedGet(At(rows, std::max(0, std::min(firstIndex, Count(rows) - 1))), secondIndex);
}

// Without a default value, a bad index that does not throw gives the nearest end. The flag takes only a real bool, so
// that a default value cannot be mistaken for it.
template <IndexedList L, std::same_as<bool> Flag = bool>
ElementOf<L> SafeGet(const L& list, int index, Flag throwException = false) {
    return throwException ? ElementOf<L>(At(list, index)) : ClampedGet(list, index);
}

// For lists of pointers. Throws when the element is present and is no `R`.
template <class R, IndexedList L>
R* SafeGetAs(const L& list, int index, const ElementOf<L>& defaultValue, bool throwException) {
    const ElementOf<L> element = SafeGet(list, index, defaultValue, throwException);
    return element ? &CheckedCast<R>(element) : nullptr;
}

template <IndexedList L>
ElementOf<L> GetItemAt(const L& list, int index, bool throwError = false) {
    return SafeGet(list, index, ElementOf<L>{}, throwError);
}

template <IndexedList L>
bool TryGet(const L& list, int index, ElementOf<L>& result) {
    result = GetItemAt(list, index);
    return IsInRange(index, list);
}

// The remainder keeps the sign of `cycle`, so most negative cycles throw, as an empty list does.
template <IndexedList L>
ElementOf<L> CycledGet(const L& list, int cycle) {
    return At(list, IsEmpty(list) ? 0 : cycle % Count(list));
}

template <IndexedList L>
ElementOf<L> SafeCycledGet(const L& list, int cycle, const ElementOf<L>& defaultValue, bool throwException) {
    if (!IsEmpty(list)) {
        return CycledGet(list, cycle);
    }
    if (throwException) {
        throw Misuse("Cycled list has no elements.");
    }
    return defaultValue;
}

template <IndexedList L>
ElementOf<L> SafeCycledGet(const L* list, int cycle, const ElementOf<L>& defaultValue, bool throwException) {
    if (!list && throwException) {
        throw Misuse("Cycled list is null.");
    }
    return list ? SafeCycledGet(*list, cycle, defaultValue, throwException) : defaultValue;
}

// Default for an empty list.
auto Front(const IndexedList auto& list) {
    return GetItemAt(list, 0);
}

// Throws for an empty list.
auto Back(const IndexedList auto& list) {
    return GetItemAt(list, Count(list) - 1, true);
}

auto LastOrDefault(const IndexedList auto& list) {
    return GetItemAt(list, Count(list) - 1);
}

// The last index; 0 for an empty list too.
int End(const IndexedList auto& list) {
    return std::max(Count(list) - 1, 0);
}

// The mirrored position, kept inside the list.
int GetReverseIndex(const IndexedList auto& list, int index) {
    return End(list) - std::clamp(index, 0, End(list));
}

// Adding and replacing

template <IndexedList L>
bool AddIfUnique(L& list, const ElementOf<L>& value) {
    if (IndexOf(list, value) >= 0) {
        return false;
    }
    list.push_back(value);
    return true;
}

template <IndexedList L>
bool AddUnique(L& list, const ElementOf<L>& item) {
    return AddIfUnique(list, item);
}

void AddUniqueRange(IndexedList auto& list, const std::ranges::range auto& values) {
    for (const auto& value : values) {
        AddIfUnique(list, value);
    }
}

void SafeAppend(const std::ranges::range auto& sourceList, IndexedList auto& destList) {
    AddUniqueRange(destList, sourceList);
}

// Replaces the element at the index, or appends when the index is the count.
template <IndexedList L>
void Override(L& list, int index, ElementOf<L> value) {
    if (index == Count(list)) {
        list.push_back(std::move(value));
    } else {
        At(list, index) = std::move(value);
    }
}

template <IndexedList L>
void AddOrReplace(L& list, ElementOf<L> item, auto&& match) {
    const int index = FindIndex(list, match);
    Override(list, index < 0 ? Count(list) : index, std::move(item));
}

// Replaces the element at the index, padding a short list with defaults.
template <IndexedList L>
void SwapOrAdd(L& list, int index, ElementOf<L> value) {
    if (index >= Count(list)) {
        list.resize(static_cast<size_t>(index) + 1);
    }
    At(list, index) = std::move(value);
}

template <IndexedList L>
void Fill(L& list, const ElementOf<L>& value) {
    std::fill(std::begin(list), std::end(list), value);
}

template <IndexedList L>
void Reset(L& list, const ElementOf<L>& value) {
    Fill(list, value);
}

// Removing

template <IndexedList L>
void RemoveAt(L& list, int index) {
    static_cast<void>(At(list, index));
    list.erase(list.begin() + index);
}

// Removes the first equal element; false when there is none.
template <IndexedList L>
bool Remove(L& list, const ElementOf<L>& value) {
    const int index = IndexOf(list, value);
    if (index >= 0) {
        RemoveAt(list, index);
    }
    return index >= 0;
}

void RemoveAndResize(IndexedList auto& list, int index) {
    RemoveAt(list, index);
}

// Leaves `value` alone when the list is empty.
template <IndexedList L>
bool PopFrontIfSetAndResetIfEmpty(L& list, ElementOf<L>& value) {
    if (IsEmpty(list)) {
        return false;
    }
    value = std::move(list.front());
    list.erase(list.begin());
    return true;
}

// Takes the first element; default for an empty list.
template <IndexedList L>
ElementOf<L> Pop(L& list) {
    ElementOf<L> first{};
    PopFrontIfSetAndResetIfEmpty(list, first);
    return first;
}

void PopBack(IndexedList auto& list) {
    RemoveAt(list, Count(list) - 1);
}

// Removes in constant time: the last element moves into the gap.
void RemoveAtPushBack(IndexedList auto& list, int index) {
    if (!IsInRange(index, list)) {
        throw Misuse("Argument out of range: index");
    }
    std::ranges::iter_swap(list.begin() + index, list.end() - 1);
    list.pop_back();
}

// Also hands out the element that was last. True when that one was removed, so that nothing moved.
template <IndexedList L>
bool RemoveAtPushBack(L& list, int index, ElementOf<L>& pushedBackElement) {
    ElementOf<L> last = LastOrDefault(list);
    RemoveAtPushBack(list, index);
    pushedBackElement = std::move(last);
    return index == Count(list);
}

// The last occurrence of each value survives.
void RemoveDuplicateValues(IndexedList auto& list) {
    for (int i = Count(list) - 2; i >= 0; --i) {
        const auto position = list.begin() + i;
        if (std::find(position + 1, list.end(), *position) != list.end()) {
            list.erase(position);
        }
    }
}

// Cuts a range out and returns it.
template <IndexedList L>
L Splice(L& source, int index, int count) {
    if (index < 0 || count < 0 || count > Count(source) - index) {
        throw Misuse("The range to cut lies outside the list");
    }
    const auto first = source.begin() + index;
    L cut(std::make_move_iterator(first), std::make_move_iterator(first + count));
    source.erase(first, first + count);
    return cut;
}

// Whole lists

// Throws for a negative count.
size_t CheckedCount(int count);

template <class T>
std::vector<T> CreateFixedList(int elements) {
    return std::vector<T>(CheckedCount(elements));
}

// Every slot holds the one result of `defineElement`.
auto CreateFixedList(int elements, std::invocable auto&& defineElement) {
    return std::vector<decltype(defineElement())>(CheckedCount(elements), defineElement());
}

// Resizes in place; each new slot gets its own result of `defineElement`.
template <IndexedList L>
L& Resize(L& list, int size, std::invocable auto&& defineElement) {
    const size_t count = CheckedCount(size);
    while (list.size() > count) {
        list.pop_back();
    }
    while (list.size() < count) {
        list.push_back(defineElement());
    }
    return list;
}

template <IndexedList L>
L& Resize(L& list, int size) {
    return Resize(list, size, [] { return ElementOf<L>{}; });
}

// A new list in which every element is `value`, the old ones too. The argument is left alone.
template <IndexedList L>
[[nodiscard]] L Resize(const L& /*list*/, int size, const ElementOf<L>& value) {
    return L(CheckedCount(size), value);
}

// A copy cut or padded to the length; -1 keeps the length.
template <IndexedList L>
[[nodiscard]] L GetClone(L original, int newLength = -1) {
    if (newLength != -1) {
        Resize(original, newLength);
    }
    return original;
}

template <IndexedList L>
void Paste(L& toPaste, const L& from) {
    toPaste = from;
}

template <IndexedList L>
void GetClone(L& original, const L& newArray) {
    Paste(original, newArray);
}

template <IndexedList L>
L& Swap(L& list, L& other) {
    list.swap(other);
    return list;
}

template <IndexedList L>
[[nodiscard]] L Append(L list, ElementOf<L> item) {
    list.push_back(std::move(item));
    return list;
}

template <IndexedList L>
[[nodiscard]] L Append(L list, const L& other) {
    list.insert(list.end(), other.begin(), other.end());
    return list;
}

// Makes the value's membership of `destList` follow `sourceList`. True when `destList` changed.
template <IndexedList L>
bool TryMirrorValue(const L& sourceList, L& destList, const ElementOf<L>& value) {
    return IndexOf(sourceList, value) >= 0 ? AddIfUnique(destList, value) : Remove(destList, value);
}

// A lazy view of the elements that are present.
auto WhereNotNull(const std::ranges::range auto& list) {
    return list | std::views::filter([](const auto& element) { return !IsMissing(element); });
}

template <IndexedList L>
[[nodiscard]] L WithoutNullValues(L list) {
    std::erase_if(list, [](const auto& element) { return IsMissing(element); });
    return list;
}

// The action must not add or remove elements.
void ForEach(std::ranges::range auto& list, auto&& action) {
    std::ranges::for_each(list, action);
}

// Calls the action for each element that is present. The action may change the list.
template <IndexedList L>
void DoActionOnElements(const L& list, auto&& action) {
    for (int i = 0; i < Count(list); ++i) {
        if (ElementOf<L> element = list[i]; !IsMissing(element)) {
            action(element);
        }
    }
}

// The number of distinct elements that are present; the map receives how often each occurs.
int CountUniqueIndexes(const std::ranges::range auto& list, auto& uniqueValueCount) {
    uniqueValueCount.clear();
    for (const auto& element : WhereNotNull(list)) {
        ++uniqueValueCount[element];
    }
    return static_cast<int>(uniqueValueCount.size());
}

template <IndexedList L>
int CountUniqueIndexes(const L& list) {
    std::vector<ElementOf<L>> distinct;
    for (const auto& element : WhereNotNull(list)) {
        AddIfUnique(distinct, element);
    }
    return Count(distinct);
}

// Queues (std::deque)

auto SafePeek(const IndexedList auto& queue) {
    return Front(queue);
}

// Moves elements over until `otherQ` is empty or its head is missing.
template <IndexedList Queue>
void EnqueueRange(Queue& thisQ, Queue& otherQ) {
    for (int left = Count(otherQ); left > 0 && !IsMissing(otherQ.front()); --left) {
        thisQ.push_back(Pop(otherQ));
    }
}

}  // namespace ListExtension

namespace ArrayExtension = ListExtension;
namespace CollectionUtility = ListExtension;

// The same set as the in-house library offers it. Only what behaves differently is declared again.
namespace ListExtensions {

using namespace ListExtension;

// Throws for an empty list.
template <IndexedList L>
ElementOf<L> ClampedGet(const L& list, int index) {
    return At(list, std::clamp(index, 0, End(list)));
}

auto ClampedGet(const IndexedList auto& rows, int firstIndex, int secondIndex) {
    return ClampedGet(At(rows, std::clamp(firstIndex, 0, End(rows))), secondIndex);
}

}  // namespace ListExtensions

// An empty list for functions that return a list by reference.
template <class T>
struct ListCache {
    static inline const std::vector<T> Empty{};
};

}  // namespace tsr
