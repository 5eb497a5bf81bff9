// Monkey play: random keys, clicks and box answers on one level for hours of virtual time, with
// what must always hold checked after every event.
#pragma once

#include "app/Game.h"

#include <cstdint>
#include <filesystem>
#include <ostream>

namespace md::sim {

struct MonkeyFigures {
    std::uint64_t events = 0;
    Millis virtualMs = 0;
    int entries = 0; // times the level was entered
    int deaths = 0;
    int wins = 0;
    int restarts = 0; // the program ended (Exit, Ctrl-X) and was started again
};

// Plays `level` (1 to 5) for `virtualMs` of virtual time with random input from `seed`, in the
// program folder `folder`. Returns 0 when every check held; otherwise writes what broke, with the
// event's number, to `err` and returns 1; 2 for a level that does not exist or no time to play.
int RunMonkey(const std::filesystem::path& folder, int level, Millis virtualMs, std::uint64_t seed,
              std::ostream& out, std::ostream& err, MonkeyFigures* figures = nullptr);

} // namespace md::sim
