/*
 * Describes the last seen chat message's two fields and their keys.
 */
#include "content/records/last_seen_chat_data.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(LastSeenChatData) {
    TSR_FIELD(playerGuid).Key("PlayerGuid");
    TSR_FIELD(timestamp).Key("Timestamp");
}

}  // namespace tsr
