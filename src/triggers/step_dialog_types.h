#pragma once

namespace tsr {

// The look of a tutorial's dialog.
enum class StepDialogStyle { Info, InfoWithArt, Narrative, Tooltip, FeatureUnlockLarge, FeatureUnlockSmall };

// Where on the screen it stands.
enum class StepDialogScreenPosition {
    GameBoardTop,
    GameBoardCenter,
    GameBoardBottom,
    MainMenuTop,
    MainMenuCenter,
    MainMenuBottom,
    MainMenuMiddle,
    TopLeft,
    CenterLeft,
    BottomLeft,
    Center,
    TopCenter,
    BottomCenter,
    TopRight,
    CenterRight,
    BottomRight
};

}  // namespace tsr
