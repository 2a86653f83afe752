/*
 * Takes the store's requests to show rewards, show a vault reset or start a vault pull, logging
 * each once and leaving the store untouched.
 */
#include <string_view>

#include "store/combined/combined_store_purchase.h"
#include "store/screens/ui_combined_store.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void ShowBundlePurchaseRewards(UICombinedStore&, std::string_view) {
    TSR_UNBUILT();
}

void ShowVaultReset(UICombinedStore&, std::string_view) {
    TSR_UNBUILT();
}

void StartVaultPull(UICombinedStore&, const SpriteReference&, bool) {
    TSR_UNBUILT();
}

}  // namespace tsr
