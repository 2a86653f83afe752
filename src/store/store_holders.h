/*
 * Declares the tables that hold the store's bundles, pools and walls, each looked up by an HString
 * id. StorePoolManager works on StorePoolData through a plain pointer, so the loaded object has to
 * outlive it. The bundle and wall holders also take part in dynamic content under the group
 * "Store"; the pool data does not.
 */
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"

namespace tsr {

// The tables hold these through shared_ptr, so declarations are enough here.
class PresentationBucketProperties;
class StoreBundle;
class StorePool;
class StoreWall;

// The store's bundles, and the buckets that present them.
class StoreBundlesHolder : public IDynamicContent {
public:
    void CopyFrom(const StoreBundlesHolder& other);
    std::string_view addressableGroupId() const override { return "Store"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    SerializableDictionary<HString, std::shared_ptr<PresentationBucketProperties>> presentationBuckets;
    SerializableDictionary<HString, std::shared_ptr<StoreBundle>> storeBundleTable;
    std::vector<HString> overrideBundleIds;
    SerializableDictionary<HString, std::vector<HString>> storeBundlesByPresentationBucket;
};

// The store's pools.
struct StorePoolData {
    void CopyFrom(const StorePoolData& other);

    // The key is the pool's id: StorePoolManager::SetData writes it into the pool's ID once the
    // table is loaded.
    SerializableDictionary<HString, std::shared_ptr<StorePool>> storePools;
};

// The store's walls.
class StoreWallsData : public IDynamicContent {
public:
    void CopyFrom(const StoreWallsData& other);
    std::string_view addressableGroupId() const override { return "Store"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    SerializableDictionary<HString, std::vector<HString>> wallIdsByStorefrontId;
    SerializableDictionary<HString, std::vector<HString>> bundleIdToWallIds;
    SerializableDictionary<HString, std::shared_ptr<StoreWall>> walls;
};

}  // namespace tsr
