#pragma once

#include <string>
#include <string_view>

#include "engine/json/converter.h"
#include "engine/json/json.h"
#include "engine/json/json_writer.h"
#include "engine/reflect/type_of.h"

namespace tsr::engine {

// The key under which a polymorphic record names its class.
inline constexpr std::string_view kTypeKey = "Type";

// Gives the meaning of T* and Ref<T> members: a content path, a node's name.
class ReferenceResolver {
public:
    // The object that `name` (never null) stands for. `target` is the class wanted; the reader checks it.
    // An empty answer leaves the reference null; to refuse the name, throw (`name.Fail`).
    virtual Instance Resolve(const Json& name, const std::type_info& target) = 0;
    // True when the resolver will run this record's after-read hooks itself, once what it refers to is complete.
    virtual bool PutsOffAfterRead(const RecordType&, void* /*record*/) { return false; }

protected:
    ~ReferenceResolver() = default;
};

struct ReadOptions {
    std::string_view file = {};  // Named in errors.
    ReferenceResolver* resolver = nullptr;
    bool skipNulls = false;          // A null leaves its member as it was, as a missing key does.
    bool refuseUnknownKeys = false;  // For files written by hand, where an unknown key is a slip.
};

struct WriteOptions {
    bool omitNulls = false;
    // Also leaves out nulls, and false, 0 and "" where a new record starts with them. Never enumerations, dates,
    // lists, maps or nested records.
    bool omitDefaults = false;
    bool indented = false;
};

// Fills a constructed value: a missing key keeps its member, an unknown key is skipped, lists and maps are replaced.
// Null empties a text, list, map or pointer, and is zero as the value of a map; for a number it is an error.
// Throws JsonError, after which the value may be partly filled.
void ReadValue(const Json& json, const ValueType& type, void* value, const ReadOptions& options = {},
               const JsonConverter* converter = nullptr);
// A reference has no stored form: a member that is one needs a converter, unless it is null.
void WriteValue(JsonWriter& writer, const ValueType& type, const void* value, const WriteOptions& options = {},
                const JsonConverter* converter = nullptr);
std::string WriteText(const ValueType& type, const void* value, const WriteOptions& options = {},
                      const JsonConverter* converter = nullptr);

// The steps of the above, for converters and loaders of their own.
void ReadMember(const Json& json, const Member& member, void* record, const ReadOptions& options);
void ReadMap(const Json& json, const MapType& type, void* map, const ReadOptions& options,
             const JsonConverter* keyConverter, const JsonConverter* valueConverter);
void WriteMap(JsonWriter& writer, const MapType& type, const void* map, const WriteOptions& options,
              const JsonConverter* keyConverter, const JsonConverter* valueConverter);
// The class that an object read as `base` has: the one under "Type", or else `base` where that is allowed.
const RecordType& StoredType(const Json& json, const RecordType& base);

// The type and address that describe all of `value`, which may be a subclass of T.
template <class T>
BoxType::Content WholeValue(const T& value) {
    const Instance whole = Instance::Of(&value);
    const ValueType* subclass = whole.isPolymorphic ? FindType(*whole.type) : nullptr;
    return subclass ? BoxType::Content{whole.address, subclass}
                    : BoxType::Content{const_cast<T*>(&value), &TypeOf<T>()};
}

template <class T>
void ReadInto(const Json& json, T& value, const ReadOptions& options = {}, const JsonConverter* converter = nullptr) {
    const BoxType::Content whole = WholeValue(value);
    ReadValue(json, *whole.type, whole.address, options, converter);
}

template <class T>
T FromJson(const Json& json, const ReadOptions& options = {}, const JsonConverter* converter = nullptr) {
    T value{};
    ReadValue(json, TypeOf<T>(), &value, options, converter);
    return value;
}

template <class T>
T FromJsonText(std::string_view text, const ReadOptions& options = {}, const JsonConverter* converter = nullptr) {
    return FromJson<T>(Json::Parse(text, options.file), options, converter);
}

template <class T>
std::string ToJsonText(const T& value, const WriteOptions& options = {}, const JsonConverter* converter = nullptr) {
    const BoxType::Content whole = WholeValue(value);
    return WriteText(*whole.type, whole.address, options, converter);
}

template <class T>
Json ToJson(const T& value, const WriteOptions& options = {}, const JsonConverter* converter = nullptr) {
    return Json::Parse(ToJsonText(value, options, converter));
}

}  // namespace tsr::engine
