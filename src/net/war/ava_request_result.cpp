#include "net/war/ava_request_result.h"

#include "engine/reflect/describe.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

TSR_TYPE(AvARequestResult) {
    TSR_FIELD(success);
    TSR_FIELD(message);
}

TSR_ENUM(OptInState, Unknown, OptedIn, OptedOut, PendingOptIn, PendingOptOut);

std::string OwnPublicGUID() {
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    return loader && loader->selectedPlayerData ? loader->selectedPlayerData->publicGUID : "";
}

}  // namespace tsr
