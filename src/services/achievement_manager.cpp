/*
 * Passes achievement progress and the request to show achievements on to the PlatformManager
 * instance, and does nothing when there is none.
 */
#include "services/achievement_manager.h"

#include "engine/reflect/describe.h"
#include "platform/platform_manager.h"

namespace tsr {

TSR_TYPE(AchievementManager, Component) {}

void AchievementManager::ProgressAchievement(std::string_view id, int percent) {
    if (const Ref<PlatformManager> platform = PlatformManager::Inst()) {
        platform->SetAchievementProgress(std::string(id), static_cast<float>(percent));
    }
}

void AchievementManager::UnlockAchievement(std::string_view id) {
    // An unlock is simply progress of 100 percent, so both take the same path to the platform.
    ProgressAchievement(id, 100);
}

void AchievementManager::DisplayAchievementUI() {
    if (const Ref<PlatformManager> platform = PlatformManager::Inst()) {
        platform->ShowAchievementsUI();
    }
}

}  // namespace tsr
