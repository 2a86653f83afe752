#include <fmt/format.h>

#include <algorithm>

#include "engine/base/checked.h"
#include "engine/json/serializer.h"
#include "engine/reflect/record_type.h"

namespace tsr::engine {
namespace {

void Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options,
          const JsonConverter* converter);

// Runs one step of a read. Whatever it throws leaves as a JsonError, which `locate` tells where it passed.
template <class Step, class Locate>
void Located(const Step& step, const Locate& locate) {
    try {
        step();
    } catch (JsonError& error) {
        locate(error);
        throw;
    } catch (const std::exception& cause) {
        JsonError error(cause.what());
        locate(error);
        throw error;
    }
}

void ReadEnum(const Json& json, const EnumType& type, void* value, NameCase nameCase) {
    const std::optional<std::int64_t> number = json.IsText() ? type.Parse(json.Text(), nameCase) : json.AsInt64();
    if (!number || !type.Fits(*number)) {
        json.FailExpecting("a member of " + ReadableName(type.Id()));
    }
    type.Set(value, *number);
}

bool NamesClass(const Json& name, const RecordType& type) {
    return name.IsText() && (name.Text() == type.Name() || std::ranges::count(type.Aliases(), name.Text()) > 0);
}

void ReadRecord(const Json& json, const RecordType& type, void* record, const ReadOptions& options) {
    if (json.IsNull()) {
        return;
    }
    const std::vector<JsonMember>& stored = json.Members();
    const std::span<const Member> members = type.Members();
    type.RunBeforeRead(record);
    // Keys mostly come in the order of the table, which saves the look-up.
    std::size_t expected = 0;
    for (const auto& [key, value] : stored) {
        const bool inOrder = expected < members.size() && members[expected].key == key && members[expected].isRead;
        const Member* member = inOrder ? &members[expected] : type.FindKey(key);
        // The name of the class must not land in a member that is merely called `type`.
        if (key == kTypeKey && !(member && member->key == kTypeKey) && NamesClass(value, type)) {
            continue;
        }
        if (member) {
            expected = static_cast<std::size_t>(member - members.data()) + 1;
            Located([&] { ReadMember(value, *member, record, options); },
                    [&](JsonError& error) { error.InsideKey(key, value.Line()); });
        } else if (options.refuseUnknownKeys) {
            value.Fail(fmt::format("{} has no member \"{}\".", type.Name(), key));
        }
    }
    if (!options.resolver || !options.resolver->PutsOffAfterRead(type, record)) {
        type.RunAfterRead(record);
    }
}

void ReadList(const Json& json, const ListType& type, void* list, const ReadOptions& options,
              const JsonConverter* converter) {
    const std::size_t count = json.IsNull() ? 0 : json.Items().size();
    if (!type.Reset(list, count)) {
        json.Fail(fmt::format("Expected at most {} items, found {}.", type.Size(list), count));
    }
    const ValueType& itemType = type.Item();
    for (std::size_t i = 0; i < count; ++i) {
        const Json& item = json.Items()[i];
        Located([&] { type.Append(list, i, [&](void* slot) { Read(item, itemType, slot, options, converter); }); },
                [&](JsonError& error) { error.InsideItem(i, item.Line()); });
    }
}

void ReadKey(const std::string& text, const ValueType& type, void* key, const ReadOptions& options,
             const JsonConverter* converter) {
    if (const EnumType* names = type.To<EnumType>(); names && !converter) {
        ReadEnum(text, *names, key, NameCase::Exact);
    } else {
        Read(text, type, key, options, converter);
    }
}

// A record may be stored as a text that holds its JSON.
Json Unquote(const Json& json) {
    std::optional<Json> parsed = Json::TryParse(json.Text());
    if (!parsed || !parsed->IsObject()) {
        json.FailExpecting("an object");
    }
    return std::move(*parsed);
}

void ReadBox(const Json& json, const BoxType& type, void* box, const ReadOptions& options,
             const JsonConverter* converter) {
    if (json.IsNull()) {
        type.Clear(box);
        return;
    }
    const ValueType* stored = &type.Inner();
    // What the owner's constructor put there keeps its settings, as a nested record held by value does.
    Instance kept = type.Get(box);
    if (const RecordType* base = stored->To<RecordType>(); base && !converter) {
        if (json.IsText()) {
            return ReadBox(Unquote(json), type, box, options, nullptr);
        }
        if (type.HoldsSubclasses()) {
            stored = &StoredType(json, *base);
            kept = base->RequiresTypeKey() ? Instance() : kept;
        }
    }
    void* value = kept && *kept.type == stored->Id() ? kept.address : type.EmplaceAs(box, *stored);
    Read(json, *stored, value, options, converter);
}

void ReadReference(const Json& json, const ReferenceType& type, void* reference, const ReadOptions& options) {
    if (!json.IsNull() && !options.resolver) {
        json.Fail(fmt::format("A reference to a {} cannot be resolved here.", ReadableName(type.Target())));
    }
    const Instance target = json.IsNull() ? Instance() : options.resolver->Resolve(json, type.Target());
    if (!type.Set(reference, target)) {
        json.Fail(
            fmt::format("{} is a {}, not a {}.", json.Dump(), ReadableName(*target.type), ReadableName(type.Target())));
    }
}

void Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options,
          const JsonConverter* converter) {
    if (converter && converter->Accepts(type)) {
        return converter->Read(json, type, value, options);
    }
    switch (type.Kind()) {
        case TypeKind::List: return ReadList(json, *type.To<ListType>(), value, options, converter);
        case TypeKind::Map: return ReadMap(json, *type.To<MapType>(), value, options, nullptr, converter);
        case TypeKind::Box: return ReadBox(json, *type.To<BoxType>(), value, options, converter);
        default: break;
    }
    if (converter) {
        json.Fail(fmt::format("The converter does not accept a {}.", ReadableName(type.Id())));
    }
    switch (type.Kind()) {
        case TypeKind::Scalar: return type.To<ScalarType>()->Read(json, value);
        case TypeKind::Enum: return ReadEnum(json, *type.To<EnumType>(), value, NameCase::Ignore);
        case TypeKind::Record: return ReadRecord(json, *type.To<RecordType>(), value, options);
        default: return ReadReference(json, *type.To<ReferenceType>(), value, options);
    }
}

}  // namespace

void ReadValue(const Json& json, const ValueType& type, void* value, const ReadOptions& options,
               const JsonConverter* converter) {
    // Converters call this from inside a read; only the outermost call may close the path with the file's name.
    ReadOptions inner = options;
    inner.file = {};
    Located([&] { Read(json, type, value, inner, converter); },
            [&](JsonError& error) { error.InsideFile(options.file); });
}

void ReadMember(const Json& json, const Member& member, void* record, const ReadOptions& options) {
    if (json.IsNull() && options.skipNulls) {
        return;
    }
    if (member.IsField()) {
        Read(json, member.Type(), member.Address(record), options, member.converter);
    } else {
        member.Modify(record, [&](void* value) { Read(json, member.Type(), value, options, member.converter); });
    }
}

void ReadMap(const Json& json, const MapType& type, void* map, const ReadOptions& options,
             const JsonConverter* keyConverter, const JsonConverter* valueConverter) try {
    type.Clear(map);
    if (json.IsNull()) {
        return;
    }
    for (const auto& [key, value] : json.Members()) {
        const auto fillKey = [&](void* slot) { ReadKey(key, type.Key(), slot, options, keyConverter); };
        const auto fillValue = [&](void* slot) {
            if (valueConverter || !value.IsNull()) {
                Read(value, type.Value(), slot, options, valueConverter);
            }
        };
        Located(
            [&] {
                if (!type.Add(map, fillKey, fillValue)) {
                    value.Fail(fmt::format("Duplicate key detected {}", key));
                }
            },
            [&](JsonError& error) { error.InsideKey(key, value.Line()); });
    }
} catch (const JsonError&) {
    type.OnReadFailed();
    throw;
}

const RecordType& StoredType(const Json& json, const RecordType& base) {
    if (!base.RequiresTypeKey() && !(base.HasSubclasses() && json.Has(kTypeKey) && !base.FindKey(kTypeKey))) {
        return base;
    }
    const Json& name = json.At(kTypeKey);
    const RecordType* found = base.FindSubclass(name.Text());
    if (!found || !found->CanCreate()) {
        throw TypeNotFoundException(ReadableName(base.Id()), name.Text(), name.Line());
    }
    return *found;
}

}  // namespace tsr::engine
