#include "app/Loop.h"

#include <algorithm>

namespace md {

Loop::Loop(Game& game, LoopHost& host, std::istream* demo, std::ostream& log)
    : game_(game), host_(host), input_(game), log_(log) {
    if (demo) demo_ = std::make_unique<script::DemoPlayer>(*demo);
    input_.SetDemoPlaying(demo_ != nullptr);
}

Millis Loop::Step(Millis real) {
    // Virtual time starts with the first step, whatever events wait from before.
    if (!started_) CatchUp(real);
    started_ = true;
    // Each event at the virtual moment it happened, after every tick due before it.
    for (auto at = host_.NextEvent(); at && !game_.Ended(); at = host_.NextEvent()) {
        CatchUp(*at);
        host_.HandleEvent(input_);
    }
    if (!game_.Ended()) CatchUp(real);
    if (game_.Ended()) return kNever;
    Present();
    return NextWake();
}

void Loop::CatchUp(Millis real) {
    const Millis now = std::max(game_.Clock().Now(), pacer_.Now(real));
    if (demo_) PlayDemo(now);
    if (!game_.Ended()) game_.AdvanceTo(now);
    input_.Notice();
}

void Loop::PlayDemo(Millis upTo) {
    // A demo's snapshot is the screen itself, painted whole at that very moment.
    demo_->RunDue(game_, upTo, [this](Game&, const std::string& path) {
        stale_ = true;
        nextFrame_ = 0;
        Present();
        return host_.SaveShown(path);
    });
    if (demo_->NextAt()) return;
    if (!demo_->Error().empty()) log_ << "murkdelve: demo " << demo_->Error() << std::endl;
    demo_.reset();
    input_.SetDemoPlaying(false);
}

void Loop::Present() {
    // Nothing ran since the last look, so nothing can have changed.
    if (!stale_ && game_.Clock().Dispatches() == surveyedAt_ && input_.SettingsRevision() == settingsAt_)
        return;
    // At most one frame a display refresh.
    if (game_.Clock().Now() < nextFrame_) return;
    surveyedAt_ = game_.Clock().Dispatches();
    settingsAt_ = input_.SettingsRevision();
    const bool sent = host_.Present(stale_);
    stale_ = false;
    if (sent) nextFrame_ = game_.Clock().Now() + frameMs_;
}

Millis Loop::NextWake() {
    const Millis now = game_.Clock().Now();
    Millis wake = kNever;
    if (const auto due = game_.Clock().NextDue(false)) wake = std::min(wake, *due);
    if (demo_)
        if (const auto next = demo_->NextAt()) wake = std::min(wake, std::max(*next, now));
    const bool owed =
        stale_ || game_.Clock().Dispatches() != surveyedAt_ || input_.SettingsRevision() != settingsAt_;
    if (owed) wake = std::min(wake, std::max(nextFrame_, now));
    return pacer_.WakeAt(wake);
}

} // namespace md
