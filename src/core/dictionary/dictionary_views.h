#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/dictionary/pair_list.h"

namespace tsr {

// One entry of a SerializableDictionary.
template <class TKey, class TValue>
struct KeyValuePair {
    const TKey key;
    TValue value;

    bool operator==(const KeyValuePair& other) const { return key == other.key && value == other.value; }
};

// A pair as its dictionary's list holds it.
template <class TKey, class TValue>
struct TypedPairNode final : PairNode {
    TypedPairNode(uint32_t keyHash, TKey&& key, TValue&& value)
        : PairNode(keyHash), pair{static_cast<TKey&&>(key), static_cast<TValue&&>(value)} {}

    KeyValuePair<TKey, TValue> pair;
};

// What a walk yields of each pair.
enum class PairPart { Whole, Key, Value };

// Walks a dictionary by position over the live list. `Element` is the pair, key or value, const or not.
template <class Node, PairPart kPart, class Element>
class DictionaryIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using difference_type = std::ptrdiff_t;
    using value_type = std::remove_const_t<Element>;
    using pointer = Element*;
    using reference = Element&;

    DictionaryIterator() = default;
    explicit DictionaryIterator(const PairList& pairs) : cursor(pairs) {}

    Element& operator*() const {
        auto& pair = static_cast<Node&>(cursor.Current()).pair;
        if constexpr (kPart == PairPart::Key) {
            return pair.key;
        } else if constexpr (kPart == PairPart::Value) {
            return pair.value;
        } else {
            return pair;
        }
    }
    Element* operator->() const { return &**this; }

    DictionaryIterator& operator++() {
        cursor.Advance();
        return *this;
    }
    DictionaryIterator operator++(int) {
        DictionaryIterator before = *this;
        cursor.Advance();
        return before;
    }

    bool operator==(const DictionaryIterator& other) const { return cursor == other.cursor; }

private:
    PairCursor cursor;
};

// The keys or the values of a dictionary, in its order. No snapshot: it shows every later change.
template <class Node, PairPart kPart, class Element>
class DictionaryView {
public:
    using Iterator = DictionaryIterator<Node, kPart, Element>;

    explicit DictionaryView(const PairList& pairs) : list(&pairs) {}

    int Count() const { return list->Count(); }
    Iterator begin() const { return Iterator(*list); }
    Iterator end() const { return {}; }

    // A snapshot, for loops that must see every element while they remove some.
    std::vector<std::remove_const_t<Element>> ToList() const { return {begin(), end()}; }

private:
    const PairList* list;
};

}  // namespace tsr
