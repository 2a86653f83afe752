/*
 * Binds the early-player sale and message records to their stored keys.
 */
#include "content/records/early_user_records.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(EarlyUserSale) {
    // The key differs from the member's name: data must say ItemID, not StoreBundleID.
    TSR_FIELD(storeBundleID).Key("ItemID");
    TSR_FIELD(currencyAwardIncrease).Key("CurrencyAwardIncrease");
    TSR_FIELD(saleHours).Key("SaleHours");
}

TSR_TYPE(EarlyUserMOTD) {
    TSR_FIELD(minPlayerHours).Key("MinPlayerHours");
    TSR_FIELD(maxPlayerHours).Key("MaxPlayerHours");
    TSR_FIELD(message).Key("Message");
}

}  // namespace tsr
