/*
 * Turns SDL events into posts to Input. PostSdlInput picks the case by event type, converts
 * positions to pixels from the lower left, and passes keys, buttons and fingers through the
 * translators above it. Keys and buttons without a counterpart are swallowed. Nothing is acted on
 * here: the posts wait in Input's queue until its next BeginFrame.
 */
#include "engine/ui/input/sdl_input.h"

#include <SDL2/SDL_events.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ui/input/input.h"

namespace tsr::engine {
namespace {

KeyCode TranslateKey(SDL_Keycode key) {
    static constexpr std::pair<SDL_Keycode, KeyCode> kNamedKeys[] = {
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_KP_MINUS, KeyCode::KeypadMinus},
        {SDLK_KP_PLUS, KeyCode::KeypadPlus},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_INSERT, KeyCode::Insert},
        {SDLK_HOME, KeyCode::Home},
        {SDLK_END, KeyCode::End},
        {SDLK_PAGEUP, KeyCode::PageUp},
        {SDLK_PAGEDOWN, KeyCode::PageDown},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_LALT, KeyCode::LeftAlt},
    };
    // Up to Delete, SDL's codes are character values, as KeyCode's are: SDLK_a is 97, and A
    // follows BackQuote at 96.
    if (key > 0 && key <= SDLK_DELETE) {
        return static_cast<KeyCode>(key);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        // The function keys are consecutive in both enums, so F3 is F1 plus 2. Reordering them in
        // KeyCode would break this.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    const auto named = std::ranges::find(kNamedKeys, key, &std::pair<SDL_Keycode, KeyCode>::first);
    return named == std::end(kNamedKeys) ? KeyCode::None : named->second;
}

std::optional<PointerButton> TranslateButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return PointerButton::Primary;
        case SDL_BUTTON_RIGHT: return PointerButton::Secondary;
        case SDL_BUTTON_MIDDLE: return PointerButton::Middle;
        // Further buttons, such as the side buttons of a mouse, have no counterpart.
        default: return std::nullopt;
    }
}

// The system's finger ids are arbitrary; ours are the lowest numbers free.
void PostFinger(const SDL_TouchFingerEvent& finger, Vec2 screenPixels) {
    // The index of a slot is the finger id that Input sees; an empty slot is free. With 0, 1 and 2
    // down, lifting 1 makes the next finger 1 again.
    static std::vector<std::optional<SDL_FingerID>> slots;
    auto slot = std::ranges::find(slots, std::optional(finger.fingerId));
    if (slot == slots.end()) {
        // Only a press may take a slot, so a motion or release of a finger whose press was not
        // seen is dropped.
        if (finger.type != SDL_FINGERDOWN) {
            return;
        }
        slot = std::ranges::find(slots, std::optional<SDL_FingerID>());
        if (slot == slots.end()) {
            // Growing may move the storage, so the iterator is replaced by the one emplace
            // returns.
            slot = slots.emplace(slot);
        }
        *slot = finger.fingerId;
    }
    const int id = static_cast<int>(slot - slots.begin());
    // SDL gives finger positions as fractions of the window, with y going down. On a screen 1000
    // pixels high, a y of 0.25 becomes 750.
    const Vec2 position = Vec2(finger.x, 1 - finger.y) * screenPixels;
    if (finger.type == SDL_FINGERDOWN) {
        Input::PostPointerDown(position, id);
    } else if (finger.type == SDL_FINGERUP) {
        Input::PostPointerUp(position, id);
        slot->reset();
    } else {
        Input::PostPointerMove(position, id);
    }
}

}  // namespace

bool PostSdlInput(const SDL_Event& event, Vec2 screenPixels, float pixelsPerPoint) {
    // Scales points to pixels first and then flips y: at 2 pixels per point and a height of 1000,
    // a y of 100 becomes 1000 - 200 = 800.
    const auto toScreen = [&](int x, int y) {
        const Vec2 fromTop = Vec2(x, y) * pixelsPerPoint;
        return Vec2(fromTop.x, screenPixels.y - fromTop.y);
    };
    // Mouse events that the system makes up from fingers are dropped: the fingers arrive themselves.
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                Input::PostPointerMove(toScreen(event.motion.x, event.motion.y));
            }
            // True even when nothing was posted: the result tells the kind of event, not whether
            // it had an effect.
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const auto button = TranslateButton(event.button.button);
                button && event.button.which != SDL_TOUCH_MOUSEID) {
                // Default arguments are lost through a function pointer, so the call below passes
                // all three.
                const auto post = event.type == SDL_MOUSEBUTTONDOWN ? Input::PostPointerDown : Input::PostPointerUp;
                post(toScreen(event.button.x, event.button.y), kMousePointer, *button);
            }
            return true;
        case SDL_MOUSEWHEEL:
            Input::PostWheel(toScreen(event.wheel.mouseX, event.wheel.mouseY),
                             {event.wheel.preciseX, event.wheel.preciseY});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // The reverse case: touches that SDL makes up from the mouse are dropped, as the mouse
            // events arrive themselves.
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                PostFinger(event.tfinger, screenPixels);
            }
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Presses that the system repeats while a key is held are passed on too; Input marks
            // them as repeats.
            if (const KeyCode key = TranslateKey(event.key.keysym.sym); key != KeyCode::None) {
                (event.type == SDL_KEYDOWN ? Input::PostKeyDown : Input::PostKeyUp)(key);
            }
            return true;
        case SDL_TEXTINPUT: Input::PostText(event.text.text); return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Input::PostReleaseAll();
            }
            // Losing the focus is still reported as no input event, so the caller can handle the
            // window event as well.
            return false;
        default: return false;
    }
}

void ShowScreenKeyboard(bool shown) {
    if (SDL_HasScreenKeyboardSupport()) {
        (shown ? SDL_StartTextInput : SDL_StopTextInput)();
    }
}

}  // namespace tsr::engine
