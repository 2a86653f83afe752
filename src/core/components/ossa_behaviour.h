#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/asset_reference.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

namespace tsr {

// Which parts of a template's local placement a new child keeps. The others start neutral.
struct ChildPlacement {
    bool keepLocalPosition = false;
    bool keepLocalRotation = false;
    bool keepLocalScale = true;
};

// A scene that has been asked for. One that was not activated on load has no objects until `Activate`.
struct SceneInstance {
    std::string name;  // Empty after a failure.
    SceneLoadMode mode = SceneLoadMode::Single;

    Future<> Activate() const { return Scenes::LoadAsync(name, mode); }
};

// The base of most components. It holds the assets that it loads until it is destroyed, and makes children from
// templates. A subclass lists it as its base: TSR_TYPE(Shop, OssaBehaviour).
class OssaBehaviour : public Component {
public:
    // Told the error of every failed load that was started with a callback.
    static Delegate<void(std::exception_ptr)> OnAssetLoadOperationExcecption;
    static void Editor_ResetStaticVariables();

    ~OssaBehaviour() override;

    SceneObject& CachedSceneObject() const { return Object(); }
    Transform& CachedTransform() const { return GetTransform(); }
    Transform& CachedRectTransform() const { return GetTransform(); }
    void DontDestroyOnLoad() const { Object().KeepAcrossScenes(); }

    // A callback gets null, or no assets, after a failure. It runs inside the call when the asset is loaded already,
    // and never once this component is gone.
    template <class T>
    using AssetCallback = std::type_identity_t<Delegate<void(T*)>>;
    template <class T>
    using AddressCallback = std::type_identity_t<Delegate<void(const std::string&, T*)>>;

    template <class T>
    AssetHandle<T> BeginLoadAsset(std::string_view key, AssetCallback<T> callback = {}) {
        return Hold(Content::Load<T>(key), std::move(callback));
    }
    template <class T>
    AssetHandle<T> BeginLoadAsset(const AssetReference& reference, AssetCallback<T> callback = {}) {
        return Hold(reference.Load<T>(), std::move(callback));
    }
    template <class T>
    AssetHandle<T> BeginLoadAsset(const AssetReferenceOf<T>& reference, AssetCallback<T> callback = {}) {
        return Hold(reference.Load(), std::move(callback));
    }
    template <class T>
    Handle<std::vector<T*>> BeginLoadAssets(std::string_view keyOrLabel,
                                            Delegate<void(const std::vector<T*>&)> callback = {}) {
        return Hold(Content::LoadAll<T>(keyOrLabel), std::move(callback));
    }
    template <class T>
    ContentHandle BeginLoadAssetWithAddress(const std::string& address, AddressCallback<T> callback) {
        return BeginLoadAsset<T>(address, [address, callback](T* asset) { callback(address, asset); });
    }

    // These start the load at once; awaiting gives the asset, or null.
    template <class T>
    Task<T*> LoadAssetAsync(std::string_view key) {
        return AwaitAssetLoadAsync(BeginLoadAsset<T>(key));
    }
    template <class T>
    Task<T*> LoadAssetAsync(const AssetReference& reference) {
        return AwaitAssetLoadAsync(BeginLoadAsset<T>(reference));
    }
    template <class T>
    Task<T*> LoadAssetAsync(const AssetReferenceOf<T>& reference) {
        return AwaitAssetLoadAsync(BeginLoadAsset(reference));
    }
    template <class T>
    Task<T> AwaitAssetLoadAsync(Handle<T> handle) {
        co_return co_await handle;
    }

    // Loads each T under the label by itself, and ends when the callback has had them all.
    template <class T>
    Routine LoadAssetsFromLabelWithLocations(std::string label, AddressCallback<T> callback) {
        return LoadEachLocation(std::move(label), typeid(T), [this, callback](const std::string& address) {
            return BeginLoadAssetWithAddress<T>(address, callback);
        });
    }

    bool IsLoadingAssets() const { return assetLoadCount > 0; }
    // Releases one load of it: an asset that was loaded twice needs two calls.
    template <class T>
    void ReleaseAsset(T* asset) {
        ReleaseAsset(asset, typeid(T));
    }
    virtual void ReleaseAllAssets();

    // A failure is logged, and the callback still runs. The scene is not held by this component.
    using SceneCallback = Delegate<void(const std::optional<SceneInstance>&)>;
    static Future<SceneInstance> BeginLoadSceneAsync(std::string key, SceneCallback callback = {},
                                                     SceneLoadMode mode = SceneLoadMode::Single,
                                                     bool activateOnLoad = true);
    static Routine BeginLoadScene(std::string key, SceneCallback callback = {},
                                  SceneLoadMode mode = SceneLoadMode::Single, bool activateOnLoad = true);

    // T is a component or a scene object. Without a parent the copy goes under this component.
    template <class T>
    T& InstantiateChild(const T& prototype) {
        return InstantiateChild(prototype, &GetTransform());
    }
    template <class T>
    T& InstantiateChild(const T& prototype, Transform* parent, ChildPlacement placement = {}) {
        T& child = Instantiate(prototype, parent);
        SetNewChildTransform(child.GetTransform(), parent, prototype.GetTransform(), placement);
        return child;
    }

    // The same, through `ObjectPoolController`.
    template <class T>
    T& InstantiatePooledChild(const T& prototype) {
        return InstantiatePooledChild(prototype, &GetTransform());
    }
    template <std::derived_from<Component> T>
    T& InstantiatePooledChild(const T& prototype, Transform* parent, ChildPlacement placement = {}) {
        return Deref(InstantiatePooledChild(prototype.Object(), parent, placement).template GetComponent<T>());
    }
    SceneObject& InstantiatePooledChild(const SceneObject& prototype, Transform* parent, ChildPlacement placement = {});

    static void SetNewChildTransform(Transform& child, Transform* parent, const Transform& prototype,
                                     ChildPlacement placement);

protected:
    // Releases the assets. If an override does not call this, they go with the component's memory.
    void OnDestroy() override;

private:
    static constexpr int kAssetLoadHandleIncrement = 32;

    struct HeldLoad {
        ContentHandle handle;
        bool isList = false;
    };

    template <class Result, class Argument>
    Handle<Result> Hold(Handle<Result> handle, Delegate<void(Argument)> callback) {
        BeginLoadAssetStarted({handle, !std::is_pointer_v<Result>});
        if (callback) {
            WhenLoaded(handle, [handle, callback] { callback(handle.Result()); });
        }
        return handle;
    }

    void BeginLoadAssetStarted(const HeldLoad& load);
    void CacheLoadOperationHandle(const HeldLoad& load);
    void WhenLoaded(const ContentHandle& handle, Action action);
    void ReleaseAsset(const void* asset, const std::type_info& type);
    Routine LoadEachLocation(std::string label, std::reference_wrapper<const std::type_info> type,
                             Delegate<ContentHandle(const std::string&)> beginLoad);

    int assetLoadCount = 0;
    int assetLoadIndex = 0;  // The next slot to fill without a search.
    std::vector<HeldLoad> AssetLoadHandles;
};

}  // namespace tsr
