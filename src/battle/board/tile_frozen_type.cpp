/*
 * Lists the holds for reflection, in the same order as the enum.
 */
#include "battle/board/tile_frozen_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(TileFrozenType, None, Web, Ice, ForceBubble, Speed, Magnet, Fortify, Indestructible, Swarm, Locked, Enigma,
         Dupe, Count);

}  // namespace tsr
