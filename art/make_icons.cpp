// Writes the window icon as the desktop's icons: murkdelve-64.png at its own size and
// murkdelve-256.png, every pixel made a block of four by four.
//   murkdelve-icons OUTDIR
#include "art/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: murkdelve-icons OUTDIR\n");
        return 2;
    }
    SDL_Surface* raw = IMG_ReadXPMFromArray(const_cast<char**>(md::art::WindowIconXpm()));
    SDL_Surface* icon = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Surface* big = icon ? SDL_CreateRGBSurfaceWithFormat(0, icon->w * 4, icon->h * 4, 32, SDL_PIXELFORMAT_ARGB8888)
                            : nullptr;
    int status = 1;
    if (big) {
        SDL_SetSurfaceBlendMode(icon, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(icon, nullptr, big, nullptr);
        const std::string out = argv[1];
        if (IMG_SavePNG(icon, (out + "/murkdelve-64.png").c_str()) == 0 &&
            IMG_SavePNG(big, (out + "/murkdelve-256.png").c_str()) == 0)
            status = 0;
    }
    if (status != 0) std::fprintf(stderr, "murkdelve-icons: %s\n", SDL_GetError());
    SDL_FreeSurface(big);
    SDL_FreeSurface(icon);
    SDL_FreeSurface(raw);
    return status;
}
