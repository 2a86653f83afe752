/*
 * Maps the server's records of a season to their keys, from a stage down to its operation. The
 * Season namespace keeps this Offensive apart from the one in the operation's schedule.
 */
#include "net/war/season.h"

#include "engine/reflect/describe.h"

namespace tsr {

namespace Season {

TSR_TYPE(Offensive) {
    TSR_FIELD(guid);
    TSR_FIELD(stage);
    TSR_FIELD(allianceOne).Key("alliance_one");
    // The trailing space belongs to the key; trimming it would no longer match the server's
    // spelling.
    TSR_FIELD(allianceTwo).Key("alliance_two ");
    TSR_FIELD(players);
    TSR_FIELD(domainMap).Key("domain_map");
}

}  // namespace Season

TSR_TYPE(Operation) {
    TSR_FIELD(guid);
    TSR_FIELD(schedule);
    TSR_FIELD(alliances);
    TSR_FIELD(seasonBuff).Key("season_buff");
}

TSR_TYPE(OffensiveStage) {
    TSR_FIELD(operation);
    TSR_FIELD(stageNumber).Key("stage_number");
}

}  // namespace tsr
