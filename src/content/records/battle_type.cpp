/*
 * Names the battle kinds and results for reflection, in the header's order.
 */
#include "content/records/battle_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(BattleType, PVP, PVE, Survival, Prologue, AVA, Unknown);

// Unknown is the zero value here, but the last value in BattleType.
TSR_ENUM(BattleResult, Unknown, Win, Lose, Retreat);

}  // namespace tsr
