/*
 * Writes the version into a label from a routine that waits for the locale and the settings.
 */
#include "app/widgets/game_version_displayer.h"

#include "app/common/kelm_utilities.h"
#include "app/settings/global_cache_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(GameVersionDisplayer, Component) {
    TSR_FIELD(versionText);
}

void GameVersionDisplayer::RefreshVersion() {
    if (Object().ActiveInHierarchy()) {
        Refresh();
    }
}

void GameVersionDisplayer::Refresh() {
    // Passing the last handle in lets a new refresh replace one that is still waiting, so two do
    // not run side by side.
    refreshHandle = Routines::RunSingleton(RefreshAsync(), refreshHandle, SingletonPolicy::AbortAndUnpause);
}

Routine GameVersionDisplayer::RefreshAsync() {
    co_await WaitUntil([] {
        // Both are fetched anew at each check, since either may not exist yet when waiting begins.
        const LocalizationManager* texts = LocalizationManager::Inst();
        const GlobalCacheManager* settings = GlobalCacheManager::Inst();
        return texts && texts->CurrentLocale() && settings && settings->IsLoaded();
    });
    versionText->SetText(KelmUtilities::GetVersionString());
}

}  // namespace tsr
