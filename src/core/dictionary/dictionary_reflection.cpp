#include "core/dictionary/dictionary_reflection.h"

#include <fmt/format.h>

#include "engine/text/strings.h"

namespace tsr {
namespace {

bool ParseKey(std::string_view text, const ValueType& type, void* key) {
    const auto store = [key]<class T>(std::optional<T> parsed) {
        *static_cast<T*>(key) = parsed.value_or(T());
        return parsed.has_value();
    };
    if (const EnumType* names = type.To<EnumType>()) {
        const std::optional<int64_t> number = names->Parse(text);
        names->Set(key, number.value_or(0));
        return number.has_value();
    }
    if (type.Is<int>()) {
        return store(ParseInt(text));
    }
    if (type.Is<int64_t>()) {
        return store(ParseInt64(text));
    }
    return type.Is<std::string>() && store(std::optional(std::string(text)));
}

}  // namespace

Arg SerializableDictionaryBase::GetValueReflection(std::string_view key) const {
    return wrap(find(dictionary, [&](void* parsed) {
        if (!ParseKey(key, GetKeyType(), parsed)) {
            throw Misuse(
                fmt::format("Cannot convert \"{}\" to a key of type {}", key, ReadableName(GetKeyType().Id())));
        }
    }));
}

std::vector<Arg> SerializableDictionaryBase::GetAllValuesReflection() const {
    std::vector<Arg> values;
    values.reserve(type->Size(dictionary));
    type->ForEach(dictionary, [&](const void*, const void* value) { values.push_back(wrap(value)); });
    return values;
}

}  // namespace tsr
