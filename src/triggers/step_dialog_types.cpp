/*
 * Registers both dialogue enums by value name with the reflection layer; a value added to either
 * enum in the header must be listed here too.
 */
#include "triggers/step_dialog_types.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(StepDialogStyle, Info, InfoWithArt, Narrative, Tooltip, FeatureUnlockLarge, FeatureUnlockSmall);

TSR_ENUM(StepDialogScreenPosition, GameBoardTop, GameBoardCenter, GameBoardBottom, MainMenuTop, MainMenuCenter,
         MainMenuBottom, MainMenuMiddle, TopLeft, CenterLeft, BottomLeft, Center, TopCenter, BottomCenter, TopRight,
         CenterRight, BottomRight);

}  // namespace tsr
