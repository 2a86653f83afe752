#pragma once

#include <optional>
#include <string_view>

namespace tsr::engine {

// A key of the keyboard. Keys that print have the code of their unshifted character. A phone's back button is Escape.
// clang-format off
enum class KeyCode {
    None = 0, Backspace = 8, Tab, Return = 13, Escape = 27, Space = 32, Quote = 39, Comma = 44, Minus, Period,
    Slash, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Semicolon = 59,
    Equals = 61, LeftBracket = 91, Backslash, RightBracket, BackQuote = 96, A, B, C, D, E, F, G, H, I, J, K, L, M,
    N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Delete = 127, KeypadMinus = 269, KeypadPlus, KeypadEnter,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown, F1, F2, F3, F4, F5, F6,
    F7, F8, F9, F10, F11, F12, RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
};
// clang-format on

inline constexpr int kKeyCodeLimit = static_cast<int>(KeyCode::LeftAlt) + 1;

// The key with that enumerator name ("Escape", "Alpha7"), in any letter case.
std::optional<KeyCode> ParseKeyCode(std::string_view name);

}  // namespace tsr::engine
