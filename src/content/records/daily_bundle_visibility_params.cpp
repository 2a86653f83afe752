/*
 * Binds a bundle's level limits to their keys; the struct's defaults run from 0 to INT_MAX.
 */
#include "content/records/daily_bundle_visibility_params.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(DailyBundleVisibilityParams) {
    TSR_FIELD(bundleId).Key("BundleId");
    TSR_FIELD(minPlayerLevel).Key("MinPlayerLevel");
    TSR_FIELD(maxPlayerLevel).Key("MaxPlayerLevel");
}

}  // namespace tsr
