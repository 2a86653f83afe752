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

    // Removes the folders that this process made and that are still there: for a copy of a process (fork) that ends
    // without running destructors. Those of the process it was copied from stay.
    static void RemoveThoseMadeHere();

private:
    std::filesystem::path path;
};

}  // namespace tsr
