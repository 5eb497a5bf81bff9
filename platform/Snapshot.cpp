#include "platform/Snapshot.h"

#include "platform/Painter.h"

#include <SDL_image.h>
#include <fstream>
#include <vector>

namespace md::platform {

bool WriteSnapshot(const Screen& screen, const Dialog* dialog, Fonts& fonts, const std::string& path,
                   bool clearSigns) {
    const SDL_Point size = ScreenPixels(screen, 1.0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool ok = false;
    if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
        {
            Painter painter(renderer, fonts);
            painter.SetClearSigns(clearSigns);
            painter.Paint(screen, Viewport{});
            if (dialog) painter.PaintDialog(*dialog);
            SDL_RenderPresent(renderer);
        }
        SDL_DestroyRenderer(renderer);
        ok = SavePng(surface, path);
    }
    SDL_FreeSurface(surface);
    return ok;
}

bool EncodePng(SDL_Surface* surface, std::vector<unsigned char>& png) {
    if (!surface) return false;
    // A picture of the screen is opaque: it is encoded without an alpha channel, so that text
    // blended onto a surface that has one leaves no pixel a little transparent.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    if (!opaque) return false;
    png.resize(static_cast<std::size_t>(surface->w) * surface->h * 4 + (1 << 20));
    SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    if (!rw) {
        SDL_FreeSurface(opaque);
        return false;
    }
    const bool ok = IMG_SavePNG_RW(opaque, rw, 0) == 0 && SDL_RWtell(rw) > 0;
    png.resize(ok ? static_cast<std::size_t>(SDL_RWtell(rw)) : 0);
    SDL_RWclose(rw);
    SDL_FreeSurface(opaque);
    return ok;
}

bool SavePng(SDL_Surface* surface, const std::string& path) {
    // Made in memory, then written with every error seen: SDL_image reports no error of the
    // file's own.
    std::vector<unsigned char> png;
    if (!EncodePng(surface, png)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.flush();
    bool ok = out.good();
    out.close();
    return ok && !out.fail();
}

} // namespace md::platform
