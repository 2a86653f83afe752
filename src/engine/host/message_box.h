#pragma once

#include <string_view>

namespace tsr::engine {

// A box of the window system that tells the player why the game cannot go on, for one who started it from a desktop
// and sees no terminal. It waits until the player closes it. False when there is no window system to show it.
bool ShowErrorBox(std::string_view title, std::string_view message);

}  // namespace tsr::engine
