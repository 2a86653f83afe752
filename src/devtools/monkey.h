#pragma once

#include "engine/scene/scene_object.h"

namespace tsr {

// The back key leaves the game at its root, as a phone's back does: on the main menu and, before the campaign opens,
// on the chapter map, with nothing over either and no screen on its way. The random play presses another key there, so
// that a soak does not end by a quit the player asked for. True also while a screen is on its way, or while what stands
// over the root is on its way out, since the back key may then reach the root.
bool BackKeyLeavesTheGame();

// The options' Exit quits the game at once, as the player asked: the random play presses every other control, not it.
bool PressLeavesTheGame(const SceneObject& control);
// Makes every such control on screen or waiting in a pool take no input, before each random input: a tap aimed
// elsewhere could land on one as a list glides under the finger, and a drag could end on it.
void HoldOffWhatLeavesTheGame();

}  // namespace tsr
