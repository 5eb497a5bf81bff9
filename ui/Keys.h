// Virtual key codes and shift states as the key handlers receive them; letters are upper case
// whatever the Shift key says, and a letter's or a digit's code is its character ('A', '7').
#pragma once

namespace md::keys {

constexpr int Backspace = 8, Tab = 9, Enter = 13, Esc = 27, Space = 32;
constexpr int PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40;
constexpr int Insert = 45, Delete = 46;
constexpr int F1 = 112, F10 = 121, F12 = 123; // F1 to F12 in a row
// The keypad's digits (Keypad0 to Keypad9 in a row) and signs, and the punctuation keys.
constexpr int Keypad0 = 96, Keypad1 = 97, KeypadMultiply = 106, KeypadPlus = 107, KeypadMinus = 109,
              KeypadPeriod = 110, KeypadDivide = 111;
constexpr int Semicolon = 186, Equals = 187, Comma = 188, Minus = 189, Period = 190, Slash = 191,
              Backquote = 192, LeftBracket = 219, Backslash = 220, RightBracket = 221, Quote = 222;
constexpr int A = 65, D = 68, H = 72, L = 76, N = 78, P = 80, R = 82, S = 83, W = 87, X = 88;

// The shift state is a bit set.
constexpr int ShiftMask = 1, CtrlMask = 2, AltMask = 4;

} // namespace md::keys
