/*
 * Describes to reflection the ways in which two sets can be compared.
 */
#include "core/collections/compare_sets.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(CompareTypeSet, Equals, NotEquals, Contains, Disjoint);

}  // namespace tsr
