// Demos: the window's player reads a demo as the runner reads a script, a line at a time, and a
// recording that cannot be written says so once and stops.
#include "app/Script.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace md::script {
namespace {

// What the runner says of a script (nothing when it runs to its end), and the screen it ends on.
std::pair<std::string, std::string> ByRunner(const std::string& script) {
    Game game("/nonexistent-murkdelve-folder", [](const char*) { return nullptr; });
    game.Start();
    std::ostringstream out, err;
    std::istringstream in(script);
    Runner(game, out, err).Run(in);
    std::string said = err.str();
    if (!said.empty()) said.pop_back(); // the newline
    return {said, game.Front() ? game.Front()->Name() : "ended"};
}

// The same, by the window's demo player with the clock run to the end of time.
std::pair<std::string, std::string> ByDemoPlayer(const std::string& script) {
    Game game("/nonexistent-murkdelve-folder", [](const char*) { return nullptr; });
    game.Start();
    std::istringstream in(script);
    DemoPlayer demo(in);
    demo.RunDue(game, std::numeric_limits<Millis>::max() / 2);
    EXPECT_FALSE(demo.NextAt().has_value()) << script;
    return {demo.Error(), game.Front() ? game.Front()->Name() : "ended"};
}

TEST(DemoPlayer, ReadsEveryLineAsTheRunnerDoes) {
    struct Case {
        const char* script;
        const char* said; // by both, and the line after a bad one never runs
    };
    const Case cases[] = {
        {"wait 2147483647\nkeydown N 2\n", ""},
        {"\xEF\xBB\xBF# a demo saved with a byte-order mark\n\nwait 5\nclick lblNewGame\n", ""},
        {"wait 2147483648\nkeydown N 2\n", "line 1: bad number 2147483648"},
        {"wait 1099511627776\nkeydown N 2\n", "line 1: bad number 1099511627776"},
        {"wait -1\nkeydown N 2\n", "line 1: bad number -1"},
        {"wait\nkeydown N 2\n", "line 1: wrong number of arguments to wait"},
        {"wait 1 2\nkeydown N 2\n", "line 1: wrong number of arguments to wait"},
        {"wait 10\nfrobnicate\nkeydown N 2\n", "line 2: unknown command frobnicate"},
        {"keydown Tab\nkeydown N 2\n", "line 1: unknown key Tab"},
        {"click \"lblNewGame\nkeydown N 2\n", "line 1: unterminated string"},
        {"click imgNothing\nkeydown N 2\n", "line 1: no visible object imgNothing on frmMenu"},
        {"answer yes\nkeydown N 2\n", "line 1: no dialog is open"},
        {"print NoSuchThing\nkeydown N 2\n", "line 1: unknown name NoSuchThing"},
        {"expect screen frmLevel1\nkeydown N 2\n", "line 1: screen is frmMenu, expected frmLevel1"},
        {"print screen Lives\nsounds\ndialog\nkeydown N 2\n", ""},
    };
    for (const Case& c : cases) {
        const auto runner = ByRunner(c.script);
        EXPECT_EQ(runner.first, c.said) << c.script;
        EXPECT_EQ(ByDemoPlayer(c.script), runner) << c.script;
    }
}

// A demo that exists nowhere whole: its lines are made as the reader asks for them, a wait and a
// hover each virtual millisecond, and the stream counts how many it has handed out.
class EndlessDemo : public std::streambuf {
  public:
    explicit EndlessDemo(long long lines) : lines_(lines) {}
    long long Made() const { return made_; }

  protected:
    int_type underflow() override {
        if (made_ == lines_) return traits_type::eof();
        line_ = made_ % 2 == 0 ? "wait 1\n" : "hover form\n";
        ++made_;
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }

  private:
    long long lines_, made_ = 0;
    std::string line_;
};

TEST(DemoPlayer, HoldsOneLineAtATime) {
    constexpr long long kLines = 400'000;
    EndlessDemo source(kLines);
    std::istream script(&source);
    Game game("/nonexistent-murkdelve-folder", [](const char*) { return nullptr; });
    game.Start();
    DemoPlayer demo(script);
    // Read: the first wait and its hover, no more.
    EXPECT_EQ(source.Made(), 2);
    for (Millis t = 1000; t <= kLines / 2; t += 1000) {
        demo.RunDue(game, t);
        // The t hovers played, and the next wait and hover read ahead.
        ASSERT_EQ(source.Made(), std::min<long long>(2 * t + 2, kLines)) << t;
    }
    EXPECT_FALSE(demo.NextAt().has_value());
    EXPECT_EQ(demo.Error(), "");
    EXPECT_EQ(game.Clock().Now(), kLines / 2);
}

// A file that takes so many bytes and then no more, as a disk that fills up.
class FillingDisk : public std::streambuf {
  public:
    explicit FillingDisk(std::size_t room) : room_(room) {}

  protected:
    int_type overflow(int_type c) override {
        if (room_ == 0 || traits_type::eq_int_type(c, traits_type::eof())) return traits_type::eof();
        --room_;
        return c;
    }

  private:
    std::size_t room_;
};

TEST(Recording, AWriteThatFailsIsSaidOnceAndStopsTheRecording) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<std::ostream>()> open;
    };
    auto disk = std::make_unique<FillingDisk>(300);
    const Case cases[] = {
        {"/dev/full", [] { return std::make_unique<std::ofstream>("/dev/full"); }},
        {"a disk full after the header", [&] { return std::make_unique<std::ostream>(disk.get()); }},
    };
    for (const Case& c : cases) {
        Game game("/nonexistent-murkdelve-folder", [](const char*) { return nullptr; });
        game.Start();
        const auto out = c.open();
        ASSERT_TRUE(out->good()) << c.what;
        int said = 0;
        game.RecordDemo(out.get(), [&] { ++said; });
        for (int i = 0; i < 20; ++i) {
            game.AdvanceTo(game.Clock().Now() + 10);
            game.Hover("form");
        }
        game.End();
        EXPECT_EQ(said, 1) << c.what;
        EXPECT_FALSE(game.Recording()) << c.what;
    }
}

} // namespace
} // namespace md::script
