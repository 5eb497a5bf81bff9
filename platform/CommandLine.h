// The game's command line, read before anything else is started: no display, no sound, no SDL.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace md::platform {

struct CommandLine {
    enum class Action {
        Play,    // start the game
        Help,    // print Help() and end with status 0
        Version, // print Version() and end with status 0
        Wrong,   // print `error` and Usage() on standard error and end with status 2
    };
    Action action = Action::Play;
    bool windowed = false;   // --window: a plain window; --fullscreen (the default) covers the desktop
    bool modeChosen = false; // either was given: it wins over the settings' window for this run
    bool settings = false;   // --settings: the settings screen first
    std::optional<std::string> record; // --record FILE, before MURKDELVE_RECORD
    std::optional<std::string> demo;   // --demo FILE, before MURKDELVE_DEMO
    std::string error;                 // what is wrong with the command line
};

// Reads the arguments after the program's name. Options may come in any order; the last of
// --window and --fullscreen counts. --record and --demo take their file as the next argument or
// after "=".
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The synopsis and the options.
std::string Usage();

// The usage, the keys, where the game keeps its files and the environment it reads.
std::string Help();

// "murkdelve" and the version.
std::string Version();

} // namespace md::platform
