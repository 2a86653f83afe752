/*
 * Joins the SDL window to the engine: PollEvents brings the size, focus, pause and input in, and
 * Present sends the filled canvas out. The camera's screen size and the pixel scale follow the
 * display at each poll, before the events that depend on them are handled. FramePacer spaces the
 * frames by the device's rates.
 */
#include "engine/host/game_window.h"

#include <SDL.h>

#include <thread>

#include "engine/device/device.h"
#include "engine/scene/engine.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/input/input.h"
#include "engine/ui/input/sdl_input.h"

namespace tsr::engine {
namespace {

void OnWindowEvent(const SDL_WindowEvent& event, Display& display) {
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED: return display.Invalidate();
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Engine::SetFocused(true);
        // Keys let go after this point are reported to another window, so their release is posted
        // here.
        case SDL_WINDOWEVENT_FOCUS_LOST: Input::PostReleaseAll(); return Engine::SetFocused(false);
        case SDL_WINDOWEVENT_MINIMIZED: return Engine::SetPaused(true);
        case SDL_WINDOWEVENT_RESTORED:
        // A minimized window can come back maximized, so this ends the pause as well.
        case SDL_WINDOWEVENT_MAXIMIZED: return Engine::SetPaused(false);
    }
}

}  // namespace

GameWindow::GameWindow(bool offscreen) {
    // SDL reads this hint when it starts, so it is set before the display opens. It keeps SDL from
    // turning SIGINT and SIGTERM into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const Vec2i size(Camera::Main().ScreenSize());
    Result<std::unique_ptr<Display>> opened =
        Display::Open({.title = "Tessoran", .width = size.x, .height = size.y, .offscreen = offscreen});
    if (!opened) {
        throw std::runtime_error(opened.Error());
    }
    display = std::move(*opened);
    if (!offscreen) {
        FollowSize();
        // SDL gives a rate of 0 when it does not know it; the device then keeps its own, which
        // FramePacer divides by.
        if (SDL_DisplayMode mode; SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
            Device::Get().refreshRate = mode.refresh_rate;
        }
    }
    current = this;
}

GameWindow::~GameWindow() {
    current = nullptr;
}

void GameWindow::PollEvents() {
    FollowSize();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT: Engine::RequestQuit(); break;
            case SDL_WINDOWEVENT: OnWindowEvent(event.window, *display); break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERFOREGROUND: Engine::SetPaused(event.type == SDL_APP_WILLENTERBACKGROUND); break;
            case SDL_APP_LOWMEMORY: Engine::ReportLowMemory(); break;
            default: PostSdlInput(event, Camera::Main().ScreenSize(), pixelsPerPoint);
        }
    }
}

void GameWindow::FollowSize() {
    // A window without area leaves the last size and scale in place.
    if (const Vec2 size = display->PixelSize(); size.x > 0 && size.y > 0) {
        Camera::Main().SetScreenSize(size);
        // Subtracting the mapped origin cancels any offset: if 0 maps to 10 and 1 to 12, the scale
        // is 2.
        pixelsPerPoint = display->WindowToPixels({1, 0}).x - display->WindowToPixels({0, 0}).x;
    }
}

void GameWindow::Present() {
    if (!Engine::IsPaused()) {
        CanvasSystem::Fill(picture);
        display->Present(picture);
    }
}

Bitmap GameWindow::Capture() {
    // Unlike Present, this lays the canvas out itself, and it also works while paused.
    CanvasSystem::UpdateLayout();
    CanvasSystem::Fill(picture);
    return display->Capture(picture);
}

void FramePacer::WaitForNextFrame() {
    const Device& device = Device::Get();
    // A target of zero or less means the display's rate. At 60 the step is 16666 microseconds.
    const int rate = device.targetFrameRate > 0 ? device.targetFrameRate : device.refreshRate;
    // A late frame is not made up for, and one that the display has already held back waits no further.
    due = std::max(due + std::chrono::microseconds(1'000'000 / rate), std::chrono::steady_clock::now());
    std::this_thread::sleep_until(due);
}

}  // namespace tsr::engine
