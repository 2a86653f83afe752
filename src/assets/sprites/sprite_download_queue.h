#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/sprites/sprite_loader_manager.h"
#include "core/collections/circular_dequeue.h"
#include "engine/base/ordered_map.h"

namespace tsr {

// What one sprite loader wants shown. The loader owns it; the download queue only watches it.
struct QueuedAssetRef {
    AssetReference sprite;
    AssetReference spriteToUnload;  // Shown until `sprite` has come.
    SpriteLoaderManager::Callback callback;
    ContentHandle spriteRefHandler;
    SpriteLoaderManager::Holder loader = nullptr;
    bool immediate = false;
};

// Decides when sprites that are not on the device are downloaded: a few at a time, the newest request first, except
// that the sprites of a window which has just opened go ahead in the order in which it asked for them.
class SpriteDownloadQueue : public Trackable {
public:
    static SpriteDownloadQueue& Get();

    void AddToLoadQueue(const std::shared_ptr<QueuedAssetRef>& request);
    void OnNewWindowOpened(Window* window);
    void SpritesShouldLoadFirstInLastOut(bool actAsQueue) { addNewSpritesToFront = actAsQueue; }

    int SpriteLoaderQueueCount() const { return loadQueue.Count(); }
    // The sprites whose download has yet to start.
    int GetItemsStillInQueue() const { return Count(backlogAssets); }
    int LoadingWindowsCount() const { return loadingWindows.Count(); }
    int GetNumSpritesCurrentlyDownloading() const;
    bool AreAnySpritesStillDownloading() const { return GetNumSpritesCurrentlyDownloading() > 0; }

private:
    using Waiter = std::weak_ptr<QueuedAssetRef>;

    SpriteDownloadQueue();

    Routine AddToLoadQueueAsync(std::string key, Waiter request);
    Routine SpriteLoaderStackUpdateLoop();
    Routine LoadSpriteHandler(std::string key);
    Routine AddWindowToCurrentLoadFrameAsync();
    RoutineHandle* FreeSlot();
    std::vector<Waiter> TakeWaiters(const std::string& key);

    CircularDequeue<std::string> loadQueue{128};  // Taken from the end. A key may stand in it more than once.
    OrderedMap<std::string, std::vector<Waiter>>
        backlogAssets;  // Those who wait for each key, in the order in which they came.
    std::vector<RoutineHandle> currentlyDownloadingAssets;
    CircularDequeue<Ref<Window>> loadingWindows{12};
    RoutineHandle stackUpdateLoop;
    RoutineHandle queueUntilWindowsFinishedLoading;
    bool addNewSpritesToFront = false;
    int lastIndexToInsertTo = -1;
};

}  // namespace tsr
