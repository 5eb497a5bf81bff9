#include "platform/WindowMode.h"

#include "platform/Painter.h"

namespace md::platform {

void WindowMode::Toggle(const Screen* front) {
    windowed_ = !windowed_;
    if (windowed_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        size_ = {0, 0};
        Fit(front);
    } else {
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowSize(window_, desktop_.w, desktop_.h);
        SDL_SetWindowPosition(window_, desktop_.x, desktop_.y);
    }
}

bool WindowMode::Fit(const Screen* front) {
    if (!windowed_ || !front) return false;
    const SDL_Point size = ScreenPixels(*front, 1.0);
    if (size.x == size_.x && size.y == size_.y) return false;
    size_ = size;
    SDL_SetWindowSize(window_, size.x, size.y);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return true;
}

} // namespace md::platform
