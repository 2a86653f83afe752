/*
 * Registers the colour names for reflection, from None to Count.
 */
#include "battle/board/color_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(ColorType, None, White, Red, Blue, Green, Purple, Black, Wild, Auxiliary, Blank, Count);

}  // namespace tsr
