// The window's two modes: the backdrop, a borderless window over the whole desktop, and a plain
// window the size of the frontmost screen. Alt+Enter switches between them.
#pragma once

#include "shell/Settings.h"
#include "ui/Screen.h"

#include <SDL.h>

namespace md::platform {

class WindowMode {
  public:
    WindowMode(SDL_Window* window, SDL_Rect desktop) : window_(window), desktop_(desktop) {}

    void Toggle(const Screen* front);
    void Set(bool windowed, const Screen* front) {
        if (windowed != windowed_) Toggle(front);
    }
    // The plain window's size (0 by 0: the frontmost screen's), and whether the screen is shown at
    // the largest whole factor that fits.
    void Choose(WindowSize size, bool whole, const Screen* front);
    // A plain window takes the chosen size, or else the size of the frontmost screen (times the
    // whole factor that fits the desktop), also when another screen comes to the front; true when
    // it changed size.
    bool Fit(const Screen* front);

  private:
    SDL_Window* window_;
    SDL_Rect desktop_;
    bool windowed_ = false;
    SDL_Point size_{0, 0}; // the plain window's
    WindowSize chosen_;
    bool whole_ = false;
};

} // namespace md::platform
