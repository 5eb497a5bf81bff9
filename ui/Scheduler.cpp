#include "ui/Scheduler.h"

#include <algorithm>

namespace md {

void Scheduler::Register(Timer* timer) {
    timers_.push_back(timer);
}

void Scheduler::Unregister(Timer* timer) {
    std::erase(timers_, timer);
}

void Scheduler::Post(Millis at, std::function<void()> action) {
    events_.push_back({std::max(at, now_), nextSeq_++, std::move(action)});
}

std::optional<Millis> Scheduler::NextDue(bool quietToo) const {
    std::optional<Millis> next;
    for (const Timer* t : timers_)
        if (t->enabled_ && t->interval_ > 0 && (quietToo || !t->Quiet) && (!next || t->due_ < *next))
            next = t->due_;
    for (const Event& e : events_)
        if (!next || e.at < *next) next = e.at;
    return next;
}

void Scheduler::AdvanceTo(Millis time) {
    for (;;) {
        // The earliest timer; on a tie, the first created.
        Timer* timer = nullptr;
        for (Timer* t : timers_)
            if (t->enabled_ && t->interval_ > 0 && t->due_ <= time && (!timer || t->due_ < timer->due_))
                timer = t;
        // The earliest event; on a tie, the first posted.
        auto event = events_.end();
        for (auto e = events_.begin(); e != events_.end(); ++e)
            if (e->at <= time && (event == events_.end() || e->at < event->at)) event = e;

        if (timer && (event == events_.end() || timer->due_ <= event->at)) {
            now_ = std::max(now_, timer->due_);
            timer->due_ += timer->interval_;
            timer->Fire();
        } else if (event != events_.end()) {
            now_ = std::max(now_, event->at);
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
    if (enabled_) due_ = scheduler_->Now() + interval_;
}

void Timer::SetInterval(int interval) {
    interval_ = interval;
    if (enabled_ && scheduler_) due_ = scheduler_->Now() + interval_;
}

void Timer::Fire() {
    if (scheduler_) scheduler_->CountDispatch();
    if (OnTick) OnTick();
}

} // namespace md
