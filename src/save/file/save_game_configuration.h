#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/files/settings.h"

namespace tsr {

namespace engine {
class Json;
}

// The name, versions and key of one save file.
struct SaveGameConfiguration {
    std::string relativeFilename;  // Inside the storage container.

    // For platforms that list their saves.
    std::string title;
    std::string subtitle;
    std::string details;
    bool allowCopying = false;

    int64_t maxFileSizeInBytes = 0;  // When positive, the file is padded to exactly this length.
    int subType = 0;
    int minimumVersion = 0;
    int currentVersion = 0;
    Bytes encryptionKey = Settings::SaveKey();  // Empty for a plain file.

    // Whether a copy kept aside holds progress that none of the other records (the file and the other copies that
    // can be read) holds. Such a copy is never removed to make room. Without it, any copy may go.
    std::function<bool(const engine::Json& copy, const std::vector<engine::Json>& others)> isOnlyCopyOfProgress;
};

}  // namespace tsr
