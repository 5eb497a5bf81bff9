// The mouse pointer over the window: the system's arrow, or none (an invisible one) where the
// game hides it.
#pragma once

#include <SDL.h>

namespace md::platform {

class Pointer {
  public:
    Pointer();
    ~Pointer();
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;

    void Show(bool hidden);

  private:
    SDL_Cursor* invisible_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
};

} // namespace md::platform
