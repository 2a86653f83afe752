/*
 * Finds the folders the game reads and writes, and remembers the player's and the shipped one once
 * found. A path chosen through SetPlayerData wins over the environment's only if it comes before
 * the first PlayerData call.
 */
#include "engine/files/folders.h"

#include <cstdlib>
#include <stdexcept>

namespace tsr::engine {
namespace {

namespace fs = std::filesystem;

Path& ChosenPlayerData() {
    static Path folder;
    return folder;
}

Path UserDataHome() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        return dataHome;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return Path(home) / ".local/share";
    }
    throw std::runtime_error("There is no folder for the player's data: neither XDG_DATA_HOME nor HOME is set");
}

Path FindShippedData() {
    const Path program = fs::read_symlink("/proc/self/exe");
    // For /opt/game/bin/app this tries /opt/game/bin, /opt/game and /opt; the root itself is not
    // tried.
    for (Path folder = program.parent_path(); folder != folder.root_path(); folder = folder.parent_path()) {
        if (fs::is_regular_file(folder / "data/catalog.json")) {
            return folder / "data";
        }
    }
    throw std::runtime_error("The game's data folder was not found at or above " + program.parent_path().string());
}

}  // namespace

const Path& Folders::PlayerData() {
    if (ChosenPlayerData().empty()) {
        SetPlayerData(DataHome() / "tessoran");
    }
    return ChosenPlayerData();
}

Path Folders::DataHome() {
    return UserDataHome();
}

void Folders::SetPlayerData(const Path& folder) {
    // True only when the folder was made now, so one that already existed keeps its permissions.
    if (fs::create_directories(folder)) {
        fs::permissions(folder, fs::perms::owner_all);
    }
    ChosenPlayerData() = fs::absolute(folder);
}

const Path& Folders::ShippedData() {
    static const Path folder = FindShippedData();
    return folder;
}

std::optional<Path> PathInside(const Path& root, std::string_view relative) {
    // Normalizing moves any escaping ".." to the front, so one look at the first part is enough:
    // "a/../../b" becomes "../b" and is refused, "a/../b" becomes "b".
    const Path path = Path(relative).lexically_normal();
    if (path.empty() || path.has_root_path() || *path.begin() == ".." || path == "." ||
        relative.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    return root / path;
}

}  // namespace tsr::engine
