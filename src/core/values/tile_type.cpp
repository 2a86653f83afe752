/*
 * Lists the values of TileType, Count included, for enum reflection.
 */
#include "core/values/tile_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(TileType, None, White, Red, Blue, Green, Purple, Black, Auxiliary, Crit, Blank, Count);

}  // namespace tsr
