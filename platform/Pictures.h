// The compiled-in pictures as SDL surfaces.
#pragma once

#include "art/Pictures.h"

#include <SDL.h>

namespace md::platform {

// A new surface of the picture, or nullptr when it is not drawn yet or cannot be read.
SDL_Surface* LoadPicture(art::Picture picture);
SDL_Surface* LoadXpm(const char* const* xpm);

} // namespace md::platform
