/*
 * Reports and changes the size and mode of the game's window through SDL. Without a window that a
 * player can see, sizes come from the main camera or an imagined monitor, and SetResolution
 * resizes the camera instead. `mode` records the last request, not what SDL made of it.
 */
#include "engine/host/screen.h"

#include <SDL.h>

#include <string_view>

#include "engine/ui/canvas/camera.h"

namespace tsr::engine::Screen {
namespace {

constexpr Vec2i kImaginedMonitor{1920, 1080};

Mode mode = Mode::Windowed;

// Null unless a player can see it.
SDL_Window* ShownWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) != "offscreen" ? SDL_GL_GetCurrentWindow() : nullptr;
}

}  // namespace

Mode CurrentMode() {
    return mode;
}

Vec2i CurrentSize() {
    Vec2i size(Camera::Main().ScreenSize());
    if (SDL_Window* window = ShownWindow()) {
        SDL_GetWindowSize(window, &size.x, &size.y);
    }
    return size;
}

Vec2i SystemSize() {
    SDL_DisplayMode desktop;
    return ShownWindow() && SDL_GetDesktopDisplayMode(0, &desktop) == 0 ? Vec2i{desktop.w, desktop.h}
                                                                        : kImaginedMonitor;
}

std::vector<Vec2i> Resolutions() {
    if (!ShownWindow()) {
        return {{1280, 720}, kImaginedMonitor};
    }
    // SDL lists the largest first.
    std::vector<Vec2i> sizes;
    // Walked backwards, so that the smallest size comes first.
    for (int index = SDL_GetNumDisplayModes(0) - 1; index >= 0; --index) {
        if (SDL_DisplayMode listed; SDL_GetDisplayMode(0, index, &listed) == 0) {
            sizes.emplace_back(listed.w, listed.h);
        }
    }
    return sizes;
}

void SetResolution(Vec2i size, bool fullScreen) {
    // On a 1920x1080 desktop, a full screen of 1920x1080 gives FullScreenWindow and one of
    // 1280x720 ExclusiveFullScreen.
    mode = !fullScreen ? Mode::Windowed : size == SystemSize() ? Mode::FullScreenWindow : Mode::ExclusiveFullScreen;
    SDL_Window* window = ShownWindow();
    if (!window) {
        Camera::Main().SetScreenSize(Vec2(size));
        return;
    }
    // The window leaves full screen first, since a new size takes effect on a windowed one; full
    // screen is entered again afterwards.
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, size.x, size.y);
    if (fullScreen) {
        SDL_SetWindowFullscreen(window,
                                mode == Mode::FullScreenWindow ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_FULLSCREEN);
    }
}

}  // namespace tsr::engine::Screen
