/*
 * Parses the arguments after the program name against the one table of options, kOptions. The same
 * table prints the usage, so every option the parser accepts is listed. The parser stops at the
 * first problem and reports it as a Wrong action carrying an error message. Help then adds the
 * keys, files and environment to the usage text, and Version joins the name to the build's
 * MD_VERSION string.
 */
#include "platform/CommandLine.h"

#include <algorithm>
#include <string_view>

#ifndef MD_VERSION
#error "MD_VERSION is the project's version, set by the build"
#endif

namespace md::platform {

namespace {

struct Option {
    std::string_view name;
    std::string_view argument; // empty: the option takes none
    std::string_view help;
};

// The usage prints this table, so that every option the parser knows is explained.
constexpr Option kOptions[] = {
    {"--window", "", "start in a plain window"},
    {"--fullscreen", "", "start in a borderless window over the whole desktop (the default)"},
    {"--record", "FILE", "record this session as a demo in FILE"},
    {"--demo", "FILE", "play the demo in FILE; the player's keys wait until it ends"},
    {"--settings", "", "open the settings screen first"},
    {"--help", "", "show this help and end (also -h)"},
    {"--version", "", "show the version and end"},
};

// "-h" is the only short form. Any other name not in the table returns null, which the parser
// reports as unknown.
const Option* FindOption(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const Option& o : kOptions)
        if (o.name == name) return &o;
    return nullptr;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    bool help = false, version = false;
    // Returns a copy of line, so each error ends the parse immediately with the first message.
    auto wrong = [&line](std::string error) {
        line.action = CommandLine::Action::Wrong;
        line.error = std::move(error);
        return line;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "=" is only looked for after "--", so "-h=x" keeps the whole text as its name and is
        // rejected as unknown.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        // Bare words and a lone "-" are rejected, because no option takes a positional argument.
        if (!arg.starts_with("-") || arg == "-") return wrong("unexpected argument '" + arg + "'");
        const Option* option = FindOption(name);
        if (!option) return wrong("unknown option '" + name + "'");
        std::optional<std::string> value;
        if (equals != std::string::npos) {
            if (option->argument.empty()) return wrong("option " + name + " takes no value");
            value = arg.substr(equals + 1);
        } else if (!option->argument.empty()) {
            if (i + 1 == args.size()) return wrong("option " + name + " needs a file name");
            // The next argument is taken whatever it looks like. For example, "--record --window"
            // records into a file named "--window".
            value = args[++i];
        }
        // Catches "--demo=" and an empty next argument alike.
        if (value && value->empty()) return wrong("option " + name + " needs a file name");
        if (name == "--window") line.windowed = true;
        if (name == "--fullscreen") line.windowed = false;
        // Later mode options overwrite earlier ones, so the last of --window and --fullscreen
        // decides.
        if (name == "--window" || name == "--fullscreen") line.modeChosen = true;
        if (name == "--settings") line.settings = true;
        if (name == "--record") line.record = value;
        if (name == "--demo") line.demo = value;
        // Compares the table name so that "-h" also counts.
        if (option->name == "--help") help = true;
        if (name == "--version") version = true;
    }
    // Help wins over version whatever their order; the other fields stay as parsed.
    if (help)
        line.action = CommandLine::Action::Help;
    else if (version)
        line.action = CommandLine::Action::Version;
    return line;
}

std::string Usage() {
    std::string text = "Usage: murkdelve [OPTION]...\n\nOptions:\n";
    for (const Option& o : kOptions) {
        std::string left(2, ' ');
        left.append(o.name);
        if (!o.argument.empty()) left.append(" ").append(o.argument);
        // Pads the left column to 22 characters, keeping at least two spaces. "  --record FILE" is
        // 15 characters and gets 7 spaces; a column longer than 20 characters gets exactly 2.
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        text.append(left).append(o.help).append("\n");
    }
    return text;
}

std::string Help() {
    // The usage is placed between the description and the key list.
    return "Murkdelve: Jerry the miner takes the key and reaches the door on five cave levels,\n"
           "down to the Bat King.\n\n" +
           Usage() +
           "\n"
           "Keys:\n"
           "  arrows, W A S D     walk, ride the elevators\n"
           "  Space               fire the jetpack\n"
           "  Esc, Ctrl-P         pause\n"
           "  F10                 the settings: keys, volumes, window, scale, clear signs\n"
           "                      (on the menu, or in a paused level)\n"
           "  Ctrl-S              sound on or off\n"
           "  Ctrl-N              a new game\n"
           "  Ctrl-R              restart the level\n"
           "  Ctrl-X              quit\n"
           "  F12                 save a screenshot\n"
           "  Alt+Enter           switch between the whole desktop and a plain window\n"
           "  A game controller plays too: the d-pad or left stick walks, A is Space, Start pauses.\n"
           "  The walking, elevator, jetpack and pause keys are the player's to choose (F10).\n"
           "\n"
           "Files:\n"
           "  Murkdelve-NAME.txt  the player's progress, beside the program or in the data folder,\n"
           "                      $XDG_DATA_HOME/murkdelve (else ~/.local/share/murkdelve)\n"
           "  screenshots         in $XDG_PICTURES_DIR, else ~/Pictures, else the data folder\n"
           "  settings.txt        the player's settings, in $XDG_CONFIG_HOME/murkdelve\n"
           "                      (else ~/.config/murkdelve)\n"
           "  sounds              beside the program, else in ../share/murkdelve\n"
           "\n"
           "Environment:\n"
           "  NWUSERNAME, LOGIN, USERNAME, then LOGNAME, USER\n"
           "                      the player's name: the first one that is not empty\n"
           "  MURKDELVE_RECORD    a file to record a demo in, as --record (the option wins)\n"
           "  MURKDELVE_DEMO      a demo to play, as --demo (the option wins)\n";
}

std::string Version() {
    // MD_VERSION must expand to a string literal for this concatenation to compile.
    return "murkdelve " MD_VERSION "\n";
}

} // namespace md::platform
