// The window's title: the game's name, and for a few seconds a line after it (where F12 put its
// picture, the game's notices).
#pragma once

#include "ui/Scheduler.h"

#include <SDL.h>
#include <optional>
#include <string>

namespace md::platform {

class Title {
  public:
    explicit Title(SDL_Window* window) : window_(window) {}

    void Say(const std::string& text);
    // The name alone again once a line has been shown long enough; while one shows, the clock
    // reading (SDL_GetTicks64) at which it goes.
    std::optional<Millis> Tick();

  private:
    SDL_Window* window_;
    Uint64 until_ = 0; // the real time at which the title says only the game's name again
};

} // namespace md::platform
