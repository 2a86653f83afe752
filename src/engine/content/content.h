#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/content/handle.h"

namespace tsr::engine {

class Transform;

enum class ContentLocality { NotFound, Shipped, RemoteNotCached, RemoteCached };

// The game's assets. An asset's key is its path under `data/` without the extension ("characters/ember"), and every
// folder above it is a label ("characters"). `data/catalog.json` adds other names for keys and folders.
//
// Every load of an asset gives the same mutable instance. A load of something already loaded is done at once;
// any other is done in a later frame. A failed operation is reported to the error handler, and never throws.
class Content {
public:
    template <class T>
    static AssetHandle<T> Load(std::string_view key) {
        return AssetHandle<T>(Load(key, typeid(T)));
    }

    // Every asset of that type under a key or label, in the order of their keys. Assets of other types are skipped;
    // a record whose file names no "Type" is read as a T.
    template <class T>
    static Handle<std::vector<T*>> LoadAll(std::string_view keyOrLabel) {
        return Handle<std::vector<T*>>(LoadAll({std::string(keyOrLabel)}, typeid(T)));
    }

    // The asset, now and with no handle to release. Throws when it cannot be loaded.
    template <class T>
    static T& Get(std::string_view key) {
        return *Get(key, typeid(T)).template As<T>();
    }

    // The keys that `LoadAll<T>` would load.
    template <class T>
    static Handle<std::vector<std::string>> LoadLocations(std::string_view keyOrLabel) {
        return LoadLocations(keyOrLabel, typeid(T));
    }

    // The same with the type chosen at run time. `typeid(void)` takes any type; records are then fetched, but read
    // only once somebody asks for them by type.
    static ContentHandle Load(std::string_view key, const std::type_info& type);
    static ContentHandle LoadAll(std::vector<std::string> keysOrLabels, const std::type_info& type = typeid(void));
    static Instance Get(std::string_view key, const std::type_info& type);
    static Handle<std::vector<std::string>> LoadLocations(std::string_view keyOrLabel, const std::type_info& type);

    // Loads a template and makes a copy of it under `parent`, or at the root of the scene.
    static InstanceHandle Instantiate(std::string_view key, Transform* parent = nullptr, bool keepWorldPlace = false);

    // Destroys an instance that `Instantiate` made and releases its handle. False, with nothing done, for any other.
    static bool ReleaseInstance(SceneObject* instance);

    // Releases one finished load of this asset; false when there is none.
    template <class T>
    static bool ReleaseAsset(T* asset) {
        return ReleaseAsset(asset, typeid(T));
    }
    static bool ReleaseAsset(const void* asset, const std::type_info& type);

    // The keys under a key, another name or a label, sorted; none when it is unknown.
    static std::vector<std::string> Keys(std::string_view keyOrLabel);
    static bool Contains(std::string_view keyOrLabel) { return !Keys(keyOrLabel).empty(); }
    static ContentLocality Locality(std::string_view keyOrLabel);

    // How many unreleased loads hold the asset.
    static int HoldCount(std::string_view key);

    // Hears of every failed operation, before its callbacks. With none set, the failure is logged as an error.
    static void SetErrorHandler(Delegate<void(const ContentHandle&)> handler);

    // Makes the next `times` operations of this name fail. A load's name is its key; the others are named as the
    // functions of `RemoteContent`.
    static void InjectFailure(std::string_view name, std::string_view error, int times = 1);

    // Lays another folder over `data/`: where both have a key, the later one holds.
    static void AddRoot(const std::string& folder);
};

}  // namespace tsr::engine
