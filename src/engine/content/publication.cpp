/*
 * Builds in memory what a content server hands out for one root: each folder listed under "remote"
 * becomes a group, and each file in it is keyed by the hash of its content. The catalogue text is
 * hashed last, so a change to a listed file changes the catalogue's hash too.
 */
#include "engine/content/publication.h"

#include "engine/content/catalog.h"
#include "engine/files/files.h"
#include "engine/json/json.h"

namespace tsr::engine {

Publication Publication::Of(const Path& root) {
    Publication publication;
    const Catalog::Entries entries = Catalog::Scan(root);
    const Json rules = Catalog::ReadRules(root);
    const Json remoteFolders = rules.Has("remote") ? rules["remote"] : Json::Object();

    Json groups = Json::Object();
    for (const auto& [folder, needs] : remoteFolders.Members()) {
        Json files = Json::Array();
        for (const auto& [key, entry] : entries) {
            // The added slash keeps a folder "ui" from claiming the keys of "ui2/".
            if (key.starts_with(folder + "/")) {
                const std::string content = *Files::ReadText(entry.path);
                const std::string hash = ContentHash(content);
                files.Add(Json::Object({{"name", entry.name}, {"size", content.size()}, {"hash", hash}}));
                // Files with equal content share one entry here, while the catalogue still lists
                // each by name.
                publication.files[hash] = entry.path;
            }
        }
        groups.Set(folder, Json::Object({{"needs", needs}, {"files", std::move(files)}}));
    }
    Json catalog;
    catalog.Set("groups", std::move(groups));
    publication.catalog = catalog.Dump();
    publication.hash = ContentHash(publication.catalog);
    return publication;
}

}  // namespace tsr::engine
