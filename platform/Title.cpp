/*
 * Shows a line after the game's name for four seconds; Tick puts back the bare name once that time
 * passes, and otherwise returns it.
 */
#include "platform/Title.h"

namespace md::platform {

void Title::Say(const std::string& text) {
    SDL_SetWindowTitle(window_, ("Murkdelve -- " + text).c_str());
    until_ = SDL_GetTicks64() + 4000;
}

std::optional<Millis> Title::Tick() {
    if (until_ != 0 && SDL_GetTicks64() >= until_) {
        SDL_SetWindowTitle(window_, "Murkdelve");
        until_ = 0;
    }
    if (until_ == 0) return std::nullopt;
    return static_cast<Millis>(until_);
}

} // namespace md::platform
