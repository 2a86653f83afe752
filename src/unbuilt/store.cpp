#include <optional>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/hstring.h"
#include "engine/reflect/describe.h"
#include "store/combined_store_settings.h"
#include "store/daily_bundle_definition.h"
#include "store/early_user_records.h"
#include "store/item_info.h"
#include "store/kelm_commerce.h"
#include "store/player_purchase_data.h"
#include "store/store_bundle.h"
#include "store/store_bundle_manager.h"
#include "store/store_pool.h"
#include "store/store_wall.h"
#include "store/targeted_bundle_generator.h"
#include "store/vault_manager.h"
#include "store/vault_offer.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

TSR_TYPE(CombinedStoreSettings) {
    TSR_UNBUILT();
}

void StoreWallItemDisplayConfig::SetWallItemForUpdate(const StoreWallCallbacks&, std::string_view, std::string_view) {
    TSR_UNBUILT();
}

void StoreWallItemPurchase::OnClick(const StoreWallCallbacks&) {
    TSR_UNBUILT();
}

}  // namespace tsr
