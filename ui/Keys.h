// Virtual key codes and shift states as the key handlers receive them; letters are upper case
// whatever the Shift key says.
#pragma once

namespace md::keys {

constexpr int Backspace = 8, Enter = 13, Esc = 27, Space = 32;
constexpr int End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46;
constexpr int F10 = 121, F12 = 123;
constexpr int A = 65, D = 68, H = 72, L = 76, N = 78, P = 80, R = 82, S = 83, W = 87, X = 88;

// The shift state is a bit set.
constexpr int ShiftMask = 1, CtrlMask = 2, AltMask = 4;

} // namespace md::keys
