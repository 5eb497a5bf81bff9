#include "app/Pacer.h"

#include <algorithm>

namespace md {

Millis Pacer::Now(Millis real) {
    if (!started_) {
        // Virtual time starts at 0 with the first reading.
        started_ = true;
        skipped_ = real;
        deadline_ = real;
    }
    // A loop that waited for an event with nothing due was never late.
    if (deadline_ == kNever) deadline_ = real;
    if (real - deadline_ > kMaxLate) skipped_ += real - deadline_;
    deadline_ = std::max(deadline_, real);
    return real - skipped_;
}

Millis Pacer::WakeAt(Millis wake) {
    if (wake == kNever) {
        deadline_ = kNever;
        return kNever;
    }
    const Millis at = wake + skipped_;
    if (deadline_ != kNever)
        deadline_ = std::max(deadline_, at);
    else
        deadline_ = at;
    return at;
}

} // namespace md
