#include "net/replies/plain_records.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(GenericResult) {
    TSR_FIELD(success);
    TSR_FIELD(message);
}

TSR_TYPE(GenericSuccessResult) {
    TSR_FIELD(success);
}

TSR_TYPE(AppleCredentials) {
    TSR_FIELD(id_token);
    TSR_FIELD(auth_code);
    TSR_FIELD(session_token);
}

}  // namespace tsr
