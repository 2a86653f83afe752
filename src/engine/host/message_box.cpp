/*
 * Shows an error box through SDL, copying both texts because SDL needs null-terminated strings and
 * a string_view need not be.
 */
#include "engine/host/message_box.h"

#include <SDL.h>

#include <string>

namespace tsr::engine {

bool ShowErrorBox(std::string_view title, std::string_view message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, std::string(title).c_str(), std::string(message).c_str(),
                                    nullptr) == 0;
}

}  // namespace tsr::engine
