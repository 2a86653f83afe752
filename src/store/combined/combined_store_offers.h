#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/records/color_type.h"
#include "content/records/currency_type.h"
#include "content/records/purchaseable_items.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "core/ids/file_path.h"
#include "engine/content/asset_reference.h"
#include "engine/time/date_time.h"
#include "store/store_bundle.h"

namespace tsr {

class ComicPackOffer;
class ComicWidgetSmallConfig;
class StoreWallItemDisplayConfigCombinedStoreWidget;
class VaultOffer;
class VaultPrice;
struct ComicOfferInfo;
class DailyBundleDefinition;
struct DailyBundleSnapshot;
struct VaultInstance;
struct VaultOfferInfo;

// One price of a vault as the store lists it.
struct CombinedStoreVaultPackData {
    // Whether the pack shows something else than `newPack`.
    bool NeedsRefresh(const CombinedStoreVaultPackData& newPack) const;

    // Also the id of the pack token that pays for it.
    std::string priceId;
    // 0 marks the reset price.
    int drawCount = 0;
    int64_t haveTokensCount = 0;
    int costHeroPoints = 0;
    bool discounted = false;
    int discountCostHeroPoints = 0;
    bool locked = false;
    bool requiresToken = false;
    std::string missingRequiredTokenLocToken;
    int costOrix = 0;
    int discountCostOrix = 0;
    int costCommandPoints = 0;
    int discountCostCommandPoints = 0;
};

// A vault offer's own texts and state.
struct CombinedStoreVaultOfferData {
    CombinedStoreVaultOfferData() = default;
    CombinedStoreVaultOfferData(const VaultOfferInfo& offerInfo, const VaultOffer& vaultOffer,
                                const VaultInstance& vaultInstance);

    std::string offerId;
    std::string titleLocToken;
    // Comics already claimed from the vault.
    int collected = 0;
    bool expired = false;
    DateTime expiresAt;
};

// One comic of a vault.
struct CombinedStoreVaultRewardData {
    CombinedStoreVaultRewardData() = default;
    CombinedStoreVaultRewardData(std::string comicId, bool earned, int counter)
        : comicId(std::move(comicId)), earned(earned), counter(counter) {}

    std::string comicId;
    bool earned = false;
    // Its position in the vault.
    int counter = 0;
};

// A vault offer of the combined store: its prices in price order and its comics in vault order.
class CombinedStoreVaultOffer {
public:
    void Setup(const VaultOfferInfo& offerInfo, const VaultOffer& vaultOffer, const VaultInstance& vaultInstance);
    // Whether the price's first-purchase discount is on offer today.
    static bool DailyDealIsActive(const VaultPrice& price);
    bool NeedsRefresh(const CombinedStoreVaultOffer& newOffer) const;

    CombinedStoreVaultOfferData offerData;
    std::vector<CombinedStoreVaultPackData> packs;
    std::vector<CombinedStoreVaultRewardData> rewards;
};

// What a vault offer widget is handed.
struct CombinedStoreVaultOfferView {
    const std::string& GetOfferId() const { return offer->offerData.offerId; }
    const CombinedStoreVaultOfferData& GetOfferData() const { return offer->offerData; }
    const std::vector<CombinedStoreVaultPackData>& GetPacks() const { return offer->packs; }
    const std::vector<CombinedStoreVaultRewardData>& GetRewards() const { return offer->rewards; }
    // Summed over every price.
    int64_t GetHaveTokensCount() const;

    std::shared_ptr<CombinedStoreVaultOffer> offer;
};

// What the combined store shows of one bundle offer, a daily bundle or a store bundle.
class CombinedStoreBundleOfferData {
public:
    CombinedStoreBundleOfferData() = default;
    CombinedStoreBundleOfferData(const DailyBundleSnapshot& snapshot, const DailyBundleDefinition& definition);
    CombinedStoreBundleOfferData(const StoreBundle::Snapshot& snapshot,
                                 const StoreWallItemDisplayConfigCombinedStoreWidget* displayConfig);

    // The rewards as the prize popup sums them up. Currency amounts are by currency type (9 entries) and reward amounts
    // by reward id; each stays empty when there is nothing to say: no currency, or every comic comes once.
    void ExtractRewardSummaryData(std::string& titleLocToken, std::vector<std::string>& rewardIds,
                                  std::vector<int>& rewardAmounts, std::vector<int>& currencyAmounts) const;

    std::string offerId;
    // The daily bundle behind the offer; a store bundle's legacy id.
    std::string dailyBundleDefinitionId;
    std::string titleLocToken;
    std::string descriptionLocToken;
    std::string upsellLocToken;
    std::string confirmationSubheaderLocToken;
    CurrencyType priceCurrencyType{};
    int64_t priceCurrencyAmount = 0;
    bool hasRealMoneyPrice = false;
    std::string customPriceString;
    // False: coming soon.
    bool currentlyAvailable = false;
    bool purchased = false;
    // How many more the offer sells now, where its wall gives it a count; 0 without one, or once it is sold out.
    int remaining = 0;
    DateTime startTime;
    DateTime endTime;
    std::string featuredComicId;
    std::string analyticsFeaturedCharacter;
    int commandPointsForAlliance = 0;
    std::vector<Currency> currencyRewards;
    std::vector<PurchaseableComic> nonFeaturedComicRewards;
    ColorType backgroundColor = ColorType::None;
    FilePath iconFilePath;
    bool isPinned = false;
    int sortPriority = 0;
};

// One line of a bundle's contents.
class CombinedStoreBundleContentItem {
public:
    static constexpr const char* CURRENCY = "currency";
    static constexpr const char* ITEM_ICON = "item_icon";
    static constexpr const char* COMIC = "comic";

    std::string type;
    // The currency type's name.
    std::string currencyType;
    int64_t currencyAmount = 0;
    std::string comicId;
    SpriteReference iconFilePath;
    int quantity = 0;
    std::shared_ptr<ComicWidgetSmallConfig> comicConfig;
};

// A bundle offer of the combined store, with its backgrounds.
struct CombinedStoreBundleOffer {
    CombinedStoreBundleOffer() = default;
    CombinedStoreBundleOffer(std::shared_ptr<CombinedStoreBundleOfferData> data,
                             std::vector<DynamicTextureSubstitutionSpec> images)
        : offerData(std::move(data)), backgroundImages(std::move(images)) {}
    CombinedStoreBundleOffer(const DailyBundleSnapshot& snapshot, const DailyBundleDefinition& definition);
    CombinedStoreBundleOffer(const StoreBundle::Snapshot& snapshot,
                             const StoreWallItemDisplayConfigCombinedStoreWidget* displayConfig);

    bool NeedsRefresh(const CombinedStoreBundleOffer& newOffer) const;
    static std::vector<CombinedStoreBundleContentItem> GenerateContents(const CombinedStoreBundleOfferData& offerData);
    static std::shared_ptr<ComicWidgetSmallConfig> GetFeaturedComicConfig(
        const CombinedStoreBundleOfferData& offerData);

    std::shared_ptr<CombinedStoreBundleOfferData> offerData;
    std::vector<DynamicTextureSubstitutionSpec> backgroundImages;
};

// What a bundle offer widget is handed.
struct CombinedStoreBundleOfferView {
    const std::string& GetOfferId() const { return offer.offerData->offerId; }
    const std::shared_ptr<CombinedStoreBundleOfferData>& GetOfferData() const { return offer.offerData; }
    const std::vector<DynamicTextureSubstitutionSpec>& GetBackgroundImages() const { return offer.backgroundImages; }

    CombinedStoreBundleOffer offer;
};

// One pack of a comic-pack offer.
struct CombinedStoreComicPackData {
    bool NeedsRefresh(const CombinedStoreComicPackData& newPack) const;

    std::string packId;
    // The most tokens opened at once.
    int maxTokenOpenCount = 0;
    int64_t haveTokensCount = 0;
    std::string upsellLocToken;
    std::string largeUpsellLocToken;
    std::string upsellTokenComicLink;
    float bonusDropRateForUpsell = 0;
    // Comics per pack.
    int numComics = 0;
    int costOrix = 0;
    int costHeroPoints = 0;
    int costCommandPoints = 0;
    std::string highlightFrame;
    bool discounted = false;
    int discountCostOrix = 0;
    int discountCostHeroPoints = 0;
    bool containsRarity3Shards = false;
    bool containsRarity4Shards = false;
    bool containsRarity5Shards = false;
    bool containsRarity6Shards = false;
    bool containsSupportShards = false;
    int numShardsContained = 0;
    std::optional<std::vector<DynamicTextureSubstitutionSpec>> backgroundImages;
};

// A comic-pack offer's own texts and state.
struct CombinedStoreComicOfferData {
    CombinedStoreComicOfferData() = default;
    CombinedStoreComicOfferData(const ComicOfferInfo& offerInfo, const ComicPackOffer& comicPackOffer);

    // Compares the expiry alone.
    bool NeedsRefresh(const CombinedStoreComicOfferData& newData) const;

    std::string offerId;
    std::string titleLocToken;
    std::string bannerLocToken;
    std::string getYourCoversLocToken;
    std::string colorPaletteOverride;
    bool showDropTable = false;
    bool showIndividualDropTables = false;
    bool expired = false;
    DateTime expiresAt;
    bool tokenOnlyOffer = false;
    bool showPacksWithZeroTokens = false;
    bool supports = false;
    std::string packBackgroundFrameOverride;
};

// A comic-pack offer of the combined store with its packs.
class CombinedStoreComicOffer {
public:
    void Setup(const ComicOfferInfo& offerInfo, const ComicPackOffer& comicPackOffer);
    bool NeedsRefresh(const CombinedStoreComicOffer& newOffer) const;

    CombinedStoreComicOfferData offerData;
    std::vector<DynamicTextureSubstitutionSpec> backgroundImages;
    std::vector<CombinedStoreComicPackData> packs;
};

// What a comic offer widget is handed.
class CombinedStoreComicOfferView {
public:
    const std::string& GetOfferId() const { return offer->offerData.offerId; }
    const CombinedStoreComicOfferData& GetOfferData() const { return offer->offerData; }
    const std::vector<CombinedStoreComicPackData>& GetPacks() const { return offer->packs; }
    const std::vector<DynamicTextureSubstitutionSpec>& GetBackgroundImages() const { return offer->backgroundImages; }
    // Each pack id counted once.
    int64_t GetHaveTokensCount() const;

    std::shared_ptr<CombinedStoreComicOffer> offer;
};

}  // namespace tsr
