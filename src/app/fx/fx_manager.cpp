/*
 * Finds an effect by window and id in the loaded effect data, then spawns and plays it. AddChildFx
 * needs that data, so StartLoading must have finished first. Instances come from a process-wide
 * list of warm templates when the effect was prewarmed, and straight from the asset otherwise.
 * UnloadFX follows the same split: it parks a warm instance for reuse and releases any other.
 * Being parented to the pool's holder is what marks an instance as free, so Park and Instantiate
 * have to agree on it.
 */
#include "app/fx/fx_manager.h"

#include <algorithm>
#include <memory>

#include "app/fx/particle_studio.h"
#include "app/settings/fx_data.h"
#include "app/ui/window.h"
#include "assets/asset_reference_loader.h"
#include "core/pools/template_pool.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/camera.h"

namespace tsr {

// A warm template. Those of its instances that lie under the pool's holder are free.
struct FXInstance {
    AssetReference reference;
    AssetHandle<SceneObject> handle;
    std::vector<Ref<SceneObject>> spawnedInstances;
};

namespace {

std::vector<std::shared_ptr<FXInstance>>& PrewarmedFX() {
    static std::vector<std::shared_ptr<FXInstance>> prewarmedFX;
    return prewarmedFX;
}

std::shared_ptr<FXInstance> FindPrewarmed(const AssetReference& effect) {
    const auto found = std::ranges::find(PrewarmedFX(), effect, &FXInstance::reference);
    return found != PrewarmedFX().end() ? *found : nullptr;
}

// Only the parent tells a free instance from one in use; an inactive instance elsewhere is not
// picked up again.
void Park(SceneObject& instance) {
    instance.SetActive(false);
    instance.GetTransform().SetParent(TemplatePool::InactivePoolParent(), Keep::Local);
}

// Makes one spare copy ahead of need. It is created under the holder, so it counts as free at
// once.
void OnLoaded(const SceneObject& prototype, FXInstance& entry) {
    SceneObject& instance = Instantiate(prototype, TemplatePool::InactivePoolParent());
    if (ParticleStudio* effect = instance.GetComponent<ParticleStudio>()) {
        effect->Prefetch();
    }
    entry.spawnedInstances.push_back(&instance);
    instance.SetActive(false);
}

void ReleaseEffect(SceneObject& instance) {
    if (ParticleStudio* effect = instance.GetComponent<ParticleStudio>()) {
        effect->Release();
    }
}

void ResetAndPlay(ParticleStudio& effect, FxFlags flags, Vec3 position, Transform* parentIfWorldTransform) {
    // A reused instance still has the place, rotation and scale of its last use, so these are
    // reset before it plays.
    Transform& transform = effect.GetTransform();
    transform.SetLocalPosition({});
    transform.SetLocalRotation(0);
    transform.SetLocalScale(Vec3(1));
    effect.destroyOnEnd = true;
    effect.Play(flags, position, parentIfWorldTransform);
}

}  // namespace

TSR_TYPE(FXManager, Component) {
    TSR_FIELD(rootCanvas);
    TSR_FIELD(fxDataAddressable);
}

size_t FxKeyHash::operator()(const FxKey& key) const {
    const std::hash<std::string> hash;
    // The factor makes the order count, so swapping the window and the effect id generally gives
    // another hash.
    return hash(key.windowId) * 31 + hash(key.fxId);
}

void FXManager::StartLoading() {
    if (!IsLoaded()) {
        dataAddressableOp = AssetReferenceLoader::Load<FXData>(fxDataAddressable, {this, &FXManager::OnDataLoaded});
    }
}

void FXManager::OnDataLoaded(FXData* data) {
    // If null arrives, IsLoaded stays false, and another StartLoading loads again.
    fxData = data;
    if (fxData) {
        PreloadAllSerializableDictionaries();
    }
}

// On the main thread, before anything looks a window up, so that no look-up meets a half-built index.
void FXManager::PreloadAllSerializableDictionaries() const {
    fxData->vfx.BuildKeyIndexTable();
}

float FXManager::LoadingProgress() const {
    return IsLoaded() ? 1 : DataAddressableOpProgress();
}

float FXManager::DataAddressableOpProgress() const {
    return dataAddressableOp.IsValid() ? dataAddressableOp.PercentComplete() : 0;
}

engine::Camera& FXManager::GetWorldCamera() {
    return engine::Camera::Main();
}

SceneObject* FXManager::AddChildFx(Transform* parent, std::string_view fxId, float x, float y, FxFlags fxFlags,
                                   Transform* parentIfWorldTransform, std::string_view variationName,
                                   std::string_view overrideWindowName) {
    // With a window named here, the parent may be null, and the effect then goes under rootCanvas.
    // Without one, a parent that lies in a window is required.
    std::string_view windowName = overrideWindowName;
    if (windowName.empty()) {
        const Window* window = parent ? parent->GetComponentInParent<Window>() : nullptr;
        if (!window) {
            Log::Error("Failed to find owner window of the parent object.");
            return nullptr;
        }
        windowName = window->windowName;
    }
    if (!fxData) {
        Log::Error("[FxManager] Fx Data not loaded.");
        return nullptr;
    }
    const FXMapping* mapping = GetFXByWindowAndID(windowName, fxId);
    if (!mapping) {
        Log::Error("[FxManager] Fx with id {} in window {} doesn't exist.", fxId, windowName);
        return nullptr;
    }
    const AssetReference* variation = mapping->variations.Lookup(std::string(variationName));
    // A variation that is not listed falls back to the mapping's own template.
    SceneObject* instance =
        Instantiate(variation ? *variation : mapping->effectTemplate, parent ? parent : rootCanvas.Get());
    if (!instance) {
        Log::Error("[FxManager] Unable to load Effect because instance is null.");
        return nullptr;
    }
    if (mapping->DisableHorizontalMirroring) {
        fxFlags = WithoutFxFlag(fxFlags, FxFlags::MirrorX);
    }
    // The root of the template has to carry a ParticleStudio, since that is what plays.
    ResetAndPlay(Deref(instance->GetComponent<ParticleStudio>()), fxFlags, {x, y, 0}, parentIfWorldTransform);
    return instance;
}

void FXManager::AddChildFx(ParticleStudio& effect) {
    ResetAndPlay(effect, FxFlags::None, {}, nullptr);
}

const FXMapping* FXManager::GetFXByWindowAndID(std::string_view windowName, std::string_view fxId) const {
    // Spares building the key's two strings when there is nothing to find.
    if (!loadingFx.empty()) {
        if (const auto loading = loadingFx.find({std::string(windowName), std::string(fxId)});
            loading != loadingFx.end()) {
            return loading->second;
        }
    }
    const auto* effects = fxData ? fxData->vfx.Lookup(std::string(windowName)) : nullptr;
    return effects ? effects->Lookup(std::string(fxId)) : nullptr;
}

bool FXManager::TryGetWindowVfxDependencies(std::string_view windowName, std::vector<std::string>& fxIds) const {
    // Cleared first, so the caller's old ids are gone even when the answer is false.
    fxIds.clear();
    const auto* effects = fxData ? fxData->vfx.Lookup(std::string(windowName)) : nullptr;
    if (!effects) {
        return false;
    }
    for (const auto& [fxId, mapping] : *effects) {
        fxIds.push_back(fxId);
    }
    return true;
}

void FXManager::Prefetch(std::string_view windowName, std::string_view fxId) {
    if (const FXMapping* mapping = GetFXByWindowAndID(windowName, fxId)) {
        mapping->Prefetch();
    }
}

void FXManager::UnloadVfx(std::string_view windowName, std::string_view fxId) {
    if (const FXMapping* mapping = GetFXByWindowAndID(windowName, fxId)) {
        mapping->Unload();
    }
}

size_t FXManager::PrewarmedCount() {
    return PrewarmedFX().size();
}

void FXManager::Prewarm(const AssetReference& effect) {
    GetOrLoadPrewarmCachedInstance(effect);
}

std::shared_ptr<FXInstance> FXManager::GetOrLoadPrewarmCachedInstance(const AssetReference& effect) {
    if (std::shared_ptr<FXInstance> found = FindPrewarmed(effect)) {
        return found;
    }
    const auto entry = std::make_shared<FXInstance>();
    // The entry has a reference of its own, made from the key, because it loads and later releases
    // the asset through it.
    entry->reference = AssetReference(effect.Key());
    // Listed before the load starts, so a second request meanwhile finds this entry and does not
    // load again.
    PrewarmedFX().push_back(entry);
    // Held weakly, because UnloadFX may drop the entry while its template is still loading; the
    // callback then makes no spare copy.
    const auto warm = [wanted = std::weak_ptr(entry)](SceneObject* prototype) {
        if (const auto stillWanted = wanted.lock(); stillWanted && prototype) {
            OnLoaded(*prototype, *stillWanted);
        }
    };
    entry->handle = AssetReferenceLoader::Load<SceneObject>(entry->reference, warm, false);
    return entry;
}

SceneObject* FXManager::Instantiate(const AssetReference& effect, Transform* parent) {
    const std::shared_ptr<FXInstance> entry = FindPrewarmed(effect);
    if (!entry) {
        // Blocks until the instance is there. It joins no entry, so UnloadFX will release it and
        // not park it.
        return effect.Instantiate(parent).WaitForResult();
    }
    const SceneObject* prototype = entry->handle.WaitForResult();
    // Instances can be destroyed from outside, for example with their parent. Their empty
    // references must go before the loop below uses them.
    std::erase_if(entry->spawnedInstances, [](const Ref<SceneObject>& instance) { return !instance; });
    for (SceneObject* instance : entry->spawnedInstances) {
        if (instance->GetTransform().Parent() == TemplatePool::InactivePoolParent()) {
            instance->GetTransform().SetParent(parent, Keep::Local);
            instance->SetActive(true);
            return instance;
        }
    }
    // With no free instance a new one is made and listed, so the pool grows to the largest number
    // in use together. Three effects at once with one spare use that spare and two new copies, and
    // all three can be parked later.
    return prototype ? entry->spawnedInstances.emplace_back(&engine::Instantiate(*prototype, parent)).Get() : nullptr;
}

void FXManager::UnloadFX(SceneObject& instance) {
    for (const std::shared_ptr<FXInstance>& entry : PrewarmedFX()) {
        if (std::ranges::count(entry->spawnedInstances, Ref(&instance)) > 0) {
            Park(instance);
            return;
        }
    }
    // Must come before the instance is given up, while its ParticleStudio can still be reached.
    ReleaseEffect(instance);
    Content::ReleaseInstance(&instance);
}

void FXManager::UnloadFX(const AssetReference& effect) {
    const std::shared_ptr<FXInstance> entry = FindPrewarmed(effect);
    if (!entry) {
        return;
    }
    // Off the list first, so nothing can take an instance from it while they are destroyed. The
    // local pointer keeps the entry alive until the end.
    std::erase(PrewarmedFX(), entry);
    for (SceneObject* instance : entry->spawnedInstances) {
        if (instance) {
            ReleaseEffect(*instance);
            Destroy(instance);
        }
    }
    // Let go last, after the copies made from the asset have been told to release and destroyed.
    entry->reference.ReleaseAsset();
}

}  // namespace tsr
