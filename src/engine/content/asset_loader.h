#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/base/build.h"

namespace tsr::engine {

// One file of the content, on this device.
struct AssetFile {
    std::string key;             // "art/icons/coin"
    std::string name;            // "art/icons/coin.svg"; for messages.
    std::filesystem::path path;  // Under a content root, or in the download cache.
};

// Makes the assets of one kind. JSON files need none: they are records, read through the type tables.
struct AssetLoader {
    std::string extension;  // ".yaml"
    std::string folder;     // Empty for everywhere. The loader with the longest fitting folder is used.
    const std::type_info* type = nullptr;

    // Gives an object of `type`, or throws. Called once for each key: the content system keeps the result. For an
    // object that something else owns, give `Unowned(object)`.
    std::function<std::shared_ptr<void>(const AssetFile&)> load;

    // Optional. The last load of the asset was released: a chance to drop memory that can be had again on demand.
    std::function<void(void* asset)> onUnused = {};
};

template <class T>
std::shared_ptr<void> Unowned(T& object) {
    return {std::shared_ptr<void>(), &object};
}

// Always true, so that a file can register its loader with `const bool registered = RegisterAssetLoader({...});`.
bool RegisterAssetLoader(AssetLoader loader);

// For code that reads a content file itself. Downloads it first if need be; throws when there is no such key.
AssetFile LocateAssetFile(const std::string& key);

// Any ".txt", ".html" or ".xml" file, as it stands.
struct TextAsset {
    std::string text;
};

}  // namespace tsr::engine
