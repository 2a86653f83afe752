/*
 * Shares one load per sprite key among all who show that sprite, and records who holds it. `Load`
 * starts the load or joins the one in the table, and `Unload` takes a holder away. Once nobody
 * holds a key it is set aside, and one routine releases such keys together after a countdown. The
 * countdown's length depends on the device's memory, and it is cut short when too many keys have
 * gathered or when a window that hides the screens below it closes.
 */
#include "assets/sprites/sprite_loader_manager.h"

#include <algorithm>
#include <climits>
#include <set>
#include <unordered_map>

#include "assets/asset_reference_loader.h"
#include "assets/sprites/sprite_download_queue.h"
#include "assets/sprites/sprite_windows.h"
#include "core/clips/sprite_references.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace tsr {

TSR_TYPE(SpriteLoaderManager, Component) {}

namespace {

// One sprite's load, and who holds it.
struct AssetRef {
    ContentHandle handle;
    // A set, so a holder that loads the same sprite twice counts once, and one `Unload` ends its
    // hold.
    std::set<SpriteLoaderManager::Holder> counter;
};

struct SharedLoads {
    std::unordered_map<std::string, AssetRef> assets{1024};
    std::set<std::string> unloadingAssets;
    RoutineHandle unloadRoutine;
    float remainingUnloadAssetsCountdownTime = 0;
};

SharedLoads& Loads() {
    static SharedLoads loads;
    return loads;
}

AssetRef* FindAsset(const std::string& key) {
    const auto found = Loads().assets.find(key);
    return found == Loads().assets.end() ? nullptr : &found->second;
}

struct UnloadLimits {
    int fromMemoryMb;
    float seconds;
    int count;
};

// The rows run from most memory to least, and the first that fits is taken: 5000 MB fails 8096 and
// 6144 and gets 300 seconds and 500 keys. The last row fits any value, so the search always finds
// one; its zeros mean release without a countdown.
const UnloadLimits& DeviceLimits() {
    static constexpr UnloadLimits kLimits[] = {
        {8096, 600, 5000}, {6144, 300, 1000}, {4096, 300, 500}, {3072, 60, 100}, {INT_MIN, 0, 0}};
    return *std::ranges::find_if(kLimits,
                                 [](const UnloadLimits& row) { return Device::Get().memoryMb >= row.fromMemoryMb; });
}

}  // namespace

void SpriteLoaderManager::OnCreate() {
    if (_inst && _inst.Get() != this) {
        Destroy(&Object());
        return;
    }
    _inst = this;
    Object().KeepAcrossScenes();
    sprite_windows::AddOnWindowOpenedCallback({&SpriteDownloadQueue::Get(), &SpriteDownloadQueue::OnNewWindowOpened});
    SpriteReferences::SetLoader(
        [](Image& image, const AssetReference& sprite) { AssetReferenceLoader::SetSprite(image, sprite); });
}

void SpriteLoaderManager::OnDestroy() {
    // A duplicate that destroyed itself in `OnCreate` must not remove the callback of the instance
    // in use.
    if (_inst.Get() == this) {
        sprite_windows::RemoveOnWindowOpenedCallback(
            {&SpriteDownloadQueue::Get(), &SpriteDownloadQueue::OnNewWindowOpened});
    }
}

SpritePtr SpriteLoaderManager::GetPlaceholderSprite() {
    static const SpritePtr placeholder = Sprite::FromBitmap("placeholder", Bitmap(1, 1));
    return placeholder;
}

void SpriteLoaderManager::QueueLoad(const std::shared_ptr<QueuedAssetRef>& request, Callback callback, Holder loader,
                                    bool immediate) {
    if (AssetReferenceLoader::IsNull(request->sprite)) {
        return;
    }
    // Joining a load that has failed would only fail again.
    if (AssetRef* asset = FindAsset(request->sprite.Key()); asset && asset->handle.Status() == ContentStatus::Failed) {
        // Clears only the handle and keeps the holders. `IsLoadedOrLoading` then answers no, and
        // the next `Load` starts afresh.
        std::exchange(asset->handle, {}).Release();
    }
    request->callback = std::move(callback);
    request->loader = loader;
    request->immediate = immediate;
    if (immediate) {
        Load(*request);
    } else {
        SpriteDownloadQueue::Get().AddToLoadQueue(request);
    }
}

void SpriteLoaderManager::Load(const AssetReference& sprite, const Callback& callback, ContentHandle& spriteRefHandler,
                               Holder loader, bool immediate) {
    if (AssetReferenceLoader::IsNull(sprite)) {
        return;
    }
    AssetRef& asset = Loads().assets[sprite.Key()];
    if (!asset.handle.IsValid()) {
        asset.handle = Content::Load<Sprite>(sprite.Key());
    }
    asset.counter.insert(loader);
    // Set before the callback is added, because `SpriteLoader` compares the finished handle with
    // this one and would ignore a completion that came first.
    const ContentHandle handle = spriteRefHandler = asset.handle;
    if (callback) {
        handle.OnCompleted(callback);
    }
    if (immediate) {
        handle.Wait();
    }
}

void SpriteLoaderManager::Load(QueuedAssetRef& request) {
    Load(request.sprite, request.callback, request.spriteRefHandler, request.loader, request.immediate);
}

size_t SpriteLoaderManager::LoadedAssetCount() {
    return Loads().assets.size();
}

bool SpriteLoaderManager::IsLoadedOrLoading(const std::string& key) {
    const AssetRef* asset = FindAsset(key);
    return asset && asset->handle.IsValid();
}

void SpriteLoaderManager::Unload(const AssetReference& sprite, Holder loader) {
    AssetRef* asset = FindAsset(sprite.Key());
    if (!asset) {
        return;
    }
    if (loader) {
        asset->counter.erase(loader);
    }
    // Without a loader nobody is taken away, and the key is set aside only if it had no holders
    // already.
    if (asset->counter.empty()) {
        UnloadAssetAtEndOfFrame(sprite.Key());
    }
}

void SpriteLoaderManager::Unload(const QueuedAssetRef& request) {
    Unload(request.sprite, request.loader);
    Unload(request.spriteToUnload, request.loader);
}

void SpriteLoaderManager::UnloadAssetAtEndOfFrame(const std::string& key) {
    if (Engine::IsQuitting()) {
        return;
    }
    SharedLoads& loads = Loads();
    loads.unloadingAssets.insert(key);
    loads.unloadRoutine = Routines::RunSingleton(UnloadAssetsAfterDelay(), loads.unloadRoutine,
                                                 SingletonPolicy::AbortAndUnpause, {.segment = Segment::LateUpdate});
    // Has to follow the start of the routine, which sets the countdown to its full length and
    // would overwrite the zero. With a limit of 500, the 501st key brings the release forward.
    if (Count(loads.unloadingAssets) > GetMaxAssetUnloadLimit()) {
        ResetUnloadAssetsCounter();
    }
}

Routine SpriteLoaderManager::UnloadAssetsAfterDelay() {
    SharedLoads& loads = Loads();
    loads.remainingUnloadAssetsCountdownTime = GetTimeUntilForceUnload();
    sprite_windows::AddOnWindowClosedCallback(&OnWindowClosed);
    // Waits at least one frame, even where the countdown is 0.
    co_await NextFrame();
    while (loads.remainingUnloadAssetsCountdownTime > 0) {
        loads.remainingUnloadAssetsCountdownTime -= Clock::UnscaledDeltaTime();
        co_await NextFrame();
    }
    // Empties the shared set first, so that keys added during the release go into a new one.
    for (const std::string& key : std::exchange(loads.unloadingAssets, {})) {
        // A sprite may have been taken up again since its key was set aside, so the holders are
        // checked once more.
        if (const AssetRef* asset = FindAsset(key); asset && asset->counter.empty()) {
            // Copied because erasing the entry destroys the handle in it.
            const ContentHandle handle = asset->handle;
            loads.assets.erase(key);
            handle.Release();
        }
    }
    sprite_windows::RemoveOnWindowClosedCallback(&OnWindowClosed);
}

void SpriteLoaderManager::OnWindowClosed(Window* window) {
    if (window && sprite_windows::HidesScreensBelow(*window)) {
        ResetUnloadAssetsCounter();
    }
}

float SpriteLoaderManager::GetTimeUntilForceUnload() {
    return DeviceLimits().seconds;
}

int SpriteLoaderManager::GetMaxAssetUnloadLimit() {
    return DeviceLimits().count;
}

// Releases nothing itself: the waiting routine sees the zero at its next check and goes on to the
// release.
void SpriteLoaderManager::ResetUnloadAssetsCounter() {
    Loads().remainingUnloadAssetsCountdownTime = 0;
}

}  // namespace tsr
