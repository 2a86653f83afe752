/*
 * Compares and prints store products, and describes the item records to the JSON layer. An item
 * nests its product info, which nests a product id, so the descriptions build on one another.
 */
#include "content/records/item_info.h"

#include <fmt/format.h>

#include "engine/json/converter.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"

namespace tsr {

// Two invalid ids are equal whatever `productID` still holds. Equals differs: it compares
// `productID` in that case too, and as an HString instead of by its text.
bool ProductID::operator==(const ProductID& other) const {
    if (isValid != other.isValid) {
        return false;
    }
    return !isValid || productID.ToString() == other.productID.ToString();
}

std::string ProductInfo::ToString() const {
    return fmt::format("ProductInfo(ID:{}, name:{}, price:{} {})", productID.ToString(), name.ToString(),
                       sPrice.ToString(), currencyCode.ToString());
}

TSR_ENUM(ItemType, ItemTypeConsumable, ItemTypeDLC, ItemTypeSubscription);
TSR_ENUM(SubscriptionPeriodUnit, kSubscriptionPeriodUnitWeek, kSubscriptionPeriodUnitMonth,
         kSubscriptionPeriodUnitYear);

// No field here is given a key, unlike those of ItemInfo, which nests this type twice.
TSR_TYPE(SubscriptionPeriod) {
    TSR_FIELD(unit);
    TSR_FIELD(value);
}

// The store's product behind an item has to be in the data, so that the store's answers find their item.
TSR_TYPE(ProductID) {
    TSR_FIELD(isValid).Key("IsValid");
    TSR_FIELD(productID).Key("ProductID");
}

TSR_TYPE(ProductInfo) {
    TSR_FIELD(productID);
    TSR_FIELD(name);
    TSR_FIELD(description);
    TSR_FIELD(fPrice);
    TSR_FIELD(sPrice);
    TSR_FIELD(priceValue);
    TSR_FIELD(currencyCode);
    TSR_FIELD(USDPrice);
}

TSR_TYPE(ItemInfo) {
    // The item's own id has the key "ProductID", which also occurs inside the nested product info,
    // where it names the id's text.
    TSR_FIELD(ID).Key("ProductID");
    // The two lists pair up by position, so "DLC" stands for ItemTypeDLC; a new type needs an
    // entry in both.
    TSR_FIELD(type).Key("Type").With(
        EnumConverter("Consumable/DLC/Subscription", "ItemTypeConsumable/ItemTypeDLC/ItemTypeSubscription"));
    TSR_FIELD(USDCentsPrice).Key("USDCentsPrice");
    TSR_FIELD(subscriptionPeriod).Key("SubscriptionPeriod");
    TSR_FIELD(freeTrialDuration).Key("FreeTrialDuration");
    TSR_FIELD(group).Key("Group");
    TSR_FIELD(productInfo).Key("ProductInfo");
}

TSR_TYPE(SkuDetails) {
    TSR_FIELD(Name).Key("Name");
    TSR_FIELD(Description).Key("Description");
    // These two keys begin with a small letter, unlike the other three.
    TSR_FIELD(isOffer).Key("isOffer");
    TSR_FIELD(isBundle).Key("isBundle");
    TSR_FIELD(PurchasedItems).Key("PurchasedItems");
}

}  // namespace tsr
