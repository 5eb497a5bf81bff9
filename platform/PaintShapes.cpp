// Rectangles and circles.
#include "platform/Painter.h"

#include <algorithm>
#include <cmath>

namespace md::platform {

namespace {

// The spans of a disc of radius r (pixels) centred at (cx, cy): for each row the first and last
// column inside, or an empty span.
struct Span {
    int from, to;
};

Span DiscRow(double cx, double cy, double r, int y) {
    const double dy = (y + 0.5) - cy;
    if (r <= 0 || std::abs(dy) > r) return {1, 0};
    const double half = std::sqrt(r * r - dy * dy);
    const int from = static_cast<int>(std::ceil(cx - half - 0.5));
    const int to = static_cast<int>(std::floor(cx + half - 0.5));
    return {from, to};
}

} // namespace

void Painter::PaintShape(const DisplayObject& o) {
    const SDL_Rect box = Box(o);
    const bool fillBack = o.BackStyle == 1, fill = o.FillStyle == fill::Solid, border = o.BorderStyle != 0;

    if (o.Shape != shape::Circle) {
        if (fillBack) {
            SetColor(o.BackColor);
            SDL_RenderFillRect(renderer_, &box);
        }
        if (fill) {
            SetColor(o.FillColor);
            SDL_RenderFillRect(renderer_, &box);
        }
        if (border) {
            SetColor(o.BorderColor);
            SDL_RenderDrawRect(renderer_, &box);
        }
        return;
    }

    // A circle is drawn once into a texture of its own and then copied, one call a frame.
    if (SDL_Texture* t = CircleTexture(box.w, box.h, o)) SDL_RenderCopy(renderer_, t, nullptr, &box);
}

SDL_Texture* Painter::CircleTexture(int w, int h, const DisplayObject& o) {
    const bool fillBack = o.BackStyle == 1, fill = o.FillStyle == fill::Solid, border = o.BorderStyle != 0;
    const CircleKey key{w, h, fillBack || fill ? (fill ? o.FillColor : o.BackColor) : 0xFFFFFFFFu,
                        border ? o.BorderColor : 0xFFFFFFFFu};
    if (auto it = circles_.find(key); it != circles_.end()) return it->second;

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = nullptr;
    if (s) {
        SDL_FillRect(s, nullptr, 0);
        auto* pixels = static_cast<Uint32*>(s->pixels);
        auto put = [&](int from, int to, int y, Color c) {
            const Uint32 argb =
                0xFF000000u | (Uint32{RedOf(c)} << 16) | (Uint32{GreenOf(c)} << 8) | BlueOf(c);
            for (int x = std::max(0, from); x <= std::min(w - 1, to); ++x)
                pixels[y * (s->pitch / 4) + x] = argb;
        };
        // The largest circle centred in the box; its outline is what lies in the disc but not in
        // the disc one pixel smaller.
        const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
        for (int y = 0; y < h; ++y) {
            const Span outer = DiscRow(cx, cy, r, y);
            if (outer.from > outer.to) continue;
            if (key.inside != 0xFFFFFFFFu) put(outer.from, outer.to, y, key.inside);
            if (key.outline == 0xFFFFFFFFu) continue;
            const Span inner = DiscRow(cx, cy, r - 1, y);
            if (inner.from > inner.to) {
                put(outer.from, outer.to, y, key.outline);
            } else {
                put(outer.from, inner.from - 1, y, key.outline);
                put(inner.to + 1, outer.to, y, key.outline);
            }
        }
        texture = SDL_CreateTextureFromSurface(renderer_, s);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
    }
    circles_.emplace(key, texture);
    return texture;
}

} // namespace md::platform
