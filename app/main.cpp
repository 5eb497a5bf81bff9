// Murkdelve, the game.
#include "app/Game.h"
#include "platform/MixerAudio.h"
#include "platform/Window.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>

namespace {

// The program's folder: where the progress files and the sound files lie.
std::filesystem::path ProgramFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

} // namespace

int main(int, char**) {
    int status = 0;
    {
        md::Game game(
            ProgramFolder(), [](const char* name) { return std::getenv(name); },
            [](md::Scheduler&) { return md::platform::OpenMixerAudio(); });
        game.Start();
        status = md::platform::RunWindow(game);
    }
    SDL_Quit();
    return status;
}
