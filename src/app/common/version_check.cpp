#include "app/common/kelm_constants.h"
#include "app/common/server_environment.h"
#include "save/version_data.h"

namespace tsr {

// A version that the server asks for is held against the running build, which the app knows.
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
