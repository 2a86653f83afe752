#pragma once

#include <cstdint>
#include <string>

#include "core/ids/hstring.h"

namespace tsr {

// What the store's product id of an item is. The default one is invalid.
struct ProductID {
    ProductID() = default;
    explicit ProductID(HString id) : isValid(true), productID(id) {}
    explicit ProductID(std::string_view id) : ProductID(HString::Create(id)) {}

    // Two invalid ids are equal; valid ones compare their texts.
    bool operator==(const ProductID& other) const;
    bool Equals(const ProductID& other) const { return isValid == other.isValid && productID == other.productID; }
    std::string ToString() const { return productID.ToString(); }

    bool isValid = false;
    HString productID;
};

// What the store says of one product.
struct ProductInfo {
    // "ProductInfo(ID:…, name:…, price:… …)".
    std::string ToString() const;

    ProductID productID;
    HString name;
    HString description;
    float fPrice = 0;
    HString sPrice;  // As the store formats it.
    float priceValue = 0;
    HString currencyCode;
    float USDPrice = 0;  // An estimate.
};

// How a real-money item is consumed. Saved as "Consumable", "DLC" or "Subscription" as well as by its own name.
enum class ItemType { ItemTypeConsumable, ItemTypeDLC, ItemTypeSubscription };

enum class SubscriptionPeriodUnit {
    kSubscriptionPeriodUnitWeek,
    kSubscriptionPeriodUnitMonth,
    kSubscriptionPeriodUnitYear
};

struct SubscriptionPeriod {
    SubscriptionPeriodUnit unit = SubscriptionPeriodUnit::kSubscriptionPeriodUnitWeek;
    int value = 0;
};

// What a real-money product gives: one item of the store data, with what the store said of it.
class ItemInfo {
public:
    void CopyFrom(const ItemInfo& other) { *this = other; }

    HString ID;
    ItemType type = ItemType::ItemTypeConsumable;
    int USDCentsPrice = 0;
    SubscriptionPeriod subscriptionPeriod;
    SubscriptionPeriod freeTrialDuration;
    HString group;
    ProductInfo productInfo;  // Filled from the store; its product id must be in the data.
};

// What the platform's store says of a product.
class SkuDetails {
public:
    void CopyFrom(const SkuDetails& other) { *this = other; }

    std::string Name;
    std::string Description;
    bool isOffer = false;
    bool isBundle = false;
    std::string PurchasedItems;
};

}  // namespace tsr
