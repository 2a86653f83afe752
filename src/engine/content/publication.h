#pragma once

#include <map>
#include <string>

#include "engine/files/folders.h"

namespace tsr::engine {

// What a content server offers of one content root: the folders that its "catalog.json" lists under "remote".
struct Publication {
    static Publication Of(const Path& root);

    std::string catalog;                // Served as <base>/catalog_<version>.json
    std::string hash;                   // Served as <base>/catalog_<version>.hash
    std::map<std::string, Path> files;  // Served as <base>/files/<key of this map>
};

}  // namespace tsr::engine
