#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/fx/fx_flags.h"
#include "content/content_preloader.h"
#include "core/components/singleton_behaviour.h"
#include "engine/base/math.h"
#include "engine/content/asset_reference.h"
#include "engine/reflect/fwd.h"

namespace tsr {

class FXData;
class FXMapping;
class ParticleStudio;
struct FXInstance;
namespace engine {
class Camera;
}

// One effect of one window.
struct FxKey {
    std::string windowId;
    std::string fxId;

    bool operator==(const FxKey&) const = default;
};

struct FxKeyHash {
    size_t operator()(const FxKey& key) const;
};

// Spawns the particle effects that the effect data lists for each window, and keeps their templates warm.
class FXManager : public SingletonBehaviour<FXManager>, public IContentPreloader {
public:
    // The effect belongs to the window above `parent`, unless another is named. Null, with an error logged, on failure.
    SceneObject* AddChildFx(Transform* parent, std::string_view fxId, float x, float y, FxFlags fxFlags,
                            Transform* parentIfWorldTransform = nullptr, std::string_view variationName = {},
                            std::string_view overrideWindowName = {});
    // Plays an effect that exists already, where it is.
    static void AddChildFx(ParticleStudio& effect);
    void Prefetch(std::string_view windowName, std::string_view fxId);
    void UnloadVfx(std::string_view windowName, std::string_view fxId);
    // Null when there is none.
    const FXMapping* GetFXByWindowAndID(std::string_view windowName, std::string_view fxId) const;
    // False when the window has no effects.
    bool TryGetWindowVfxDependencies(std::string_view windowName, std::vector<std::string>& fxIds) const;

    // The cache of templates, which belongs to the process. A warm template keeps its instances for reuse.
    static void Prewarm(const AssetReference& effect);
    static size_t PrewarmedCount();
    // The template's entry, which starts loading when it is new. Entries are the same when their assets are.
    static std::shared_ptr<FXInstance> GetOrLoadPrewarmCachedInstance(const AssetReference& effect);
    static SceneObject* Instantiate(const AssetReference& effect, Transform* parent);
    // Takes one instance back.
    static void UnloadFX(SceneObject& instance);
    // Destroys all its instances, even those that are playing.
    static void UnloadFX(const AssetReference& effect);
    // What the effects are drawn with; the canvas has no camera of its own.
    static engine::Camera& GetWorldCamera();

    float LoadingProgress() const override;
    // Of the effect data's download, from 0 to 1.
    float DataAddressableOpProgress() const;
    float LoadingProgressWeight() const override { return 0.35f; }
    bool RequiresContentAsset() const override { return true; }
    bool IsLoaded() const override { return fxData != nullptr; }
    void StartLoading() override;

    Vec3 ScreenShakeOffsetWorld{};

protected:
    void OnCreate() override { _inst = this; }

private:
    TSR_REFLECTED(FXManager);

    void OnDataLoaded(FXData* data);
    void PreloadAllSerializableDictionaries() const;

    Ref<Transform> rootCanvas;
    // Looked up before the effect data. Nothing fills it yet.
    std::unordered_map<FxKey, const FXMapping*, FxKeyHash> loadingFx;
    AssetReference fxDataAddressable;
    ContentHandle dataAddressableOp;
    const FXData* fxData = nullptr;
};

}  // namespace tsr
