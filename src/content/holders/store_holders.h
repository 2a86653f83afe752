/*
 * Holds what the store offers: daily bundles, early sales and messages, products for each
 * platform, and vault offers. Entries are held through shared_ptr to types that are only declared
 * here. The holders with assets to list implement IDynamicContent, and the other two are plain
 * structs.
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

class DailyBundleDefinition;
struct DailyBundleVisibilityParams;
class EarlyUserMOTD;
class EarlyUserSale;
class ItemInfo;
class SkuDetails;
class VaultOffer;

// The daily bundles, and who sees them.
class DailyBundleConfigHolder : public IDynamicContent {
public:
    // Defined in the .cpp, where the record types are complete.
    void CopyFrom(const DailyBundleConfigHolder& other);
    // VaultDataHolder and MOTDSettingsData return the same id, so it does not tell the holders
    // apart.
    std::string_view addressableGroupId() const override { return "Store"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    SerializableDictionary<HString, std::vector<std::shared_ptr<DailyBundleVisibilityParams>>>
        dailyBundleVisibilityGroups;
    SerializableDictionary<HString, std::shared_ptr<DailyBundleDefinition>> dailyBundleDefinitions;
    int allowedTargetedBundleRarity = 0;
    int targetedDailyBundleDelayMinSeconds = 0;
    int targetedDailyBundleDelayMaxSeconds = 0;
    std::vector<HString> targetedBundleExcludedCovers;
    int targetedBundleMinTimeRemainingToShowSeconds = 0;
};

// The sales and messages of a player's first days.
struct EarlyUserSales {
    // Assigns the lists of pointers, so both objects then refer to the same sales and messages,
    // and a change made to one through either object shows in both.
    void CopyFrom(const EarlyUserSales& other) { *this = other; }

    std::vector<std::shared_ptr<EarlyUserSale>> sales;
    std::vector<std::shared_ptr<EarlyUserMOTD>> MOTDs;
};

// What is sold for real money, by the product ids of each platform's store.
struct MicrotransactionsData {
    // Keeps its own analytics multipliers.
    void CopyFrom(const MicrotransactionsData& other);

    SerializableDictionary<HString, std::shared_ptr<ItemInfo>> PC, IOS, Android, Amazon;
    // The type is written with tsr:: because the member has the same name, which would hide the
    // class inside this struct.
    SerializableDictionary<HString, std::shared_ptr<tsr::SkuDetails>> SkuDetails;
    SerializableDictionary<HString, int> productRefreshIntervalSeconds;
    SerializableDictionary<HString, float> exchangeRates, analyticsPriceMultipliers;
};

// The vault offers.
class VaultDataHolder : public IDynamicContent {
public:
    void CopyFrom(const VaultDataHolder& other);
    std::string_view addressableGroupId() const override { return "Store"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    std::vector<HString> vaultOfferPrices;
    SerializableDictionary<HString, std::shared_ptr<VaultOffer>> data;
};

}  // namespace tsr
