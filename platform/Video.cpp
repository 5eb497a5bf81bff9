#include "platform/Video.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace md::platform {

bool StartVideo() {
    // A click on the window counts also when it is the click that gives the window the focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window's own framebuffer, painted in software and sent to the display a changed
    // rectangle at a time: no GL driver is loaded for a game that changes a few small rectangles a
    // frame. Where the system has no such framebuffer, SDL provides one itself.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "murkdelve: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    // With no display SDL falls back to drivers that show nothing; a game nobody can see is no
    // game, unless such a driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (!asked || !*asked) &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        std::fprintf(stderr, "murkdelve: cannot open a window: no display\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

} // namespace md::platform
