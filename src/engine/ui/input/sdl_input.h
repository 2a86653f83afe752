#pragma once

#include "engine/base/math.h"

union SDL_Event;

namespace tsr::engine {

// Posts a mouse, finger, key or text event of the window system to Input; false for any other kind of event.
// The window system measures in points, which on a dense display are larger than the screen's pixels.
bool PostSdlInput(const SDL_Event& event, Vec2 screenPixels, float pixelsPerPoint = 1);

// Does nothing on a device that has no keyboard on its screen.
void ShowScreenKeyboard(bool shown);

}  // namespace tsr::engine
