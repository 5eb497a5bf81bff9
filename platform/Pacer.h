// How the real-time loop keeps virtual time: it follows the monotonic clock, also while the loop
// waits idle for an event, so that a key is handled at the virtual moment it was pressed. Only a
// stall (the process suspended, a debugger) is skipped: when the loop comes back much later than
// it meant to, the time it lost is dropped instead of being fired as a burst of ticks.
#pragma once

#include <cstdint>

namespace md::platform {

using Millis = std::int64_t;

class Pacer {
  public:
    // A return this much later than planned is a stall.
    static constexpr Millis kMaxLate = 250;

    // The virtual time of a clock reading (any monotonic milliseconds). A reading later than the
    // planned wake-up by more than kMaxLate drops the excess; earlier readings are never dropped.
    Millis Now(Millis real);

    // The loop is about to wait until virtual time `wake` at the latest; returns how many real
    // milliseconds that is from the reading `real`, never less than 0.
    Millis SleepUntil(Millis real, Millis wake);

  private:
    Millis skipped_ = 0;  // real time that virtual time left out
    Millis deadline_ = 0; // the real time by which the loop meant to be back
    bool started_ = false;
};

} // namespace md::platform
