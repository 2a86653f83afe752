#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/purchaseable_items.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "core/values/ternary.h"
#include "engine/time/date_time.h"
#include "store/store_bundle_condition.h"
#include "store/transaction_result_callback.h"

namespace tsr {

class PurchaseContext;
class StoreBundleVisibilityContext;
class StorePoolDrawData;
class StoreWallItem;
class StoreWallItemDisplayConfig;

// One sellable offer: a price, fixed contents, contents drawn from pools, and conditions. Screens never use a bundle
// directly but a `Snapshot` of it, whose contents are fixed for one showing.
class StoreBundle {
public:
    // A price in game currency, or a real-money store item.
    struct Cost {
        // A real-money cost is valid once the store has described its item.
        bool IsValid() const;
        std::string GetPriceString() const;

        bool isIAP = false;
        Currency currency;
        HString itemID;
    };

    // One showing of a bundle, with everything that the buyer would receive.
    class Snapshot {
    public:
        Snapshot() = default;
        Snapshot(std::shared_ptr<StoreBundle> bundle, std::string_view storefrontId, std::string_view wallId);

        std::string GetID() const;
        const StoreWallItemDisplayConfig* GetDisplayConfig(std::string_view id) const;
        std::string GetBundleTitle() const;
        std::string GetDescriptionText() const;
        std::string GetUpsellText() const;
        Currency GetCurrencyCost() const;
        bool IsIAP() const;
        std::string GetPriceString() const;
        int GetAllianceCP() const;
        bool GetIsPinned() const;
        int GetSortPriority() const;
        const FilePath& GetIconFilePath() const;
        std::string GetAnalyticsFeaturedCharacter() const;
        HString GetLegacyDailyBundleDefinitionId() const;
        HString GetConfirmationSubheaderLocToken() const;
        std::string_view addressableGroupId() const { return "Store"; }
        void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;

        HString GetWallId() const { return wallId; }
        DateTime GetStartTime() const { return startTime; }
        DateTime GetEndTime() const { return endTime; }
        const PurchaseableItems& GetAllItems() const { return allItems; }
        HString GetFeaturedComicId() const { return featuredComicId; }
        StoreBundleCanPurchaseResult GetCachedCanPurchase() const { return canPurchaseResult; }
        int64_t GetBaseCurrencyAmount(CurrencyType type) const { return baseItems.GetCurrencyAmount(type); }
        int64_t GetSaleCurrencyAmount(CurrencyType type) const { return bonusItems.GetCurrencyAmount(type); }
        int64_t GetAdjustedCurrencyAmount(CurrencyType type) const;
        const std::shared_ptr<StoreBundle>& GetStoreBundle() const { return storeBundle; }

        StoreBundleCanPurchaseResult EvaluateCanPurchase() const;
        void RefreshCanPurchase() { canPurchaseResult = EvaluateCanPurchase(); }
        bool NeedsRefresh() const;
        // The end of what this showing sells: its window's end, or the renewal of what its pools drew, whichever comes
        // first; none when neither ends. A game currency purchase after it buys nothing.
        std::optional<DateTime> GetSaleEnd() const;
        std::shared_ptr<PurchaseContext> CapturePurchaseContext() const;
        // Real money goes through the purchase flow; game currency is spent and granted here.
        void Purchase(TransactionResultCallbackPtr callback, std::optional<std::string> compareOfferId) const;

    private:
        void FindTimes(DateTime& start, DateTime& end) const;
        // The bundle's item on the snapshot's wall, or null.
        const StoreWallItem* WallItem() const;

        DateTime snapshotTime;
        HString storefrontId;
        HString wallId;
        PurchaseableItems allItems;
        PurchaseableItems baseItems;
        PurchaseableItems bonusItems;
        DateTime startTime;
        DateTime endTime;
        HString featuredComicId;
        StoreBundleCanPurchaseResult canPurchaseResult = StoreBundleCanPurchaseResult::CanPurchase;
        std::shared_ptr<StoreBundle> storeBundle;
    };

    virtual ~StoreBundle() = default;
    virtual void CopyFrom(const StoreBundle& other);
    virtual std::string_view addressableGroupId() const { return "Store"; }
    virtual void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;

    std::string GetID() const { return ID.ToString(); }
    std::string GetStoreBundleIdToOverride() const { return storeBundleIdToOverride.ToString(); }
    std::string GetPresentationBucket() const { return presentationBucket.ToString(); }
    std::string GetItemID() const { return cost.itemID.ToString(); }
    std::string GetUpsellText() const { return upsellText.ToString(); }
    std::string GetDescriptionText() const { return descriptionText.ToString(); }
    std::string GetBundleTitle() const { return bundleTitle.ToString(); }
    std::string GetAnalyticsFeaturedCharacter() const { return analyticsFeaturedCharacter.ToString(); }
    std::string GetAnalyticsCurrencyType() const { return analyticsCurrencyType.ToString(); }
    bool GetIsPinned() const { return isPinned; }
    int GetSortPriority() const { return sortPriority; }
    int GetAllianceCP() const { return allianceCP; }
    int GetOverridePriority() const { return overridePriority; }
    int GetPresentationPriority() const { return presentationPriority; }
    bool IsIAP() const { return cost.isIAP; }
    const std::vector<std::shared_ptr<StoreBundleCondition>>& GetConditions() const { return conditions; }
    const FilePath& GetIconFilePath() const { return iconFilePath; }
    std::string GetPriceString() const { return cost.GetPriceString(); }
    int64_t GetCurrencyAmount(CurrencyType type) const { return items.GetCurrencyAmount(type); }
    const StoreWallItemDisplayConfig* GetDisplayConfig(std::string_view id) const;
    const StoreWallItemDisplayConfig* GetDisplyConfig(std::string_view id) const { return GetDisplayConfig(id); }

    // The fixed items and this player's pool draws.
    PurchaseableItems CaptureBaseItems() const;
    bool HaveDynamicContentsChangedSince(DateTime time) const;
    // The first renewal after `time` of what its pools draw; zero when nothing renews.
    DateTime NextDynamicContentsChange(DateTime time) const;
    StoreBundleCanPurchaseResult EvaluateBaseCanPurchaseConditions() const;
    bool MeetsBaseDisplayConditions() const;
    bool IsVisible(const StoreBundleVisibilityContext& context) const;
    // Whether it would be visible with its price known: a real-money bundle before the store has given its price.
    bool IsVisibleOnceItsPriceIsKnown(const StoreBundleVisibilityContext& context) const;
    bool FitsInPresentationBucket(const StoreBundleVisibilityContext& context) const;

    // Overrides of the developer commands and the daily bundles, for the life of the process. Setting an id that has
    // a value already is refused until it is unset.
    [[nodiscard]] static bool SetForcedVisibility(std::string_view id, Ternary value);
    static void SetForcedVisibilityForAll(Ternary value) { forceAll = value; }
    static void ResetAllForcedVisibility();
    static Ternary GetForcedVisibility(std::string_view id);
    static bool AnyForcedVisible();
    static DateTime GenerateStartTimeForForcedVisibility();
    static DateTime GenerateEndTimeForForcedVisibility();
    // Its own id's value, else that of its daily bundle.
    Ternary GetForcedVisibility() const;

    HString ID;
    Cost cost;
    PurchaseableItems items;
    std::vector<std::shared_ptr<StorePoolDrawData>> poolDrawData;
    std::vector<std::shared_ptr<StoreBundleCondition>> conditions;
    HString defaultMCName;
    HString saleMCName;
    HString storeBundleIdToOverride;
    int overridePriority = 0;
    std::vector<HString> walls_DEPRECATED;
    SerializableDictionary<HString, std::shared_ptr<StoreWallItemDisplayConfig>> displayConfigs;
    HString presentationBucket;
    int presentationPriority = 0;
    HString analyticsFeaturedCharacter;
    HString analyticsCurrencyType;
    bool isPinned = false;
    int sortPriority = 0;
    HString upsellText;
    HString descriptionText;
    HString bundleTitle;
    FilePath iconFilePath;
    int allianceCP = 0;
    int allianceStreakRewardCP = 0;
    HString tempPretendStoreBundleIDForPools;
    HString featuredComicId;
    HString confirmationSubheaderText;
    HString legacyDailyBundleDefinitionId;

private:
    static inline std::map<std::string, bool, std::less<>> forcedBundleIds;
    static inline Ternary forceAll = Ternary::Unset;
};

// How a group of bundles is shown: how many at once (negative: any number), and for how long after a purchase from it
// none is added.
class PresentationBucketProperties {
public:
    virtual ~PresentationBucketProperties() = default;
    virtual void CopyFrom(const PresentationBucketProperties& other) { *this = other; }

    int capacity = -1;
    float cooldownMinutes = 0;
};

}  // namespace tsr
