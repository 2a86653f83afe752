/*
 * Turns JSON into picture paths, or into overlay specs that carry such a path, for a target that
 * is one value or a list. Read asks the target type first: a single value is built on the spot,
 * while for a list the wanted items are gathered as pointers into the caller's JSON and go to
 * ReadItems with a function that fills one slot.
 */
#include "core/json/texture_converters.h"

#include <algorithm>

#include "core/ids/dynamic_texture_substitution_spec.h"
#include "core/json/converter_support.h"
#include "engine/content/asset_reference.h"

namespace tsr {

bool AssetLocatorConverter::Accepts(const ValueType& type) const {
    // A path or a flat list of paths, but no list of lists, since Read does not call itself for
    // inner rows.
    const ListShape shape(type);
    return shape.item->Is<FilePath>() && shape.depth <= 1;
}

void AssetLocatorConverter::Read(const Json& json, const ValueType& type, void* value, const ReadOptions&) const {
    const ListType* list = type.To<ListType>();
    if (!list) {
        *static_cast<FilePath*>(value) = Locate(json);
        return;
    }
    std::vector<const Json*> found;
    // JSON that is no array skips the loop, so the list is read from no items.
    for (size_t i = 0; json.IsArray() && i < json.Size(); ++i) {
        if (Locate(json.At(i)).Get().IsSet()) {
            found.push_back(&json.At(i));
        }
    }
    // Locate runs a second time for the entries kept, because the filter above stored only their
    // JSON.
    ReadItems(found, *list, value,
              [this](const Json& path, void* key) { *static_cast<FilePath*>(key) = Locate(path); });
}

void AssetLocatorConverter::Write(JsonWriter&, const ValueType& type, const void*, const WriteOptions&) const {
    FailWriting(type);
}

FilePath AssetLocatorConverter::Locate(const Json& json) const {
    return json.IsText() ? FilePath::Create(json.Text(), textureType) : FilePath();
}

bool DynamicTextureConverter::Accepts(const ValueType& type) const {
    return ListShape(type).item->Is<DynamicTextureSubstitutionSpec>();
}

void DynamicTextureConverter::Read(const Json& json, const ValueType& type, void* value,
                                   const ReadOptions& options) const {
    const ListType* list = type.To<ListType>();
    if (!list) {
        // On null the target keeps the value it had.
        if (!json.IsNull()) {
            *static_cast<DynamicTextureSubstitutionSpec*>(value) = CreateObject(json);
        }
        return;
    }
    std::vector<const Json*> items;
    if (json.IsArray() || json.IsObject()) {
        // Where there are rows, the loose overlays between them are dropped.
        const bool hasRows = std::ranges::any_of(json.Items(), &Json::IsArray);
        // With [[a, b], c, [d]] the two rows stay and c goes; with [a, b] both stay.
        for (const Json& item : json.Items()) {
            if (item.IsArray() || !hasRows) {
                items.push_back(&item);
            }
        }
    }
    // A list of lists is read by recursion: the slot of a row has a list type and comes back here,
    // and its entries then take the single-value branch.
    ReadItems(items, *list, value, [&](const Json& item, void* slot) { Read(item, list->Item(), slot, options); });
}

void DynamicTextureConverter::Write(JsonWriter&, const ValueType& type, const void*, const WriteOptions&) const {
    FailWriting(type);
}

DynamicTextureSubstitutionSpec DynamicTextureConverter::CreateObject(const Json& json) const {
    Json members = json.IsText() ? Json::Parse(json.Text()) : json;
    if (!members.IsObject()) {
        json.FailExpecting("an object");
    }
    // Taken out, so that the picture is not also cached under no type.
    const Json path = members["ImagePath"];
    members.Remove("ImagePath");
    auto overlay = FromJson<DynamicTextureSubstitutionSpec>(members);
    // With a null path, imagePath stays as FromJson left it.
    if (!path.IsNull()) {
        overlay.imagePath = FilePath::Create(path.AsText(), textureType);
    }
    return overlay;
}

}  // namespace tsr
