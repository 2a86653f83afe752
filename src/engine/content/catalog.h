#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset_loader.h"
#include "engine/files/folders.h"

namespace tsr::engine {

class Json;

// Where one asset is to be had.
struct CatalogEntry : AssetFile {
    // These are set for a remote file only, whose `path` is its place in the cache.
    std::string group;
    std::string url;
    std::string hash;  // SHA-256, in hex.
    int64_t size = 0;

    bool IsRemote() const { return !group.empty(); }
};

// Every key and label there is: the files under the content roots, and over them the content server's list.
class Catalog {
public:
    using Entries = std::map<std::string, CatalogEntry, std::less<>>;

    static Catalog& Get();
    static Path CacheFolder();

    // The assets under `root`, and what its "catalog.json" says (null when there is none).
    static Entries Scan(const Path& root);
    static Json ReadRules(const Path& root);

    void AddRoot(const Path& root);

    // Takes up the server's catalogue, whose files lie under `baseUrl`. A malformed one throws and changes nothing.
    void SetRemote(std::string_view text, const std::string& baseUrl);
    void ClearRemote();
    const Entries& Remote() const { return remote; }

    // The asset with this key, or with this as another name. Throws when there is none. The entry lasts until the
    // server's catalogue is taken up or cleared: copy it to keep it across anything that may do that.
    const CatalogEntry& Require(std::string_view key) const;

    // All assets under the keys and labels, sorted, each once. One that is unknown throws.
    std::vector<CatalogEntry> Select(const std::vector<std::string>& keysOrLabels) const;
    std::vector<std::string> Keys(std::string_view keyOrLabel) const;

    // The remote files that must be in the cache before these assets can be loaded.
    std::vector<CatalogEntry> Dependencies(const std::vector<CatalogEntry>& assets) const;
    std::vector<CatalogEntry> MissingDependencies(const std::vector<CatalogEntry>& assets) const;

private:
    using Lists = std::map<std::string, std::vector<std::string>, std::less<>>;

    Catalog() = default;

    const CatalogEntry* Find(std::string_view key) const;

    Entries local;
    Entries remote;
    Lists labels;
    Lists groupNeeds;
};

// The form in which a catalogue gives hashes.
std::string ContentHash(std::string_view content);

}  // namespace tsr::engine
