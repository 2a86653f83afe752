#pragma once

#include <string_view>

namespace tsr {

// Reports the player's achievements to the platform.
class AchievementManager {
public:
    static void UnlockAchievement(std::string_view id);
};

}  // namespace tsr
