/*
 * Plays one level by random input against a headless Game and stops at the first broken rule.
 * Monkey owns the Game and builds a new one whenever the program ends. Each Step does one of three
 * things: it restarts an ended program, steers back to the chosen level through the menu, or
 * applies one random action. Virtual time counts toward the budget only while the chosen level is
 * in front. After every event, Check throws Broken when a rule no longer holds. RunMonkey checks
 * its arguments, runs a Monkey, prints the tallies and turns a Broken into status 1.
 */
#include "tools/sim/Monkey.h"

#include "shell/ProgressFile.h"
#include "ui/Keys.h"

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace md::sim {

namespace {

// Keys a player might press anywhere: walking, elevators, the jetpack, the boxes' keys, digits
// for the level select.
constexpr std::array<int, 20> kKeys{keys::A,     keys::D,  keys::W,    keys::S,     keys::Left,
                                    keys::Right, keys::Up, keys::Down, keys::Space, keys::Esc,
                                    keys::Enter, 'Y',      keys::N,    keys::P,     keys::R,
                                    keys::X,     keys::L,  keys::H,    '2',         '5'};

// Thrown by Require with the text of the rule that failed; RunMonkey catches it and only it.
struct Broken {
    std::string what;
};

class Monkey {
  public:
    // The game starts at once, so Run can call Step without any other setup.
    Monkey(std::filesystem::path folder, int level, std::uint64_t seed)
        : folder_(std::move(folder)), level_(level), rng_(seed) {
        StartProgram();
    }

    void Run(Millis budget, MonkeyFigures& f) {
        // Play until the level itself has been in front for the whole budget.
        while (onLevel_ < budget) {
            // Each iteration is one event and is followed by its check. If Step throws, the event
            // already counted is the one reported.
            Step(f);
            ++f.events;
            Check();
        }
        f.virtualMs = onLevel_;
    }

  private:
    // Gives a value from 0 to n - 1 from the seeded generator, so the same seed replays the same
    // run. n must be positive.
    int Roll(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

    void StartProgram() {
        // The game's environment lookup answers LOGIN with "monkey" and every other name with
        // nothing, so a run does not depend on the host's variables.
        game_ = std::make_unique<Game>(folder_, [](const char* name) -> const char* {
            return std::string_view(name) == "LOGIN" ? "monkey" : nullptr;
        });
        game_->Start();
        // A new game has no keys down. Without this, Step could release keys the new game never
        // saw pressed.
        held_.clear();
    }

    // Back onto the level when the game has left it: through the menu, as a player would.
    void EnterLevel(MonkeyFigures& f) {
        Game& g = *game_;
        if (g.OpenDialog()) {
            // A box that offers only OK gets OK; any other box gets No.
            g.AnswerDialog(g.OpenDialog()->Buttons == Buttons::OK ? Answer::OK : Answer::No);
            return;
        }
        Screen* front = g.Front();
        if (!front) return;
        const std::string name = front->Name();
        if (name.starts_with("frmLevel")) {
            // Another level: pause and go back to the menu; a death must end first.
            g.KeyDown(keys::Esc, 0);
            g.KeyUp(keys::Esc, 0);
            // If Esc opened no box, as while a death plays out, 100 ms pass so that the next try
            // can reach the menu.
            if (!g.OpenDialog()) g.AdvanceTo(g.Clock().Now() + 100);
            return;
        }
        if (name == "frmMenu") {
            if (level_ == 1) {
                g.Click("lblNewGame");
            } else {
                // For level 2 and up, the save is raised to the level and the load option is
                // shown, so the menu can reach it.
                if (g.Values().HighestLevel < level_)
                    g.Values().HighestLevel = static_cast<std::int16_t>(level_);
                g.Menu().lblLoad.Visible = true;
                g.Click("lblLoad");
            }
        } else if (name == "frmLoad") {
            // The code field is cleared and the level's digit is typed. '0' + level_ gives one
            // digit because level_ is at most Game::kLevels.
            g.LevelSelect()->txtCode.Caption.clear();
            g.KeyPress('0' + level_);
            g.Click("cmdCode");
        }
        // The entry counts only when this step itself landed on the level.
        if (OnTarget()) ++f.entries;
    }

    bool OnTarget() {
        LevelScreen* l = game_->Level();
        return l && l->Number() == level_;
    }

    void Step(MonkeyFigures& f) {
        Game& g = *game_;
        if (g.Ended()) {
            ++f.restarts;
            StartProgram();
            return;
        }
        // Only one step in four steers back, so the other steps also play random input on menus
        // and boxes.
        if (!OnTarget() && Roll(4) == 0) {
            EnterLevel(f);
            return;
        }
        // The dying and won states are taken before the action, so only a change in this step is
        // counted below.
        const bool dyingBefore = g.Level() && g.Level()->tmrDead && g.Level()->tmrDead->Enabled();
        const bool wonBefore = g.Level() && g.Level()->lblWin.Visible;
        // The weights are: 45% let time pass, 30% key down, 10% key up, 5% answer a box, 6% click
        // or hover, 4% key press.
        const int roll = Roll(100);
        if (roll < 45) {
            const Millis before = g.Clock().Now();
            const bool counted = OnTarget();
            g.AdvanceTo(before + 1 + Roll(400));
            // Only time passed while the level was in front counts, and it is measured on the
            // clock. For example, Now moving from 1000 to 1250 adds 250.
            if (counted) onLevel_ += g.Clock().Now() - before;
        } else if (roll < 75) {
            const int key = kKeys[static_cast<std::size_t>(Roll(static_cast<int>(kKeys.size())))];
            // Shift state 0 comes four times in nine; 2 comes twice; 1, 4 and 3 once each.
            const int shifts[] = {0, 0, 0, 0, 2, 2, 1, 4, 3};
            g.KeyDown(key, shifts[Roll(9)]);
            // Held keys are kept in a set, so a repeated press of a held key leaves one entry to
            // release.
            held_.insert(key);
        } else if (roll < 85) {
            if (!held_.empty()) {
                auto it = held_.begin();
                std::advance(it, Roll(static_cast<int>(held_.size())));
                // The shift state is 2 one time in three, otherwise 0.
                g.KeyUp(*it, Roll(3) == 0 ? 2 : 0);
                held_.erase(it);
            }
        } else if (roll < 90) {
            if (g.OpenDialog()) {
                const Answer answers[] = {Answer::Yes, Answer::No, Answer::OK};
                g.AnswerDialog(answers[Roll(3)]);
            }
        } else if (roll < 96) {
            if (Screen* front = g.Front()) {
                const auto& objects = front->Objects();
                if (!objects.empty()) {
                    const NamedObject& o =
                        objects[static_cast<std::size_t>(Roll(static_cast<int>(objects.size())))];
                    // Hidden objects are skipped, as a player could not reach them.
                    if (o.object && o.object->Visible) {
                        if (Roll(2) == 0)
                            g.Click(o.name);
                        else
                            g.Hover(o.name);
                    }
                }
            }
        } else {
            // Enter one time in three, otherwise a digit from 0 to 9.
            g.KeyPress(Roll(3) == 0 ? keys::Enter : '0' + Roll(10));
        }
        // An ended game is left alone; the next Step restarts it.
        if (g.Ended()) return;
        LevelScreen* l = g.Level();
        if (l && l->tmrDead && l->tmrDead->Enabled() && !dyingBefore) ++f.deaths;
        if (l && l->lblWin.Visible && !wonBefore) ++f.wins;
    }

    // True for a number that is finite and under 40000 in size. For example, 1e6 or NaN fails.
    static bool Finite(float v) { return std::isfinite(v) && std::abs(v) < 40000; }

    void Require(bool holds, const std::string& what) {
        if (!holds) throw Broken{what};
    }

    void Check() {
        Game& g = *game_;
        const GameValues& v = g.Values();
        Require(v.Lives >= 0, "Lives below 0: " + std::to_string(v.Lives));
        Require(v.Points >= 0, "Points below 0: " + std::to_string(v.Points));
        if (LevelScreen* l = g.Level()) {
            int visible = 0;
            // All eight miner frames must share frame 1's position, and at most one may show at a
            // time.
            for (int i = 1; i <= 8; ++i) {
                Require(l->imgGuy[i].Left == l->imgGuy[1].Left && l->imgGuy[i].Top == l->imgGuy[1].Top,
                        "miner frame " + std::to_string(i) + " apart from frame 1");
                visible += l->imgGuy[i].Visible;
            }
            Require(visible <= 1, std::to_string(visible) + " miner frames visible");
            const LevelState& s = l->State();
            // Air may run down to -200 but never above a full tank.
            Require(s.Air >= -200 && s.Air <= LevelScreen::kFullAir,
                    "Air out of range: " + std::to_string(s.Air));
            for (const DisplayObject* o : l->DisplayList()) {
                const bool line = o->kind == Kind::Line;
                // A line is checked by its two end points; every other object by its left, top,
                // width and height.
                const float values[] = {line ? o->X1 : o->Left, line ? o->Y1 : o->Top,
                                        line ? o->X2 : o->Width, line ? o->Y2 : o->Height};
                for (float value : values)
                    Require(Finite(value), "an object of " + l->Name() + " at " + std::to_string(value));
            }
        }
        // Only every 500th check reads the progress file from disk.
        if (++checks_ % 500 == 0) {
            // The progress file, when there is one, always holds a number.
            std::ifstream in(folder_ / ProgressFileName(v.Username), std::ios::binary);
            // No file is fine; a file that exists must parse.
            if (in) {
                const std::string text{std::istreambuf_iterator<char>(in), {}};
                Require(ParseProgress(text).has_value(), "progress file without a number");
            }
        }
    }

    std::filesystem::path folder_;
    int level_;
    std::mt19937_64 rng_;
    std::unique_ptr<Game> game_;
    std::set<int> held_;
    // Virtual ms with the chosen level in front; Run stops once it reaches the budget.
    Millis onLevel_ = 0;
    std::uint64_t checks_ = 0;
};

} // namespace

// Exceptions other than Broken are not caught here and leave the function.
int RunMonkey(const std::filesystem::path& folder, int level, Millis virtualMs, std::uint64_t seed,
              std::ostream& out, std::ostream& err, MonkeyFigures* figures) {
    // A run of no play would check nothing, and must not pass for one that held.
    if (level < 1 || level > Game::kLevels || virtualMs <= 0) {
        err << "monkey: no level " << level << " to play for " << virtualMs << " ms\n";
        return 2;
    }
    MonkeyFigures f;
    Monkey monkey(folder, level, seed);
    int status = 0;
    try {
        monkey.Run(virtualMs, f);
    } catch (const Broken& b) {
        // The seed and event number given here are enough to replay the same run up to the
        // failure.
        err << "monkey: level " << level << ", seed " << seed << ", event " << f.events << ": " << b.what
            << '\n';
        status = 1;
    }
    // The figures are printed whether or not a rule broke. The seconds are whole, so 1999 ms
    // prints as 1 s.
    out << "level " << level << ": " << f.events << " events, " << f.virtualMs / 1000
        << " s of play on the level, " << f.entries << " entries, " << f.deaths << " deaths, " << f.wins
        << " wins, " << f.restarts << " restarts\n";
    if (figures) *figures = f;
    return status;
}

} // namespace md::sim
