// The scenario runner's script interpreter: one command a line, run against a Game on virtual time.
#pragma once

#include "app/Game.h"

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace md::script {

// Writes a PNG of the frontmost screen; false when it could not.
using SnapshotWriter = std::function<bool(Game& game, const std::string& path)>;

// The arguments of one line: a quoted string is one argument, with its escapes undone.
struct Argument {
    std::string text;
    bool quoted = false;
};
std::vector<Argument> SplitArguments(const std::string& line);

// The virtual key code of a key name (`A`, `7`, `Space`, `Esc`, `Left`, ...) or of a number.
int KeyCode(const std::string& name);

class Runner {
  public:
    Runner(Game& game, std::ostream& out, std::ostream& err, SnapshotWriter snapshot = {});

    // Runs the script; returns the exit status: 0 all ran and held, 1 an expect failed, 2 the
    // script is wrong.
    int Run(std::istream& script);

    // Runs one command; throws ScriptError (or reports an expect that failed the same way) when
    // it cannot.
    void RunCommand(const std::vector<Argument>& args);

  private:
    void Execute(const std::vector<Argument>& args);

    Game& game_;
    std::ostream& out_;
    std::ostream& err_;
    SnapshotWriter snapshot_;
};

// A demo played along a clock that the caller moves: each line of the script at its virtual time,
// the waits between them kept. For the game's window, which plays a demo in real time.
class DemoPlayer {
  public:
    // Reads the script; throws ScriptError when it cannot be read.
    explicit DemoPlayer(std::istream& script);

    // The virtual time of the next line, if any is left.
    std::optional<Millis> NextAt() const;
    // Runs every line due by `upTo`, each after the game has reached its time; a line that fails
    // is reported on `err` and skipped. `snapshot` serves the demo's snapshot lines.
    void RunDue(Game& game, Millis upTo, std::ostream& err, const SnapshotWriter& snapshot = {});

  private:
    struct Line {
        Millis at;
        std::vector<Argument> args;
        int number;
    };
    std::vector<Line> lines_;
    std::size_t next_ = 0;
};

} // namespace md::script
