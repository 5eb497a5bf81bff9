// Sends what was painted into the window's own framebuffer to the screen: the desktop's SDL does
// it a rectangle at a time, a browser's canvas through a variant of its own (platform/web).
#pragma once

#include <SDL.h>

namespace md::platform {

// All of the window's framebuffer `painted` when `rects` is null, else only those rectangles
// (inside the window).
void SendToScreen(SDL_Window* window, SDL_Surface* painted, const SDL_Rect* rects, int count);

} // namespace md::platform
