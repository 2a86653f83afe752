/*
 * Maps the life cycle and ability text records to their content keys. A timeline nests up to two
 * entries, each described by the first block.
 */
#include "content/records/character_records.h"

#include "core/json/converters.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(LifeCycleEntry) {
    TSR_FIELD(isPrediction).Key("IsPrediction");
    // The written time is in Unix milliseconds: 86400000 is the start of 2 January 1970.
    TSR_FIELD(time).Key("Time").With(UnixMillisecondsConverter());
}

TSR_TYPE(LifeCycleTimeline) {
    // Optional, so a missing entry can be told from one with a default time.
    TSR_FIELD(classicEntry).Key("ClassicEntry");
    TSR_FIELD(latestEntry).Key("LatestEntry");
    TSR_FIELD(limited).Key("Limited");
}

TSR_TYPE(MajorAbilityUpgradeLevel) {
    TSR_FIELD(level).Key("Level");
    TSR_FIELD(abilityDescription).Key("Desc");
    TSR_FIELD(nextLevelAbilityDescription).Key("NextLevelAbilityDesc");
    TSR_FIELD(trapDescriptionAllyMatch).Key("TrapDescAllyMatch");
    TSR_FIELD(trapDescriptionEnemyMatch).Key("TrapDescEnemyMatch");
    TSR_FIELD(boardDescription).Key("BoardDesc");
}

}  // namespace tsr
