#pragma once

#include <string>

#include "core/components/singleton_behaviour.h"
#include "engine/content/asset_reference.h"
#include "engine/render/sprite.h"

namespace tsr {

class Window;
struct QueuedAssetRef;

// Loads each sprite once, however many show it, and lets it go some time after the last of them. Its state belongs to
// the process; the instance only listens for windows that open.
class SpriteLoaderManager : public SingletonBehaviour<SpriteLoaderManager> {
public:
    using Callback = Delegate<void(const ContentHandle&)>;
    // Whoever keeps a sprite loaded; null for nobody in particular.
    using Holder = const void*;

    // One transparent pixel.
    static SpritePtr GetPlaceholderSprite();

    // Loads at once what is on the device, and queues the download of the rest.
    static void QueueLoad(const std::shared_ptr<QueuedAssetRef>& request, Callback callback, Holder loader,
                          bool immediate);
    // Starts or joins the sprite's one load, which `spriteRefHandler` receives before the callback can run.
    static void Load(const AssetReference& sprite, const Callback& callback, ContentHandle& spriteRefHandler,
                     Holder loader, bool immediate);
    static void Load(QueuedAssetRef& request);
    static bool IsLoadedOrLoading(const std::string& key);
    // The sprites held, loaded or loading.
    static size_t LoadedAssetCount();

    static void Unload(const AssetReference& sprite, Holder loader);
    static void Unload(const QueuedAssetRef& request);

    // How long, and how many, sprites that nobody holds are kept; by the device's memory.
    static float GetTimeUntilForceUnload();
    static int GetMaxAssetUnloadLimit();
    // Ends that wait.
    static void ResetUnloadAssetsCounter();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLowMemory() override { ResetUnloadAssetsCounter(); }

    static void UnloadAssetAtEndOfFrame(const std::string& key);
    static Routine UnloadAssetsAfterDelay();
    static void OnWindowClosed(Window* window);
};

}  // namespace tsr
