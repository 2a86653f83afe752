#pragma once

#include <climits>

#include "core/ids/hstring.h"

namespace tsr {

// The player levels at which a daily bundle shows.
struct DailyBundleVisibilityParams {
    void CopyFrom(const DailyBundleVisibilityParams& other) { *this = other; }

    HString bundleId;
    int minPlayerLevel = 0;
    int maxPlayerLevel = INT_MAX;
};

}  // namespace tsr
