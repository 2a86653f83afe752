#pragma once

#include <vector>

#include "engine/base/math.h"

// The monitor, and how the game's window lies on it. With no window it is an imagined one that remembers what was
// asked.
namespace tsr::engine::Screen {

enum class Mode { Windowed, FullScreenWindow, ExclusiveFullScreen };

Mode CurrentMode();
Vec2i CurrentSize();
// The desktop's own size.
Vec2i SystemSize();
// One entry for each mode of the monitor, so a size can come once for each refresh rate.
std::vector<Vec2i> Resolutions();

// A full screen at the desktop's size leaves the monitor's mode alone.
void SetResolution(Vec2i size, bool fullScreen);

}  // namespace tsr::engine::Screen
