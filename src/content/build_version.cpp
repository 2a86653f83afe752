/*
 * Maps the build's version record and gives its major version as a number.
 */
#include "content/build_version.h"

#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"

namespace tsr {

TSR_TYPE(BuildVersion) {
    TSR_FIELD(MajorBuildVersion);
    TSR_FIELD(ChangeListVersion);
    TSR_FIELD(gameServerType).With(EnumConverter());
    TSR_FIELD(LastRepositoryCL);
    TSR_FIELD(binaryVersions);
    TSR_FIELD(subBuildVersion);
    TSR_FIELD(ContentRemoteAddress);
}

int BuildVersion::MajorBuildVersionInt() const {
    // Drops the fraction, so "263.0" gives 263; text that is no number gives 0.
    return TruncateToInt(ParseFloat(MajorBuildVersion).value_or(0));
}

}  // namespace tsr
