// murkdelve-sim: runs the game headless on virtual time, driven by a script.
//
//   murkdelve-sim [--dir DIR] [--settings FILE] [SCRIPT]    the keys by the player's settings
//   murkdelve-sim [--dir DIR] --monkey LEVEL SECONDS [SEED]   random play on a level, checked
//   murkdelve-sim [--dir DIR] --timedemo DEMO                  a demo as fast as it goes
#include "app/Game.h"
#include "app/KeyMap.h"
#include "app/Script.h"
#include "platform/Fonts.h"
#include "platform/ProgramFolder.h"
#include "platform/Snapshot.h"
#include "shell/SettingsFile.h"
#include "tools/sim/Monkey.h"

#include <SDL.h>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Returns 2, the same status as every other command-line error.
int Usage() {
    std::cerr << "usage: murkdelve-sim [--dir DIR] [--settings FILE] [SCRIPT]\n"
                 "       murkdelve-sim [--dir DIR] --monkey LEVEL SECONDS [SEED]\n"
                 "       murkdelve-sim [--dir DIR] --timedemo DEMO\n";
    return 2;
}

// A number of the command line: decimal digits only (no sign, no spaces), within [low, high].
template <typename T>
std::optional<T> Number(const std::string& what, const std::string& text, T low, T high) {
    // from_chars alone would accept a leading minus for signed types and stop early at junk. The
    // digit check and end test reject both: "12x" and "-3" fail, while "007" reads as 7. A value
    // too big for T sets ec.
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || ec != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        std::cerr << "murkdelve-sim: " << what << " must be a whole number from " << low << " to " << high
                  << ", not " << text << '\n';
        return std::nullopt;
    }
    return value;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder = md::platform::ProgramFolder();
    std::string scriptPath, settingsPath;
    std::vector<std::string> monkey;
    bool timedemo = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option without its value falls through to Usage.
        if (arg == "--dir" && i + 1 < argc)
            folder = argv[++i];
        else if (arg == "--settings" && i + 1 < argc)
            settingsPath = argv[++i];
        else if (arg == "--timedemo" && i + 1 < argc && scriptPath.empty())
            scriptPath = argv[++i], timedemo = true;
        else if (arg == "--monkey" && i + 2 < argc && scriptPath.empty()) {
            for (++i; i < argc; ++i) monkey.emplace_back(argv[i]);
            if (monkey.size() > 3) return Usage();
        } else if (!arg.starts_with("--") && scriptPath.empty())
            scriptPath = arg;
        else
            return Usage();
    }
    // The error_code overloads return false instead of throwing, for example for a folder that
    // does not exist.
    if (std::error_code ec; !std::filesystem::is_directory(folder, ec)) {
        std::cerr << "murkdelve-sim: " << folder.string() << " is not a folder\n";
        return 2;
    }
    // Settings apply only to script runs; a monkey run or demo with --settings is refused.
    if (!settingsPath.empty() && (timedemo || !monkey.empty())) return Usage();
    // The player's settings: his keys, as the game's input translates them on a level, and his
    // clear signs in snapshots.
    md::Settings settings = md::DefaultSettings();
    if (!settingsPath.empty()) {
        if (std::error_code ec; !std::filesystem::is_regular_file(settingsPath, ec)) {
            std::cerr << "murkdelve-sim: cannot read the settings file " << settingsPath << '\n';
            return 2;
        }
        md::SettingsFile file(settingsPath);
        // Load writes its own complaints to stderr; what it returns replaces the defaults.
        settings = file.Load(std::cerr);
    }
    if (!monkey.empty()) {
        // SECONDS as virtual milliseconds must fit the clock.
        const auto level = Number<int>("LEVEL", monkey[0], 1, md::Game::kLevels);
        // The upper bound keeps *seconds * 1000 within Millis at the call below.
        const auto seconds =
            Number<long long>("SECONDS", monkey[1], 1, std::numeric_limits<md::Millis>::max() / 1000);
        const auto seed = monkey.size() > 2 ? Number<std::uint64_t>("SEED", monkey[2], 0,
                                                                    std::numeric_limits<std::uint64_t>::max())
                                            : std::optional<std::uint64_t>(1);
        if (!level || !seconds || !seed) return 2;
        // A monkey run builds its own game and returns before the scripted game below is made.
        return md::sim::RunMonkey(folder, *level, *seconds * 1000, *seed, std::cout, std::cerr);
    }
    std::ifstream file;
    if (!scriptPath.empty()) {
        std::error_code ec;
        // A folder gets its own message before the open is tried.
        if (std::filesystem::is_directory(scriptPath, ec)) {
            std::cerr << "murkdelve-sim: " << scriptPath << " is a folder, not a script\n";
            return 2;
        }
        file.open(scriptPath);
        if (!file) {
            std::cerr << "murkdelve-sim: cannot read " << scriptPath << '\n';
            return 2;
        }
    }

    // Unlike monkey play, scripts see the real environment through getenv.
    md::Game game(folder, [](const char* name) { return std::getenv(name); });
    game.RecordSounds();
    game.Start();

    // Fonts are opened only if a snapshot is asked for, so script runs without snapshots never
    // load them.
    std::unique_ptr<md::platform::Fonts> fonts; // opened by the first snapshot
    auto snapshot = [&](md::Game& g, const std::string& path) {
        md::Screen* front = g.Front();
        // With no screen in front there is nothing to draw, and the snapshot command gets false.
        if (!front) return false;
        if (!fonts) fonts = std::make_unique<md::platform::Fonts>();
        return md::platform::WriteSnapshot(*front, g.OpenDialog(), *fonts, path, settings.clearSigns);
    };
    md::script::Runner runner(game, std::cout, std::cerr, snapshot);
    // Keys pass through KeyMap only with --settings and only while a level is in front; on any
    // other screen the key code goes through unchanged. The lambda holds its own KeyMap, built
    // from settings.keys.
    if (!settingsPath.empty())
        runner.SetKeyRoute(
            [keys = md::KeyMap(settings.keys)](md::Game& g, int key, int shift) -> std::optional<int> {
                return g.Level() ? keys.ForLevel(key, shift) : key;
            });
    const auto started = std::chrono::steady_clock::now();
    // With no script named, commands come from standard input.
    const int status = runner.Run(scriptPath.empty() ? std::cin : static_cast<std::istream&>(file));
    if (timedemo) {
        // Wall time covers only the script run. Dividing by at least 0.001 ms avoids a division by
        // zero; for example, 60000 ms of play in 120 ms real is 500 times real time.
        const double realMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        const auto played = game.Clock().Now();
        std::cout << "timedemo: " << played << " ms of play in " << static_cast<long long>(realMs) << " ms, "
                  << static_cast<long long>(static_cast<double>(played) / std::max(realMs, 0.001))
                  << " times real time\n";
    }
    // The fonts are released before SDL_Quit tears the library down.
    fonts.reset();
    SDL_Quit();
    return status;
}
