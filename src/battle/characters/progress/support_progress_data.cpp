/*
 * Binds a support's progress to its data keys. The character identifier and the two fields about a
 * remote wearer are not listed here.
 */
#include "battle/characters/progress/support_progress_data.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(SupportProgressData) {
    TSR_FIELD(instanceID);
    TSR_FIELD(recruitmentGroup).Key("RecruitGroup");
    TSR_FIELD(rank).Key("Rank");
    TSR_FIELD(level).Key("Level");
    TSR_FIELD(supportedCharacterInstanceID).Key("SupportedCharacter");
    TSR_FIELD(lastEquipDay).Key("LastEquipDay");
    TSR_FIELD(equipCountToday).Key("EquipCountToday");
}

}  // namespace tsr
