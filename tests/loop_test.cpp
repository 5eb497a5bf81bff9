// The real-time loop driven as the desktop drives it, on a clock of the test's own: it steps when
// the loop asks to, or when an event comes.
#include "app/Loop.h"
#include "ui/Keys.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace md {
namespace {

class FakeHost : public LoopHost {
  public:
    explicit FakeHost(Game& game) : game_(game) {}

    // An event that happens at clock reading `at`.
    void At(Millis at, std::function<void(Input&)> act) { events_.push_back({at, std::move(act)}); }

    std::optional<Millis> NextEvent() override {
        if (events_.empty() || events_.front().at > clock) return std::nullopt;
        return events_.front().at;
    }
    void HandleEvent(Input& input) override {
        const auto act = std::move(events_.front().act);
        events_.pop_front();
        // Every tick due before the event has run.
        const auto due = game_.Clock().NextDue();
        if (due && *due <= game_.Clock().Now()) ++lateTicks;
        act(input);
    }
    // Sends a frame when asked for a whole one, or when the picture differs from the last one sent.
    bool Present(bool whole) override {
        const std::string now = Picture();
        if (!whole && now == shown_) return false;
        shown_ = now;
        ++frames;
        if (whole) ++wholeFrames;
        return true;
    }
    bool SaveShown(const std::string& path) override {
        shots.push_back(path + " after " + std::to_string(wholeFrames) + " whole frames");
        return true;
    }
    std::optional<Millis> NextEventAt() const {
        return events_.empty() ? std::nullopt : std::optional<Millis>(events_.front().at);
    }

    Millis clock = 0;
    int frames = 0, wholeFrames = 0, lateTicks = 0;
    std::vector<std::string> shots;
    // A screen shown instead of the game's (the settings), if any.
    std::function<const Screen*()> over = [] { return nullptr; };

  private:
    // What the window would show, in words.
    std::string Picture() const {
        std::ostringstream p;
        if (const Screen* front = over() ? over() : game_.Front())
            for (const DisplayObject* o : front->DisplayList())
                if (o->Visible)
                    p << o->Left << ' ' << o->Top << ' ' << o->FillColor << ' ' << o->Caption << '\n';
        if (const Dialog* d = game_.OpenDialog()) p << d->Title;
        return p.str();
    }

    struct Event {
        Millis at;
        std::function<void(Input&)> act;
    };
    Game& game_;
    std::deque<Event> events_;
    std::string shown_;
};

struct Desktop {
    Desktop(std::istream* demo = nullptr) : loop(game, host, demo, log) { game.Start(); }

    // Steps the loop whenever it asks to or an event comes, and at the clock reading `until`;
    // returns the wake-up the last step asked for.
    Millis RunUntil(Millis until) {
        for (;;) {
            Millis next = loop.Step(host.clock);
            if (const auto event = host.NextEventAt()) next = std::min(next, std::max(*event, host.clock));
            if (next >= until) break;
            host.clock = next;
        }
        host.clock = until;
        return loop.Step(until);
    }

    Game game{"/nonexistent-murkdelve-folder", [](const char*) { return nullptr; }};
    FakeHost host{game};
    std::ostringstream log;
    Loop loop;
};

void Press(Input& input, int key, int shift = 0) {
    input.KeyDown(key, shift, false);
    input.KeyUp(key, shift);
}

TEST(Loop, KeysArriveAtTheVirtualTimesTheyWerePressedAt) {
    Desktop d;
    d.host.clock = 5000; // virtual time starts with the first step
    d.RunUntil(5000);
    std::ostringstream recorded;
    d.game.RecordDemo(&recorded);
    d.host.At(5100, [](Input& in) { in.KeyDown(keys::N, keys::CtrlMask, false); });
    d.host.At(5350, [](Input& in) { in.KeyDown(keys::Right, 0, false); });
    d.host.At(5351, [](Input& in) { in.KeyUp(keys::Right, 0); });
    d.host.At(5352, [](Input& in) { in.KeyDown(keys::Space, 0, false); });
    d.RunUntil(6000);
    EXPECT_EQ(d.game.Clock().Now(), 1000);
    EXPECT_EQ(d.host.lateTicks, 0);
    EXPECT_NE(
        recorded.str().find("wait 100\nkeydown 78 2\nwait 250\nkeydown 39 0\nwait 1\nkeyup 39 0\nwait 1\n"
                            "keydown 32 0\n"),
        std::string::npos)
        << recorded.str();

    // Several events waiting when the loop steps late (a busy machine) still come at their own
    // times, each after the ticks due before it.
    d.host.At(6010, [](Input& in) { in.KeyDown(keys::Left, 0, false); });
    d.host.At(6090, [](Input& in) { in.KeyUp(keys::Left, 0); });
    d.host.clock = 6100;
    d.loop.Step(6100);
    EXPECT_EQ(d.host.lateTicks, 0);
    EXPECT_NE(recorded.str().find("keydown 37 0\nwait 80\nkeyup 37 0\n"), std::string::npos)
        << recorded.str();
    EXPECT_EQ(d.game.Clock().Now(), 1100);
}

TEST(Loop, AStallOfMoreThanAQuarterSecondIsDropped) {
    Desktop d;
    d.host.At(0, [](Input& in) { Press(in, keys::N, keys::CtrlMask); });
    const Millis wake = d.RunUntil(3000);
    ASSERT_GT(wake, 3000);
    ASSERT_LT(wake, 3100); // a level in play ticks
    // Late by the limit: all of it is caught up.
    d.loop.Step(wake + Pacer::kMaxLate);
    EXPECT_EQ(d.game.Clock().Now(), wake + Pacer::kMaxLate);
    // Suspended for five seconds: time goes on from the planned wake-up.
    const Millis next = d.loop.Step(wake + Pacer::kMaxLate);
    d.loop.Step(next + 5000);
    EXPECT_EQ(d.game.Clock().Now(), next);
    d.loop.Step(next + 5010);
    EXPECT_EQ(d.game.Clock().Now(), next + 10);
}

TEST(Loop, FramesOnlyOnChangeAndNoneAtRest) {
    Desktop d;
    d.loop.SetFrameInterval(16);
    // The menu at rest: one frame, then the loop asks for nothing.
    EXPECT_EQ(d.RunUntil(2000), Loop::kNever);
    EXPECT_EQ(d.host.frames, 1);
    // A level in play: frames, at most one a refresh.
    d.host.At(2000, [](Input& in) { Press(in, keys::N, keys::CtrlMask); });
    d.RunUntil(3000);
    const int inPlay = d.host.frames - 1;
    EXPECT_GT(inPlay, 10);
    EXPECT_LE(inPlay, 1000 / 16 + 1);
    // Paused, with its box: a frame for the box, then no frame and no wake-up at all.
    d.host.At(3000, [](Input& in) { Press(in, keys::Esc); });
    d.RunUntil(3100);
    ASSERT_NE(d.game.OpenDialog(), nullptr);
    const int paused = d.host.frames;
    EXPECT_EQ(d.RunUntil(13'000), Loop::kNever);
    EXPECT_EQ(d.host.frames, paused);
    // A whole frame when the window asks for one.
    d.loop.Invalidate();
    d.RunUntil(13'001);
    EXPECT_EQ(d.host.frames, paused + 1);
}

TEST(Loop, TheSettingsScreenIsShownAtEachChangeAndAsksForNothingAtRest) {
    Desktop d;
    d.host.over = [&d] { return d.loop.PlayerInput().SettingsShown(); };
    EXPECT_EQ(d.RunUntil(1000), Loop::kNever);
    const int menu = d.host.frames;
    // Opened, a line down, closed: a frame each, though the game itself ran nothing.
    d.host.At(1000, [](Input& in) { Press(in, keys::F10); });
    EXPECT_EQ(d.RunUntil(2000), Loop::kNever);
    EXPECT_EQ(d.host.frames, menu + 1);
    d.host.At(2000, [](Input& in) { Press(in, keys::Down); });
    EXPECT_EQ(d.RunUntil(3000), Loop::kNever);
    EXPECT_EQ(d.host.frames, menu + 2);
    d.host.At(3000, [](Input& in) { Press(in, keys::Esc); });
    EXPECT_EQ(d.RunUntil(4000), Loop::kNever);
    EXPECT_EQ(d.host.frames, menu + 3);
    EXPECT_EQ(d.loop.PlayerInput().SettingsShown(), nullptr);
}

TEST(Loop, ADemoPlaysAtItsTimesAndABadLineStopsItWithTheRunnersMessage) {
    std::istringstream demo("wait 100\nkeydown N 2\nwait 50\nsnapshot level.png\nwait 50\nfrobnicate\n"
                            "keydown Esc\n");
    Desktop d(&demo);
    std::ostringstream recorded;
    d.game.RecordDemo(&recorded);
    // The player's keys wait while the demo plays.
    d.host.At(20, [](Input& in) { Press(in, keys::H, keys::CtrlMask); });
    d.RunUntil(120);
    EXPECT_EQ(d.game.Front(), d.game.Level());
    EXPECT_EQ(d.game.OpenDialog(), nullptr);
    d.RunUntil(1000);
    EXPECT_EQ(d.log.str(), "murkdelve: demo line 6: unknown command frobnicate\n");
    EXPECT_EQ(d.host.shots, (std::vector<std::string>{"level.png after 2 whole frames"}));
    // The demo has stopped there; the player plays on.
    EXPECT_EQ(d.game.OpenDialog(), nullptr);
    d.host.At(1000, [](Input& in) { Press(in, keys::Esc); });
    d.RunUntil(1100);
    ASSERT_NE(d.game.OpenDialog(), nullptr);
    EXPECT_NE(recorded.str().find("wait 100\nkeydown 78 2\nwait 900\nkeydown 27 0\n"), std::string::npos)
        << recorded.str();
}

} // namespace
} // namespace md
