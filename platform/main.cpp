// Murkdelve, the game: SDL is started and shut down here, around the game and its window.
#include "app/Game.h"
#include "platform/MixerAudio.h"
#include "platform/ProgramFolder.h"
#include "platform/Window.h"

#include <SDL.h>
#include <cstdlib>

int main(int, char**) {
    int status = 0;
    {
        const std::filesystem::path program = md::platform::ProgramFolder();
        md::Game game(
            program, [](const char* name) { return std::getenv(name); },
            [](md::Scheduler&) { return md::platform::OpenMixerAudio(); });
        game.SetSoundFolder(md::platform::SoundFolder(program));
        game.SetDataFolder(md::platform::DataFolder());
        game.Start();
        status = md::platform::RunWindow(game);
    }
    SDL_Quit();
    return status;
}
