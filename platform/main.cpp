// Murkdelve, the game: SDL is started and shut down here, around the game and its window.
#include "app/Game.h"
#include "platform/CommandLine.h"
#include "platform/MixerAudio.h"
#include "platform/ProgramFolder.h"
#include "platform/Window.h"
#include "shell/SettingsFile.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    // The parser is given the arguments without the program's name.
    const md::platform::CommandLine line = md::platform::ParseCommandLine({argv + 1, argv + argc});
    switch (line.action) {
    case md::platform::CommandLine::Action::Help:
        std::fputs(md::platform::Help().c_str(), stdout);
        return 0;
    case md::platform::CommandLine::Action::Version:
        std::fputs(md::platform::Version().c_str(), stdout);
        return 0;
    case md::platform::CommandLine::Action::Wrong:
        std::fprintf(stderr, "murkdelve: %s\n%s", line.error.c_str(), md::platform::Usage().c_str());
        // A wrong command line prints its error and the usage, and exits with status 2.
        return 2;
    case md::platform::CommandLine::Action::Play:
        break;
    }
    // --record FILE and --demo FILE, else MURKDELVE_RECORD=FILE and MURKDELVE_DEMO=FILE.
    auto chosen = [](const std::optional<std::string>& option, const char* variable) -> std::string {
        // An option given on the command line wins even when its value is empty, and an empty path
        // means no recording or no demo.
        if (option) return *option;
        const char* value = std::getenv(variable);
        return value ? value : "";
    };
    const std::string recordPath = chosen(line.record, "MURKDELVE_RECORD");
    const std::string demoPath = chosen(line.demo, "MURKDELVE_DEMO");
    // The player's settings; --window and --fullscreen win over their window for this run.
    const std::filesystem::path settingsFolder = md::platform::SettingsFolder(std::getenv);
    // With no settings folder the path stays empty, instead of becoming a bare settings.txt in the
    // working folder.
    md::SettingsFile settingsFile(settingsFolder.empty() ? settingsFolder : settingsFolder / "settings.txt");
    md::platform::PlayerSettings settings{settingsFile.Load(std::cerr), &settingsFile, line.settings};
    // An explicit --window or --fullscreen decides only this run's starting mode. Otherwise the
    // saved setting decides.
    const bool windowed = line.modeChosen ? line.windowed : settings.values.windowed;
    int status = 0;
    {
        const std::filesystem::path program = md::platform::ProgramFolder();
        md::Game game(
            program, [](const char* name) { return std::getenv(name); },
            [](md::Scheduler&) { return md::platform::OpenMixerAudio(); });
        game.SetSoundFolder(md::platform::SoundFolder(program));
        game.SetDataFolders(md::platform::DataFolders(std::getenv), md::platform::InstalledProgram(program));
        game.Start();
        // A demo of this session is recorded to one file, or one is played from another.
        std::ofstream record;
        if (!recordPath.empty()) {
            // The file is truncated, so an earlier recording at that path is replaced. The
            // callback reports failures that come later, while the else branch reports a file that
            // could not be opened.
            record.open(recordPath, std::ios::trunc);
            if (record)
                game.RecordDemo(&record, [&recordPath] {
                    std::fprintf(stderr, "murkdelve: cannot record a demo to %s\n", recordPath.c_str());
                });
            else
                std::fprintf(stderr, "murkdelve: cannot record a demo to %s\n", recordPath.c_str());
        }
        std::ifstream demo;
        if (!demoPath.empty()) demo.open(demoPath);
        // A demo that cannot be opened ends the run with status 1 before any window opens, even
        // though a recording file may already have been truncated.
        if (!demoPath.empty() && !demo) {
            std::fprintf(stderr, "murkdelve: cannot read the demo %s\n", demoPath.c_str());
            status = 1;
        } else {
            // Without a demo path the stream was never opened, so the window gets no demo and
            // plays the player's own input.
            status = md::platform::RunWindow(game, demo.is_open() ? &demo : nullptr, windowed, settings);
        }
    }
    // Reached on every path past the command line, including a demo that could not be read.
    SDL_Quit();
    return status;
}
