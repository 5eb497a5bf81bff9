// The window's picture of the game: painted in software into the window's own framebuffer, only
// what changed, and sent to the screen a changed rectangle at a time. No GL driver is loaded for a
// game that changes a few small rectangles a frame. It knows where it painted each thing, for the
// pointer.
#pragma once

#include "app/Game.h"
#include "app/Input.h"
#include "platform/Damage.h"
#include "platform/Fonts.h"
#include "platform/Painter.h"

#include <SDL.h>
#include <memory>

namespace md::platform {

// The scale and place of the frontmost screen in a window of `width` by `height` pixels: centred,
// and shrunk to fit a small one; in a larger one as designed, or at the largest whole factor that
// fits (`whole`).
Viewport PlaceScreen(const Screen& screen, int width, int height, bool whole);

class Canvas {
  public:
    Canvas(SDL_Window* window, Fonts& fonts) : window_(window), fonts_(fonts) {}
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Makes the drawing surface, again whenever the window has changed size; false when it
    // cannot. The next frame is painted whole.
    bool Reset();
    // Shows the game as it is now: all of it when `whole`, else what changed since the last frame.
    // `over`: a screen shown instead of the game's (the settings). Returns whether anything was
    // sent to the screen.
    bool Present(Game& game, bool whole, const Screen* over = nullptr);
    // What lies under a point of the window: the frontmost screen's object (or `over`'s), and the
    // open box's button as it was last painted.
    PointerTarget TargetAt(Game& game, int x, int y, const Screen* over = nullptr);
    // The player's scale (the largest whole factor that fits, or as designed) and clear signs.
    void SetLook(bool wholeScale, bool clearSigns);

  private:
    Picture Take(Game& game, const Screen* over);
    void Paint(const Picture& now, const Dialog* dialog, const SDL_Rect* clip);

    SDL_Window* window_;
    Fonts& fonts_;
    SDL_Surface* surface_ = nullptr; // the window's, painted by the renderer
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    Damage damage_;
    DialogButtons dialogButtons_;
    bool wholeScale_ = false;
    bool clearSigns_ = false;
    // MURKDELVE_TRACE_FRAMES set: a line on standard error for every frame sent to the screen.
    const bool traceFrames_ = std::getenv("MURKDELVE_TRACE_FRAMES") != nullptr;
};

} // namespace md::platform
