// The scenario runner's script interpreter: one command a line, run against a Game on virtual time.
#pragma once

#include "app/Game.h"

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace md::sim {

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

  private:
    void Execute(const std::vector<Argument>& args);

    Game& game_;
    std::ostream& out_;
    std::ostream& err_;
    SnapshotWriter snapshot_;
};

} // namespace md::sim
