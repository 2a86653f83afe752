/*
 * Turns requests for assets into content operations. Each loading call gives
 * ContentOperation::Start a plan that looks up catalogue entries, queues missing downloads and
 * sets `finish`, the step that reads the assets once their files are there. What a plan throws
 * becomes the operation's failure and does not reach the caller. A plan runs inside Start and may
 * capture by reference, while `finish` may run frames later and so owns copies of its entries.
 * Releasing works backwards: the finished operations are searched for one whose result matches,
 * and one hold on it is given up.
 */
#include "engine/content/content.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/asset_store.h"
#include "engine/content/catalog.h"
#include "engine/content/download.h"
#include "engine/content/operation.h"
#include "engine/scene/scene_object.h"

namespace tsr::engine {
namespace {

// Has the operation fetch what is not loaded yet.
void PlanLoading(ContentOperation& operation, std::vector<CatalogEntry> entries) {
    // The list is this function's own copy. The caller's list keeps the loaded entries, which
    // `finish` must still hand out.
    std::erase_if(entries, [](const CatalogEntry& entry) { return AssetStore::Get().IsLoaded(entry.key); });
    // With nothing left to load, Start can finish the operation before it returns. If one of three
    // entries is loaded, two remain and the operation waits for a later frame, even when both
    // files are in the cache.
    operation.finishesAtOnce = entries.empty();
    operation.DownloadDependenciesOf(entries);
}

// Called from `finish` and not from the plan, because telling a type may need the file, and the
// downloads have been checked by then.
std::vector<CatalogEntry> OfType(std::vector<CatalogEntry> entries, const std::type_info& type) {
    std::erase_if(entries, [&](const CatalogEntry& entry) { return !AssetStore::Get().Fits(entry, type); });
    return entries;
}

// Gives up one hold on the earliest started operation that matches, not on all that match.
bool ReleaseFinished(const std::function<bool(const ContentResult&)>& matches) {
    const ContentHandle handle = ContentOperation::FindFinished(matches);
    // Read before the release, since giving up the last hold drops the operation and makes the
    // handle invalid.
    const bool found = handle.IsValid();
    handle.Release();
    return found;
}

// An instance that was destroyed some other way gives up its hold here, so that none pile up.
void ReleaseDestroyedInstances() {
    // A set watch with a null reference means that there was an instance and it is gone; loads
    // that never had one do not match. Each pass gives up one hold, so an operation held twice
    // takes two passes. The loop ends because FindFinished skips operations without holds.
    while (ReleaseFinished([](const ContentResult& r) { return r.instance.GetWatch().IsSet() && !r.instance; })) {
    }
}

}  // namespace

ContentHandle Content::Load(std::string_view key, const std::type_info& type) {
    return ContentOperation::Start(std::string(key), [&](ContentOperation& operation) {
        // An unknown key throws inside the plan, so the caller still gets a handle, to a failed
        // operation. The entry is copied because the catalogue's own may be gone by the time
        // `finish` runs.
        const CatalogEntry entry = Catalog::Get().Require(key);
        PlanLoading(operation, {entry});
        operation.finish = [entry, &type](ContentOperation& load) {
            // An empty asset adds nothing and is no failure: the operation succeeds with an empty
            // result.
            if (const Instance asset = AssetStore::Get().Load(entry, type)) {
                load.AddAsset(entry.key, asset);
            }
        };
    });
}

ContentHandle Content::LoadAll(std::vector<std::string> keysOrLabels, const std::type_info& type) {
    // A single key names the operation, so InjectFailure can aim at it. No keys or several share
    // the name "LoadAll".
    const std::string name = keysOrLabels.size() == 1 ? keysOrLabels.front() : "LoadAll";
    return ContentOperation::Start(name, [&](ContentOperation& operation) {
        const std::vector<CatalogEntry> entries = Catalog::Get().Select(keysOrLabels);
        PlanLoading(operation, entries);
        operation.finish = [entries, &type](ContentOperation& load) {
            for (const CatalogEntry& entry : OfType(entries, type)) {
                // If one asset throws, the whole operation fails, and the assets added before it
                // are released again.
                if (const Instance asset = AssetStore::Get().Load(entry, type)) {
                    load.AddAsset(entry.key, asset);
                }
            }
        };
    });
}

// No operation stands between the caller and the store here, so a failure is thrown directly
// instead of being kept in a handle.
Instance Content::Get(std::string_view key, const std::type_info& type) {
    AssetStore& store = AssetStore::Get();
    const CatalogEntry& entry = Catalog::Get().Require(key);
    // Most assets asked for are loaded already, and handing out one runs nothing. A load may run anything, so it gets a
    // copy of the entry.
    return store.IsLoaded(entry.key) ? store.Load(entry, type) : store.Load(CatalogEntry(entry), type);
}

Handle<std::vector<std::string>> Content::LoadLocations(std::string_view keyOrLabel, const std::type_info& type) {
    const auto plan = [&](ContentOperation& operation) {
        // Select would throw for an unknown key. Returning without a `finish` lets the operation
        // succeed with no names.
        if (!Contains(keyOrLabel)) {
            return;
        }
        // A record's type is written inside it.
        const std::vector<CatalogEntry> entries = Catalog::Get().Select({std::string(keyOrLabel)});
        PlanLoading(operation, entries);
        operation.finish = [entries, &type](ContentOperation& search) {
            for (const CatalogEntry& entry : OfType(entries, type)) {
                // Only the key is kept. No asset is added, so the operation holds none.
                search.result.names.push_back(entry.key);
            }
        };
    };
    return Handle<std::vector<std::string>>(ContentOperation::Start("LoadLocations", plan));
}

InstanceHandle Content::Instantiate(std::string_view key, Transform* parent, bool keepWorldPlace) {
    ReleaseDestroyedInstances();
    return InstanceHandle(ContentOperation::Start(std::string(key), [&](ContentOperation& operation) {
        const CatalogEntry entry = Catalog::Get().Require(key);
        PlanLoading(operation, {entry});
        // The parent is kept as a Ref because it may be destroyed before the load ends. A set
        // watch tells a parent that is gone from one that was never given, which stands for the
        // root of the scene.
        operation.finish = [entry, under = Ref<Transform>(parent), keepWorldPlace](ContentOperation& load) {
            if (under.GetWatch().IsSet() && !under) {
                throw std::runtime_error("The parent was destroyed while its child was loading");
            }
            const Instance original = AssetStore::Get().Load(entry, typeid(SceneObject));
            // The template is held for as long as the operation lives, not just while it is
            // copied. Should the copying throw, MakeResult gives the hold back.
            load.AddAsset(entry.key, original);
            load.result.instance =
                &engine::Instantiate(*original.As<SceneObject>(), under, keepWorldPlace ? Keep::World : Keep::Local);
        };
    }));
}

bool Content::ReleaseInstance(SceneObject* instance) {
    // The release must come before Destroy, because the operation is found by its living instance.
    // If the handle was acquired a second time, one hold remains, and ReleaseDestroyedInstances
    // gives it up at a later Instantiate.
    if (!instance || !ReleaseFinished([&](const ContentResult& result) { return result.instance == instance; })) {
        return false;
    }
    Destroy(instance);
    return true;
}

bool Content::ReleaseAsset(const void* asset, const std::type_info& type) {
    return asset && ReleaseFinished([&](const ContentResult& result) {
               // Only a result of exactly one asset and no living instance matches: a LoadAll that
               // gave two assets is passed over, one that gave a single asset is not.
               return result.assets.size() == 1 && !result.instance && result.assets.front().As(type) == asset;
           });
}

std::vector<std::string> Content::Keys(std::string_view keyOrLabel) {
    return Catalog::Get().Keys(keyOrLabel);
}

ContentLocality Content::Locality(std::string_view keyOrLabel) {
    // Checked first because Select throws for an unknown key.
    if (!Contains(keyOrLabel)) {
        return ContentLocality::NotFound;
    }
    const std::vector<CatalogEntry> entries = Catalog::Get().Select({std::string(keyOrLabel)});
    if (std::ranges::none_of(entries, &CatalogEntry::IsRemote)) {
        return ContentLocality::Shipped;
    }
    // One missing file decides for the whole label: a shipped asset beside a remote one that is
    // not cached gives RemoteNotCached.
    return Catalog::Get().MissingDependencies(entries).empty() ? ContentLocality::RemoteCached
                                                               : ContentLocality::RemoteNotCached;
}

int Content::HoldCount(std::string_view key) {
    // Holds are counted under the asset's own key, so another name is resolved first. An unknown
    // one throws.
    return AssetStore::Get().HoldCount(Catalog::Get().Require(key).key);
}

void Content::SetErrorHandler(Delegate<void(const ContentHandle&)> handler) {
    ContentOperation::SetErrorHandler(std::move(handler));
}

void Content::InjectFailure(std::string_view name, std::string_view error, int times) {
    ContentOperation::InjectFailure(name, error, times);
}

void Content::AddRoot(const std::string& folder) {
    Catalog::Get().AddRoot(folder);
}

AssetFile LocateAssetFile(const std::string& key) {
    // A copy, since the catalogue's entry may not outlast the wait for a download. The return
    // keeps only its AssetFile part.
    const CatalogEntry entry = Catalog::Get().Require(key);
    MakeAvailable(entry);
    return entry;
}

}  // namespace tsr::engine
