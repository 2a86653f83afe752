/*
 * Loads a sprite at once when it is already loaded or on the device, and otherwise queues its key
 * until one of a fixed number of download slots is free. `loadQueue` holds the order of the keys,
 * and `backlogAssets` holds who waits for each. One loop takes keys from the end and runs a
 * routine for each, which keeps its slot until the load is done. Queued requests are held weakly,
 * so they are checked again before they load.
 */
#include "assets/sprites/sprite_download_queue.h"

#include <algorithm>
#include <optional>

#include "assets/downloads/asset_pre_downloader.h"
#include "assets/downloads/generic_download_progress_overlay.h"
#include "assets/sprites/sprite_windows.h"
#include "core/system/content_cache_checker.h"
#include "engine/scene/clock.h"

namespace tsr {
namespace {

constexpr float kMaxSizeCheckSeconds = 0.5f;
constexpr float kMaxWindowWaitSeconds = 10;
constexpr float kWindowCallOffSeconds = 0.5f;

bool IsOnDevice(const AssetReference& sprite) {
    const AssetPreDownloader* preDownloader = AssetPreDownloader::Inst();
    return (preDownloader && preDownloader->IsAssetDownloaded(sprite.Key())) ||
           ContentCacheChecker::IsBundleLocal(sprite);
}

}  // namespace

SpriteDownloadQueue& SpriteDownloadQueue::Get() {
    static SpriteDownloadQueue queue;
    return queue;
}

SpriteDownloadQueue::SpriteDownloadQueue()
    : currentlyDownloadingAssets(ContentAssetInfo::GetRuntimeMaxConcurrentRequests()) {}

void SpriteDownloadQueue::AddToLoadQueue(const std::shared_ptr<QueuedAssetRef>& request) {
    if (!request) {
        return;
    }
    if (SpriteLoaderManager::IsLoadedOrLoading(request->sprite.Key()) || IsOnDevice(request->sprite)) {
        SpriteLoaderManager::Load(*request);
    } else {
        Routines::Run(AddToLoadQueueAsync(request->sprite.Key(), request));
    }
}

Routine SpriteDownloadQueue::AddToLoadQueueAsync(std::string key, Waiter request) {
    // A sprite that turns out to need no download should not wait behind those that do.
    if (AssetPreDownloader* preDownloader = AssetPreDownloader::Inst(); preDownloader && !FreeSlot()) {
        // Shared with the callback, which may answer after the wait below has given up.
        const auto size = std::make_shared<std::optional<int64_t>>();
        preDownloader->GetAssetDownloadSize(key, [size](int64_t bytes) { *size = bytes; });
        for (float left = kMaxSizeCheckSeconds; !*size && left > 0; left -= Clock::DeltaTime()) {
            co_await NextFrame();
        }
        // No answer in time leaves the optional empty, which does not equal 0, so the sprite is
        // queued as if it needed a download.
        if (*size == 0) {
            if (const auto live = request.lock(); live && live->sprite.Key() == key) {
                SpriteLoaderManager::Load(*live);
            }
            co_return;
        }
    }
    // If A and B are queued when a window opens, the index stays at 2: adding C gives A B C, then
    // D gives A B D C. Taken from the end, C comes first, then D, B and A.
    loadQueue.InsertAt(addNewSpritesToFront ? lastIndexToInsertTo : loadQueue.Count(), key);
    std::vector<Waiter>& waiters = backlogAssets[key];
    // A request that asks again for the same key waits once, in its latest place.
    std::erase_if(waiters, [&](const Waiter& other) { return other.lock() == request.lock(); });
    waiters.push_back(request);
    stackUpdateLoop =
        Routines::RunSingleton(SpriteLoaderStackUpdateLoop(), stackUpdateLoop, SingletonPolicy::AbortAndUnpause);
}

Routine SpriteDownloadQueue::SpriteLoaderStackUpdateLoop() {
    const Delegate<int()> pendingCount{this, &SpriteDownloadQueue::GetItemsStillInQueue};
    GenericDownloadProgressOverlay::AddPendingDownloadCountCallback(pendingCount);
    // Goes on after the queue is empty until the last download ends, so that the count callback
    // stays registered until then.
    while (loadQueue.Count() > 0 || AreAnySpritesStillDownloading()) {
        RoutineHandle* slot = FreeSlot();
        if (!slot || loadQueue.Count() == 0) {
            co_await NextFrame();
            continue;
        }
        *slot = Routines::Run(LoadSpriteHandler(loadQueue.RemoveLast()));
    }
    GenericDownloadProgressOverlay::RemovePendingDownloadCountCallback(pendingCount);
}

Routine SpriteDownloadQueue::LoadSpriteHandler(std::string key) {
    ContentHandle operation;
    for (const Waiter& waiter : TakeWaiters(key)) {
        // Its loader may be gone, or want another sprite by now.
        if (const auto request = waiter.lock(); request && request->sprite.Key() == key) {
            SpriteLoaderManager::Load(*request);
            // Waiters for one key share one load, so the handle kept last stands for them all.
            operation = request->spriteRefHandler;
        }
    }
    GenericDownloadProgressOverlay::AddDownloadableAssetToList(operation);
    // Ending sooner would free the slot while the download still runs.
    co_await WaitUntil([operation] { return operation.IsDone(); });
    if (AssetPreDownloader* preDownloader = AssetPreDownloader::Inst(); preDownloader && operation.Succeeded()) {
        preDownloader->SetAssetDownloaded(key, 0);
    }
}

std::vector<SpriteDownloadQueue::Waiter> SpriteDownloadQueue::TakeWaiters(const std::string& key) {
    std::vector<Waiter> waiters = backlogAssets.GetOr(key);
    // Also takes the key out of the pending count, which counts these entries.
    backlogAssets.Remove(key);
    return waiters;
}

// The pointer stays good because the list of slots keeps its size after construction.
RoutineHandle* SpriteDownloadQueue::FreeSlot() {
    const auto slot = std::ranges::find_if(currentlyDownloadingAssets, &RoutineHandle::IsDone);
    return slot == currentlyDownloadingAssets.end() ? nullptr : &*slot;
}

int SpriteDownloadQueue::GetNumSpritesCurrentlyDownloading() const {
    return static_cast<int>(std::ranges::count_if(currentlyDownloadingAssets, &RoutineHandle::IsRunning));
}

void SpriteDownloadQueue::OnNewWindowOpened(Window* window) {
    lastIndexToInsertTo = loadQueue.Count();
    loadingWindows.AddLast(sprite_windows::WatchWindow(window));
    queueUntilWindowsFinishedLoading =
        Routines::RunSingleton(AddWindowToCurrentLoadFrameAsync(), queueUntilWindowsFinishedLoading,
                               SingletonPolicy::Abort, {.segment = Segment::LateUpdate});
}

// New sprites go in front for as long as this runs. A window that stays open without running its
// load step holds it for about 10 + 0.5 = 10.5 seconds; one that is gone or has already run that
// step adds no wait.
Routine SpriteDownloadQueue::AddWindowToCurrentLoadFrameAsync() {
    addNewSpritesToFront = true;
    while (loadingWindows.Count() > 0) {
        const Ref<Window> window = loadingWindows.RemoveFirst();
        const auto isSettling = [&window] { return window && !sprite_windows::HasRunLoadStep(*window); };
        if (!isSettling()) {
            continue;
        }
        for (float left = kMaxWindowWaitSeconds; isSettling() && left > 0; left -= Clock::DeltaTime()) {
            co_await NextFrame();
        }
        co_await WaitSeconds(kWindowCallOffSeconds);
    }
    addNewSpritesToFront = false;
}

}  // namespace tsr
