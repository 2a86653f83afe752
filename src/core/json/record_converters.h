#pragma once

#include <string>
#include <utility>

#include "engine/json/converter.h"

namespace tsr {

// For a RefPointer or an owning pointer to a record, which is stored bare, as an object or as a text that holds one;
// a polymorphic record names its class under "Type". The engine does as much with no converter. This one always makes
// a new record, reads it with the default treatment of null, and logs the base class's name when that fails.
class RefPointerConverter final : public JsonConverter {
public:
    bool Accepts(const ValueType& type) const override;
    void Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const override;
};

using GenericTypeConverter = RefPointerConverter;

// As RefPointerConverter, for an entry of a saved list that the rest of the file must not depend on: an entry that
// cannot be read (it names no class under "Type", or one that this build does not know) is logged as an error and
// left empty, and the rest of the file reads on. Whoever owns the list drops its empty entries.
class SkippingRefPointerConverter final : public JsonConverter {
public:
    bool Accepts(const ValueType& type) const override;
    void Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const override;
};

// For a list of a reply whose entries others shape, such as the gifts of other players: an entry that cannot be read
// is logged as an error and left out, and the other entries and the rest of the reply read on.
class SkippingListConverter final : public JsonConverter {
public:
    bool Accepts(const ValueType& type) const override;
    void Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const override;
};

// Reads a record from the content file that "config://<name>" names, or a dictionary of records by name from an array
// of such texts. Every reference reads its file anew. Cannot write.
class RelativePathLoaderConverter final : public JsonConverter {
public:
    // Names are relative to `path`, a folder of the content, and cannot leave it.
    explicit RelativePathLoaderConverter(std::string path = {}) : path(std::move(path)) {}

    bool Accepts(const ValueType& type) const override;
    void Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const override;
    void Write(JsonWriter& writer, const ValueType& type, const void* value,
               const WriteOptions& options) const override;

private:
    void ReadFile(const Json& reference, const ValueType& type, void* value, const ReadOptions& options) const;

    std::string path;
};

}  // namespace tsr
