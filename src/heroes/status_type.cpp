/*
 * Lists StatusType's values for the reflection macro, in their declared order.
 */
#include "heroes/status_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(StatusType, None, Stunned, Downed, Invisible, Airborne, InvisibleNoTile, Away);

}  // namespace tsr
