#include "platform/Snapshot.h"

#include "platform/Painter.h"

#include <SDL_image.h>

namespace md::platform {

bool WriteSnapshot(const Screen& screen, const Dialog* dialog, Fonts& fonts, const std::string& path) {
    const SDL_Point size = ScreenPixels(screen, 1.0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool ok = false;
    if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
        {
            Painter painter(renderer, fonts);
            painter.Paint(screen, Viewport{});
            if (dialog) painter.PaintDialog(*dialog);
            SDL_RenderPresent(renderer);
        }
        SDL_DestroyRenderer(renderer);
        ok = IMG_SavePNG(surface, path.c_str()) == 0;
    }
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace md::platform
