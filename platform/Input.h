// SDL key events in the game's own terms: virtual key codes (letters in upper case whatever
// Shift says) and the shift state (1 Shift, 2 Ctrl, 4 Alt; Caps Lock and Num Lock count for nothing).
#pragma once

#include <SDL.h>
#include <optional>

namespace md::platform {

std::optional<int> VirtualKey(SDL_Keycode key);
int ShiftState(Uint16 modifiers);

} // namespace md::platform
