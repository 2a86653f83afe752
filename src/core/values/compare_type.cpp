/*
 * Registers the names of the comparisons for reflection, in their declared order.
 */
#include "core/values/compare_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(CompareType, GreaterThan, GreaterThanOrEqualTo, Equals, NotEquals, LessThan, LessThanOrEqualTo);

}  // namespace tsr
