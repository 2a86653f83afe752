#pragma once

#include <string>
#include <string_view>

#include "engine/time/date_time.h"

namespace tsr {

// Chooses the hero of the daily bundle that is made for this player.
class TargetedBundleGenerator {
public:
    static bool IsTargetedBundleId(std::string_view dailyBundleId);
    // False when no hero suits the player for that window.
    static bool TryGenerateTargetedFeaturedComic(DateTime startTime, DateTime endTime, std::string& comicId);
    // One cover that one of the player's heroes still needs, or false.
    static bool GenerateValidTargetedComic(std::string& comicId);
};

}  // namespace tsr
