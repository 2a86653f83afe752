#include "app/fx/fx_manager.h"
#include "engine/content/asset_reference.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void FXManager::Prewarm(const AssetReference&) {
    TSR_UNBUILT();
}

void FXManager::UnloadFX(const AssetReference&) {
    TSR_UNBUILT();
}

}  // namespace tsr
