#pragma once

#include <string_view>
#include <vector>

#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "engine/reflect/arg.h"

namespace tsr {

// Any dictionary, for code that knows neither of its types. A view: it must not outlive the dictionary.
class SerializableDictionaryBase {
public:
    template <class TKey, class TValue>
    SerializableDictionaryBase(const SerializableDictionary<TKey, TValue>& dictionary)
        : dictionary(&dictionary),
          type(TypeOf<SerializableDictionary<TKey, TValue>>().template To<MapType>()),
          wrap([](const void* value) { return Arg(*static_cast<const TValue*>(value)); }),
          find([](const void* table, Callback<void*> fillKey) -> const void* {
              TKey key{};
              fillKey(&key);
              return &static_cast<const SerializableDictionary<TKey, TValue>*>(table)->GetValue(key);
          }) {}

    // The value under a key given as text, or the empty value. Throws unless the keys are texts, integers or
    // enumerators (by their exact names), and the text is one.
    Arg GetValueReflection(std::string_view key) const;
    std::vector<Arg> GetAllValuesReflection() const;
    const ValueType& GetKeyType() const { return type->Key(); }
    const ValueType& GetValueType() const { return type->Value(); }

private:
    const void* dictionary;
    const MapType* type;
    Arg (*wrap)(const void* value);
    const void* (*find)(const void* dictionary, Callback<void*> fillKey);
};

// The id of each key's text, in the dictionary's order. The texts are not cached.
template <class TKey, class TValue>
std::vector<HString> GetSearchIncidies(const SerializableDictionary<TKey, TValue>& dictionary) {
    std::vector<HString> ids;
    ids.reserve(dictionary.Count());
    for (const TKey& key : dictionary.Keys()) {
        ids.emplace_back(TextForm(key));
    }
    return ids;
}

}  // namespace tsr
