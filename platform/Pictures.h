// The compiled-in pictures as SDL surfaces.
#pragma once

#include "art/Pictures.h"

#include <SDL.h>

namespace md::platform {

// A new surface of the picture, or nullptr when it is not drawn yet or cannot be read.
SDL_Surface* LoadPicture(art::Picture picture);
SDL_Surface* LoadXpm(const char* const* xpm);

// A new ARGB surface of w x h pixels made smaller from `source` by averaging the area each new
// pixel covers, so that fine detail (the lettering on the airtank) stays readable; nullptr on
// failure. Meant for making pictures smaller only.
SDL_Surface* ShrinkByArea(SDL_Surface* source, int w, int h);

} // namespace md::platform
