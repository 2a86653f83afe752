#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "engine/base/checked.h"
#include "engine/content/asset_reference.h"

namespace tsr {

// One downloadable asset of a content record: a picture's key, or a reference.
struct AssetDefinition {
    std::string group;
    HString label;
    FilePath asset = {};
    AssetReference assetRef = {};
};

// A content record that lists the downloadable assets that it needs.
class IDynamicContent {
public:
    using AssetDefinition = tsr::AssetDefinition;

    virtual ~IDynamicContent() = default;

    virtual std::string_view addressableGroupId() const = 0;
    // Appends to the list. A record that has no label of its own throws when it is given none.
    virtual void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const = 0;

protected:
    // Appends a picture of this record's group.
    void AddPicture(std::vector<AssetDefinition>& outList, HString label, FilePath picture) const {
        outList.push_back({std::string(addressableGroupId()), label, picture});
    }

    void AddPictures(std::vector<AssetDefinition>& outList, HString label, const auto& pictures) const {
        for (const FilePath& picture : pictures) {
            AddPicture(outList, label, picture);
        }
    }

    // The same for pictures that are laid over a widget.
    void AddOverlays(std::vector<AssetDefinition>& outList, HString label, const auto& overlays) const {
        for (const auto& overlay : overlays) {
            AddPicture(outList, label, overlay.imagePath);
        }
    }

    // Appends the content of each record of a table, under the record's id.
    static void AddEachUnderItsId(std::vector<AssetDefinition>& outList, const auto& table) {
        for (const auto& [id, record] : table) {
            Deref(record).GetContent(outList, id);
        }
    }
};

}  // namespace tsr
