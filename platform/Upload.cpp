/*
 * Pushes the window surface to the display, whole or only the listed rectangles.
 */
#include "platform/Upload.h"

namespace md::platform {

void SendToScreen(SDL_Window* window, SDL_Surface*, const SDL_Rect* rects, int count) {
    if (rects)
        SDL_UpdateWindowSurfaceRects(window, rects, count);
    else
        SDL_UpdateWindowSurface(window);
}

} // namespace md::platform
