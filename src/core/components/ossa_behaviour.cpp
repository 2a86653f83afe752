/*
 * Ties loaded content to a component's lifetime. A started load is counted and its handle stored
 * in a table of slots, until ReleaseAsset gives up that one or ReleaseAllAssets empties the table
 * at destruction. Failed asset loads go to a static delegate, shared by all components, before the
 * caller's action runs. Scene loads run as separate tasks that report through a callback.
 */
#include "core/components/ossa_behaviour.h"

#include <algorithm>

#include "core/log/debug.h"
#include "core/pools/object_pool_controller.h"
#include "engine/reflect/describe.h"

namespace tsr {
namespace {

void ValidateLoadHandleResult(const ContentHandle& handle) {
    if (handle.Status() == ContentStatus::Failed) {
        OssaBehaviour::OnAssetLoadOperationExcecption(handle.Exception());
    }
}

// False stands for an unknown scene or a failed activation. Without `activate` only the scene's
// existence is checked.
Task<bool> TryLoadScene(SceneInstance scene, bool activate) {
    if (!Scenes::Exists(scene.name)) {
        co_return false;
    }
    try {
        if (activate) {
            co_await scene.Activate();
        }
    } catch (const Cancelled&) {
        // Passed on, so that cancelling is neither logged as a failure nor reaches the scene
        // callback.
        throw;
    } catch (const std::exception& error) {
        Debug::LogException(error);
        co_return false;
    }
    co_return true;
}

// No method of the component that asked: a single load destroys that one on the way.
Task<SceneInstance> LoadScene(SceneInstance scene, OssaBehaviour::SceneCallback callback, bool activate) {
    if (!co_await TryLoadScene(scene, activate)) {
        Debug::LogErrorFormat(
            "OssaBehaviour::BeginLoadScene - Failed to load scene '{0}' due to returning the status '{1}'", scene.name,
            ToString(ContentStatus::Failed));
        // The callback still runs, with an empty scene as the sign of failure.
        scene = {};
    }
    callback(scene);
    co_return scene;
}

// Releases a handle however the routine that holds it ends.
struct ScopedRelease {
    ContentHandle handle;
    ~ScopedRelease() { handle.Release(); }
};

}  // namespace

TSR_TYPE(OssaBehaviour, Component) {}

Delegate<void(std::exception_ptr)> OssaBehaviour::OnAssetLoadOperationExcecption;

void OssaBehaviour::Editor_ResetStaticVariables() {
    OnAssetLoadOperationExcecption = nullptr;
}

// Covers a component that goes without OnDestroy; after OnDestroy the slots are already empty.
OssaBehaviour::~OssaBehaviour() {
    OssaBehaviour::ReleaseAllAssets();
}

void OssaBehaviour::OnDestroy() {
    ReleaseAllAssets();
}

void OssaBehaviour::BeginLoadAssetStarted(const HeldLoad& load) {
    ++assetLoadCount;
    load.handle.OnCompleted({this, [this](const ContentHandle&) { --assetLoadCount; }});
    CacheLoadOperationHandle(load);
}

// Fills slots in order up to the end of the table, and only then looks for released ones, growing
// the table when there are none. With 4 slots used and slot 1 since released, the next load goes
// into slot 1 and assetLoadIndex stays at 4.
void OssaBehaviour::CacheLoadOperationHandle(const HeldLoad& load) {
    if (assetLoadIndex == Count(AssetLoadHandles)) {
        const auto isFree = [](const HeldLoad& slot) { return !slot.handle.IsValid(); };
        if (const auto slot = std::ranges::find_if(AssetLoadHandles, isFree); slot != AssetLoadHandles.end()) {
            *slot = load;
            return;
        }
        AssetLoadHandles.resize(AssetLoadHandles.size() + kAssetLoadHandleIncrement);
    }
    AssetLoadHandles[assetLoadIndex++] = load;
}

// The action runs after a failed load as well, once the failure has been reported.
void OssaBehaviour::WhenLoaded(const ContentHandle& handle, Action action) {
    const auto completed = [action = std::move(action)](const ContentHandle& done) {
        ValidateLoadHandleResult(done);
        action();
    };
    handle.OnCompleted({this, completed});
}

Routine OssaBehaviour::LoadEachLocation(std::string label, std::reference_wrapper<const std::type_info> type,
                                        Delegate<ContentHandle(const std::string&)> beginLoad) {
    const Handle<std::vector<std::string>> locations = Content::LoadLocations(label, type);
    const ScopedRelease release{locations};
    const std::vector<std::string> addresses = co_await locations;
    std::vector<ContentHandle> loads;
    // All loads begin before the first is awaited, so they can overlap.
    for (const std::string& address : addresses) {
        loads.push_back(beginLoad(address));
    }
    for (const ContentHandle& load : loads) {
        co_await load;
    }
}

// Gives up one slot per call, so an asset held in two slots takes two calls. List loads are passed
// over, and an asset that no slot holds goes straight to Content.
void OssaBehaviour::ReleaseAsset(const void* asset, const std::type_info& type) {
    if (!asset) {
        Debug::LogError("Null asset passed in to release?");
        return;
    }
    for (HeldLoad& slot : AssetLoadHandles) {
        if (!slot.isList && slot.handle.ResultAsset().As(type) == asset) {
            std::exchange(slot, {}).handle.Release();
            return;
        }
    }
    Content::ReleaseAsset(asset, type);
}

void OssaBehaviour::ReleaseAllAssets() {
    for (HeldLoad& slot : AssetLoadHandles) {
        std::exchange(slot, {}).handle.Release();
    }
    assetLoadIndex = 0;
}

Future<SceneInstance> OssaBehaviour::BeginLoadSceneAsync(std::string key, SceneCallback callback, SceneLoadMode mode,
                                                         bool activateOnLoad) {
    return StartTask(LoadScene({std::move(key), mode}, std::move(callback), activateOnLoad));
}

Routine OssaBehaviour::BeginLoadScene(std::string key, SceneCallback callback, SceneLoadMode mode,
                                      bool activateOnLoad) {
    co_await BeginLoadSceneAsync(std::move(key), std::move(callback), mode, activateOnLoad);
}

SceneObject& OssaBehaviour::InstantiatePooledChild(const SceneObject& prototype, Transform* parent,
                                                   ChildPlacement placement) {
    SceneObject& child = ObjectPoolController::Instantiate(prototype);
    SetNewChildTransform(child.GetTransform(), parent, prototype.GetTransform(), placement);
    return child;
}

void OssaBehaviour::SetNewChildTransform(Transform& child, Transform* parent, const Transform& prototype,
                                         ChildPlacement placement) {
    if (child.Parent() != parent) {
        child.SetParent(parent, Keep::Local);
    }
    // Each part is written whether kept or not, so a reused object's old transform never shows:
    // with keepLocalPosition off, a prototype at (2, 0, 0) gives a child at (0, 0, 0).
    child.SetLocalPosition(placement.keepLocalPosition ? prototype.LocalPosition() : Vec3(0));
    child.SetLocalRotation(placement.keepLocalRotation ? prototype.LocalRotation() : 0);
    child.SetLocalScale(placement.keepLocalScale ? prototype.LocalScale() : Vec3(1));
}

}  // namespace tsr
