/*
 * Keeps virtual time for timers and posted one-shot events. Each timer registers in creation order
 * and gets a slot: its index in the parallel vectors timers_ and dues_, which Sync keeps in step
 * with the timer's state. AdvanceTo repeatedly runs the earliest due tick or event up to the
 * target, so work a handler schedules within range runs in the same call.
 */
#include "ui/Scheduler.h"

#include <algorithm>

namespace md {

void Scheduler::Register(Timer* timer) {
    timer->slot_ = timers_.size();
    timers_.push_back(timer);
    dues_.push_back(kNever);
}

void Scheduler::Unregister(Timer* timer) {
    const std::size_t slot = timer->slot_;
    timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(slot));
    dues_.erase(dues_.begin() + static_cast<std::ptrdiff_t>(slot));
    // Erasing shifts later entries down one place, so their slots are renumbered to keep slot_
    // equal to their index.
    for (std::size_t i = slot; i < timers_.size(); ++i) timers_[i]->slot_ = i;
}

void Scheduler::Sync(const Timer& timer) {
    // A disabled timer, or one whose interval is 0 or less, gets kNever, so AdvanceTo and NextDue
    // pass over it.
    dues_[timer.slot_] = timer.enabled_ && timer.interval_ > 0 ? timer.due_ : kNever;
}

void Scheduler::Post(Millis at, std::function<void()> action) {
    // An event posted for a past moment is clamped to now_, so the clock never runs backwards.
    events_.push_back({std::max(at, now_), nextSeq_++, std::move(action)});
}

std::optional<Millis> Scheduler::NextDue(bool quietToo) const {
    std::optional<Millis> next;
    for (std::size_t i = 0; i < dues_.size(); ++i)
        if (dues_[i] != kNever && (quietToo || !timers_[i]->Quiet) && (!next || dues_[i] < *next))
            next = dues_[i];
    for (const Event& e : events_)
        if (!next || e.at < *next) next = e.at;
    return next;
}

void Scheduler::AdvanceTo(Millis time) {
    for (;;) {
        // The earliest timer; on a tie, the first created.
        std::size_t first = 0;
        Millis due = kNever;
        for (std::size_t i = 0; i < dues_.size(); ++i) {
            if (dues_[i] < due) {
                due = dues_[i];
                first = i;
            }
        }
        Timer* timer = due <= time ? timers_[first] : nullptr;
        // The earliest event; on a tie, the first posted.
        auto event = events_.end();
        for (auto e = events_.begin(); e != events_.end(); ++e)
            if (e->at <= time && (event == events_.end() || e->at < event->at)) event = e;

        // On the same millisecond a timer beats an event; e.g. a tick and an event both at 100 run
        // tick first, then the event on the next pass.
        if (timer && (event == events_.end() || timer->due_ <= event->at)) {
            now_ = std::max(now_, timer->due_);
            // due_ moves on before the handler runs, so a handler that disables or re-times the
            // timer overrides that next tick; a timer several intervals behind ticks once per pass
            // until it catches up.
            timer->due_ += timer->interval_;
            Sync(*timer);
            timer->Fire();
        } else if (event != events_.end()) {
            now_ = std::max(now_, event->at);
            // The action is moved out and erased before it runs, because posting from inside it
            // can reallocate events_.
            std::function<void()> action = std::move(event->action);
            events_.erase(event);
            ++dispatches_;
            action();
        } else {
            break;
        }
    }
    now_ = std::max(now_, time);
}

Timer::Timer(Scheduler& scheduler, std::string name, int interval, bool enabled)
    : scheduler_(&scheduler), name_(std::move(name)), interval_(interval) {
    scheduler_->Register(this);
    SetEnabled(enabled);
}

Timer::~Timer() {
    Detach();
}

void Timer::Detach() {
    if (scheduler_) scheduler_->Unregister(this);
    scheduler_ = nullptr;
    enabled_ = false;
}

void Timer::SetEnabled(bool enabled) {
    if (!scheduler_ || enabled == enabled_) return;
    enabled_ = enabled;
    // Re-enabling counts from now: enabled at 500 with interval 200, it ticks at 700, 900 and so
    // on.
    if (enabled_) due_ = scheduler_->Now() + interval_;
    scheduler_->Sync(*this);
}

void Timer::SetInterval(int interval) {
    interval_ = interval;
    if (enabled_ && scheduler_) due_ = scheduler_->Now() + interval_;
    if (scheduler_) scheduler_->Sync(*this);
}

void Timer::Fire() {
    if (scheduler_) scheduler_->CountDispatch();
    if (OnTick) OnTick();
}

} // namespace md
