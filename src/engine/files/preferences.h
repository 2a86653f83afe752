#pragma once

#include <string>
#include <string_view>

#include "engine/base/build.h"

namespace tsr::engine {

// Small choices that belong to this device and not to the player's save, kept in `preferences.json`.
// A key holds one kind of value: read as another kind, it gives the fallback.
class Preferences {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Stores the changes in the background. This also happens by itself when the game pauses or quits.
    static void Save();

    // Reads the file now rather than at the first use. Throws, naming it, when something that is no file (a pipe, a
    // folder, a link that leads nowhere) is in its place; the host then refuses to start, as for the settings, and
    // nothing is written there.
    static void Load();
};

}  // namespace tsr::engine
