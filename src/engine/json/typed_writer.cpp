#include <fmt/format.h>

#include <unordered_set>

#include "engine/base/checked.h"
#include "engine/json/json_writer.h"
#include "engine/json/serializer.h"
#include "engine/reflect/record_type.h"

namespace tsr::engine {
namespace {

bool IsAbsent(const ValueType& type, const void* value) {
    switch (type.Kind()) {
        case TypeKind::Box: return !type.To<BoxType>()->Get(value);
        case TypeKind::Reference: return !type.To<ReferenceType>()->Get(value);
        default: return false;
    }
}

bool IsDeclaredDefault(const Member& member, const ValueType& type, const void* value) {
    const Json stored = Json::Parse(WriteText(type, value));
    const double number = stored.IsBool() ? stored.AsBool() : stored.AsDouble();
    return number == member.declaredDefault;
}

bool IsLeftOut(const RecordType& record, const Member& member, const ValueType& type, const void* value,
               const WriteOptions& options) {
    if (member.isAlwaysWritten || !(options.omitNulls || options.omitDefaults)) {
        return false;
    }
    const ScalarType* scalar = type.To<ScalarType>();
    if (!scalar) {
        return IsAbsent(type, value);
    }
    if (options.omitDefaults && member.hasDeclaredDefault) {
        return IsDeclaredDefault(member, type, value);
    }
    // An empty text is an absent one.
    const bool mayGo = options.omitDefaults || type.Is<std::string>() || type.Is<Json>();
    return mayGo && scalar->IsDefault(value) && record.StartsAtDefault(member);
}

void WriteRecord(JsonWriter& writer, const RecordType& type, const void* record, const WriteOptions& options,
                 bool namesClass) {
    writer.BeginObject();
    if (namesClass) {
        writer.Key(kTypeKey);
        writer.Text(type.Alias());
    }
    for (const Member& member : type.Members()) {
        if (!member.isWritten || (namesClass && member.key == kTypeKey)) {
            continue;
        }
        const auto write = [&](const void* value) {
            const ValueType& valueType = member.Type();
            if (!IsLeftOut(type, member, valueType, value, options)) {
                writer.Key(member.key);
                WriteValue(writer, valueType, value, options, member.converter);
            }
        };
        try {
            member.IsField() ? write(member.Address(record)) : member.Inspect(record, write);
        } catch (JsonError& error) {
            error.InsideKey(member.key);
            throw;
        }
    }
    writer.EndObject();
}

void WriteList(JsonWriter& writer, const ListType& type, const void* list, const WriteOptions& options,
               const JsonConverter* converter) {
    const ValueType& itemType = type.Item();
    writer.BeginArray();
    type.ForEach(list, [&](const void* item) { WriteValue(writer, itemType, item, options, converter); });
    writer.EndArray();
}

void WriteBox(JsonWriter& writer, const BoxType& type, const void* box, const WriteOptions& options,
              const JsonConverter* converter) {
    const BoxType::Content content = type.Open(box);
    const RecordType* base = content.address ? type.Inner().To<RecordType>() : nullptr;
    if (!content.address) {
        writer.Null();
    } else if (base && !converter && type.HoldsSubclasses()) {
        const bool namesClass = base->RequiresTypeKey() || (content.type != base && !base->FindKey(kTypeKey));
        WriteRecord(writer, *content.type->To<RecordType>(), content.address, options, namesClass);
    } else {
        WriteValue(writer, *content.type, content.address, options, converter);
    }
}

std::string PlainKeyText(const ValueType& type, const void* key) {
    if (const EnumType* names = type.To<EnumType>()) {
        return names->Format(names->Get(key));
    }
    if (const ScalarType* scalar = type.To<ScalarType>()) {
        return scalar->KeyText(key);
    }
    throw JsonError(fmt::format("A {} cannot be the key of a stored map.", ReadableName(type.Id())));
}

}  // namespace

std::string JsonConverter::KeyText(const ValueType& type, const void* key) const {
    return PlainKeyText(type, key);
}

void WriteValue(JsonWriter& writer, const ValueType& type, const void* value, const WriteOptions& options,
                const JsonConverter* converter) {
    if (converter && converter->Accepts(type)) {
        return converter->Write(writer, type, value, options);
    }
    switch (type.Kind()) {
        case TypeKind::List: return WriteList(writer, *type.To<ListType>(), value, options, converter);
        case TypeKind::Map: return WriteMap(writer, *type.To<MapType>(), value, options, nullptr, converter);
        case TypeKind::Box: return WriteBox(writer, *type.To<BoxType>(), value, options, converter);
        default: break;
    }
    if (converter) {
        throw JsonError(fmt::format("The converter does not accept a {}.", ReadableName(type.Id())));
    }
    if (const ScalarType* scalar = type.To<ScalarType>()) {
        scalar->Write(writer, value);
    } else if (const EnumType* names = type.To<EnumType>()) {
        writer.Int(names->Get(value));
    } else if (const RecordType* record = type.To<RecordType>()) {
        WriteRecord(writer, *record, value, options, !record->Aliases().empty());
    } else if (IsAbsent(type, value)) {
        writer.Null();
    } else {
        throw JsonError(fmt::format("A {} has no stored form.", ReadableName(type.Id())));
    }
}

void WriteMap(JsonWriter& writer, const MapType& type, const void* map, const WriteOptions& options,
              const JsonConverter* keyConverter, const JsonConverter* valueConverter) {
    const ValueType& keyType = type.Key();
    const ValueType& valueType = type.Value();
    if (keyConverter && !keyConverter->Accepts(keyType)) {
        throw JsonError(fmt::format("The key converter does not accept a {}.", ReadableName(keyType.Id())));
    }
    writer.BeginObject();
    // Two keys may have one text, and the reader refuses a repeated name: the first pair wins.
    std::unordered_set<std::string> names;
    type.ForEach(map, [&](const void* key, const void* value) {
        const auto [name, isNew] =
            names.insert(keyConverter ? keyConverter->KeyText(keyType, key) : PlainKeyText(keyType, key));
        if (isNew) {
            writer.Key(*name);
            WriteValue(writer, valueType, value, options, valueConverter);
        }
    });
    writer.EndObject();
}

std::string WriteText(const ValueType& type, const void* value, const WriteOptions& options,
                      const JsonConverter* converter) {
    JsonWriter writer(options.indented);
    WriteValue(writer, type, value, options, converter);
    return writer.TakeText();
}

}  // namespace tsr::engine
