#pragma once

#include <iterator>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/collections/list_text.h"

namespace tsr {

// A list that holds each element once and finds it in constant time. Order is not kept: a removal moves the last
// element into the gap, and an insertion moves the displaced element to the end.
template <class T>
class UniqueUnsortedList {
public:
    // Walks by position over the live list, so the list may change under it.
    struct Iterator {
        const UniqueUnsortedList* list;
        int index;

        T operator*() const { return (*list)[index]; }
        void operator++() { ++index; }
        bool operator==(std::default_sentinel_t) const { return index >= list->Count(); }
    };

    UniqueUnsortedList() = default;
    explicit UniqueUnsortedList(int capacity) { items.reserve(ListExtension::CheckedCount(capacity)); }

    int Count() const { return engine::Count(items); }
    const T& operator[](int index) const { return At(items, index); }
    bool Contains(const T& item) const { return positions.contains(item); }

    int IndexOf(const T& item) const {
        const auto found = positions.find(item);
        return found == positions.end() ? -1 : found->second;
    }

    void Add(T item) {
        if (positions.try_emplace(item, Count()).second) {
            items.push_back(std::move(item));
        }
    }

    // The index must name an existing element.
    void Insert(int index, T item) {
        static_cast<void>(At(items, index));
        if (!Contains(item)) {
            Add(std::move(item));
            Exchange(index, Count() - 1);
        }
    }

    // Replaces an element. A value that is already held elsewhere changes places with it.
    void Set(int index, T value) {
        static_cast<void>(At(items, index));
        if (const int held = IndexOf(value); held >= 0) {
            Exchange(index, held);
        } else {
            Insert(index, std::move(value));
            RemoveAt(Count() - 1);
        }
    }

    void RemoveAt(int index) {
        static_cast<void>(At(items, index));
        const int last = Count() - 1;
        Exchange(index, last);
        if (IsIndexed(last)) {
            positions.erase(items[last]);
        }
        items.pop_back();
    }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) {
            RemoveAt(index);
        }
        return index >= 0;
    }

    void Clear() {
        items.clear();
        positions.clear();
    }

    // Clearing never touches unused storage, so this is the same operation.
    void ClearFast() { Clear(); }

    // Growing adds default values that only hold a place, until Set fills it: look-ups do not find them.
    void Resize(int length) {
        const size_t count = ListExtension::CheckedCount(length);
        while (items.size() > count) {
            RemoveAt(Count() - 1);
        }
        items.resize(count);
    }

    void CopyTo(std::span<T> array, int arrayIndex) const {
        if (arrayIndex < 0 || engine::Count(array) - arrayIndex < Count()) {
            throw Misuse("The destination has no room for the list");
        }
        std::ranges::copy(items, array.begin() + arrayIndex);
    }

    std::string ToString() const { return "[" + ListExtension::ToStringList(items, ",") + "]"; }

    Iterator begin() const { return {this, 0}; }
    std::default_sentinel_t end() const { return {}; }

private:
    bool IsIndexed(int index) const { return IndexOf(items[index]) == index; }

    void Exchange(int a, int b) {
        const bool aIndexed = IsIndexed(a);
        const bool bIndexed = IsIndexed(b);
        std::swap(items[a], items[b]);
        if (aIndexed) {
            positions[items[b]] = b;
        }
        if (bIndexed) {
            positions[items[a]] = a;
        }
    }

    std::vector<T> items;
    std::unordered_map<T, int> positions;
};

}  // namespace tsr
