#pragma once

#include <span>
#include <string>

#include "engine/base/math.h"
#include "engine/ui/input/key_code.h"

namespace tsr::engine {

enum class PointerButton { Primary, Secondary, Middle };

// Fingers have ids from 0 up.
inline constexpr int kMousePointer = -1;

// The modifier keys held, on either side of the keyboard.
struct KeyModifiers {
    bool alt = false;
    bool shift = false;
    bool control = false;
};

// One thing that the player did. The window system, scripts and tests all speak in these.
struct InputEvent {
    enum class Kind { PointerMove, PointerDown, PointerUp, PointerCancel, Wheel, KeyDown, KeyUp, Text };

    Kind kind = Kind::PointerMove;
    int pointerId = kMousePointer;
    PointerButton button = PointerButton::Primary;
    Vec2 position{};  // Screen pixels from the lower-left corner.
    Vec2 wheel{};     // Notches; y is positive away from the player.
    KeyCode key = KeyCode::None;
    bool repeat = false;       // Set by Input on the KeyDown of a key that is already held.
    KeyModifiers modifiers{};  // Set by Input.
    std::string text{};
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen, as of this frame.
struct Touch {
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

// The one door for input, and the state of keys, mouse and fingers for code that polls. What is posted takes effect
// at the start of the next frame. The first finger down also stands in for the mouse and its primary button.
class Input {
public:
    static void Post(InputEvent event);
    static void PostPointerMove(Vec2 position, int pointerId = kMousePointer);
    static void PostPointerDown(Vec2 position, int pointerId = kMousePointer, PointerButton button = {});
    static void PostPointerUp(Vec2 position, int pointerId = kMousePointer, PointerButton button = {});
    static void PostWheel(Vec2 position, Vec2 notches);
    static void PostKeyDown(KeyCode key);
    static void PostKeyUp(KeyCode key);
    static void PostText(std::string text);
    // Lets go of every key and pointer without a click, as when the window loses the focus.
    static void PostReleaseAll();

    // Takes in what was posted. The canvas system calls it once a frame.
    static void BeginFrame();
    static std::span<const InputEvent> FrameEvents();

    static bool KeyHeld(KeyCode key);
    static bool KeyWentDown(KeyCode key);
    static bool KeyWentUp(KeyCode key);
    static bool AnyKeyWentDown();
    static KeyModifiers Modifiers();

    static Vec2 PointerPosition();
    static bool PointerHeld(PointerButton button = {});
    static bool PointerWentDown(PointerButton button = {});
    static bool PointerWentUp(PointerButton button = {});
    static Vec2 WheelDelta();
    static std::span<const Touch> Touches();

    // The navigation buttons: Return or Space, Escape, and the arrows (-1, 0 or 1; right and up are positive).
    // They are silent in a frame whose keys a text field has claimed.
    static void ClaimKeys();
    static bool SubmitWentDown();
    static bool CancelWentDown();
    static int HorizontalWentDown();
    static int VerticalWentDown();
};

}  // namespace tsr::engine
