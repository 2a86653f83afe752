/*
 * Passes preloads on to the effect manager under one window's name and keeps their ids for
 * unloading.
 */
#include "app/fx/fx_factory.h"

#include "app/fx/fx_manager.h"

namespace tsr {

void FxFactory::Prefetch(std::string_view fxId) {
    if (FXManager* manager = FXManager::Inst()) {
        manager->Prefetch(windowName, fxId);
        prefetchedFxs.Add(fxId);
    }
}

void FxFactory::UnloadAll() {
    // The set is emptied before the loop, so a second call unloads nothing.
    for (const std::string& fxId : std::exchange(prefetchedFxs, {})) {
        if (FXManager* manager = FXManager::Inst()) {
            manager->UnloadVfx(windowName, fxId);
        }
    }
}

}  // namespace tsr
