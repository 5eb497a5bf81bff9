// Virtual time and the timers that run on it.
//
// Time is whole virtual milliseconds. A timer enabled at time t ticks at t+I, t+2I, ... until it is
// disabled; enabling an enabled timer changes nothing, and disabling and enabling again starts a
// fresh count. Posted one-shot events (the end of a sound) run on the same clock.
//
// Order within one millisecond: timers first, in the order they were created (a screen creates its
// timers in the order of its layout table), then posted events in the order they were posted.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace md {

using Millis = std::int64_t;

class Timer;

class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    Millis Now() const { return now_; }

    // Runs every timer tick and posted event due up to and including `time`, in time order, then
    // leaves the clock at `time`. Something a handler enables or posts for a moment not later than
    // `time` runs in the same call.
    void AdvanceTo(Millis time);

    // When the next tick or event is due, if anything is; without `quietToo`, leaving out the ticks
    // of quiet timers.
    std::optional<Millis> NextDue(bool quietToo = true) const;

    void Post(Millis at, std::function<void()> action);

    // How many handlers have run so far; a front end redraws when this has moved.
    std::uint64_t Dispatches() const { return dispatches_; }
    void CountDispatch() { ++dispatches_; }

  private:
    friend class Timer;
    struct Event {
        Millis at;
        std::uint64_t seq;
        std::function<void()> action;
    };
    static constexpr Millis kNever = std::numeric_limits<Millis>::max();
    void Register(Timer* timer);
    void Unregister(Timer* timer);
    // Brings the timer's entry in dues_ in step with it, after any change of its count.
    void Sync(const Timer& timer);

    Millis now_ = 0;
    std::uint64_t nextSeq_ = 0;
    std::uint64_t dispatches_ = 0;
    std::vector<Timer*> timers_; // in creation order
    // Each timer's next tick, or kNever while it cannot tick: side by side, so that finding the
    // next timer due reads one short array instead of every timer.
    std::vector<Millis> dues_;
    std::vector<Event> events_;
};

class Timer {
  public:
    Timer(Scheduler& scheduler, std::string name, int interval, bool enabled);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& Name() const { return name_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int interval); // restarts the count of an enabled timer
    // Detaches the timer from the clock for good: it never ticks again. Unloading a screen does
    // this before the screen itself goes away.
    void Detach();

    // Runs the handler now, whether or not the timer is enabled; the clock does not move.
    void Fire();

    std::function<void()> OnTick;
    // A quiet timer's ticks change nothing seen or heard, only state for later ticks and keys: the
    // real-time loop does not wake for them, and they run, in their order, when it next wakes.
    bool Quiet = false;

  private:
    friend class Scheduler;
    Scheduler* scheduler_;
    std::string name_;
    int interval_;
    bool enabled_ = false;
    Millis due_ = 0;
    std::size_t slot_ = 0; // its place in the scheduler's lists
};

} // namespace md
