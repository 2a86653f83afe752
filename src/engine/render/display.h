#pragma once

#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/base/result.h"
#include "engine/render/bitmap.h"

struct SDL_Window;

namespace tsr::engine {

class DrawList;
class Renderer;

struct DisplayOptions {
    std::string title;
    int width = 540;
    int height = 960;
    // Draws into memory only, and needs no window system.
    bool offscreen = false;
};

// The resizable window, its GLES 3 context and the renderer that draws into it. There is one at a time. It starts
// SDL's video subsystem; polling SDL's events is the host's job.
class Display {
public:
    // The error is one sentence for the player.
    static Result<std::unique_ptr<Display>> Open(const DisplayOptions& options);
    ~Display();

    Vec2 PixelSize() const;
    // From a position in one of SDL's mouse events to pixels, counted from the bottom left.
    Vec2 WindowToPixels(Vec2 position) const;
    void Resize(int width, int height);

    // Draws and shows the list. When the window already shows that very picture it does nothing and answers false,
    // so it cannot be relied on to pace the frame loop.
    bool Present(const DrawList& list);
    // Makes the next Present draw in any case: call it when the window has been exposed.
    void Invalidate();

    // Draws the list into memory, at the window's size and with every picture at its sharpest.
    Bitmap Capture(const DrawList& list);

    // Of the last picture drawn.
    int DrawCalls() const;

private:
    explicit Display(DisplayOptions options);
    Result<> Start();

    DisplayOptions options;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    std::unique_ptr<Renderer> renderer;
    bool windowIsStale = true;
    int swapInterval = 1;
};

}  // namespace tsr::engine
