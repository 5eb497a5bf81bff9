// The game's one window: it covers the desktop in the backdrop's dark red and shows the frontmost
// screen centred on it, and it runs the real-time loop.
#pragma once

#include "app/Game.h"
#include "shell/SettingsFile.h"

#include <istream>
#include <memory>

namespace md::platform {

// The player's settings as the game starts, and where a change is kept.
struct PlayerSettings {
    Settings values = DefaultSettings();
    SettingsFile* file = nullptr; // none: changes hold until the game ends
    bool open = false;            // the settings screen first (--settings)
};

// Opens the window and plays until the game ends or the window is closed. With a demo, its input
// is played at its own virtual times instead of the player's. Windowed, it starts as a plain window
// instead of covering the desktop (Alt+Enter switches). Returns the exit status.
int RunWindow(Game& game, std::istream* demo = nullptr, bool windowed = false,
              const PlayerSettings& settings = {});

// The same window for a host that runs the loop's steps itself, as a browser does from its
// animation frames.
class SteppedWindow {
  public:
    virtual ~SteppedWindow() = default;
    // One step of the loop (app/Loop.h) at the clock reading `now`; returns the clock reading at
    // which it next wants one (Loop::kNever: only an event can give it work, or the game ended).
    virtual Millis Step(Millis now) = 0;
    // The shortest time between two frames.
    virtual void SetFrameInterval(Millis ms) = 0;
    // The next frame paints everything.
    virtual void Invalidate() = 0;
};

// Starts SDL's video and opens the window; nullptr, said on standard error, when it cannot.
std::unique_ptr<SteppedWindow> OpenSteppedWindow(Game& game, std::istream* demo = nullptr,
                                                 const PlayerSettings& settings = {});

} // namespace md::platform
