// Pictures: drawn with sharp pixels at their size or larger, averaged down once where shown
// smaller, and a titled box for a picture not drawn yet.
#include "platform/Painter.h"

#include "platform/Pictures.h"

#include <algorithm>
#include <cmath>

namespace md::platform {

// The game's picture an image shows; a number no picture has shows as none.
art::Picture Painter::PictureOf(const DisplayObject& o) {
    return o.Picture < static_cast<PictureId>(art::Picture::Count) ? static_cast<art::Picture>(o.Picture)
                                                                   : art::Picture::None;
}

SDL_Texture* Painter::PictureTexture(art::Picture picture) {
    const auto i = static_cast<std::size_t>(picture);
    if (!pictureTried_[i]) {
        pictureTried_[i] = true;
        if (SDL_Surface* s = LoadPicture(picture)) {
            pictures_[i] = SDL_CreateTextureFromSurface(renderer_, s);
            if (pictures_[i]) SDL_SetTextureScaleMode(pictures_[i], SDL_ScaleModeNearest);
            SDL_FreeSurface(s);
        }
    }
    return pictures_[i];
}

void Painter::PaintImage(const DisplayObject& o) {
    SDL_Rect box = Box(o);
    SDL_Point full = FullSize(o);
    const art::Picture picture = PictureOf(o);
    const art::PictureInfo& info = art::Info(picture);
    if (!o.Stretch) {
        // Drawn at its own size from the top-left corner.
        box.w = std::max(1, static_cast<int>(std::lround(info.width * view_.scale)));
        box.h = std::max(1, static_cast<int>(std::lround(info.height * view_.scale)));
        full = {info.width, info.height};
    }
    const bool smaller = box.w < info.width || box.h < info.height;
    if (SDL_Texture* t = smaller ? ShrunkTexture(picture, box.w, box.h) : PictureTexture(picture))
        SDL_RenderCopy(renderer_, t, nullptr, &box);
    else
        PaintPlaceholder(o, box, full);
}

SDL_Texture* Painter::ShrunkTexture(art::Picture picture, int w, int h) {
    const ShrunkKey key{picture, w, h};
    if (auto it = shrunk_.find(key); it != shrunk_.end()) return it->second;
    // A window that changes size leaves sizes no longer shown; they are few, and let go together.
    if (shrunk_.size() >= 64) {
        for (auto& [k, t] : shrunk_)
            if (t) SDL_DestroyTexture(t);
        shrunk_.clear();
    }
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* source = LoadPicture(picture)) {
        if (SDL_Surface* s = ShrinkByArea(source, w, h)) {
            texture = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
        }
        SDL_FreeSurface(source);
    }
    shrunk_.emplace(key, texture);
    return texture;
}

// A picture not drawn yet: a box in a colour of its own with the picture's title in it.
void Painter::PaintPlaceholder(const DisplayObject& o, const SDL_Rect& box, SDL_Point full) {
    const auto n = static_cast<std::uint32_t>(o.Picture);
    const Color c =
        0x00303030u + ((n * 0x2F) & 0x7F) + (((n * 0x53) & 0x7F) << 8) + (((n * 0x71) & 0x7F) << 16);
    SetColor(c);
    SDL_RenderFillRect(renderer_, &box);
    SetColor(colors::White);
    SDL_RenderDrawRect(renderer_, &box);
    PaintText(o.id.value(), art::Info(PictureOf(o)).title, Font{FontFace::Arial, 6, false}, colors::White,
              align::Center, box, full);
}

} // namespace md::platform
