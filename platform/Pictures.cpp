#include "platform/Pictures.h"

#include <SDL_image.h>

namespace md::platform {

SDL_Surface* LoadXpm(const char* const* xpm) {
    // SDL_image reads the lines without changing them; it only lacks the const in its signature.
    return xpm ? IMG_ReadXPMFromArray(const_cast<char**>(xpm)) : nullptr;
}

SDL_Surface* LoadPicture(art::Picture picture) {
    return LoadXpm(art::Info(picture).xpm);
}

} // namespace md::platform
