/*
 * Keeps the keys in a vector in insertion order, with a hash index that finds a key's position in
 * it. The two must change together: an added key enters both, and a removed key leaves both. Walks
 * are read-only, since a key changed in place would no longer match its stored hash.
 */
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/hash_index.h"

namespace tsr::engine {

// A hash set that is walked in the order of insertion.
template <class Key>
class OrderedSet {
public:
    using value_type = Key;
    using KeyView = typename KeyTraits<Key>::View;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<Key> list) { AddAll(list); }

    bool Contains(KeyView key) const { return IndexOf(key) >= 0; }
    int IndexOf(KeyView key) const {
        // Different keys can share a hash, so the key itself is compared too.
        return index.Find(KeyTraits<Key>::Hash(key), [&](int position) { return keys[position] == key; });
    }

    // False when the key is there already.
    bool Add(KeyView key) {
        if (Contains(key)) {
            return false;
        }
        // The count before the insertion is the new key's position.
        index.Append(KeyTraits<Key>::Hash(key), Count());
        keys.emplace_back(key);
        return true;
    }

    template <class Range>
    void AddAll(const Range& range) {
        for (const auto& key : range) {
            Add(key);
        }
    }

    bool Remove(KeyView key) {
        const int position = IndexOf(key);
        if (position >= 0) {
            // Comes before the erase below, as `key` may refer to an element of `keys`. Later
            // positions drop by one: removing the first of three turns 1 and 2 into 0 and 1.
            index.Erase(KeyTraits<Key>::Hash(key), position);
            keys.erase(keys.begin() + position);
        }
        return position >= 0;
    }

    void Clear() {
        index.Clear();
        keys.clear();
    }

    const std::vector<Key>& Items() const { return keys; }
    int Count() const { return static_cast<int>(keys.size()); }
    size_t size() const { return keys.size(); }
    bool empty() const { return keys.empty(); }
    auto begin() const { return keys.begin(); }
    auto end() const { return keys.end(); }

    // Order counts: {1, 2} differs from {2, 1}.
    bool operator==(const OrderedSet& other) const { return keys == other.keys; }

private:
    std::vector<Key> keys;
    HashIndex index;
};

}  // namespace tsr::engine
