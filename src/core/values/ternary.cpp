/*
 * Lists the values of Ternary by name for the engine's enum reflection.
 */
#include "core/values/ternary.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(Ternary, Unset, TernaryFalse, TernaryTrue);

}  // namespace tsr
