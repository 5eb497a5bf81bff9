#include "platform/TextLayout.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace md::platform {

std::vector<std::string> CaptionLines(const std::string& caption) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from <= caption.size()) {
        std::size_t to = caption.find('\n', from);
        if (to == std::string::npos) to = caption.size();
        std::string line = caption.substr(from, to - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        from = to + 1;
    }
    return lines;
}

Columns ScaledColumns(int width, double scale, Room room) {
    const int src = std::min(width, room.full);
    return {src, std::min(static_cast<int>(std::lround(src * scale)), room.shown)};
}

ScaledRows ScaleRows(int rows, int pitch, int height, int inked, double scale, Room room) {
    ScaledRows result;
    if (rows <= 0 || pitch <= 0 || height <= 0) return result;
    auto& bands = result.bands;
    // How many rows on the screen the top r rows of the text at full size reach into, a row they
    // touch counted whole.
    auto reach = [&](int r) {
        for (const Band& b : bands)
            if (r < b.srcY + b.srcH)
                return b.dstY + static_cast<int>(std::ceil(1.0 * (r - b.srcY) * b.dstH / b.srcH));
        return bands.back().dstY + bands.back().dstH;
    };
    auto layout = [&](int step) {
        bands.clear();
        auto high = [&](int srcH) {
            return srcH == pitch ? step
                                 : std::max(1, static_cast<int>(std::lround(1.0 * srcH * step / pitch)));
        };
        for (int k = 0; k < rows && k * pitch < height; ++k) {
            const int srcH = std::min(pitch, height - k * pitch);
            bands.push_back({k * pitch, srcH, k * step, high(srcH)});
        }
        if (const int below = height - rows * pitch; below > 0)
            bands.push_back({rows * pitch, below, rows * step, high(below)});
    };
    const int limit = std::min(height, room.full), keep = std::min(inked, limit);
    int step = std::max(1, static_cast<int>(std::lround(pitch * scale)));
    layout(step);
    while (step > 1 && reach(keep) > room.shown) layout(--step);
    result.shown = std::max(0, std::min(reach(limit), room.shown));
    return result;
}

namespace {

// Copies rows of a line of text onto the rows above it where they overlap by a row or two: each
// pixel keeps whichever of the two has more ink, so no descender is cut and no edge is darkened.
void OverlayKeepingInk(SDL_Surface* line, const SDL_Rect& from, SDL_Surface* into, int left, int top) {
    if (SDL_LockSurface(line) != 0) return;
    if (SDL_LockSurface(into) != 0) {
        SDL_UnlockSurface(line);
        return;
    }
    for (int y = 0; y < from.h && top + y < into->h; ++y) {
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line->pixels) +
                                                          (from.y + y) * line->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(into->pixels) + (top + y) * into->pitch);
        for (int x = 0; x < from.w && left + x < into->w; ++x)
            if ((src[x] >> 24) > (to[left + x] >> 24)) to[left + x] = src[x];
    }
    SDL_UnlockSurface(into);
    SDL_UnlockSurface(line);
}

// The rows of a surface from the top down to the last that holds a pixel not wholly transparent.
int InkedRows(SDL_Surface* s) {
    if (SDL_LockSurface(s) != 0) return s->h;
    int inked = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24) {
                inked = y + 1;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return inked;
}

} // namespace

void TextCache::Free(Text& text) {
    if (text.shown) SDL_DestroyTexture(text.shown);
    if (text.texture) SDL_DestroyTexture(text.texture);
    if (text.surface) SDL_FreeSurface(text.surface);
    text.shown = text.texture = nullptr;
    text.surface = nullptr;
}

TextCache::~TextCache() {
    for (auto& [id, text] : texts_) Free(text);
}

void TextCache::NewFrame() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            Free(it->second);
            it = texts_.erase(it);
        }
    }
}

TextCache::Text& TextCache::Render(std::uint32_t key, const std::string& caption, const Font& font,
                                   Color color, int align, int wrap) {
    const int pixels = Fonts::PixelSize(font.Size, 1.0);
    Text& text = texts_[key];
    text.used = true;
    const bool same = text.texture && text.caption == caption && text.font.Face == font.Face &&
                      text.font.Bold == font.Bold && text.pixels == pixels && text.color == color &&
                      text.wrap == wrap && text.align == align;
    if (same) return text;
    Free(text);
    text = Text{};
    text.caption = caption;
    text.font = font;
    text.color = color;
    text.wrap = wrap;
    text.align = align;
    text.pixels = pixels;
    text.used = true;
    TTF_Font* ttf = fonts_.Get(font, 1.0);
    if (!ttf || caption.empty()) return text;
    // Each line of the caption is wrapped at words on its own, into rows one line skip apart.
    const int skip = TTF_FontLineSkip(ttf);
    const SDL_Color fg{RedOf(color), GreenOf(color), BlueOf(color), 255};
    TTF_SetFontWrappedAlign(ttf, align == align::Center ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
    std::vector<SDL_Surface*> pieces;
    int width = 0, rows = 0;
    for (const std::string& line : CaptionLines(caption)) {
        SDL_Surface* piece = line.empty()
                                 ? nullptr
                                 : TTF_RenderUTF8_Blended_Wrapped(ttf, line.c_str(), fg,
                                                                  static_cast<Uint32>(std::max(1, wrap)));
        pieces.push_back(piece);
        width = std::max(width, piece ? piece->w : 0);
        rows += piece ? std::max(1, piece->h / skip) : 1; // an empty line keeps its height
    }
    // The rows stand a line skip apart; "Courier" is a face of fixed cells one em high, whose rows
    // stand an em apart, so that five lines of key help fit a box made for them.
    const int pitch = font.Face == FontFace::Courier ? pixels : skip;
    const int height = (rows - 1) * pitch + skip;
    SDL_Surface* s =
        width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    // Clear in the text's own colour, as the rendered lines are: a text drawn smaller mixes its
    // edges with that, never with black, so that every row of it is drawn alike.
    if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, fg.r, fg.g, fg.b, 0));
    int row = 0;
    for (SDL_Surface* piece : pieces) {
        if (!piece) {
            ++row;
            continue;
        }
        const int n = std::max(1, piece->h / skip);
        const int left = align == align::Center ? (width - piece->w) / 2 : 0;
        SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
        for (int j = 0; j < n && s; ++j, ++row) {
            // The last row of a line keeps whatever lies below it.
            SDL_Rect from{0, j * skip, piece->w, j + 1 < n ? skip : piece->h - j * skip};
            if (row == 0 || pitch >= skip) {
                SDL_Rect at{left, row * pitch, from.w, from.h};
                SDL_BlitSurface(piece, &from, s, &at);
            } else {
                OverlayKeepingInk(piece, from, s, left, row * pitch);
            }
        }
        SDL_FreeSurface(piece);
    }
    if (!s) return text;
    text.texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (text.texture) SDL_SetTextureScaleMode(text.texture, SDL_ScaleModeLinear);
    text.w = s->w;
    text.h = s->h;
    text.rows = rows;
    text.pitch = pitch;
    text.inked = InkedRows(s);
    text.surface = s;
    return text;
}

void TextCache::Draw(Text& text, int x, int y, double scale, Room w, Room h) {
    if (!text.texture) return;
    const Columns columns = ScaledColumns(text.w, scale, w);
    if (columns.src <= 0 || columns.dst <= 0) return;
    if (scale == 1.0) {
        const SDL_Rect part{0, 0, columns.dst, std::min({text.h, h.full, h.shown})};
        const SDL_Rect at{x, y, part.w, part.h};
        if (part.h > 0) SDL_RenderCopy(renderer_, text.texture, &part, &at);
        return;
    }
    const bool same = text.shown && text.shownScale == scale && text.shownW.full == w.full &&
                      text.shownW.shown == w.shown && text.shownH.full == h.full &&
                      text.shownH.shown == h.shown;
    if (!same) {
        if (text.shown) SDL_DestroyTexture(text.shown);
        text.shown = nullptr;
        text.shownScale = scale;
        text.shownW = w;
        text.shownH = h;
        // Each band is scaled on its own into a picture of the text as shown.
        const ScaledRows layout = ScaleRows(text.rows, text.pitch, text.h, text.inked, scale, h);
        text.shownHeight = layout.shown;
        const int height = layout.bands.empty() ? 0 : layout.bands.back().dstY + layout.bands.back().dstH;
        if (height <= 0) return;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, columns.dst, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return;
        for (const Band& band : layout.bands) {
            const SDL_Rect from{0, band.srcY, columns.src, band.srcH};
            SDL_Rect to{0, band.dstY, columns.dst, band.dstH};
            SDL_SoftStretchLinear(text.surface, &from, s, &to);
        }
        text.shown = SDL_CreateTextureFromSurface(renderer_, s);
        if (text.shown) SDL_SetTextureBlendMode(text.shown, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
    }
    if (!text.shown || text.shownHeight <= 0) return;
    const SDL_Rect part{0, 0, columns.dst, text.shownHeight};
    const SDL_Rect at{x, y, part.w, part.h};
    SDL_RenderCopy(renderer_, text.shown, &part, &at);
}

} // namespace md::platform
