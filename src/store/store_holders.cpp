/*
 * Describes the store's content holders for reflection, and implements how they are copied and how
 * bundles and walls are listed as assets.
 */
#include "store/store_holders.h"

#include <optional>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/hstring.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/reflect/describe.h"
#include "store/store_bundle.h"
#include "store/store_pool.h"
#include "store/store_wall.h"

namespace tsr {

TSR_TYPE(StoreBundlesHolder) {
    TSR_FIELD(presentationBuckets).Key("PresentationBuckets");
    TSR_FIELD(storeBundleTable).Key("StoreBundles");
    // This list and the bucket lists below have no key of their own; StoreBundleManager::SetData
    // rebuilds both from the bundle table.
    TSR_FIELD(overrideBundleIds);
    TSR_FIELD(storeBundlesByPresentationBucket);
}

TSR_TYPE(StorePoolData) {
    TSR_FIELD(storePools).Key("StorePools");
}

TSR_TYPE(StoreWallsData) {
    TSR_FIELD(wallIdsByStorefrontId).Key("WallIdsByStorefrontId");
    TSR_FIELD(bundleIdToWallIds);
    TSR_FIELD(walls).Key("StoreWallDefinitions");
}

void StoreBundlesHolder::CopyFrom(const StoreBundlesHolder& other) {
    ICopyableExtensions::CopyFrom(presentationBuckets, other.presentationBuckets);
    // A plain assignment of this table would leave both holders pointing at the same bundles, and
    // SetData writes into those.
    ICopyableExtensions::CopyFrom(storeBundleTable, other.storeBundleTable);
    // The derived lists hold ids and not pointers, so plain assignment is enough and they fit the
    // copied table.
    overrideBundleIds = other.overrideBundleIds;
    storeBundlesByPresentationBucket = other.storeBundlesByPresentationBucket;
}

// The optional id is ignored: the whole table is listed whatever is passed.
void StoreBundlesHolder::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    AddEachUnderItsId(outList, storeBundleTable);
}

void StorePoolData::CopyFrom(const StorePoolData& other) {
    ICopyableExtensions::CopyFrom(storePools, other.storePools);
}

void StoreWallsData::CopyFrom(const StoreWallsData& other) {
    ICopyableExtensions::CopyFrom(walls, other.walls);
    wallIdsByStorefrontId = other.wallIdsByStorefrontId;
    bundleIdToWallIds = other.bundleIdToWallIds;
}

void StoreWallsData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    AddEachUnderItsId(outList, walls);
}

}  // namespace tsr
