#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_preloader.h"
#include "content/records/purchaseable_items.h"
#include "content/records/shard_type.h"
#include "core/components/singleton_behaviour.h"
#include "core/ids/hstring.h"
#include "engine/content/asset_reference.h"
#include "engine/content/handle.h"
#include "heroes/character_cycle_type.h"

namespace tsr {

class ComicBaseData;
struct StorePoolData;

// The catalogue list that a pool starts from.
enum class StorePoolStartSet { Characters, Shards };

// One draw of a bundle from a pool, and the amount of the comic drawn.
class StorePoolDrawData {
public:
    virtual ~StorePoolDrawData() = default;
    virtual void CopyFrom(const StorePoolDrawData& other) { *this = other; }

    HString storePoolID;
    int count = 0;
};

// Narrows a pool. Stored by its "Type".
class StorePoolFilter {
public:
    virtual ~StorePoolFilter() = default;
    // Copies only from a filter of the same kind.
    virtual bool PolymorphicCopyFrom(const StorePoolFilter& other) = 0;
    // A filter given no comic does not pass.
    virtual bool Passes(const ComicBaseData* comic) const = 0;

    HString type;
};

// Character comics, and character shards, whose hero's cycle is one of these.
class StorePoolFilterCharacterCycleType : public StorePoolFilter {
public:
    StorePoolFilterCharacterCycleType() { type = HString::Create("CharacterCycleType"); }
    bool PolymorphicCopyFrom(const StorePoolFilter& other) override;
    bool Passes(const ComicBaseData* comic) const override;

    std::vector<CharacterCycleType> allowedCharacterCycleTypes;
};

class StorePoolFilterRarity : public StorePoolFilter {
public:
    StorePoolFilterRarity() { type = HString::Create("Rarity"); }
    bool PolymorphicCopyFrom(const StorePoolFilter& other) override;
    bool Passes(const ComicBaseData* comic) const override;

    std::vector<int> allowedRarities;
};

class StorePoolFilterShardType : public StorePoolFilter {
public:
    StorePoolFilterShardType() { type = HString::Create("ShardType"); }
    bool PolymorphicCopyFrom(const StorePoolFilter& other) override;
    bool Passes(const ComicBaseData* comic) const override;

    std::vector<ShardType> allowedShardTypes;
};

// Comics from which bundles draw part of their contents, with the player's own stream, the same draws until the pool's
// timer refreshes.
class StorePool {
public:
    virtual ~StorePool() = default;
    virtual void CopyFrom(const StorePool& other);

    // The stored draws of the bundle, or new ones; fewer than asked for when the pool runs out.
    std::vector<std::string> Draw(std::string_view bundleId, int count) const;
    std::vector<std::string> GetPoolSet() const;
    static std::vector<PurchaseableComic> BatchAndExecuteDraws(
        std::string_view bundleId, const std::vector<std::shared_ptr<StorePoolDrawData>>& entries);
    std::string GetStoreTimerID() const { return storeTimerID.ToString(); }

    HString ID;
    HString storeTimerID;
    StorePoolStartSet startSet = StorePoolStartSet::Characters;
    std::vector<std::shared_ptr<StorePoolFilter>> filters;
    bool uniqueDraws = false;
};

// The store's pools.
class StorePoolManager : public SingletonBehaviour<StorePoolManager>, public IContentPreloader {
public:
    float LoadingProgress() const override;
    float LoadingProgressWeight() const override { return 0.1f; }
    bool RequiresContentAsset() const override { return true; }
    bool IsLoaded() const override { return isLoaded; }
    void StartLoading() override;

    StorePool* GetStorePool(std::string_view poolId) const;
    // Seeds the stream of every pool, as soon as the player record allows.
    void SeedPools();

    AssetReference dataAsset;

    // Uses that content, as a finished load would. The content outlives the manager.
    void SetData(StorePoolData* loaded);

private:
    // The pool table's key table, built before loading ends.
    void PreloadAllSerializableDictionaries() const;

    ContentHandle downloadAddressableOp;
    StorePoolData* data = nullptr;
    bool isLoaded = false;
};

}  // namespace tsr
