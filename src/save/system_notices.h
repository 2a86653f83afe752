#pragma once

#include <string>

namespace tsr::system_notices {

// Tells the player something that the game did on its own, such as a damaged file that it replaced, in the system
// message. Each waits until no system message or error is up, and then shows in its turn; a title and a body token.
void Show(std::string titleLocKey, std::string bodyLocKey);
// How many have not yet been shown.
int WaitingCount();

}  // namespace tsr::system_notices
