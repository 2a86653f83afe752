#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "core/collections/lists.h"

namespace tsr {

// Look-ups that never insert, for OrderedMap and the standard maps alike. SerializableDictionary has them as members.
namespace DictionaryExtension {

using ListExtension::IsEmpty;

// The stored value itself, or null on a miss.
template <class Map>
const typename Map::mapped_type* Lookup(const Map& dict, const typename Map::key_type& key) {
    if constexpr (requires { dict.Find(key); }) {
        return dict.Find(key);
    } else {
        const auto found = dict.find(key);
        return found == dict.end() ? nullptr : &found->second;
    }
}

// Writes `value` on a miss too: the default.
template <class Map>
bool GetValue(const Map& dict, const typename Map::key_type& key, typename Map::mapped_type& value) {
    const auto* found = Lookup(dict, key);
    value = found ? *found : typename Map::mapped_type{};
    return found != nullptr;
}

// The key's value, or the default.
template <class Map>
typename Map::mapped_type Find(const Map& dict, const typename Map::key_type& key) {
    typename Map::mapped_type value{};
    GetValue(dict, key, value);
    return value;
}

template <class Map>
typename Map::mapped_type& GetOrAdd(Map& dict, const typename Map::key_type& key) {
    return dict[key];
}

template <class Map>
void Overwrite(Map& dict, const typename Map::key_type& key, typename Map::mapped_type value) {
    dict[key] = std::move(value);
}

// False, with nothing changed, when the key is present.
template <class Map>
bool Insert(Map& dict, const typename Map::key_type& key, typename Map::mapped_type value) {
    if (Lookup(dict, key)) {
        return false;
    }
    Overwrite(dict, key, std::move(value));
    return true;
}

// Values that `dict` already has win.
void AddAll(auto& dict, const auto& other) {
    for (const auto& [key, value] : other) {
        Insert(dict, key, value);
    }
}

// The first key of a walk; the default key for an empty map.
template <class Map>
typename Map::key_type Next(const Map& dict) {
    return dict.empty() ? typename Map::key_type{} : dict.begin()->first;
}

}  // namespace DictionaryExtension

namespace ListExtension {

// A copy of the keys, in the order of a walk.
template <class Map>
std::vector<typename Map::key_type> GetKeys(const Map& dictionary) {
    std::vector<typename Map::key_type> keys;
    keys.reserve(dictionary.size());
    for (const auto& [key, value] : dictionary) {
        keys.push_back(key);
    }
    return keys;
}

}  // namespace ListExtension

// For OrderedSet and the standard sets alike.
namespace HashSetExtension {

using ListExtension::IsEmpty;

void AddRange(auto& set, const auto& items) {
    for (const auto& item : items) {
        if constexpr (requires { set.Add(item); }) {
            set.Add(item);
        } else {
            set.insert(item);
        }
    }
}

bool OverlapsNoAlloc(const auto& set1, const auto& set2) {
    if constexpr (requires { set1.Contains(*set2.begin()); }) {
        return std::ranges::any_of(set2, [&](const auto& item) { return set1.Contains(item); });
    } else {
        return std::ranges::any_of(set2, [&](const auto& item) { return set1.contains(item); });
    }
}

bool Disjoint(const auto& set, const auto& other) {
    return !OverlapsNoAlloc(set, other);
}

}  // namespace HashSetExtension
}  // namespace tsr
