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

    // What the game receives for a key of `keydown` and `keyup` (the player's bindings); without
    // one, the key itself. None: nothing.
    using KeyRoute = std::function<std::optional<int>(Game& game, int key, int shift)>;
    void SetKeyRoute(KeyRoute route) { keyRoute_ = std::move(route); }

  private:
    void Execute(const std::vector<Argument>& args);

    Game& game_;
    std::ostream& out_;
    std::ostream& err_;
    SnapshotWriter snapshot_;
    KeyRoute keyRoute_;
};

// A demo played along a clock that the caller moves: each line of the script at its virtual time,
// the waits between them kept. For the game's window, which plays a demo in real time. It reads
// the script as it plays, a line ahead of the clock and never more, with the runner's own rules:
// the first line the runner would refuse stops the demo, with the runner's message.
class DemoPlayer {
  public:
    // Reads up to the first command; the stream must outlive the player.
    explicit DemoPlayer(std::istream& script);

    // The virtual time of the next line; none once the demo has ended or stopped.
    std::optional<Millis> NextAt() const;
    // Runs every line due by `upTo`, each after the game has reached its time, until one fails.
    // `snapshot` serves the demo's snapshot lines.
    void RunDue(Game& game, Millis upTo, const SnapshotWriter& snapshot = {});
    // Why the demo stopped, as the runner says it (`line N: message`); empty while it plays or once
    // it has played to its end.
    const std::string& Error() const { return error_; }

  private:
    // Reads the next command, adding up the waits before it.
    void ReadAhead();

    struct Line {
        Millis at;
        std::vector<Argument> args;
        int number;
        std::string error; // a line that cannot be read: the demo stops on it when it is due
    };
    std::istream& script_;
    int number_ = 0; // the last line read
    Millis at_ = 0;  // the virtual time the waits read so far add up to
    std::optional<Line> next_;
    std::string error_;
};

} // namespace md::script
