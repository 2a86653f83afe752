#pragma once

#include <string>
#include <string_view>

#include "engine/time/date_time.h"

namespace tsr {

struct TargetedDailyBundleRecord;

// Chooses the hero of the daily bundle that is made for this player.
class TargetedBundleGenerator {
public:
    static bool IsTargetedBundleId(std::string_view dailyBundleId);
    // False when no hero suits the player for that window.
    static bool TryGenerateTargetedFeaturedComic(DateTime startTime, DateTime endTime, std::string& comicId);
    // One cover that one of the player's heroes still needs, or false.
    static bool GenerateValidTargetedComic(std::string& comicId);
    // Whether the player was considered for a targeted bundle already in the window [start, end). A mark past the
    // window's end was left by a clock ahead of this one and belongs to a later window: it holds this one back not.
    static bool ConsideredInWindow(DateTime considered, DateTime startTime, DateTime endTime);
    // Whether the last targeted bundle still rests the offer at `now`: its window's end and the delay after it. A
    // record of a window that the clock has not reached was made by a clock ahead of this one and waits for its window.
    static bool RestsTheOffer(const TargetedDailyBundleRecord& record, DateTime now);
};

}  // namespace tsr
