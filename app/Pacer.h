// How the real-time loop keeps virtual time: it follows the monotonic clock, also while the loop
// waits idle for an event, so that a key is handled at the virtual moment it was pressed. Only a
// stall (the process suspended, a debugger, a browser tab in the background) is skipped: when the
// loop comes back much later than it meant to, the time it lost is dropped instead of being fired
// as a burst of ticks.
#pragma once

#include "ui/Scheduler.h"

#include <limits>

namespace md {

class Pacer {
  public:
    // A return this much later than planned is a stall.
    static constexpr Millis kMaxLate = 250;
    // No time at all: the loop waits for an event, however long that takes.
    static constexpr Millis kNever = std::numeric_limits<Millis>::max();

    // The virtual time of a clock reading (any monotonic milliseconds). A reading later than the
    // planned wake-up by more than kMaxLate drops the excess; earlier readings are never dropped.
    Millis Now(Millis real);

    // The loop is about to wait until virtual time `wake` at the latest (kNever: until an event
    // comes); returns the clock reading at which that is (kNever for kNever), and plans to be
    // back by then.
    Millis WakeAt(Millis wake);

  private:
    Millis skipped_ = 0;  // real time that virtual time left out
    Millis deadline_ = 0; // the real time by which the loop meant to be back (kNever: none)
    bool started_ = false;
};

} // namespace md
