/*
 * Describes the fields that the war replies inherit, and the names of the opt-in states.
 */
#include "net/war/ava_request_result.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(AvARequestResult) {
    TSR_FIELD(success);
    TSR_FIELD(message);
}

TSR_ENUM(OptInState, Unknown, OptedIn, OptedOut, PendingOptIn, PendingOptOut);

}  // namespace tsr
