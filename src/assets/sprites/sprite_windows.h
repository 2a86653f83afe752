#pragma once

#include "engine/base/delegate.h"
#include "engine/base/ref.h"

namespace tsr {

class Window;

// What the sprites hear of the screens' windows and ask of them: each window that opens, each that closes, a handle on
// one that tests false once it is gone, whether it has run its load step, and whether it hides the screens below it.
// The sprites own this, so that they include nothing of the windows above them; the window manager answers it with its
// own callbacks of the same names, and sets itself up as the answer as the program starts. A question with nobody to
// answer it is a fault, and throws.
namespace sprite_windows {

using WindowCallback = Delegate<void(Window*)>;

// Held once, as the window manager holds them.
void AddOnWindowOpenedCallback(const WindowCallback& callback);
void RemoveOnWindowOpenedCallback(const WindowCallback& callback);
void AddOnWindowClosedCallback(const WindowCallback& callback);
void RemoveOnWindowClosedCallback(const WindowCallback& callback);
Ref<Window> WatchWindow(Window* window);
bool HasRunLoadStep(const Window& window);
// It lets no input through to the screens below and is not invisible.
bool HidesScreensBelow(const Window& window);

struct Answers {
    void (*addOnWindowOpenedCallback)(const WindowCallback& callback) = nullptr;
    void (*removeOnWindowOpenedCallback)(const WindowCallback& callback) = nullptr;
    void (*addOnWindowClosedCallback)(const WindowCallback& callback) = nullptr;
    void (*removeOnWindowClosedCallback)(const WindowCallback& callback) = nullptr;
    Ref<Window> (*watchWindow)(Window* window) = nullptr;
    bool (*hasRunLoadStep)(const Window& window) = nullptr;
    bool (*hidesScreensBelow)(const Window& window) = nullptr;
};
void SetAnswers(const Answers& answers);

}  // namespace sprite_windows
}  // namespace tsr
