/*
 * Reads the game's shipped characters and texts straight from their JSON files, and lets a test
 * switch match damage off for a while. The readers build on one another: a folder is resolved
 * under the shipped data, its entries are listed in sorted order, and each is parsed and gathered
 * into one result.
 */
#include "support/shipped_abilities.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "content/game_settings/game_settings_manager.h"
#include "engine/files/folders.h"

namespace tsr {

using engine::Json;

// The path goes to the parser along with the text. A file that cannot be opened yields an empty
// text here, so it is left to the parser to respond.
Json ReadShippedJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return Json::Parse(text.str(), path.string());
}

std::filesystem::path ShippedFolder(std::string_view name) {
    return Folders::ShippedData() / std::filesystem::path(name);
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    // A directory iterator gives its entries in no set order. Sorting makes the abilities come in
    // the same order on every machine, and settles which text wins in TextsOf.
    std::ranges::sort(files);
    return files;
}

std::map<std::string, std::string> TextsOf(std::string_view language) {
    std::map<std::string, std::string> texts;
    for (const auto& file : FilesIn(ShippedFolder("texts") / language)) {
        const Json table = ReadShippedJson(file);
        for (const auto& [key, value] : table.Members()) {
            // A key found in two tables keeps the text of the file that sorts last.
            texts[key] = value.AsText();
        }
    }
    return texts;
}

std::vector<ShippedAbility> ShippedAbilities(std::span<const char* const> folders) {
    std::vector<ShippedAbility> found;
    for (const char* folder : folders) {
        for (const auto& file : FilesIn(ShippedFolder("characters/definitions") / folder)) {
            const Json character = ReadShippedJson(file);
            for (const Json& ability : character["Abilities"].Items()) {
                found.push_back({folder, file.stem().string(), ability["Type"].AsText(), ability});
            }
        }
    }
    return found;
}

// The initialisers copy both settings before the body sets them to zero.
NoMatchDamage::NoMatchDamage()
    : base(GameSettingsManager::settings().matchDamageBase),
      multiplier(GameSettingsManager::settings().matchDamageStrengthMultiplier) {
    GameSettingsManager::settings().matchDamageBase = 0;
    GameSettingsManager::settings().matchDamageStrengthMultiplier = 0;
}

// Puts back the values found at construction, so nested instances must end in the reverse order of
// their making, as locals of a scope do.
NoMatchDamage::~NoMatchDamage() {
    GameSettingsManager::settings().matchDamageBase = base;
    GameSettingsManager::settings().matchDamageStrengthMultiplier = multiplier;
}

}  // namespace tsr
