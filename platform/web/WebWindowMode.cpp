// The window's modes in a browser. The window is the page's canvas: it takes the size of its place
// on the page, in the display's own pixels, so the game draws at the real size and text stays
// sharp; when that place is two or more times the frontmost screen, the canvas is that many times
// smaller and shown enlarged by whole factors with sharp pixels. Alt+Enter switches the page's
// full screen (the page does it; a browser allows it only just after a key or a click).
#include "platform/WindowMode.h"

#include "platform/Painter.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>

namespace md::platform {

namespace {

// clang-format off
EM_JS(void, ToggleFullScreen, (), {
    const md = Module["md"];
    if (md && typeof md.toggleFullScreen === "function") md.toggleFullScreen();
});
// clang-format on

// The size of the canvas's place, in CSS pixels.
// clang-format off
EM_JS(double, PlaceWidth, (), { return Module["canvas"].parentElement.clientWidth; });
EM_JS(double, PlaceHeight, (), { return Module["canvas"].parentElement.clientHeight; });

// Shows the canvas at (w, h) CSS pixels, centred in its place.
EM_JS(void, ShowCanvasAt, (double w, double h), {
    const style = Module["canvas"].style;
    style.width = w + "px";
    style.height = h + "px";
});
// clang-format on

} // namespace

void WindowMode::Toggle(const Screen*) {
    windowed_ = !windowed_;
    ToggleFullScreen();
}

// The page decides the canvas's size, and it grows by whole factors already (see Fit): the
// settings' window size and scale mean nothing here, and are only noted.
void WindowMode::Choose(WindowSize size, bool whole, const Screen*) {
    chosen_ = size;
    whole_ = whole;
}

bool WindowMode::Fit(const Screen* front) {
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    const int placeW = std::max(1, static_cast<int>(std::floor(PlaceWidth() * ratio)));
    const int placeH = std::max(1, static_cast<int>(std::floor(PlaceHeight() * ratio)));
    int factor = 1;
    if (front) {
        const SDL_Point screen = ScreenPixels(*front, 1.0);
        if (screen.x > 0 && screen.y > 0)
            factor = std::max(1, std::min(placeW / screen.x, placeH / screen.y));
    }
    const SDL_Point size{placeW / factor, placeH / factor};
    if (size.x == size_.x && size.y == size_.y && desktop_.w == placeW && desktop_.h == placeH) return false;
    size_ = size;
    desktop_ = {0, 0, placeW, placeH};
    SDL_SetWindowSize(window_, size.x, size.y);
    ShowCanvasAt(size.x * factor / ratio, size.y * factor / ratio);
    return true;
}

} // namespace md::platform
