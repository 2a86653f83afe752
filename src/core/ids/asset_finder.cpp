#include "core/ids/asset_finder.h"

#include <algorithm>

#include "engine/content/content.h"
#include "engine/files/folders.h"

namespace tsr {
namespace {

std::string KeyNamed(const std::string& name) {
    const std::vector<std::string> keys = Content::Keys(name);
    if (std::ranges::binary_search(keys, name)) {
        return name;
    }
    // Another name for one asset will do; a folder that holds only one will not.
    return keys.size() == 1 && !keys.front().starts_with(name + "/") ? keys.front() : std::string();
}

}  // namespace

std::string AssetFinder::FindKey(std::string_view assetName) {
    if (assetName.empty()) {
        return {};
    }
    Path path(assetName);
    const std::string key = KeyNamed(path.generic_string());
    return key.empty() && path.has_extension() ? KeyNamed(path.replace_extension().generic_string()) : key;
}

}  // namespace tsr
