/*
 * Hands out the sales and MOTDs for early users from the global cache, with empty lists while the
 * cache has no such record.
 */
#include "store/early_user_records.h"

#include "app/settings/global_cache_manager.h"
#include "content/holders/store_holders.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(EarlyUserSaleConfig, Component) {}

const EarlyUserSales* EarlyUserSaleConfig::config() {
    return GlobalCacheManager::Data().earlyUserSales;
}

// The list is a copy but its entries are shared with the cache, so changing an entry changes it
// for everyone.
std::vector<std::shared_ptr<EarlyUserSale>> EarlyUserSaleConfig::GetSales() {
    const EarlyUserSales* sales = config();
    return sales ? sales->sales : std::vector<std::shared_ptr<EarlyUserSale>>{};
}

std::vector<std::shared_ptr<EarlyUserMOTD>> EarlyUserSaleConfig::GetMOTDs() {
    const EarlyUserSales* sales = config();
    return sales ? sales->MOTDs : std::vector<std::shared_ptr<EarlyUserMOTD>>{};
}

}  // namespace tsr
