#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/content/catalog.h"
#include "engine/json/json.h"
#include "engine/reflect/instance.h"

namespace tsr::engine {

// Reads each asset once and keeps it for the life of the process.
//
// A record is known by its key before its members are read, so records may refer to one another in a circle. The
// after-read hooks of a record that leads into a circle wait until all of the circle has been read.
class AssetStore {
public:
    static AssetStore& Get();

    void AddLoader(AssetLoader loader);

    // The asset, which is a `wanted`; throws otherwise. For `void`, a record that is not loaded gives nothing.
    Instance Load(const CatalogEntry& entry, const std::type_info& wanted);
    bool IsLoaded(const std::string& key) const { return slots.contains(key); }

    // Whether loading it as a `wanted` is right. A record that names no class is taken for any record's.
    bool Fits(const CatalogEntry& entry, const std::type_info& wanted);

    void Hold(const std::string& key);
    void Release(const std::string& key);
    int HoldCount(const std::string& key) const;

private:
    class Resolver;

    struct Slot {
        Instance asset;  // Empty while a loader is making it.
        std::shared_ptr<void> owner;
        std::function<void(void*)> onUnused;
        bool isSettled = false;
        int holds = 0;
    };

    AssetStore() = default;

    const AssetLoader* LoaderOf(const CatalogEntry& entry) const;
    Json& Document(const CatalogEntry& entry);
    void RunLoader(const CatalogEntry& entry, AssetLoader loader);
    void ReadRecord(const CatalogEntry& entry, const std::type_info& wanted);
    void Settle(size_t from);
    void Abandon(size_t from);

    std::vector<AssetLoader> loaders;
    std::map<std::string, Slot> slots;
    std::map<Path, Json> documents;  // Parsed to learn their class, and not read yet.

    std::vector<std::string> unsettled;            // Records being read or awaiting their hooks, outermost first.
    std::vector<std::string> awaitingHook;         // Innermost first.
    std::vector<std::shared_ptr<void>> abandoned;  // Kept, since a hook may have stored a pointer to one.
};

}  // namespace tsr::engine
