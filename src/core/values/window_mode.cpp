/*
 * Lists the orientations of WindowMode by name for enum reflection.
 */
#include "core/values/window_mode.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(WindowMode, Portrait, Landscape, Both);

}  // namespace tsr
