/*
 * Carries out the converters that give maps and enumerations another JSON form. A map converter
 * passes its key and value converters on to the shared map functions, while an enum converter
 * swaps names through two parallel lists, in one direction to read and in the other to write. The
 * base class falls back on the plain reading and writing of values.
 */
#include "engine/json/converter.h"

#include <algorithm>

#include "engine/base/checked.h"
#include "engine/json/json_writer.h"
#include "engine/json/serializer.h"
#include "engine/text/strings.h"

namespace tsr::engine {
namespace {

class MapConverter final : public JsonConverter {
public:
    MapConverter(Converter key, Converter value) : key(std::move(key)), value(std::move(value)) {}

    bool Accepts(const ValueType& type) const override { return type.Kind() == TypeKind::Map; }

    void Read(const Json& json, const ValueType& type, void* map, const ReadOptions& options) const override {
        ReadMap(json, *type.To<MapType>(), map, options, key, value);
    }

    void Write(JsonWriter& writer, const ValueType& type, const void* map, const WriteOptions& options) const override {
        WriteMap(writer, *type.To<MapType>(), map, options, key, value);
    }

private:
    Converter key;
    Converter value;
};

// The first match wins, and a name not in the list passes unchanged. With "a/b" and "X/Y", "b"
// reads as "Y" and "Y" is written as "b"; with "a/b" and "X/X", both read as "X", which is written
// as "a".
std::string Rename(std::string name, const std::vector<std::string>& from, const std::vector<std::string>& to) {
    const auto found = std::ranges::find(from, name);
    return found == from.end() ? name : At(to, found - from.begin());
}

}  // namespace

void JsonConverter::Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const {
    ReadValue(json, type, value, options);
}

void JsonConverter::Write(JsonWriter& writer, const ValueType& type, const void* value,
                          const WriteOptions& options) const {
    WriteValue(writer, type, value, options);
}

// Takes ownership of the pointer; copies of the holder share the one converter.
Converter::Converter(const JsonConverter* made, Adopted) : held(made) {}

Converter Dict(Converter key, Converter value) {
    return MapConverter(std::move(key), std::move(value));
}

EnumConverter::EnumConverter(std::string_view from, std::string_view to)
    : stringNames(Split(from, '/')), enumValues(Split(to, '/')) {}

bool EnumConverter::Accepts(const ValueType& type) const {
    // A list is taken whole only to keep the fallback from its items.
    const ListType* list = defaultValue ? type.To<ListType>() : nullptr;
    return (list ? list->Item() : type).Kind() == TypeKind::Enum;
}

void EnumConverter::Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const {
    const EnumType* names = type.To<EnumType>();
    if (!names) {
        // Without its fallback the copy no longer accepts the list itself, so it is handed inward
        // to the items, where an unknown name fails instead of turning into the fallback.
        EnumConverter strict = *this;
        strict.defaultValue.reset();
        return ReadValue(json, type, value, options, &strict);
    }
    // Renaming heeds case, though parsing does not: "B" misses a listed "b" and is parsed as it
    // stands.
    const auto number = names->Parse(Rename(json.AsText(), stringNames, enumValues), NameCase::Ignore);
    if (!number && !defaultValue) {
        json.FailExpecting("a member of " + ReadableName(type.Id()));
    }
    names->Set(value, number ? *number : *defaultValue);
}

void EnumConverter::Write(JsonWriter& writer, const ValueType& type, const void* value, const WriteOptions&) const {
    // Lists come here whole only when there is a fallback, as Accepts refuses them otherwise.
    if (const ListType* list = type.To<ListType>()) {
        writer.BeginArray();
        list->ForEach(value, [&](const void* item) { writer.Text(KeyText(list->Item(), item)); });
        writer.EndArray();
    } else {
        writer.Text(KeyText(type, value));
    }
}

std::string EnumConverter::KeyText(const ValueType& type, const void* key) const {
    return Rename(JsonConverter::KeyText(type, key), enumValues, stringNames);
}

}  // namespace tsr::engine
