// What the window shows, and which parts of it the next frame must paint again: the boxes of the
// objects that moved, changed their look, came or went; everything when the window changed size,
// another screen came to the front or the box over it changed; nothing when nothing changed.
#pragma once

#include "platform/Painter.h"

#include <SDL.h>
#include <string>
#include <vector>

namespace md::platform {

// One frame: the screen in front, where, each object's place and look, and the open box.
struct Picture {
    const Screen* front = nullptr;
    Viewport view;
    SDL_Point size{0, 0}; // the window's, in pixels
    std::vector<Painted> objects;
    std::string dialog; // what the box says and which buttons it has; empty when none is open

    // Whether the two are frames of one scene, so that only their objects can differ.
    bool SameScene(const Picture& o) const;
};

// Joins rectangles that meet or lie close together, so that a frame repaints a few regions.
std::vector<SDL_Rect> Merge(std::vector<SDL_Rect> rects);

class Damage {
  public:
    struct Repaint {
        bool whole = false;
        std::vector<SDL_Rect> rects; // when not whole: the regions that changed
        bool Nothing() const { return !whole && rects.empty(); }
    };

    // The window lost what it showed: the next frame paints everything.
    void Invalidate() { whole_ = true; }
    // What a frame must paint to show `now` where the window shows the last frame.
    Repaint Compare(const Picture& now) const;
    // `now` is what the window shows from now on.
    void Shown(Picture now);

  private:
    Picture shown_;
    bool whole_ = true;
};

} // namespace md::platform
