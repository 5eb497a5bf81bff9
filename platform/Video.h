// SDL's video, started for the game's one window.
#pragma once

namespace md::platform {

// Starts SDL's video; false, said on standard error, when there is no display to show the game on.
bool StartVideo();

} // namespace md::platform
