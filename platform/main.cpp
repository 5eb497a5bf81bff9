// Murkdelve, the game: SDL is started and shut down here, around the game and its window.
#include "app/Game.h"
#include "platform/MixerAudio.h"
#include "platform/ProgramFolder.h"
#include "platform/Window.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int, char**) {
    int status = 0;
    {
        const std::filesystem::path program = md::platform::ProgramFolder();
        md::Game game(
            program, [](const char* name) { return std::getenv(name); },
            [](md::Scheduler&) { return md::platform::OpenMixerAudio(); });
        game.SetSoundFolder(md::platform::SoundFolder(program));
        game.SetDataFolders(md::platform::DataFolders(std::getenv), md::platform::InstalledProgram(program));
        game.Start();
        // MURKDELVE_RECORD=FILE records a demo of this session; MURKDELVE_DEMO=FILE plays one.
        std::ofstream record;
        if (const char* path = std::getenv("MURKDELVE_RECORD"); path && *path) {
            record.open(path, std::ios::trunc);
            if (record)
                game.RecordDemo(&record, [path] {
                    std::fprintf(stderr, "murkdelve: cannot record a demo to %s\n", path);
                });
            else
                std::fprintf(stderr, "murkdelve: cannot record a demo to %s\n", path);
        }
        std::ifstream demo;
        const char* demoPath = std::getenv("MURKDELVE_DEMO");
        if (demoPath && *demoPath) demo.open(demoPath);
        if (demoPath && *demoPath && !demo) {
            std::fprintf(stderr, "murkdelve: cannot read the demo %s\n", demoPath);
            status = 1;
        } else {
            status = md::platform::RunWindow(game, demo.is_open() ? &demo : nullptr);
        }
    }
    SDL_Quit();
    return status;
}
