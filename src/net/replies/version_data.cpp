#include "net/replies/version_data.h"

#include "engine/reflect/describe.h"
#include "net/application_controller.h"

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
    // A build has no minor version, and passes every change list.
    const int buildMajor = ApplicationController::buildVersion().MajorBuildVersionInt();
    return versionMajor == buildMajor ? versionMinor < 1 : versionMajor < buildMajor;
}

}  // namespace tsr
