// What a bundle offer lists of its contents, and the cover of its featured comic.
#include <string>

#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/records/purchaseable_items.h"
#include "engine/reflect/enum.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "store/combined/combined_store_offers.h"

namespace tsr {

// Null when no comic is featured or its id has no character data; GenerateContents then leaves the
// featured entry out.
std::shared_ptr<ComicWidgetSmallConfig> CombinedStoreBundleOffer::GetFeaturedComicConfig(
    const CombinedStoreBundleOfferData& offerData) {
    if (offerData.featuredComicId.empty()) {
        return nullptr;
    }
    const std::optional<CharacterBaseDataView> character =
        CharacterManager::GetCharacterBaseDataView(offerData.featuredComicId);
    if (!character) {
        return nullptr;
    }
    // The name passed in joins offer and comic: offer "spring" with comic "ant" gives
    // "CSB_spring_Featured_ant", so two offers that feature the same comic pass different names.
    return std::make_shared<ComicWidgetSmallConfig>(
        character->GetConfig("CSB_" + offerData.offerId + "_Featured_" + offerData.featuredComicId));
}

// Builds the list in a fixed order: the featured comic, then the currencies, then the other comics
// in their stored order. An entry that cannot be shown is skipped, so the list can be shorter than
// the offer's rewards, or empty.
std::vector<CombinedStoreBundleContentItem> CombinedStoreBundleOffer::GenerateContents(
    const CombinedStoreBundleOfferData& offerData) {
    std::vector<CombinedStoreBundleContentItem> items;
    if (std::shared_ptr<ComicWidgetSmallConfig> featured = GetFeaturedComicConfig(offerData)) {
        CombinedStoreBundleContentItem& item = items.emplace_back();
        item.type = CombinedStoreBundleContentItem::COMIC;
        // Read before the move on the next line, which leaves featured null.
        item.comicId = featured->identifier;
        item.comicConfig = std::move(featured);
    }
    for (const Currency& currency : offerData.currencyRewards) {
        if (currency.IsValid() && currency.amount > 0) {
            CombinedStoreBundleContentItem& item = items.emplace_back();
            item.type = CombinedStoreBundleContentItem::CURRENCY;
            item.currencyType = EnumName(currency.currencyType);
            item.currencyAmount = currency.amount;
        }
    }
    for (const PurchaseableComic& reward : offerData.nonFeaturedComicRewards) {
        const std::string comicId = reward.comicId.ToString();
        const std::optional<ComicBaseDataView> comic = ComicManager::GetComicBaseDataView(comicId);
        if (!comic) {
            continue;
        }
        // The large reward icon is preferred, then the small one; the comic's cover is used only
        // when neither is set.
        SpriteReference icon = comic->GetRewardLargeIconFilePath();
        if (!icon.IsSet()) {
            icon = comic->GetRewardSmallIconFilePath();
        }
        if (icon.IsSet()) {
            CombinedStoreBundleContentItem& item = items.emplace_back();
            item.type = CombinedStoreBundleContentItem::ITEM_ICON;
            item.comicId = comicId;
            item.iconFilePath = std::move(icon);
            item.quantity = reward.amount;
            continue;
        }
        std::shared_ptr<ComicWidgetSmallConfig> cover = comic->GetWidgetSmallConfig();
        if (!cover) {
            continue;
        }
        // No quantity is set on a cover entry; the amount goes into the abilities that have a
        // level. With an amount of 5, levels 3, 0 and 1 become 5, 0 and 5.
        for (ComicWidgetSmallConfigAbility& ability : cover->abilities) {
            if (ability.level > 0) {
                ability.level = reward.amount;
            }
        }
        CombinedStoreBundleContentItem& item = items.emplace_back();
        item.type = CombinedStoreBundleContentItem::COMIC;
        item.comicId = comicId;
        item.comicConfig = std::move(cover);
    }
    return items;
}

}  // namespace tsr
