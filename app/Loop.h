// The real-time loop as one step that never blocks: the desktop calls Step between its waits for
// events, a browser from its animation frame, a test with a clock of its own. A step catches up
// the ticks due, hands the waiting events to the game each at its own virtual time, shows what
// changed, and says when it next wants to run.
#pragma once

#include "app/Game.h"
#include "app/Input.h"
#include "app/Pacer.h"
#include "app/Script.h"

#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace md {

// What the loop asks of the platform it runs on.
class LoopHost {
  public:
    virtual ~LoopHost() = default;
    // The clock reading at which the oldest waiting event happened; none when no event waits.
    // Never blocks.
    virtual std::optional<Millis> NextEvent() = 0;
    // Takes that event and hands it to the input (or to the game, for the platform's own).
    virtual void HandleEvent(Input& input) = 0;
    // Shows the game as it is now: all of it when `whole`, else what changed since the last frame.
    // Returns whether anything was sent to the screen.
    virtual bool Present(bool whole) = 0;
    // A demo's snapshot: what the screen shows, as a PNG; false when it could not be written.
    virtual bool SaveShown(const std::string& path) = 0;
};

class Loop {
  public:
    static constexpr Millis kNever = Pacer::kNever;

    // With a demo, its input is played at its own virtual times instead of the player's; a demo
    // that stops on a bad line says so on `log`, and the player plays on.
    Loop(Game& game, LoopHost& host, std::istream* demo, std::ostream& log);

    Input& PlayerInput() { return input_; }
    // The shortest time between two frames: the display's refresh.
    void SetFrameInterval(Millis ms) { frameMs_ = ms; }
    // The screen lost or changed what it showed: the next frame paints it all.
    void Invalidate() { stale_ = true; }

    // Runs everything due by the clock reading `real` (monotonic milliseconds) and returns the
    // clock reading at which it next wants to run: a tick, an owed frame or a demo line; kNever
    // when only an event can give it work.
    Millis Step(Millis real);

  private:
    // Brings virtual time up to a clock reading: the demo's lines and the ticks due by then.
    void CatchUp(Millis real);
    void PlayDemo(Millis upTo);
    void Present();
    Millis NextWake();

    Game& game_;
    LoopHost& host_;
    Input input_;
    std::ostream& log_;
    std::unique_ptr<script::DemoPlayer> demo_;
    Pacer pacer_;
    bool started_ = false;
    Millis frameMs_ = 16;
    bool stale_ = true;                            // the next frame paints everything
    Millis nextFrame_ = 0;                         // no frame before this virtual time
    std::uint64_t surveyedAt_ = ~std::uint64_t{0}; // the game's dispatch count at the last frame
    std::uint64_t settingsAt_ = 0;                 // the settings screen's revision at the last frame
};

} // namespace md
