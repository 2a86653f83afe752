#pragma once

namespace tsr {

// Delivers each script event to the comparators that are active.
class EventComparatorManager {
public:
    // Makes every comparator inactive.
    static void ResetEventComparator();
};

}  // namespace tsr
