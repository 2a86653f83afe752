/*
 * Gives the merge query and the merge itself bodies built on the TSR_UNBUILT marker; the query's
 * stated answer is false.
 */
#include "alliance/offensive_activity.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

bool OffensiveActivity::CanMergeActity(const OffensiveActivity&) const {
    TSR_UNBUILT();
    return false;
}

void OffensiveActivity::MergeActity(const OffensiveActivity&) {
    TSR_UNBUILT();
}

}  // namespace tsr
