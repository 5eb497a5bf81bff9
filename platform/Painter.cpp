#include "platform/Painter.h"

#include "platform/Pictures.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace md::platform {

namespace {

// The game's picture an image shows; a number no picture has shows as none.
art::Picture PictureOf(const DisplayObject& o) {
    return o.Picture < static_cast<PictureId>(art::Picture::Count) ? static_cast<art::Picture>(o.Picture)
                                                                   : art::Picture::None;
}

} // namespace

SDL_Point ScreenPixels(const Screen& screen, double scale) {
    return {static_cast<int>(std::lround(screen.Width() / 15.0 * scale)),
            static_cast<int>(std::lround(screen.Height() / 15.0 * scale))};
}

Painter::Painter(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}

Painter::~Painter() {
    for (SDL_Texture* t : pictures_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [key, t] : circles_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [key, t] : shrunk_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [id, text] : texts_)
        if (text.texture) SDL_DestroyTexture(text.texture);
}

int Painter::X(float twips) const {
    return view_.x + static_cast<int>(std::lround(static_cast<double>(twips) / 15.0 * view_.scale));
}

int Painter::Y(float twips) const {
    return view_.y + static_cast<int>(std::lround(static_cast<double>(twips) / 15.0 * view_.scale));
}

SDL_Rect Painter::Box(const DisplayObject& o) const {
    const int x0 = X(o.Left), y0 = Y(o.Top);
    return {x0, y0, std::max(1, X(o.Left + o.Width) - x0), std::max(1, Y(o.Top + o.Height) - y0)};
}

void Painter::SetColor(Color c) {
    SDL_SetRenderDrawColor(renderer_, RedOf(c), GreenOf(c), BlueOf(c), 255);
}

SDL_Rect Painter::Extent(const DisplayObject& o) const {
    SDL_Rect r;
    if (o.kind == Kind::Line) {
        const int x1 = X(o.X1), y1 = Y(o.Y1), x2 = X(o.X2), y2 = Y(o.Y2);
        r = {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1};
    } else {
        r = Box(o);
        if (o.kind == Kind::Image && !o.Stretch) {
            const art::PictureInfo& info = art::Info(PictureOf(o));
            r.w = std::max(1, static_cast<int>(std::lround(info.width * view_.scale)));
            r.h = std::max(1, static_cast<int>(std::lround(info.height * view_.scale)));
        }
    }
    // A pixel of slack on every side for outlines and rounding.
    return {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
}

namespace {

struct Digest {
    std::uint64_t h = 1469598103934665603ull;
    template <typename T> Digest& operator<<(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (std::size_t i = 0; i < sizeof v; ++i) h = (h ^ p[i]) * 1099511628211ull;
        return *this;
    }
    Digest& operator<<(const std::string& s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        return *this << s.size();
    }
};

std::uint64_t Look(const DisplayObject& o) {
    Digest d;
    d << o.kind << o.Layer << o.Left << o.Top << o.Width << o.Height << o.Shape << o.FillStyle << o.FillColor
      << o.BackStyle << o.BackColor << o.BorderStyle << o.BorderColor << o.Picture << o.Stretch << o.Caption
      << o.Font.Face << o.Font.Size << o.Font.Bold << o.ForeColor << o.Alignment << o.Enabled << o.SelStart
      << o.Default << o.X1 << o.Y1 << o.X2 << o.Y2;
    return d.h;
}

bool Meets(const SDL_Rect& a, const SDL_Rect& b) {
    return SDL_HasIntersection(&a, &b) == SDL_TRUE;
}

} // namespace

std::vector<Painted> Painter::Survey(const Screen& screen, const Viewport& view) {
    view_ = view;
    std::vector<Painted> list;
    for (const DisplayObject* o : screen.DisplayList())
        if (o->Visible) list.push_back({o->id.value(), Extent(*o), Look(*o)});
    return list;
}

void Painter::Paint(const Screen& screen, const Viewport& view, const SDL_Rect* clip) {
    view_ = view;
    const SDL_Point size = ScreenPixels(screen, view.scale);
    screenSize_ = size;
    const SDL_Rect area{view.x, view.y, size.x, size.y};
    SDL_Rect bounds = area;
    if (clip && !SDL_IntersectRect(&area, clip, &bounds)) return;
    SDL_RenderSetClipRect(renderer_, &bounds);
    SetColor(screen.BackColor());
    SDL_RenderFillRect(renderer_, &bounds);

    // Text that was not shown in the last whole frame (its object gone or hidden) is let go; what
    // shows again is made again. A clipped frame shows only part, so it lets nothing go.
    if (!clip) {
        std::erase_if(texts_, [](auto& entry) {
            if (!entry.second.used && entry.second.texture) SDL_DestroyTexture(entry.second.texture);
            return !entry.second.used;
        });
        for (auto& [key, text] : texts_) text.used = false;
    }
    for (const DisplayObject* o : screen.DisplayList()) {
        if (!o->Visible) continue;
        if (clip && !Meets(Extent(*o), bounds)) continue;
        switch (o->kind) {
        case Kind::Shape:
            PaintShape(*o);
            break;
        case Kind::Image:
            PaintImage(*o);
            break;
        case Kind::Line:
            PaintLine(*o);
            break;
        case Kind::Label:
            PaintLabel(*o);
            break;
        case Kind::TextBox:
        case Kind::Button:
        case Kind::ListBox:
            PaintControl(*o);
            break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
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
    const art::Picture picture = PictureOf(o);
    const art::PictureInfo& info = art::Info(picture);
    if (!o.Stretch) {
        // Drawn at its own size from the top-left corner.
        box.w = std::max(1, static_cast<int>(std::lround(info.width * view_.scale)));
        box.h = std::max(1, static_cast<int>(std::lround(info.height * view_.scale)));
    }
    const bool smaller = box.w < info.width || box.h < info.height;
    if (SDL_Texture* t = smaller ? ShrunkTexture(picture, box.w, box.h) : PictureTexture(picture))
        SDL_RenderCopy(renderer_, t, nullptr, &box);
    else
        PaintPlaceholder(o, box);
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
void Painter::PaintPlaceholder(const DisplayObject& o, const SDL_Rect& box) {
    const auto n = static_cast<std::uint32_t>(o.Picture);
    const Color c =
        0x00303030u + ((n * 0x2F) & 0x7F) + (((n * 0x53) & 0x7F) << 8) + (((n * 0x71) & 0x7F) << 16);
    SetColor(c);
    SDL_RenderFillRect(renderer_, &box);
    SetColor(colors::White);
    SDL_RenderDrawRect(renderer_, &box);
    PaintText(o.id.value(), art::Info(PictureOf(o)).title, Font{FontFace::Arial, 6, false}, colors::White,
              align::Center, box);
}

// The controls of the shell's screens, drawn as the desktop drew them in the game's time.
void Painter::PaintControl(const DisplayObject& o) {
    constexpr Color kFace = 0x00C0C0C0, kGreyText = 0x00808080;
    const SDL_Rect box = Box(o);
    const int pad = std::max(1, static_cast<int>(std::lround(3 * view_.scale)));
    SetColor(o.kind == Kind::Button ? kFace : o.BackColor);
    SDL_RenderFillRect(renderer_, &box);
    if (o.kind == Kind::Button) {
        Bevel(box, true);
        if (o.Default) {
            SetColor(colors::Black);
            SDL_RenderDrawRect(renderer_, &box);
        }
    } else {
        Bevel(box, false);
    }
    const SDL_Rect inner{box.x + pad, box.y + pad, box.w - 2 * pad, box.h - 2 * pad};
    if (o.kind == Kind::ListBox) {
        // No wrapping in a list: each line is one item, clipped at the right.
        const Text* t = RenderText(o.id.value(), o.Caption, o.Font, o.Enabled ? o.ForeColor : kGreyText,
                                   align::Left, 1 << 14);
        DrawText(t, inner.x, inner.y, inner.w, inner.h);
        return;
    }
    if (o.kind == Kind::TextBox) {
        PaintTextBoxLine(o, inner);
        return;
    }
    const Text* t =
        RenderText(o.id.value(), o.Caption, o.Font, colors::Black, o.Alignment, Unscaled(inner.w));
    TTF_Font* ttf = fonts_.Get(o.Font, 1.0);
    // A button's caption sits in the middle.
    const int textH = Scaled(t->texture ? t->h : (ttf ? TTF_FontLineSkip(ttf) : 0));
    const int textW = t->texture ? std::min(Scaled(t->w), inner.w) : 0;
    const int x = o.Alignment == align::Center ? inner.x + (inner.w - textW) / 2 : inner.x;
    DrawText(t, x, box.y + (box.h - textH) / 2, textW, box.h);
}

// A text box holds one line: text wider than the box scrolls so that the caret stays inside it,
// and the rest is clipped.
void Painter::PaintTextBoxLine(const DisplayObject& o, const SDL_Rect& inner) {
    const Text* t = RenderText(o.id.value(), o.Caption, o.Font, colors::Black, align::Left, 1 << 14);
    TTF_Font* ttf = fonts_.Get(o.Font, 1.0);
    const int lineH = std::min(inner.h, Scaled(ttf ? TTF_FontLineSkip(ttf) : 0));
    int before = 0, whole = 0;
    if (ttf) {
        const std::size_t caret = o.SelStart >= 0 ? static_cast<std::size_t>(o.SelStart) : o.Caption.size();
        TTF_SizeUTF8(ttf, o.Caption.substr(0, std::min(caret, o.Caption.size())).c_str(), &before, nullptr);
        TTF_SizeUTF8(ttf, o.Caption.c_str(), &whole, nullptr);
    }
    before = Scaled(before);
    whole = Scaled(whole);
    // How far the line is scrolled to the left, in pixels; a short line does not scroll.
    const int scroll = whole > inner.w ? std::max(0, before + 1 - inner.w) : 0;
    const int lineX =
        o.Alignment == align::Center && whole <= inner.w ? inner.x + (inner.w - whole) / 2 : inner.x;
    if (t->texture) {
        const int w = std::min(Scaled(t->w) - scroll, inner.w), h = std::min(Scaled(t->h), inner.h);
        if (w > 0 && h > 0) {
            const SDL_Rect src{Unscaled(scroll), 0, std::min(t->w - Unscaled(scroll), Unscaled(w)),
                               std::min(t->h, Unscaled(h))};
            const SDL_Rect dst{lineX, inner.y, w, h};
            SDL_RenderCopy(renderer_, t->texture, &src, &dst);
        }
    }
    if (o.SelStart >= 0) {
        // The caret stands after the characters before it, inside the box.
        const int cx = std::min(lineX + before - scroll, inner.x + inner.w - 1);
        SetColor(colors::Black);
        SDL_RenderDrawLine(renderer_, cx, inner.y, cx, inner.y + std::max(1, lineH) - 1);
    }
}

void Painter::PaintLine(const DisplayObject& o) {
    SetColor(o.BorderColor);
    SDL_RenderDrawLine(renderer_, X(o.X1), Y(o.Y1), X(o.X2), Y(o.Y2));
}

void Painter::PaintLabel(const DisplayObject& o) {
    const SDL_Rect box = Box(o);
    if (o.BackStyle == 1) {
        SetColor(o.BackColor);
        SDL_RenderFillRect(renderer_, &box);
    }
    PaintText(o.id.value(), o.Caption, o.Font, o.ForeColor, o.Alignment, box);
}

const Painter::Text* Painter::RenderText(std::uint32_t key, const std::string& caption, const Font& font,
                                         Color color, int align, int wrap) {
    const int pixels = Fonts::PixelSize(font.Size, view_.scale);
    Text& text = texts_[key];
    text.used = true;
    const bool same = text.texture && text.caption == caption && text.font.Face == font.Face &&
                      text.font.Bold == font.Bold && text.pixels == pixels && text.color == color &&
                      text.wrap == wrap && text.align == align;
    if (same) return &text;
    if (text.texture) SDL_DestroyTexture(text.texture);
    text = Text{caption, font, color, wrap, align, pixels, nullptr, 0, 0, true};
    TTF_Font* ttf = fonts_.Get(font, 1.0);
    if (!ttf || caption.empty()) return &text;
    // Each line of the caption (CR LF starts a new one) is wrapped at words on its own, then the
    // lines are stacked; an empty line keeps its height.
    std::vector<SDL_Surface*> pieces;
    int width = 0;
    const int skip = TTF_FontLineSkip(ttf);
    // "Courier" is a face of fixed cells one em high: its lines stand an em apart, so that five
    // lines of key help fit a box made for them. Other faces keep their own line spacing.
    const int cell = font.Face == FontFace::Courier ? Fonts::PixelSize(font.Size, 1.0) : 0;
    const SDL_Color fg{RedOf(color), GreenOf(color), BlueOf(color), 255};
    TTF_SetFontWrappedAlign(ttf, align == align::Center ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
    std::size_t from = 0;
    while (from <= caption.size()) {
        std::size_t to = caption.find('\n', from);
        if (to == std::string::npos) to = caption.size();
        std::string line = caption.substr(from, to - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        SDL_Surface* piece = line.empty()
                                 ? nullptr
                                 : TTF_RenderUTF8_Blended_Wrapped(ttf, line.c_str(), fg,
                                                                  static_cast<Uint32>(std::max(1, wrap)));
        pieces.push_back(piece);
        width = std::max(width, piece ? piece->w : 0);
        from = to + 1;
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
    if (!s) return &text;
    text.texture = SDL_CreateTextureFromSurface(renderer_, s);
    if (text.texture) SDL_SetTextureScaleMode(text.texture, SDL_ScaleModeLinear);
    text.w = s->w;
    text.h = s->h;
    SDL_FreeSurface(s);
    return &text;
}

void Painter::PaintText(std::uint32_t key, const std::string& caption, const Font& font, Color color,
                        int align, const SDL_Rect& box) {
    if (caption.empty()) return;
    const Text* text = RenderText(key, caption, font, color, align, Unscaled(box.w));
    // Clipped to the box; a centred text is centred in it.
    const int w = Scaled(text->w);
    DrawText(text, align == align::Center && w < box.w ? box.x + (box.w - w) / 2 : box.x, box.y, box.w,
             box.h);
}

int Painter::Scaled(int pixels) const {
    return static_cast<int>(std::lround(pixels * view_.scale));
}
int Painter::Unscaled(int pixels) const {
    return static_cast<int>(std::lround(pixels / view_.scale));
}

// Text is laid out at full size, so that it wraps where it would on a full-size screen, and then
// drawn at the screen's scale, clipped to at most maxW by maxH pixels.
void Painter::DrawText(const Text* text, int x, int y, int maxW, int maxH) {
    if (!text->texture) return;
    const int w = std::min(Scaled(text->w), maxW), h = std::min(Scaled(text->h), maxH);
    if (w <= 0 || h <= 0) return;
    const SDL_Rect src{0, 0, std::min(text->w, Unscaled(w)), std::min(text->h, Unscaled(h))};
    const SDL_Rect dst{x, y, w, h};
    SDL_RenderCopy(renderer_, text->texture, &src, &dst);
}

std::optional<Answer> DialogButtons::At(int x, int y) const {
    const SDL_Point p{x, y};
    for (const auto& [answer, rect] : buttons)
        if (SDL_PointInRect(&p, &rect)) return answer;
    return std::nullopt;
}

void Painter::Bevel(const SDL_Rect& r, bool raised) {
    SetColor(raised ? colors::White : 0x00808080);
    SDL_RenderDrawLine(renderer_, r.x, r.y, r.x + r.w - 1, r.y);
    SDL_RenderDrawLine(renderer_, r.x, r.y, r.x, r.y + r.h - 1);
    SetColor(raised ? 0x00404040 : colors::White);
    SDL_RenderDrawLine(renderer_, r.x, r.y + r.h - 1, r.x + r.w - 1, r.y + r.h - 1);
    SDL_RenderDrawLine(renderer_, r.x + r.w - 1, r.y, r.x + r.w - 1, r.y + r.h - 1);
}

// The look of a desktop message box of the game's time: a grey box, a dark blue title bar, the
// text, and the buttons along the bottom.
DialogButtons Painter::PaintDialog(const Dialog& dialog) {
    // Keys for the text cache that no display object uses.
    constexpr std::uint32_t kTitleKey = 0xFFFFFFF0u, kTextKey = 0xFFFFFFF1u, kButtonKey = 0xFFFFFFF2u;
    const double s = view_.scale;
    auto px = [s](int v) { return std::max(1, static_cast<int>(std::lround(v * s))); };
    const Font textFont{FontFace::Arial, 9, false}, titleFont{FontFace::Arial, 9, true};
    constexpr Color kFace = 0x00C0C0C0, kTitleBar = 0x00800000;

    const int margin = px(14), width = px(380), buttonW = px(76), buttonH = px(24), titleH = px(20);
    const Text* text =
        RenderText(kTextKey, dialog.Text, textFont, colors::Black, align::Left, Unscaled(width - 2 * margin));
    const int textH = Scaled(text->h);
    const int height = titleH + margin + std::max(textH, px(16)) + margin + buttonH + margin;
    const SDL_Rect box{view_.x + (screenSize_.x - width) / 2, view_.y + (screenSize_.y - height) / 2, width,
                       height};

    SetColor(kFace);
    SDL_RenderFillRect(renderer_, &box);
    Bevel(box, true);
    const SDL_Rect bar{box.x + px(3), box.y + px(3), box.w - 2 * px(3), titleH - px(3)};
    SetColor(kTitleBar);
    SDL_RenderFillRect(renderer_, &bar);
    const Text* title =
        RenderText(kTitleKey, dialog.Title, titleFont, colors::White, align::Left, Unscaled(bar.w));
    const int titleTextH = std::min(Scaled(title->h), bar.h);
    DrawText(title, bar.x + px(4), bar.y + (bar.h - titleTextH) / 2, bar.w - px(8), bar.h);
    DrawText(text, box.x + margin, box.y + titleH + margin, width - 2 * margin, textH);

    DialogButtons result;
    std::vector<std::pair<Answer, const char*>> buttons;
    if (dialog.Buttons == Buttons::OK)
        buttons = {{Answer::OK, "OK"}};
    else
        buttons = {{Answer::Yes, "Yes"}, {Answer::No, "No"}};
    const int gap = px(8);
    const int rowW =
        static_cast<int>(buttons.size()) * buttonW + (static_cast<int>(buttons.size()) - 1) * gap;
    int x = box.x + (box.w - rowW) / 2;
    const int y = box.y + box.h - margin - buttonH;
    std::uint32_t key = kButtonKey;
    for (const auto& [answer, label] : buttons) {
        const SDL_Rect r{x, y, buttonW, buttonH};
        SetColor(kFace);
        SDL_RenderFillRect(renderer_, &r);
        Bevel(r, true);
        // Enter presses the first button: a dark frame marks it, as on the desktop.
        if (key == kButtonKey) {
            SetColor(colors::Black);
            const SDL_Rect frame{r.x - 1, r.y - 1, r.w + 2, r.h + 2};
            SDL_RenderDrawRect(renderer_, &frame);
        }
        PaintText(key++, label, textFont, colors::Black, align::Center,
                  {r.x, r.y + (r.h - px(15)) / 2, r.w, r.h});
        result.buttons.emplace_back(answer, r);
        x += buttonW + gap;
    }
    return result;
}

} // namespace md::platform
