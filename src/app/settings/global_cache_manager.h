#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_preloader.h"
#include "content/records/global_cache_manager_data.h"
#include "core/components/singleton_behaviour.h"
#include "core/ids/hstring.h"
#include "engine/content/asset_reference.h"
#include "engine/reflect/fwd.h"
#include "engine/routines/routine.h"
#include "engine/scene/fwd.h"

namespace tsr {

// Loads the global settings at start-up. They last as long as the process.
class GlobalCacheManager : public SingletonBehaviour<GlobalCacheManager>, public IContentPreloader {
public:
    // Loads them on the spot when start-up has not done so yet, and needs no instance.
    static GlobalCacheManagerData& Data();
    static GlobalCacheManagerData& data() { return Data(); }
    static const std::string& GetString(int hash);
    // Forgets the text of every id and the sprite of every picture key.
    static void ResetData();
    // The settings are content: there is nothing to store.
    static void Save() {}

    RoutineHandle StartPreLoading();

    float LoadingProgress() const override { return 0; }
    float LoadingProgressWeight() const override { return 2; }
    bool RequiresContentAsset() const override { return false; }
    bool IsLoaded() const override { return isLoaded; }
    // The preloader scene has called StartPreLoading long before.
    void StartLoading() override {}

private:
    TSR_REFLECTED(GlobalCacheManager);

    static constexpr const char* kAssetKey = "settings/global_cache";

    void OnCreate() override;
    Routine StartPreloadingImpl();

    static inline GlobalCacheManagerData* loaded = nullptr;
    AssetReferenceOf<GlobalCacheManagerData> dataAsset{kAssetKey};
    bool isLoaded = false;
};

}  // namespace tsr
