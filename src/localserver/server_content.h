#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/publication.h"
#include "engine/json/json.h"

namespace tsr::server {

// What the server reads from a content root. Each piece is read when it is first needed.
class ServerContent {
public:
    // A file of `overlay` is read in place of the same one of `root`.
    explicit ServerContent(Path root, Path overlay = {}) : root(std::move(root)), overlay(std::move(overlay)) {}

    // `server/<name>.json`. Throws when it is missing or malformed.
    const Json& File(const std::string& name);
    const Publication& Published();
    // A file of the game's own content, such as "characters/definitions/heroes/Pim.json"; null when there is none.
    const Json* GameFile(const std::string& relative);
    // The names, without ".json", of the JSON files of a folder of the game's own content, in order; none when there
    // is no such folder.
    std::vector<std::string> GameFolder(const std::string& relative) const;

private:
    Path root;
    Path overlay;
    std::map<std::string, Json> files;
    std::map<std::string, std::optional<Json>> gameFiles;
    std::optional<Publication> publication;
};

}  // namespace tsr::server
