#include "core/ids/asset_finder.h"

#include "engine/content/content.h"
#include "engine/files/folders.h"

namespace tsr {

std::string AssetFinder::FindKey(std::string_view assetName) {
    std::vector<std::string> keys = Content::Keys(assetName);
    if (keys.empty() && Path(assetName).has_extension()) {
        keys = Content::Keys(Path(assetName).replace_extension().generic_string());
    }
    // A folder's name gives the keys below it, and is no asset.
    const bool isOneAsset = keys.size() == 1 && !keys.front().starts_with(std::string(assetName) + "/");
    return isOneAsset ? keys.front() : std::string();
}

}  // namespace tsr
