/*
 * Registers the names of the stored variable kinds, in enum order.
 */
#include "battle/abilities/stored_variable_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(StoredVariableType, None, Int, Float, CharacterSet, ColorSet, TileList);

}  // namespace tsr
