// The game's one window: it covers the desktop in the backdrop's dark red and shows the frontmost
// screen centred on it, and it runs the real-time loop.
#pragma once

#include "app/Game.h"

namespace md::platform {

// Opens the window and plays until the game ends or the window is closed. Returns the exit status.
int RunWindow(Game& game);

} // namespace md::platform
