/*
 * Registers the side names; None is -1, so Friendly is 0 and Enemy 1.
 */
#include "content/records/team_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(TeamType, None, Friendly, Enemy, Count);

}  // namespace tsr
