/*
 * Opens SDL_ttf fonts on demand and keeps each one open until destruction, keyed by face, weight
 * and pixel size. File paths come from FontFile once per face and weight.
 */
#include "platform/Fonts.h"

#include <SDL_ttf.h>
#include <cmath>
#include <cstdio>

namespace md::platform {

const char* FaceName(FontFace face) {
    return face == FontFace::Courier ? "Courier" : "Arial";
}

Fonts::Fonts() {
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
}

Fonts::~Fonts() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
}

int Fonts::PixelSize(float points, double scale) {
    // Points become pixels at 96 per inch and are then scaled: 9 points at scale 1.5 is 12 × 1.5 =
    // 18 pixels, and never below 1.
    return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0 * scale)));
}

const std::string& Fonts::FileFor(FontFace face, bool bold) {
    const auto key = std::make_pair(face, bold);
    if (auto it = files_.find(key); it != files_.end()) return it->second;
    return files_.emplace(key, FontFile(face, bold)).first->second;
}

_TTF_Font* Fonts::Get(const Font& font, double scale) {
    const int pixels = PixelSize(font.Size, scale);
    const auto key = std::make_tuple(font.Face, font.Bold, pixels);
    if (auto it = open_.find(key); it != open_.end()) return it->second;

    TTF_Font* opened = nullptr;
    const std::string& file = FileFor(font.Face, font.Bold);
    if (ready_ && !file.empty()) opened = TTF_OpenFont(file.c_str(), pixels);
    if (!opened && !warned_) {
        // Said once; the game goes on without the text.
        warned_ = true;
        std::fprintf(
            stderr,
            "murkdelve: no font found for \"%s\"; text the game cannot find a font for is not shown\n",
            FaceName(font.Face));
    }
    // A failed open is cached as nullptr too, so a missing face is not looked up again.
    open_.emplace(key, opened);
    return opened;
}

} // namespace md::platform
