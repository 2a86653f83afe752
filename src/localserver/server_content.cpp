/*
 * Reads JSON content from disk and keeps what it parsed in memory, so later changes on disk go
 * unseen. Only the server's own files can come from the overlay; game files and the publication
 * use the root alone. Folder listings are read afresh on each call.
 */
#include "localserver/server_content.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/files/files.h"

namespace tsr::server {

const Json& ServerContent::File(const std::string& name) {
    if (const auto found = files.find(name); found != files.end()) {
        return found->second;
    }
    const Path over = overlay / "server" / (name + ".json");
    // The overlay's file replaces the root's whole; nothing is merged.
    const Path path = !overlay.empty() && Files::Exists(over) ? over : root / "server" / (name + ".json");
    const Result<std::string> text = Files::ReadText(path);
    if (!text) {
        throw std::runtime_error(text.Error());
    }
    return files.emplace(name, Json::Parse(*text, path.string())).first->second;
}

const Json* ServerContent::GameFile(const std::string& relative) {
    auto found = gameFiles.find(relative);
    if (found == gameFiles.end()) {
        const Result<std::string> text = Files::ReadText(root / relative);
        // A failed read is kept as nullopt, so a missing file is tried once and answers null from
        // then on.
        found = gameFiles.emplace(relative, text ? std::optional(Json::Parse(*text, relative)) : std::nullopt).first;
    }
    return found->second ? &*found->second : nullptr;
}

std::vector<std::string> ServerContent::GameFolder(const std::string& relative) const {
    std::vector<std::string> names;
    std::error_code error;
    // Given the error code, a folder that can't be opened yields no names instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(root / relative, error)) {
        if (entry.path().extension() == ".json" && entry.is_regular_file(error)) {
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory iteration has no specified order.
    std::ranges::sort(names);
    return names;
}

const Publication& ServerContent::Published() {
    if (!publication) {
        publication = Publication::Of(root);
    }
    return *publication;
}

}  // namespace tsr::server
