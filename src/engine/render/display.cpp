/*
 * Opens a window with a GL context and shows draw lists in it, swapping buffers only when the
 * picture has changed or the window was invalidated. Open runs Start, which brings up video,
 * window, context and renderer in that order, each needing the one before. Present and Capture
 * share one renderer and its prepared picture, and `windowIsStale` records when the window no
 * longer matches it.
 */
#include "engine/render/display.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/device/device.h"
#include "engine/render/batching/renderer.h"

#if __has_feature(address_sanitizer)
// Keeps the graphics driver loaded to the end. What its statics point to would otherwise be reported as leaked.
extern "C" int dlclose(void*) {
    return 0;
}

// SDL leaves its connection to the desktop bus open.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1";
}
#endif

namespace tsr::engine {

Display::Display(DisplayOptions options) : options(std::move(options)) {}

Result<std::unique_ptr<Display>> Display::Open(const DisplayOptions& options) {
    // If Start fails halfway, the destructor releases whatever had been opened, as it tests each
    // stage separately.
    std::unique_ptr<Display> display(new Display(options));
    if (Result<> started = display->Start(); !started) {
        return Failure{started.Error()};
    }
    return display;
}

Result<> Display::Start() {
    if (options.offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Dropping the override lets the hint fall back to the environment's value, so the check below
    // can tell a driver the user chose from one SDL fell back on.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!videoStarted) {
        return Failure{fmt::format("No display is available ({}).", SDL_GetError())};
    }
    // With no window system SDL falls back on drawing into memory, where a player would see nothing.
    const bool invisible = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
    if (invisible && !options.offscreen && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        return Failure{"No display is available to open a window on."};
    }

    // Attributes count only for windows and contexts created after them, so they are set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    // No depth buffer is needed: batches are painted in order, later ones over earlier ones.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        return Failure{fmt::format("OpenGL ES 3 is not available ({}).", SDL_GetError())};
    }
    SDL_GL_SetSwapInterval(swapInterval);
    // The constructor already queries GL, and creating the context has made it current.
    renderer = std::make_unique<Renderer>();
    return renderer->Start();
}

Display::~Display() {
    // Teardown reverses Start. The renderer is destroyed after this body, once the context is
    // gone, so it must not call GL in a destructor.
    if (context) {
        SDL_GL_DeleteContext(context);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

Vec2 Display::PixelSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    // At least 1 each way, because Draw divides by the size.
    return Vec2(std::max(width, 1), std::max(height, 1));
}

Vec2 Display::WindowToPixels(Vec2 position) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // Window units and pixels differ on dense screens, so the position passes through fractions.
    // In a 540 x 960 window with 1080 x 1920 pixels, (135, 240) becomes (0.25, 0.75) and then
    // (270, 1440).
    return Vec2{position.x / std::max(width, 1), 1 - position.y / std::max(height, 1)} * PixelSize();
}

void Display::Resize(int width, int height) {
    SDL_SetWindowSize(window, width, height);
}

bool Display::Present(const DrawList& list) {
    // Or-ing keeps a staleness noted earlier by Invalidate or Capture, even when Prepare finds no
    // change.
    windowIsStale |= renderer->Prepare(list, PixelSize(), Batcher::Quality::Animated);
    if (!std::exchange(windowIsStale, false)) {
        return false;
    }
    renderer->Draw();
    if (const int wanted = Device::Get().vSyncCount; wanted != swapInterval) {
        SDL_GL_SetSwapInterval(wanted);
        swapInterval = wanted;
    }
    SDL_GL_SwapWindow(window);
    return true;
}

void Display::Invalidate() {
    windowIsStale = true;
}

Bitmap Display::Capture(const DrawList& list) {
    // Preparing for a capture replaces the picture that Prepare compares with. A change seen here
    // has not reached the window, so it is remembered for the next Present.
    windowIsStale |= renderer->Prepare(list, PixelSize(), Batcher::Quality::Still);
    return renderer->Capture();
}

int Display::DrawCalls() const {
    return renderer->DrawCalls();
}

}  // namespace tsr::engine
