// Virtual time in the real window: it follows the clock through idle waits and skips stalls.
#include "app/Pacer.h"

#include <gtest/gtest.h>

namespace md {
namespace {

TEST(Pacer, VirtualTimeStartsAtTheFirstReadingAndFollowsTheClock) {
    Pacer p;
    EXPECT_EQ(p.Now(5000), 0);
    EXPECT_EQ(p.Now(5013), 13);
    EXPECT_EQ(p.Now(5200), 200);
}

TEST(Pacer, AnEventLongAfterAnIdleWakeUpComesAtItsOwnTime) {
    // The menu waits up to a second; a key 700 ms into the wait is handled at 700, not at the
    // moment of the last wake-up, and nothing is skipped.
    Pacer p;
    p.Now(0);
    EXPECT_EQ(p.WakeAt(1000), 1000);
    EXPECT_EQ(p.Now(700), 700);
    // A wake-up on time after a full idle second is no stall either.
    EXPECT_EQ(p.WakeAt(1700), 1700);
    EXPECT_EQ(p.Now(1705), 1705);
}

TEST(Pacer, AWaitForAnEventWithNothingDueIsNeverLate) {
    Pacer p;
    p.Now(0);
    EXPECT_EQ(p.WakeAt(Pacer::kNever), Pacer::kNever);
    EXPECT_EQ(p.Now(60'000), 60'000);
    // The next planned wake-up counts again.
    EXPECT_EQ(p.WakeAt(60'013), 60'013);
    EXPECT_EQ(p.Now(65'013), 60'013);
}

TEST(Pacer, AStallIsSkippedAndTheClockGoesOnFromWhereItStopped) {
    Pacer p;
    p.Now(0);
    p.WakeAt(13);
    // Suspended for five seconds: time stops at the planned wake-up, so the ticks due by then
    // still run, and the rest is dropped.
    EXPECT_EQ(p.Now(5013), 13);
    EXPECT_EQ(p.Now(5026), 26);
    EXPECT_EQ(p.WakeAt(39), 5039);
}

TEST(Pacer, LatenessUpToTheLimitIsCaughtUp) {
    Pacer p;
    p.Now(0);
    p.WakeAt(13);
    EXPECT_EQ(p.Now(13 + Pacer::kMaxLate), 13 + Pacer::kMaxLate);
    p.WakeAt(276);
    EXPECT_EQ(p.Now(276 + Pacer::kMaxLate + 1), 276);
}

TEST(Pacer, WorkLongerThanTheLimitIsAStallToo) {
    // Without a planned wait, each reading is the new deadline: a long stretch of work between two
    // readings is skipped only past the limit.
    Pacer p;
    p.Now(0);
    EXPECT_EQ(p.Now(200), 200);
    EXPECT_EQ(p.Now(600), 200);
}

TEST(Pacer, AWakeUpInThePastIsDueAtOnce) {
    Pacer p;
    p.Now(100);
    EXPECT_LE(p.WakeAt(20), 150);
}

} // namespace
} // namespace md
