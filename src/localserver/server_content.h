#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/content/publication.h"
#include "engine/json/json.h"

namespace tsr::server {

// What the server reads from a content root. Each piece is read when it is first needed.
class ServerContent {
public:
    explicit ServerContent(Path root) : root(std::move(root)) {}

    // `server/<name>.json`. Throws when it is missing or malformed.
    const Json& File(const std::string& name);
    const Publication& Published();

private:
    Path root;
    std::map<std::string, Json> files;
    std::optional<Publication> publication;
};

}  // namespace tsr::server
