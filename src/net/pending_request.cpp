#include "net/pending_request.h"

#include "engine/reflect/describe.h"
#include "engine/text/guid.h"

namespace tsr {

TSR_TYPE(PendingRequest) {
    type.Polymorphic();
    TSR_FIELD(version).Key("Version");
    TSR_FIELD(id).Key("ID");
    TSR_FIELD(url).Key("URL");
    TSR_FIELD(resendOnFailure).Key("ResendOnFailure");
    TSR_FIELD(addPlayerData).Key("AddPlayerData");
    TSR_FIELD(headerData).Key("HeaderData");
    TSR_FIELD(postData).Key("PostData");
}

PendingRequest::PendingRequest() : id(Guid::New().ToString()) {}

TSR_TYPE(PVECompletedMissionRequest, PendingRequest) {
    type.Alias("PVECompletedMissionRequest");
}

TSR_TYPE(PVPBattleResultRequest, PendingRequest) {
    type.Alias("PVPBattleResultRequest");
}

}  // namespace tsr
