#include <string_view>

#include "store/combined/combined_store_purchase.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void ShowBundlePurchaseRewards(UICombinedStore&, std::string_view) {
    TSR_UNBUILT();
}

}  // namespace tsr
