#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/base/build.h"

namespace tsr::engine {

using Path = std::filesystem::path;

// Where the game's files are. The host chooses the player's folder before anything reads from it.
class Folders {
public:
    // The player's own data (saves, preferences, settings, downloads); made on first use, private to the user.
    // Unless one was chosen, it is "tessoran" in the user's data home.
    static const Path& PlayerData();
    static void SetPlayerData(const Path& folder);

    // The user's data home, which holds the player's folder and the standalone server's, each apart.
    static Path DataHome();

    // The content that ships with the game: the nearest `data/` at or above the program.
    static const Path& ShippedData();
};

// `root / relative`, or nothing when that would be outside `root`, or `root` itself. For every name that comes from
// content, a server or a player.
std::optional<Path> PathInside(const Path& root, std::string_view relative);

}  // namespace tsr::engine
