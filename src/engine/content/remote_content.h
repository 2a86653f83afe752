#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/content/handle.h"

namespace tsr::engine {

// Content that comes from a content server. Its catalogue lists groups of files; a load fetches the asset's whole
// group, and the groups that it needs, into a cache on disk, checking every file against its hash.
// Until a catalogue is in use, everything under `data/` counts as shipped.
class RemoteContent {
public:
    // The catalogue's address, ending in "catalog_latest.json"; by default the setting "contentCatalog".
    // With none, the operations below succeed with nothing to do.
    static void SetCatalogAddress(std::string address);

    // Lets the game swap the catalogue's address for another when `Initialize` runs.
    static void SetAddressRewrite(Delegate<std::string(const std::string&)> rewrite);

    // Settles the address and takes up the stored copy of that catalogue, if any. Needs no network.
    static ContentHandle Initialize();

    // Forgets the catalogue, so that `Initialize` can take another. Loaded assets stay.
    static void Reset();

    // The addresses of the catalogues that differ from the server's.
    static Handle<std::vector<std::string>> CheckForCatalogUpdates();
    static ContentHandle UpdateCatalogs();

    // The bytes that loading these keys or labels would still download. An unknown one fails the operation.
    static Handle<int64_t> GetDownloadSize(std::vector<std::string> keysOrLabels);
    static ContentHandle DownloadDependencies(std::vector<std::string> keysOrLabels);

    // Removes from the cache: what a key or label needs; what the catalogue no longer lists; everything.
    static ContentHandle ClearDependencyCache(std::string_view keyOrLabel);
    static ContentHandle CleanCache();
    static bool ClearCache();
};

}  // namespace tsr::engine
