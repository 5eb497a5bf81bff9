/*
 * Turns the compiled-in XPM pictures into SDL surfaces and makes smaller copies of them by area
 * averaging. LoadPicture looks up a picture's XPM lines and hands them to LoadXpm. ShrinkByArea
 * converts its source to ARGB8888 and, for each new pixel, sums the source pixels under it, each
 * weighted by how much of it is covered. Every surface returned is new, and the caller must free
 * it.
 */
#include "platform/Pictures.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>

namespace md::platform {

// A picture with no XPM lines gives nullptr without calling SDL_image.
SDL_Surface* LoadXpm(const char* const* xpm) {
    // SDL_image reads the lines without changing them; it only lacks the const in its signature.
    return xpm ? IMG_ReadXPMFromArray(const_cast<char**>(xpm)) : nullptr;
}

SDL_Surface* LoadPicture(art::Picture picture) {
    return LoadXpm(art::Info(picture).xpm);
}

// The caller keeps `source` and must still free it; only the converted copy `src` is freed here,
// on both the failing and the finishing path.
SDL_Surface* ShrinkByArea(SDL_Surface* source, int w, int h) {
    if (!source || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* src = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* dst = src ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (!dst) {
        if (src) SDL_FreeSurface(src);
        return nullptr;
    }
    // Source pixels per new pixel. Shrinking 48 wide to 32 gives 1.5, so new column 1 spans 1.5 to
    // 3.0: half of source column 1 and all of column 2.
    const double sx = static_cast<double>(src->w) / w, sy = static_cast<double>(src->h) / h;
    auto pixel = [&](int x, int y) {
        return static_cast<const Uint32*>(src->pixels)[y * (src->pitch / 4) + x];
    };
    for (int y = 0; y < h; ++y) {
        const double y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < w; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx;
            // Colours weighted by the part of each source pixel covered, alpha premultiplied.
            double a = 0, r = 0, g = 0, b = 0, area = 0;
            // Rows from floor(y0) to ceil(y1), clamped at the source's height so that rounding at
            // the last edge reads no row past the end.
            for (int v = static_cast<int>(y0); v < std::min(src->h, static_cast<int>(std::ceil(y1))); ++v) {
                const double wy = std::min(y1, v + 1.0) - std::max(y0, static_cast<double>(v));
                for (int u = static_cast<int>(x0); u < std::min(src->w, static_cast<int>(std::ceil(x1)));
                     ++u) {
                    const double wxy = wy * (std::min(x1, u + 1.0) - std::max(x0, static_cast<double>(u)));
                    const Uint32 p = pixel(u, v);
                    // Colours are weighted by alpha, so transparent pixels add no colour of their
                    // own to edges; the sums are divided by `a` afterwards.
                    const double pa = ((p >> 24) & 0xFF) / 255.0;
                    a += wxy * pa;
                    r += wxy * pa * ((p >> 16) & 0xFF);
                    g += wxy * pa * ((p >> 8) & 0xFF);
                    b += wxy * pa * (p & 0xFF);
                    area += wxy;
                }
            }
            Uint32 out = 0;
            // An area with no alpha at all stays 0, which is fully transparent.
            if (a > 0) {
                auto channel = [&](double c) {
                    return static_cast<Uint32>(std::lround(std::min(255.0, c / a)));
                };
                // The alpha is the weighted alpha per unit of covered area, and each channel is
                // its sum divided by the alpha weight, capped at 255.
                out = (static_cast<Uint32>(std::lround(255.0 * a / area)) << 24) | (channel(r) << 16) |
                      (channel(g) << 8) | channel(b);
            }
            static_cast<Uint32*>(dst->pixels)[y * (dst->pitch / 4) + x] = out;
        }
    }
    SDL_FreeSurface(src);
    return dst;
}

} // namespace md::platform
