#pragma once

#include <chrono>
#include <memory>

#include "engine/base/result.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"

namespace tsr::engine {

// Joins a display to the engine: its events go in, and the canvas's picture comes out.
class GameWindow {
public:
    // The size is the camera's. Throws, with a sentence for the player, when there is no GL to be had.
    explicit GameWindow(bool offscreen);
    ~GameWindow();

    // Null when the game runs with no display.
    static GameWindow* Current() { return current; }

    void PollEvents();
    void Present();
    Bitmap Capture();

private:
    void FollowSize();

    static inline GameWindow* current = nullptr;

    std::unique_ptr<Display> display;
    DrawList picture;
    float pixelsPerPoint = 1;
};

// Keeps the frames to the device's target rate, or else its refresh rate.
class FramePacer {
public:
    void WaitForNextFrame();

private:
    std::chrono::steady_clock::time_point due = std::chrono::steady_clock::now();
};

}  // namespace tsr::engine
