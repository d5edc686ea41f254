#pragma once
// Plat::KeyCode: the keyboard keys the input layer reports, by their
// position on a US layout (Alpha0..Alpha9 are the digit row, Keypad0..9 the
// number pad). Count is the number of codes, not a key.

namespace Plat {

// The table keeps its rows as written.
// clang-format off
enum class KeyCode : int {
    None = 0,
    Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod, KeypadEnter,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, BackQuote, Backslash, Comma, Period, Slash,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand,
    CapsLock, Print, Pause,
    Count
};
// clang-format on

}  // namespace Plat
