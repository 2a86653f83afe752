#pragma once

#include <string_view>

#include "core/components/singleton_behaviour.h"

namespace tsr {

// Reports the player's achievements to the platform's games service, and opens its view of them.
class AchievementManager : public SingletonBehaviour<AchievementManager> {
public:
    static constexpr std::string_view DebugName = "Achievements";

    // In percent; 100 unlocks.
    static void ProgressAchievement(std::string_view id, int percent);
    static void UnlockAchievement(std::string_view id);
    static void DisplayAchievementUI();
};

}  // namespace tsr
