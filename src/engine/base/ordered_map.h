#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/base/checked.h"
#include "engine/base/hash_index.h"

namespace tsr::engine {

// A hash map that is walked in the order of insertion. Adding or removing invalidates pointers into it.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using KeyView = typename KeyTraits<Key>::View;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> list) {
        for (const auto& [key, value] : list) {
            Set(key, value);
        }
    }

    // Null when the key is absent.
    Value* Find(KeyView key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    const Value* Find(KeyView key) const {
        const int position = IndexOf(key);
        return position < 0 ? nullptr : &entries[position].second;
    }

    // A Misuse when the key is absent.
    Value& At(KeyView key, std::source_location where = std::source_location::current()) {
        return Deref(Find(key), where);
    }
    const Value& At(KeyView key, std::source_location where = std::source_location::current()) const {
        return Deref(Find(key), where);
    }

    Value GetOr(KeyView key, Value fallback = Value()) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    // Adds a default value when the key is absent.
    Value& operator[](KeyView key) {
        Value* value = Find(key);
        return value ? *value : Append(key, Value());
    }

    bool Contains(KeyView key) const { return IndexOf(key) >= 0; }
    int IndexOf(KeyView key) const {
        return index.Find(KeyTraits<Key>::Hash(key), [&](int position) { return entries[position].first == key; });
    }

    // False, with nothing changed, when the key is there already.
    bool Add(KeyView key, Value value) {
        if (Contains(key)) {
            return false;
        }
        Append(key, std::move(value));
        return true;
    }

    // A key that is there already keeps its place.
    Value& Set(KeyView key, Value value) {
        Value* old = Find(key);
        return old ? *old = std::move(value) : Append(key, std::move(value));
    }

    bool Remove(KeyView key) {
        const int position = IndexOf(key);
        if (position >= 0) {
            index.Erase(KeyTraits<Key>::Hash(key), position);
            entries.erase(entries.begin() + position);
        }
        return position >= 0;
    }

    void Clear() {
        index.Clear();
        entries.clear();
    }

    // Copies, which stay good while the map changes.
    std::vector<Key> Keys() const { return Column(&value_type::first); }
    std::vector<Value> Values() const { return Column(&value_type::second); }

    int Count() const { return static_cast<int>(entries.size()); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    // A walk may change values, but not keys.
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    bool operator==(const OrderedMap& other) const { return entries == other.entries; }

private:
    Value& Append(KeyView key, Value value) {
        index.Append(KeyTraits<Key>::Hash(key), Count());
        return entries.emplace_back(Key(key), std::move(value)).second;
    }

    template <class T>
    std::vector<T> Column(T value_type::* member) const {
        std::vector<T> column;
        column.reserve(entries.size());
        for (const value_type& entry : entries) {
            column.push_back(entry.*member);
        }
        return column;
    }

    std::vector<value_type> entries;
    HashIndex index;
};

}  // namespace tsr::engine
