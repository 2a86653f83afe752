/*
 * Reads nested records, either in place or from other content files, and decides how far a failure
 * spreads. RefPointerConverter logs and throws again, SkippingRefPointerConverter leaves its one
 * pointer empty, and SkippingListConverter drops the failed entries. RelativePathLoaderConverter
 * resolves a name to a content file and reads that file's JSON into the record, which may lead to
 * further files. Nested reads take their options from NestedOptions, so a caller's skipNulls does
 * not reach into them.
 */
#include "core/json/record_converters.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/ids/asset_finder.h"
#include "core/json/converter_support.h"
#include "engine/base/log.h"
#include "engine/content/asset_loader.h"
#include "engine/files/files.h"
#include "engine/files/folders.h"
#include "engine/reflect/record_type.h"
#include "engine/text/strings.h"

namespace tsr {
namespace {

constexpr std::string_view kConfigPrefix = "config://";

// Counts the files being read inside one another, so that files which name each other fail instead of recursing.
class FileNesting {
public:
    explicit FileNesting(const Json& reference) {
        // The test comes before the increment. A constructor that throws gets no destructor call,
        // so the count stays balanced. Eight files may be open inside one another, and the ninth
        // fails.
        if (depth == kDeepest) {
            reference.Fail(fmt::format("Files name one another more than {} deep.", kDeepest));
        }
        ++depth;
    }
    ~FileNesting() { --depth; }

private:
    static constexpr int kDeepest = 8;
    // One plain counter serves all converters, so files must be read on one thread at a time.
    static inline int depth = 0;
};

const RecordType* RecordInBox(const ValueType& type) {
    const BoxType* box = type.To<BoxType>();
    return box ? box->Inner().To<RecordType>() : nullptr;
}

std::string RelativeName(const Json& reference) {
    return ReplaceAll(reference.AsText(), kConfigPrefix, "");
}

}  // namespace

bool RefPointerConverter::Accepts(const ValueType& type) const {
    return RecordInBox(type) != nullptr;
}

void RefPointerConverter::Read(const Json& json, const ValueType& type, void* value, const ReadOptions& options) const {
    if (json.IsNumber() || json.IsBool()) {
        json.FailExpecting("an object");
    }
    // Emptying the pointer first keeps the read from filling a record that is already there, whose
    // old members could otherwise remain.
    type.To<BoxType>()->Clear(value);
    try {
        ReadValue(json, type, value, NestedOptions(options));
    } catch (const JsonError&) {
        Log::Error("{}", RecordInBox(type)->Name());
        throw;
    }
}

bool SkippingRefPointerConverter::Accepts(const ValueType& type) const {
    return RecordInBox(type) != nullptr;
}

void SkippingRefPointerConverter::Read(const Json& json, const ValueType& type, void* value,
                                       const ReadOptions& options) const {
    type.To<BoxType>()->Clear(value);
    try {
        // Thrown inside the try, so a number or a bool is logged and skipped like any other
        // unreadable entry.
        if (json.IsNumber() || json.IsBool()) {
            json.FailExpecting("an object");
        }
        ReadValue(json, type, value, NestedOptions(options));
    } catch (const JsonError& error) {
        // The failed read may have left a half-filled record, so the pointer is emptied a second
        // time.
        type.To<BoxType>()->Clear(value);
        Log::Error("A saved {} cannot be read and is left out: {}", RecordInBox(type)->Name(), error.what());
    }
}

bool SkippingListConverter::Accepts(const ValueType& type) const {
    const ListType* list = type.To<ListType>();
    // Only lists without a fixed size qualify, since leaving out entries changes the length.
    return list && list->FixedSize() == 0;
}

void SkippingListConverter::Read(const Json& json, const ValueType& type, void* value,
                                 const ReadOptions& options) const {
    const ListType& list = *type.To<ListType>();
    if (json.IsNull()) {
        list.Reset(value, 0);
        return;
    }
    if (!json.IsArray()) {
        // Only entries may fail quietly. A value that is no array at all still fails the read for
        // the caller.
        json.FailExpecting("an array");
    }
    const auto readItem = [&](const Json& item, void* slot) {
        ReadValue(item, list.Item(), slot, NestedOptions(options));
    };
    // A failed entry may have been added in part, so the list is filled again from the entries that read whole.
    std::vector<const Json*> readable;
    list.Reset(value, json.Size());
    for (size_t index = 0; index < json.Size(); ++index) {
        const Json& item = json.At(index);
        try {
            list.Append(value, index, [&](void* slot) { readItem(item, slot); });
            readable.push_back(&item);
        } catch (const JsonError& error) {
            Log::Error("An entry of a list cannot be read and is left out: {}", error.what());
        }
    }
    // The second read happens only after a failure. If the third of five entries fails, readable
    // holds the other four, and ReadItems resets the list to four and reads them anew.
    if (readable.size() < json.Size()) {
        ReadItems(readable, list, value, readItem);
    }
}

bool RelativePathLoaderConverter::Accepts(const ValueType& type) const {
    const MapType* map = type.To<MapType>();
    // Three shapes are taken: a dictionary with text keys, a bare record, and a pointer to a
    // record.
    return map ? map->Key().Is<std::string>() : type.Kind() == TypeKind::Record || RecordInBox(type);
}

void RelativePathLoaderConverter::Read(const Json& json, const ValueType& type, void* value,
                                       const ReadOptions& options) const {
    const MapType* map = type.To<MapType>();
    if (!map) {
        ReadFile(json, type, value, options);
        return;
    }
    map->Clear(value);
    for (const Json& reference : json.Items()) {
        const std::string name = RelativeName(reference);
        // The key is the name without its prefix, and the file is read straight into the new
        // entry.
        const bool added = map->Add(
            value, [&](void* key) { *static_cast<std::string*>(key) = name; },
            [&](void* record) { ReadFile(reference, map->Value(), record, options); });
        if (!added) {
            // Naming one file twice fails the whole read, even when only one of the two references
            // carries the prefix.
            reference.Fail(fmt::format("Duplicate key detected {0}", name));
        }
    }
}

void RelativePathLoaderConverter::Write(JsonWriter&, const ValueType& type, const void*, const WriteOptions&) const {
    FailWriting(type);
}

void RelativePathLoaderConverter::ReadFile(const Json& reference, const ValueType& type, void* value,
                                           const ReadOptions& options) const {
    // The guard lives until this method returns, so it also covers the ReadValue at the end,
    // through which a file can name the next one.
    const FileNesting nesting(reference);
    const std::string name = RelativeName(reference);
    // Backslashes become slashes before the split, so that "a\..\b" shows its ".." as a step of
    // its own. Empty steps vanish, which makes an empty path or a doubled slash harmless.
    const auto steps = Split(ReplaceAll(path + "/" + name, "\\", "/"), '/', EmptyPieces::Drop);
    // Any ".." is refused, even in "a/../b", which would stay inside the folder.
    if (std::ranges::count(steps, "..") > 0) {
        reference.Fail(fmt::format("\"{}\" leads out of its folder.", name));
    }
    const std::string key = AssetFinder::FindKey(Join(steps, "/"));
    if (key.empty()) {
        reference.Fail(fmt::format("The content has no file \"{}\".", name));
    }
    const AssetFile file = LocateAssetFile(key);
    const auto text = Files::ReadText(file.path);
    if (!text) {
        reference.Fail(fmt::format("Cannot read \"{}\".", file.name));
    }
    // From here on the options carry the name of the file being read, in place of the one that
    // referred to it.
    ReadOptions inFile = NestedOptions(options);
    inFile.file = file.name;
    ReadValue(Json::Parse(*text, file.name), type, value, inFile);
}

}  // namespace tsr
