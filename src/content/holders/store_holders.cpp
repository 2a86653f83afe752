/*
 * Describes the store's data for reading, copies one holder into another, and lists the assets of
 * daily bundles and vault offers. The copies treat members in two ways: collections of shared
 * records go through ICopyableExtensions, while numbers, names and tables of numbers are simply
 * assigned. Both GetContent methods ignore the label they are given and hand their records to
 * AddEachUnderItsId. The record types are only declared in the header, so their definitions are
 * included here.
 */
#include "content/holders/store_holders.h"

#include <optional>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/daily_bundle_definition.h"
#include "content/records/daily_bundle_visibility_params.h"
#include "content/records/early_user_records.h"
#include "content/records/item_info.h"
#include "content/records/vault_offer.h"
#include "core/ids/hstring.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(DailyBundleConfigHolder) {
    TSR_FIELD(dailyBundleVisibilityGroups).Key("DailyBundleVisibilityGroups");
    TSR_FIELD(dailyBundleDefinitions).Key("DailyBundleDefinitions");
    TSR_FIELD(allowedTargetedBundleRarity).Key("AllowedTargetedBundleRarity");
    TSR_FIELD(targetedDailyBundleDelayMinSeconds).Key("TargetedDailyBundleDelayMinSeconds");
    TSR_FIELD(targetedDailyBundleDelayMaxSeconds).Key("TargetedDailyBundleDelayMaxSeconds");
    TSR_FIELD(targetedBundleExcludedCovers).Key("TargetedBundleExcludedCovers");
    TSR_FIELD(targetedBundleMinTimeRemainingToShowSeconds).Key("TargetedBundleMinTimeRemainingToShowSeconds");
}

TSR_TYPE(EarlyUserSales) {
    TSR_FIELD(sales);
    TSR_FIELD(MOTDs);
}

TSR_TYPE(MicrotransactionsData) {
    TSR_FIELD(PC);
    TSR_FIELD(IOS);
    TSR_FIELD(Android);
    TSR_FIELD(Amazon);
    TSR_FIELD(SkuDetails);
    TSR_FIELD(productRefreshIntervalSeconds);
    TSR_FIELD(exchangeRates);
    TSR_FIELD(analyticsPriceMultipliers);
}

TSR_TYPE(VaultDataHolder) {
    TSR_FIELD(vaultOfferPrices);
    TSR_FIELD(data);
}

void DailyBundleConfigHolder::CopyFrom(const DailyBundleConfigHolder& other) {
    // Plain assignment would copy only the pointers and leave both holders sharing the same
    // records, so a new member that holds shared_ptr belongs with these two calls.
    ICopyableExtensions::CopyFrom(dailyBundleVisibilityGroups, other.dailyBundleVisibilityGroups);
    ICopyableExtensions::CopyFrom(dailyBundleDefinitions, other.dailyBundleDefinitions);
    // The copy is written member by member, so a field added to the holder needs a line here too,
    // or it keeps its old value.
    allowedTargetedBundleRarity = other.allowedTargetedBundleRarity;
    targetedDailyBundleDelayMinSeconds = other.targetedDailyBundleDelayMinSeconds;
    targetedDailyBundleDelayMaxSeconds = other.targetedDailyBundleDelayMaxSeconds;
    targetedBundleExcludedCovers = other.targetedBundleExcludedCovers;
    targetedBundleMinTimeRemainingToShowSeconds = other.targetedBundleMinTimeRemainingToShowSeconds;
}

void DailyBundleConfigHolder::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    // Only the bundle definitions are listed; the visibility groups add nothing to outList.
    AddEachUnderItsId(outList, dailyBundleDefinitions);
}

void MicrotransactionsData::CopyFrom(const MicrotransactionsData& other) {
    ICopyableExtensions::CopyFrom(PC, other.PC);
    ICopyableExtensions::CopyFrom(IOS, other.IOS);
    ICopyableExtensions::CopyFrom(Android, other.Android);
    ICopyableExtensions::CopyFrom(Amazon, other.Amazon);
    ICopyableExtensions::CopyFrom(SkuDetails, other.SkuDetails);
    productRefreshIntervalSeconds = other.productRefreshIntervalSeconds;
    // The last member copied: if analyticsPriceMultipliers has 0.5 for a key here and 0.7 in
    // `other`, it still has 0.5 afterwards.
    exchangeRates = other.exchangeRates;
}

void VaultDataHolder::CopyFrom(const VaultDataHolder& other) {
    ICopyableExtensions::CopyFrom(data, other.data);
    vaultOfferPrices = other.vaultOfferPrices;
}

void VaultDataHolder::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    // Lists the offers alone; vaultOfferPrices adds nothing.
    AddEachUnderItsId(outList, data);
}

}  // namespace tsr
