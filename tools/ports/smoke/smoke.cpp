// Calls one function of each SDL library and checks what it answers; prints the versions linked.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace {

// An XPM image two pixels wide and one high, with two colours of one character each: a red pixel,
// then a blue one.
const char* const kPicture[] = {
    "2 1 2 1",
    "a c #FF0000",
    "b c #0000FF",
    "ab",
};

int Fail(const char* what) {
    std::printf("FAIL: %s: %s\n", what, SDL_GetError());
    return 1;
}

} // namespace

int main() {
    SDL_SetMainReady();
    // A flag of 0 starts no subsystem, so the run needs no display or audio device and still
    // reports whether SDL itself comes up.
    if (SDL_Init(0) != 0) return Fail("SDL_Init");
    SDL_version sdl;
    SDL_GetVersion(&sdl);

    if (TTF_Init() != 0) return Fail("TTF_Init");
    int ft_major = 0, ft_minor = 0, ft_patch = 0;
    TTF_GetFreeTypeVersion(&ft_major, &ft_minor, &ft_patch);

    // XPM reading is SDL_image's check; the image's size and colours are known, so what it reads
    // can be verified.
    SDL_Surface* picture = IMG_ReadXPMFromArray(const_cast<char**>(kPicture));
    if (picture == nullptr) return Fail("IMG_ReadXPMFromArray");
    Uint8 r = 0, g = 0, b = 0;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB888, 0);
    if (rgb == nullptr) return Fail("SDL_ConvertSurfaceFormat");
    // RGB888 keeps each pixel in one 32-bit word, so index 1 of the row is the second, blue pixel.
    SDL_GetRGB(static_cast<const Uint32*>(rgb->pixels)[1], rgb->format, &r, &g, &b);
    if (picture->w != 2 || picture->h != 1 || r != 0 || g != 0 || b != 255) {
        std::printf("FAIL: the XPM read as %dx%d, second pixel %d,%d,%d\n", picture->w, picture->h, r, g, b);
        return 1;
    }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(picture);

    // These are the versions of the libraries linked at run time, not the headers compiled
    // against.
    const SDL_version* mixer = Mix_Linked_Version();
    const SDL_version* ttf = TTF_Linked_Version();
    const SDL_version* image = IMG_Linked_Version();
    std::printf(
        "SDL %d.%d.%d, SDL_mixer %d.%d.%d, SDL_ttf %d.%d.%d with FreeType %d.%d.%d, SDL_image %d.%d.%d: ok\n",
        sdl.major, sdl.minor, sdl.patch, mixer->major, mixer->minor, mixer->patch, ttf->major, ttf->minor,
        ttf->patch, ft_major, ft_minor, ft_patch, image->major, image->minor, image->patch);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
