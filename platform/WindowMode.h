// The window's two modes: the backdrop, a borderless window over the whole desktop, and a plain
// window the size of the frontmost screen. Alt+Enter switches between them.
#pragma once

#include "ui/Screen.h"

#include <SDL.h>

namespace md::platform {

class WindowMode {
  public:
    WindowMode(SDL_Window* window, SDL_Rect desktop) : window_(window), desktop_(desktop) {}

    void Toggle(const Screen* front);
    // A plain window takes the size of the frontmost screen, also when another screen comes to
    // the front; true when it changed size.
    bool Fit(const Screen* front);

  private:
    SDL_Window* window_;
    SDL_Rect desktop_;
    bool windowed_ = false;
    SDL_Point size_{0, 0}; // the plain window's
};

} // namespace md::platform
