/*
 * Tests for Scheduler and Timer. Timers registered with a Scheduler tick at fixed intervals as
 * AdvanceTo moves its time forward, and events posted with Post run after the timers due in the
 * same millisecond. Handlers may enable or disable timers while a tick runs, and NextDue reports
 * the next wake-up, optionally leaving quiet timers out.
 */
#include "ui/Scheduler.h"

#include <gtest/gtest.h>
#include <string>

namespace md {
namespace {

// The 7 ms steps end at 59'997, so the closing AdvanceTo(60'000) covers the last ticks. Ticks stay
// on multiples of each interval whatever the step size: the 13 ms timer runs 60'000 / 13 = 4615
// times, and rounding never drifts it.
TEST(Scheduler, EachTimerKeepsItsRateOverALongStretch) {
    Scheduler clock;
    Timer grav(clock, "tmrGrav", 13, true), walk(clock, "tmrD", 20, true),
        bats(clock, "tmrBatAnimation", 500, true);
    int g = 0, w = 0, b = 0;
    grav.OnTick = [&] { ++g; };
    walk.OnTick = [&] { ++w; };
    bats.OnTick = [&] { ++b; };
    for (Millis t = 0; t <= 60'000; t += 7) clock.AdvanceTo(t); // in uneven steps
    clock.AdvanceTo(60'000);
    EXPECT_EQ(g, 60'000 / 13);
    EXPECT_EQ(w, 60'000 / 20);
    EXPECT_EQ(b, 60'000 / 500);
    EXPECT_EQ(clock.Now(), 60'000);
}

// The count is not restarted: the timer still falls due at 10, not at 5 + 10 = 15.
TEST(Scheduler, EnablingAnEnabledTimerChangesNothing) {
    Scheduler clock;
    Timer t(clock, "t", 10, true);
    std::vector<Millis> ticks;
    t.OnTick = [&] { ticks.push_back(clock.Now()); };
    clock.AdvanceTo(5);
    t.SetEnabled(true);
    clock.AdvanceTo(25);
    EXPECT_EQ(ticks, (std::vector<Millis>{10, 20}));
}

// Disabling at 15 drops the tick due at 20. Enabling at 17 counts from 17, so the ticks come at 27
// and 37.
TEST(Scheduler, DisablingAndEnablingStartsAFreshCount) {
    Scheduler clock;
    Timer t(clock, "t", 10, true);
    std::vector<Millis> ticks;
    t.OnTick = [&] { ticks.push_back(clock.Now()); };
    clock.AdvanceTo(15);
    t.SetEnabled(false);
    clock.AdvanceTo(17);
    t.SetEnabled(true);
    clock.AdvanceTo(40);
    EXPECT_EQ(ticks, (std::vector<Millis>{10, 27, 37}));
}

// Traced: at 5 only b ticks; at 10 a then b; at 15 b; at 20 a, b and c, and only then the event
// posted for 20, although it was posted before any timer existed.
TEST(Scheduler, SameMillisecondRunsTimersInCreationOrderThenEvents) {
    Scheduler clock;
    std::string order;
    clock.Post(20, [&] { order += 'e'; });
    Timer a(clock, "a", 10, true), b(clock, "b", 5, true), c(clock, "c", 20, true);
    a.OnTick = [&] { order += 'a'; };
    b.OnTick = [&] { order += 'b'; };
    c.OnTick = [&] { order += 'c'; };
    clock.AdvanceTo(20);
    EXPECT_EQ(order, "bab"
                     "b"
                     "abce");
}

// The tick that a's handler disables does not run, even though b fell due in the same millisecond.
// With nothing enabled, NextDue returns an empty result.
TEST(Scheduler, AHandlerCanStopItsOwnAndOtherTimers) {
    Scheduler clock;
    Timer a(clock, "a", 10, true), b(clock, "b", 10, true);
    int bTicks = 0;
    a.OnTick = [&] {
        a.SetEnabled(false);
        b.SetEnabled(false);
    };
    b.OnTick = [&] { ++bTicks; };
    clock.AdvanceTo(100);
    EXPECT_EQ(bTicks, 0);
    EXPECT_FALSE(clock.NextDue());
}

// NextDue() counts the quiet timer and NextDue(false) leaves it out, but it still ticks at 16, 32
// and 48 before the loud timer's tick at 50.
TEST(Scheduler, AQuietTimerIsLeftOutOfTheWakeUpButTicksInItsOrder) {
    Scheduler clock;
    Timer loud(clock, "loud", 50, true), quiet(clock, "quiet", 16, true);
    quiet.Quiet = true;
    std::string order;
    loud.OnTick = [&] { order += 'L'; };
    quiet.OnTick = [&] { order += 'q'; };
    EXPECT_EQ(clock.NextDue(), 16);
    EXPECT_EQ(clock.NextDue(false), 50);
    clock.AdvanceTo(50);
    EXPECT_EQ(order, "qqqL");
    loud.SetEnabled(false);
    EXPECT_FALSE(clock.NextDue(false));
}

// SetEnabled(true) after Detach does not bring the timer back.
TEST(Scheduler, ADetachedTimerNeverTicks) {
    Scheduler clock;
    Timer t(clock, "t", 10, true);
    int ticks = 0;
    t.OnTick = [&] { ++ticks; };
    t.Detach();
    t.SetEnabled(true);
    clock.AdvanceTo(100);
    EXPECT_EQ(ticks, 0);
}

} // namespace
} // namespace md
