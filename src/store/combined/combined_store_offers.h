#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/board/color_type.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "core/ids/file_path.h"
#include "engine/time/date_time.h"
#include "save/currency_type.h"
#include "store/purchaseable_items.h"

namespace tsr {

// What the combined store shows of one bundle offer, a daily bundle or a store bundle.
class CombinedStoreBundleOfferData {
public:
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

// A bundle offer of the combined store, with its backgrounds.
struct CombinedStoreBundleOffer {
    std::shared_ptr<CombinedStoreBundleOfferData> offerData;
    std::vector<DynamicTextureSubstitutionSpec> backgroundImages;
};

}  // namespace tsr
