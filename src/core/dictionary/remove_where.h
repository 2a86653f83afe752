#pragma once

#include <vector>
#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

// Removes the pairs for which `predicate(key, value)` holds, and answers how many went.
template <class Key, class Value, class Predicate>
int RemoveWhere(SerializableDictionary<Key, Value>& table, Predicate predicate) {
    std::vector<Key> keys;
    for (const auto& [key, value] : table) {
        if (predicate(key, value)) {
            keys.push_back(key);
        }
    }
    for (const Key& key : keys) {
        table.Remove(key);
    }
    return static_cast<int>(keys.size());
}

}  // namespace tsr
