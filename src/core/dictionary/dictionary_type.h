/*
 * Lets type-erased code count, clear, walk and fill a SerializableDictionary through void
 * pointers. The template casts each pointer back to its one dictionary type, so the map passed in
 * must be exactly of that type.
 */
#pragma once

#include <cstddef>

#include "engine/reflect/type_of.h"

namespace tsr {

// What the type tables know of every SerializableDictionary.
class DictionaryType : public MapType {
public:
    // Logs "<key type>-><value type>" and the failure.
    void OnReadFailed() const override;

protected:
    using MapType::MapType;
    ~DictionaryType() = default;
};

// The same for one pair of key and value types.
template <class Dictionary>
class DictionaryTypeOf final : public DictionaryType {
    using K = typename Dictionary::Key;
    using V = typename Dictionary::Value;

public:
    constexpr DictionaryTypeOf() : DictionaryType(typeid(Dictionary), kTypeGetter<K>, kTypeGetter<V>) {}

    size_t Size(const void* map) const override { return static_cast<const Dictionary*>(map)->Count(); }
    void Clear(void* map) const override { static_cast<Dictionary*>(map)->Clear(); }

    // Counts afresh at each step, so pairs that a visitor appends are visited too.
    void ForEach(const void* map, Callback<const void*, const void*> visit) const override {
        const auto& table = *static_cast<const Dictionary*>(map);
        for (int position = 0; position < table.Count(); ++position) {
            const auto& pair = table.PairAt(position);
            visit(&pair.key, &pair.value);
        }
    }

    // The key is filled in a local first, because a stored key is const. A repeated key answers
    // false before `fillValue` runs, and the earlier value stays.
    bool Add(void* map, Callback<void*> fillKey, Callback<void*> fillValue) const override {
        auto& table = *static_cast<Dictionary*>(map);
        K key{};
        fillKey(&key);
        if (table.ContainsKey(key)) {
            return false;
        }
        V& value = table.GetOrAdd(key);
        try {
            fillValue(&value);
        } catch (...) {
            // Takes the new pair out again, so a failed fill leaves no half-filled value behind.
            table.Remove(key);
            throw;
        }
        return true;
    }
};

}  // namespace tsr
