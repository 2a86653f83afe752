/*
 * Registers the enumerator names of KeyCode with the reflection macro and turns a name back into
 * its key.
 */
#include "engine/ui/input/key_code.h"

#include "engine/reflect/enum.h"

namespace tsr::engine {

TSR_ENUM(KeyCode, None, Backspace, Tab, Return, Escape, Space, Quote, Comma, Minus, Period, Slash, Alpha0, Alpha1,
         Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Semicolon, Equals, LeftBracket, Backslash,
         RightBracket, BackQuote, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Delete,
         KeypadMinus, KeypadPlus, KeypadEnter, UpArrow, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp,
         PageDown, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, RightShift, LeftShift, RightControl, LeftControl,
         RightAlt, LeftAlt);

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    const std::optional<KeyCode> key = ParseEnum<KeyCode>(name, NameCase::Ignore);
    // A parsed value that IsDefined rejects is reported just like a name that did not parse, so
    // callers have a single failure to handle.
    return key && IsDefined(*key) ? key : std::nullopt;
}

}  // namespace tsr::engine
