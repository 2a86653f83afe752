#pragma once

#include <cstdint>
#include <string>

#include "engine/base/bytes.h"
#include "engine/files/settings.h"

namespace tsr {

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
};

}  // namespace tsr
