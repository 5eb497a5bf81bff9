/*
 * Turns monotonic clock readings into virtual time by subtracting the real time lost to stalls.
 */
#include "platform/Pacer.h"

#include <algorithm>

namespace md::platform {

Millis Pacer::Now(Millis real) {
    if (!started_) {
        // Virtual time starts at 0 with the first reading.
        started_ = true;
        skipped_ = real;
        deadline_ = real;
    }
    // With deadline 1000 and reading 1400, the loop is 400 late, which is over kMaxLate, so all
    // 400 ms are skipped.
    if (real - deadline_ > kMaxLate) skipped_ += real - deadline_;
    deadline_ = std::max(deadline_, real);
    return real - skipped_;
}

Millis Pacer::SleepUntil(Millis real, Millis wake) {
    const Millis at = wake + skipped_;
    deadline_ = std::max(deadline_, at);
    return std::max<Millis>(0, at - real);
}

} // namespace md::platform
