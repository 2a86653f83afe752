#pragma once

#include <string>

#include "core/components/singleton_behaviour.h"
#include "platform/engine_virtuals.h"

namespace tsr {

// Runs purchases, from the offer to the grant.
class KelmCommerce : public SingletonBehaviour<KelmCommerce> {
public:
    // Whether the platform's store has described its products.
    bool HasReceivedItemInfo() const;
    bool CanHandlePurchasedItems() const;
    void OnItemPurchased(const std::string& itemId, EPurchaseResult result, const PurchaseReceiptData& receipt);
    void OnItemInfoRefreshed(ERefreshResult result);
};

}  // namespace tsr
