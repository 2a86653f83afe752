/*
 * Registers the SelectorType value names for reflection, in declaration order.
 */
#include "battle/abilities/selector_type.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(SelectorType, Min, Max, Sum);

}  // namespace tsr
