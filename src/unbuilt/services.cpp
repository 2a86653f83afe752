#include "services/deep_links/deep_link_manager.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void DeepLinkManager::ClearPendingDeepLinkParams() {
    TSR_UNBUILT();
}

}  // namespace tsr
