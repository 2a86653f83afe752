#pragma once

#include <filesystem>
#include <utility>

namespace tsr {

// A new, empty folder that is removed again with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // The folder is the new one's to remove.
    TempFolder(TempFolder&& other) noexcept : path(std::exchange(other.path, {})) {}

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace tsr
