#include "platform/TextLayout.h"

#include <SDL_ttf.h>
#include <algorithm>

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

namespace {

// Copies a line of text onto the lines above it where they overlap by a row or two: each pixel
// keeps whichever of the two has more ink, so no descender is cut and no edge is darkened.
void OverlayKeepingInk(SDL_Surface* line, SDL_Surface* into, int left, int top) {
    if (SDL_LockSurface(line) != 0) return;
    if (SDL_LockSurface(into) != 0) {
        SDL_UnlockSurface(line);
        return;
    }
    for (int y = 0; y < line->h && top + y < into->h; ++y) {
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line->pixels) + y * line->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(into->pixels) + (top + y) * into->pitch);
        for (int x = 0; x < line->w && left + x < into->w; ++x)
            if ((from[x] >> 24) > (to[left + x] >> 24)) to[left + x] = from[x];
    }
    SDL_UnlockSurface(into);
    SDL_UnlockSurface(line);
}

} // namespace

TextCache::~TextCache() {
    for (auto& [id, text] : texts_)
        if (text.texture) SDL_DestroyTexture(text.texture);
}

void TextCache::NewFrame() {
    std::erase_if(texts_, [](auto& entry) {
        if (!entry.second.used && entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return !entry.second.used;
    });
    for (auto& [key, text] : texts_) text.used = false;
}

const TextCache::Text& TextCache::Render(std::uint32_t key, const std::string& caption, const Font& font,
                                         Color color, int align, int wrap, int pixels) {
    Text& text = texts_[key];
    text.used = true;
    const bool same = text.texture && text.caption == caption && text.font.Face == font.Face &&
                      text.font.Bold == font.Bold && text.pixels == pixels && text.color == color &&
                      text.wrap == wrap && text.align == align;
    if (same) return text;
    if (text.texture) SDL_DestroyTexture(text.texture);
    text = Text{caption, font, color, wrap, align, pixels, nullptr, 0, 0, true};
    TTF_Font* ttf = fonts_.Get(font, 1.0);
    if (!ttf || caption.empty()) return text;
    // Each line of the caption is wrapped at words on its own, then the lines are stacked; an
    // empty line keeps its height.
    std::vector<SDL_Surface*> pieces;
    int width = 0;
    const int skip = TTF_FontLineSkip(ttf);
    // "Courier" is a face of fixed cells one em high: its lines stand an em apart, so that five
    // lines of key help fit a box made for them. Other faces keep their own line spacing.
    const int cell = font.Face == FontFace::Courier ? Fonts::PixelSize(font.Size, 1.0) : 0;
    const SDL_Color fg{RedOf(color), GreenOf(color), BlueOf(color), 255};
    TTF_SetFontWrappedAlign(ttf, align == align::Center ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
    for (const std::string& line : CaptionLines(caption)) {
        SDL_Surface* piece = line.empty()
                                 ? nullptr
                                 : TTF_RenderUTF8_Blended_Wrapped(ttf, line.c_str(), fg,
                                                                  static_cast<Uint32>(std::max(1, wrap)));
        pieces.push_back(piece);
        width = std::max(width, piece ? piece->w : 0);
    }
    // Each line's place from the top, and the height of them all.
    std::vector<int> tops;
    int height = 0, y = 0;
    for (SDL_Surface* piece : pieces) {
        tops.push_back(y);
        const int h = piece ? piece->h : skip;
        height = std::max(height, y + h);
        y += cell > 0 && (!piece || piece->h <= skip) ? cell : h;
    }
    SDL_Surface* s =
        width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SDL_Surface* piece = pieces[i];
        if (!piece) continue;
        if (s) {
            const int left = align == align::Center ? (width - piece->w) / 2 : 0;
            if (i == 0 || cell == 0) {
                SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
                SDL_Rect at{left, tops[i], piece->w, piece->h};
                SDL_BlitSurface(piece, nullptr, s, &at);
            } else {
                OverlayKeepingInk(piece, s, left, tops[i]);
            }
        }
        SDL_FreeSurface(piece);
    }
    if (!s) return text;
    text.texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (text.texture) SDL_SetTextureScaleMode(text.texture, SDL_ScaleModeLinear);
    text.w = s->w;
    text.h = s->h;
    SDL_FreeSurface(s);
    return text;
}

} // namespace md::platform
