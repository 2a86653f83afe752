#pragma once

#include <limits>
#include <vector>

namespace tsr {

// The days, counted from the player's day zero, whose once-a-day reward has been claimed, beside the record's mark of
// the day of the last claim. It is a set rather than a mark that only moves forward: a day claimed while the clock
// stood ahead stays claimed when it comes, and holds back no day before it. Every day up to `allTo` counts as claimed:
// the days that the set has let go, and those of a record from before the set.
struct ClaimedDays {
    static constexpr int kNotYetKept = std::numeric_limits<int>::min();
    // Days so long before today that no clock put back is looked for there go into `allTo`.
    static constexpr int kDaysKept = 400;

    bool Has(int day, int lastClaimed) const;
    // Also lets go of the days more than `kDaysKept` before `today`.
    void Add(int day, int today);
    void Forget(int day);
    // Takes up a record from before the set, once: every day up to its last claim counts as claimed, or, for a claim
    // that lies ahead of `today` (made while the clock stood ahead), every day up to today and that one.
    void KeepFrom(int lastClaimed, int today);

    int allTo = kNotYetKept;
    std::vector<int> days;
};

}  // namespace tsr
