/*
 * Loads assets ahead of their use in two ways: as one batch whose handle is kept until the
 * component is destroyed, and as a sequence of labels and assets that waits for the loading stage
 * to end. After the batch, the types registered so far are prewarmed for JSON.
 */
#include "assets/asset_preloader.h"

#include <algorithm>

#include "assets/loading_stage.h"
#include "core/json/json_utility_custom.h"
#include "engine/reflect/describe.h"

namespace tsr {
namespace {

// A static inside a function is built on first use, so types can be added while other statics are
// still being initialised, whatever the order of the source files.
std::vector<TypeGetter>& TypesPrewarmedAfterLoading() {
    static std::vector<TypeGetter> types;
    return types;
}

}  // namespace

TSR_TYPE(AssetPreloader, Component) {
    TSR_FIELD(preloadedAssets);
}

TSR_TYPE(AssetBundlePreloader, Component) {
    TSR_FIELD(labelReferences);
    TSR_FIELD(assetReferences);
}

bool AssetPreloader::IsLoaded() const {
    // An empty list counts as loaded, since all_of holds for no elements; StartLoading then skips
    // the batch and goes straight to prewarming.
    return batchHandle.Succeeded() || std::ranges::all_of(preloadedAssets, [](const AssetReference& asset) {
               return asset.IsValid() && asset.IsDone();
           });
}

void AssetPreloader::PrewarmAfterLoading(TypeGetter type) {
    TypesPrewarmedAfterLoading().push_back(type);
}

Routine AssetPreloader::StartLoading() {
    if (!IsLoaded()) {
        std::vector<std::string> keys;
        std::ranges::transform(preloadedAssets, std::back_inserter(keys), &AssetReference::Key);
        batchHandle = Content::LoadAll(std::move(keys));
        co_await batchHandle;
    }
    for (const TypeGetter type : TypesPrewarmedAfterLoading()) {
        JsonUtilityCustom::PrewarmClass(type());
    }
}

void AssetPreloader::OnDestroy() {
    batchHandle.Release();
    for (const AssetReference& asset : preloadedAssets) {
        asset.ReleaseAsset();
    }
}

Routine AssetBundlePreloader::Preload() {
    co_await WaitUntil(&loading_stage::HasFinishedLoading);
    for (const std::string& label : labelReferences) {
        co_await Content::LoadAll({label});
    }
    for (const AssetReference& asset : assetReferences) {
        co_await Content::Load(asset.Key(), typeid(void));
    }
}

}  // namespace tsr
