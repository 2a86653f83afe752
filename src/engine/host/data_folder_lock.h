#pragma once

#include <filesystem>

namespace tsr::engine {

// Keeps a second instance of the game out of a data folder for as long as it lives.
class DataFolderLock {
public:
    // Throws, with a sentence for the player, when the folder cannot be had.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();

    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int descriptor = -1;
};

}  // namespace tsr::engine
