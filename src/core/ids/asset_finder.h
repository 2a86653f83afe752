#pragma once

#include <string>
#include <string_view>

#include "engine/content/asset_reference.h"

namespace tsr::AssetFinder {

// The content key of the asset that a path names, with or without its file's extension; empty when there is none.
std::string FindKey(std::string_view assetName);

// Not set when there is no such asset. Loads nothing.
template <class T>
AssetReferenceOf<T> FindAsset(std::string_view assetName) {
    return AssetReferenceOf<T>(FindKey(assetName));
}

}  // namespace tsr::AssetFinder
