// Murkdelve, the game.
#include "app/Game.h"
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
    md::Game game(ProgramFolder(), [](const char* name) { return std::getenv(name); });
    game.Start();
    return md::platform::RunWindow(game);
}
