#include "app/common/version_data.h"

#include "app/common/kelm_constants.h"
#include "app/common/server_environment.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(KelmVersionData) {
    TSR_FIELD(versionMajor).Key("major");
    TSR_FIELD(versionMinor).Key("minor");
    TSR_FIELD(changelist);
}

TSR_TYPE(KelmVersionRequestData) {
    TSR_FIELD(required);
    TSR_FIELD(recommended);
}

bool KelmVersionData::IsLessThanOrEqualToCurrentBuild() const {
    using KelmConstants::kBuildChangelist;
    const int buildMajor = server_environment::GetBuildVersion().MajorBuildVersionInt();
    if (versionMajor != buildMajor) {
        return versionMajor < buildMajor;
    }
    // A build has no minor version, and one without a change list passes every change list.
    return versionMinor < 1 && (kBuildChangelist == 0 || kBuildChangelist >= changelist);
}

}  // namespace tsr
