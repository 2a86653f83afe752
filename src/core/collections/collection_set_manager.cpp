/*
 * Builds a set from a list once and finds it again by the list's address.
 */
#include "core/collections/collection_set_manager.h"

#include <functional>
#include <unordered_map>

namespace tsr::CollectionSetManager {
namespace {

template <class Key, class Item, class Projection = std::identity>
const OrderedSet<Key>& SetOf(const std::vector<Item>& list, Projection toKey = {}) {
    // Each combination of template arguments has its own map, so text lists and id lists are kept
    // apart although both give sets of strings.
    static std::unordered_map<const void*, OrderedSet<Key>> sets;
    const auto [entry, isNew] = sets.try_emplace(&list);
    if (isNew) {
        for (const Item& item : list) {
            entry->second.Add(std::invoke(toKey, item));
        }
    }
    // Stays valid as more sets are added, since an unordered_map doesn't move its elements.
    return entry->second;
}

}  // namespace

const OrderedSet<std::string>& GoFast(const std::vector<std::string>& list) {
    return SetOf<std::string>(list);
}

const OrderedSet<int>& GoFast(const std::vector<int>& list) {
    return SetOf<int>(list);
}

const OrderedSet<std::string>& GoFast(const std::vector<HString>& list) {
    return SetOf<std::string>(list, &HString::ToString);
}

}  // namespace tsr::CollectionSetManager
