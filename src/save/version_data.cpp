/*
 * Describes the two version structs for reflection, with shorter keys for the major and minor
 * numbers.
 */
#include "save/version_data.h"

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

}  // namespace tsr
