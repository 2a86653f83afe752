/*
 * Declares the manager that owns the look-up of store bundles and the context that carries one
 * pass of visibility decisions. The manager is a content preloader: StartLoading requests the
 * asset, SetData completes it and IsLoaded then turns true. A caller creates a context, calls
 * InitAndUpdatePlayerData on it and passes it to IsStoreBundleVisible for each bundle, so the
 * costly choices between bundles are made once for the pass.
 */
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_preloader.h"
#include "content/records/store_replies.h"
#include "core/components/singleton_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "engine/content/asset_reference.h"
#include "engine/content/handle.h"

namespace tsr {

// Declarations are enough here, because the header uses these types only through pointers and
// shared pointers; code that reaches into them needs their own headers.
class PresentationBucketProperties;
class StoreBundle;
class StoreBundlesHolder;

// What a bundle's visibility depends on in one pass over a storefront.
class StoreBundleVisibilityContext {
public:
    // Has to be called before the questions below, which only read the three containers. The
    // answers are a snapshot and do not follow later purchases or new windows until it is called
    // again.
    void InitAndUpdatePlayerData();
    bool IsOverridden(std::string_view bundleId) const;
    bool IsHighestPriorityOverride(std::string_view replacementId, std::string_view baseId) const;
    bool IsBundleInPresentationBucketCandidates(std::string_view bundleId) const;

    // The transparent std::less<> in these containers allows look-ups by string_view without
    // building a string.
    std::map<std::string, int, std::less<>> playerDataEnabledBundleCountsPerBucket;
    std::set<std::string, std::less<>> storeBundleCanditatesForAllPresentationBuckets;
    // Maps a base bundle's id to the id of its one winning replacement; a base without a visible
    // replacement has no entry.
    std::map<std::string, std::string, std::less<>> highestPriorityVisibleOverrideStoreBundles;
};

// The store's bundles, their presentation buckets and the server's offer windows.
class StoreBundleManager : public SingletonBehaviour<StoreBundleManager>, public IContentPreloader {
public:
    static constexpr char kCheatBundleId[] = "ADD_BUNDLE_OFFER_CHEAT_BUNDLE";

    float LoadingProgress() const override;
    float LoadingProgressWeight() const override { return 0.1f; }
    bool RequiresContentAsset() const override { return true; }
    bool IsLoaded() const override { return isLoaded; }
    void StartLoading() override;

    std::shared_ptr<StoreBundle> GetStoreBundle(std::string_view id) const;
    const SerializableDictionary<HString, std::shared_ptr<StoreBundle>>& GetStoreBundleTable() const;

    void SetOfferServerVisibility(const std::vector<ComicPackOfferVisibilityInfo>& windows);
    // The reference is to the live table, whose entries change with the next
    // SetOfferServerVisibility.
    const SerializableDictionary<std::string, ComicPackOfferVisibilityInfo>& GetOfferServerVisibility() const {
        return offerServerVisibility;
    }
    bool TryGetServerVisibilityForOffer(std::string_view offerId, ComicPackOfferVisibilityInfo& info) const;
    bool GetPresentationBucketProperties(std::string_view bucketId,
                                         std::shared_ptr<PresentationBucketProperties>& properties) const;
    void PopulateHighestPriorityVisibleOverrideBundles(StoreBundleVisibilityContext& context) const;
    void PopulatePresentationBucketCandidateBundles(StoreBundleVisibilityContext& context) const;
    bool IsStoreBundleVisible(std::string_view bundleId, const StoreBundleVisibilityContext& context) const;
    // Developer builds only.
    void CheatAddBundleOffer(std::string_view comicId);

    // Uses that content, as a finished load would. The content outlives the manager.
    void SetData(StoreBundlesHolder* loaded);

    AssetReference dataAsset;

private:
    // The key tables of the windows, the buckets, the bundles and the bucket lists, built before loading ends.
    void PreloadAllSerializableDictionaries() const;

    ContentHandle downloadAddressableOp;
    // Not owned and never deleted here; null until content is set, which the look-ups check for.
    StoreBundlesHolder* data = nullptr;
    SerializableDictionary<std::string, ComicPackOfferVisibilityInfo> offerServerVisibility;
    bool isLoaded = false;
};

}  // namespace tsr
