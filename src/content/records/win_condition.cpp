/*
 * Ties a puzzle mission's win condition to the keys of its content.
 */
#include "content/records/win_condition.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(WinCondition) {
    // The key says what the id refers to, the hazard's container, and differs from the member's
    // name.
    TSR_FIELD(behaviorContainerID).Key("HazardBehaviorContainer");
    TSR_FIELD(titleToken).Key("TitleToken");
    TSR_FIELD(titleBoardToken).Key("TitleBoardToken");
    TSR_FIELD(progressToken).Key("ProgressToken");
    // This and the next flag start as true in the class, so content has to say false to turn them
    // off.
    TSR_FIELD(playerDefeatedIfEnemiesDowned).Key("PlayerDefeatedIfEnemiesDowned");
    TSR_FIELD(applyHealthIncreaseIfPlayerDefeatedWhenEnemiesDowned)
        .Key("ApplyHealthIncreaseIfPlayerDefeatedWhenEnemiesDowned");
}

}  // namespace tsr
