/*
 * Maps the fields of SaveResult to their names in the save reply; Key sets a name that differs
 * from the member's, such as "time" for timeStamp, and has to match the sender's spelling.
 */
#include "save/save_result.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(SaveResult) {
    TSR_FIELD(data);
    TSR_FIELD(savedOn).Key("saved_on");
    TSR_FIELD(saveCounter).Key("save_counter");
    TSR_FIELD(timeStamp).Key("time");
    TSR_FIELD(auth).With(EnumConverter());
    TSR_FIELD(requiredVersionData).Key("required_version");
    TSR_FIELD(playerGuid).Key("player_guid");
    TSR_FIELD(linkedEmail).Key("linked_email");
    TSR_FIELD(saveLineage).Key("save_lineage");
    TSR_FIELD(playedElsewhere).Key("played_elsewhere");
    TSR_FIELD(orders).Key("orders");
    TSR_FIELD(keys);
}

}  // namespace tsr
