/*
 * Makes uniquely named folders in the system's temporary directory and records each with the id of
 * the process that made it. A forked copy inherits its parent's entries, and the id lets it remove
 * just its own.
 */
#include "support/engine/temp_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <system_error>

namespace tsr {
namespace {

// Each folder that is still there, with the process that made it.
std::map<std::string, pid_t>& FoldersStillThere() {
    // Never destroyed, so a folder held by a static can still take itself off the map during exit.
    static auto& folders = *new std::map<std::string, pid_t>;
    return folders;
}

}  // namespace

TempFolder::TempFolder() {
    // mkdtemp overwrites the six X in place, so `name` is the real path afterwards.
    std::string name = std::filesystem::temp_directory_path() / "tessoran-test-XXXXXX";
    if (!mkdtemp(name.data())) {
        throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder");
    }
    path = name;
    FoldersStillThere().insert_or_assign(name, getpid());
}

TempFolder::~TempFolder() {
    // A moved-from folder has an empty path and nothing to remove.
    if (path.empty()) {
        return;
    }
    FoldersStillThere().erase(path.string());
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void TempFolder::RemoveThoseMadeHere() {
    const pid_t here = getpid();
    std::erase_if(FoldersStillThere(), [&](const auto& folder) {
        if (folder.second != here) {
            return false;
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder.first, ignored);
        return true;
    });
}

}  // namespace tsr
