/*
 * Switches the SDL window between a borderless window over the desktop and a bordered window sized
 * for the frontmost screen. Toggle and Choose both clear size_ before calling Fit, because Fit
 * skips resizing when the size is unchanged.
 */
#include "platform/WindowMode.h"

#include "platform/Painter.h"

#include <algorithm>

namespace md::platform {

void WindowMode::Toggle(const Screen* front) {
    windowed_ = !windowed_;
    if (windowed_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        // With size_ cleared, Fit resizes and recentres even when the window gets the same size it
        // had before.
        size_ = {0, 0};
        Fit(front);
    } else {
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowSize(window_, desktop_.w, desktop_.h);
        SDL_SetWindowPosition(window_, desktop_.x, desktop_.y);
    }
}

void WindowMode::Choose(WindowSize size, bool whole, const Screen* front) {
    chosen_ = size;
    whole_ = whole;
    size_ = {0, 0};
    Fit(front);
}

bool WindowMode::Fit(const Screen* front) {
    if (!windowed_ || !front) return false;
    SDL_Point size = ScreenPixels(*front, 1.0);
    if (chosen_.width > 0) {
        // An explicit size wins over the whole-factor choice and is clamped to the desktop's
        // rectangle.
        size = {std::min(chosen_.width, desktop_.w), std::min(chosen_.height, desktop_.h)};
    } else if (whole_) {
        // What the desktop leaves for a window, less its title bar.
        SDL_Rect usable = desktop_;
        SDL_GetDisplayUsableBounds(0, &usable);
        // Example: usable 1920 by 1080 and a 640 by 480 screen give min(3, 1032/480 = 2) = 2, so
        // 1280 by 960. The outer max keeps the factor at least 1, and the inner ones avoid
        // dividing by zero.
        const int factor =
            std::max(1, std::min(usable.w / std::max(1, size.x), (usable.h - 48) / std::max(1, size.y)));
        size = {size.x * factor, size.y * factor};
    }
    if (size.x == size_.x && size.y == size_.y) return false;
    size_ = size;
    SDL_SetWindowSize(window_, size.x, size.y);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return true;
}

} // namespace md::platform
