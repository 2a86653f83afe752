/*
 * Keeps claimed days as one closed range up to `allTo` plus a list of single days, so the list
 * stays short while old days still answer as claimed.
 */
#include "content/records/claimed_days.h"

#include <algorithm>

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(ClaimedDays) {
    TSR_FIELD(allTo).Key("AllTo");
    TSR_FIELD(days).Key("Days");
}

bool ClaimedDays::Has(int day, int lastClaimed) const {
    return day == lastClaimed || day <= allTo || std::ranges::find(days, day) != days.end();
}

void ClaimedDays::Add(int day, int today) {
    if (!Has(day, kNotYetKept)) {
        days.push_back(day);
    }
    const int oldest = today - kDaysKept;
    for (const int kept : days) {
        if (kept < oldest) {
            allTo = std::max(allTo, kept);
        }
    }
    std::erase_if(days, [&](int kept) { return kept <= allTo; });
}

void ClaimedDays::Forget(int day) {
    std::erase(days, day);
    if (allTo >= day) {
        // With `allTo` at 10, forgetting day 7 lists 8, 9 and 10 singly and leaves `allTo` at 6.
        for (int claimed = day + 1; claimed <= allTo; ++claimed) {
            days.push_back(claimed);
        }
        allTo = day - 1;
    }
}

void ClaimedDays::KeepFrom(int lastClaimed, int today) {
    if (allTo != kNotYetKept) {
        return;
    }
    if (lastClaimed > today) {
        allTo = today;
        days = {lastClaimed};
    } else {
        // The floor of -1 claims no day from zero on, yet differs from `kNotYetKept`, so a second
        // call returns early.
        allTo = std::max(lastClaimed, -1);
    }
}

}  // namespace tsr
