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

SDL_Rect Painter::SignBox(const DisplayObject& o) const {
    const SDL_Rect button = Box(o);
    // Fifteen pixels square at full size, odd so that the arrow has a point, three above the button.
    const int size = std::max(5, Scaled(15)) | 1, gap = std::max(1, Scaled(3));
    return {button.x + (button.w - size) / 2, button.y - gap - size, size, size};
}

// Clear signs: above a floor button, an arrow pointing down at it while it is ready (green) and a
// cross while it is spent (red), both white, so that no colour is needed to tell them apart.
void Painter::PaintSign(const DisplayObject& o) {
    const bool ready = o.FillColor == colors::Green, spent = o.FillColor == colors::Red;
    if (!ready && !spent) return;
    const SDL_Rect s = SignBox(o);
    SetColor(colors::White);
    if (ready) {
        // The shaft, a third as wide, down to the middle; then the head, narrowing two pixels a row
        // to its point on the bottom row.
        const int shaft = s.w / 3 | 1, head = s.h - s.h / 2;
        const SDL_Rect stem{s.x + (s.w - shaft) / 2, s.y, shaft, s.h / 2};
        SDL_RenderFillRect(renderer_, &stem);
        for (int row = 0; row < head; ++row) {
            const int w = std::max(1, s.w - 2 * ((s.w / 2) * row / std::max(1, head - 1)));
            const SDL_Rect line{s.x + (s.w - w) / 2, s.y + s.h / 2 + row, w, 1};
            SDL_RenderFillRect(renderer_, &line);
        }
        return;
    }
    // Two strokes from corner to corner, a fifth of the width thick.
    const int thick = std::max(1, s.w / 5);
    for (int row = 0; row < s.h; ++row) {
        const int across = row * (s.w - 1) / std::max(1, s.h - 1);
        for (const int middle : {across, s.w - 1 - across}) {
            const int from = std::max(0, middle - thick / 2), to = std::min(s.w - 1, middle + thick / 2);
            const SDL_Rect piece{s.x + from, s.y + row, to - from + 1, 1};
            SDL_RenderFillRect(renderer_, &piece);
        }
    }
}

} // namespace md::platform
