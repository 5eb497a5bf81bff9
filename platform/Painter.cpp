// The display list: where each object goes, what has changed, and each object to its painter.
#include "platform/Painter.h"
#include "ui/Units.h"

#include <algorithm>
#include <cmath>

namespace md::platform {

// Twips to pixels, then scaled and rounded: with 15 twips a pixel, a 9600-twip-wide screen at
// scale 1.5 is 640 × 1.5 = 960 pixels.
SDL_Point ScreenPixels(const Screen& screen, double scale) {
    return {static_cast<int>(std::lround(screen.Width() / double{kTwipsPerPixel} * scale)),
            static_cast<int>(std::lround(screen.Height() / double{kTwipsPerPixel} * scale))};
}

Painter::Painter(SDL_Renderer* renderer, Fonts& fonts)
    : renderer_(renderer), fonts_(fonts), texts_(renderer, fonts) {}

// The Painter owns every cached texture; entries stored as null after a failed load or creation
// are skipped.
Painter::~Painter() {
    for (SDL_Texture* t : pictures_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [key, t] : circles_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [key, t] : shrunk_)
        if (t) SDL_DestroyTexture(t);
}

// Each coordinate is rounded on its own, after the scale and before the origin is added.
int Painter::X(float twips) const {
    return view_.x +
           static_cast<int>(std::lround(static_cast<double>(twips) / double{kTwipsPerPixel} * view_.scale));
}

int Painter::Y(float twips) const {
    return view_.y +
           static_cast<int>(std::lround(static_cast<double>(twips) / double{kTwipsPerPixel} * view_.scale));
}

// The size is the difference of the rounded edges, not a rounded width, so boxes sharing an edge
// in twips meet with no gap or overlap. At 15 twips a pixel and scale 1, Left 7 and Width 15 give
// edges 0 and 1, so the box is 1 wide; it is never less than 1.
SDL_Rect Painter::Box(const DisplayObject& o) const {
    const int x0 = X(o.Left), y0 = Y(o.Top);
    return {x0, y0, std::max(1, X(o.Left + o.Width) - x0), std::max(1, Y(o.Top + o.Height) - y0)};
}

// Always opaque.
void Painter::SetColor(Color c) {
    SDL_SetRenderDrawColor(renderer_, RedOf(c), GreenOf(c), BlueOf(c), 255);
}

// Must hold every pixel Paint can touch for the object, since a clipped Paint skips objects whose
// extent misses the clip, and Survey's records are compared to decide what changed.
SDL_Rect Painter::Extent(const DisplayObject& o) const {
    SDL_Rect r;
    if (o.kind == Kind::Line) {
        const int x1 = X(o.X1), y1 = Y(o.Y1), x2 = X(o.X2), y2 = Y(o.Y2);
        // SDL draws both end points of a line, hence the +1 on each side.
        r = {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1};
    } else {
        r = Box(o);
        // Matches PaintImage, which draws an unstretched picture at its own size from the box's
        // corner.
        if (o.kind == Kind::Image && !o.Stretch) {
            const art::PictureInfo& info = art::Info(PictureOf(o));
            r.w = std::max(1, static_cast<int>(std::lround(info.width * view_.scale)));
            r.h = std::max(1, static_cast<int>(std::lround(info.height * view_.scale)));
        }
    }
    // The sign lies above the button, outside its box, so it is joined in only when Paint would
    // draw it.
    if (clearSigns_ && o.ColorSign && o.kind == Kind::Shape) {
        const SDL_Rect sign = SignBox(o);
        SDL_UnionRect(&r, &sign, &r);
    }
    // A pixel of slack on every side for outlines and rounding.
    return {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
}

namespace {

// Folds each byte into the hash by xor and then multiply. The template hashes an object's raw
// bytes.
struct Digest {
    std::uint64_t h = 1469598103934665603ull;
    template <typename T> Digest& operator<<(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (std::size_t i = 0; i < sizeof v; ++i) h = (h ^ p[i]) * 1099511628211ull;
        return *this;
    }
    Digest& operator<<(const std::string& s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        // The length goes in after the characters, so that "ab" then "c" hashes apart from "a"
        // then "bc".
        return *this << s.size();
    }
};

// Visible and id are left out: Survey filters on the one and records the other apart.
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

// Sets view_ first because Extent's X, Y and scale read it; nothing is drawn.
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
    // A clip that misses the screen's area leaves the target and the clip rectangle untouched.
    if (clip && !SDL_IntersectRect(&area, clip, &bounds)) return;
    SDL_RenderSetClipRect(renderer_, &bounds);
    // The background is filled only inside the bounds, which keeps pixels outside a clip as they
    // were.
    SetColor(screen.BackColor());
    SDL_RenderFillRect(renderer_, &bounds);

    // Text that was not shown in the last whole frame (its object gone or hidden) is let go; what
    // shows again is made again. A clipped frame shows only part, so it lets nothing go.
    if (!clip) texts_.NewFrame();
    // Display-list order is back to front, so later objects cover earlier ones.
    for (const DisplayObject* o : screen.DisplayList()) {
        if (!o->Visible) continue;
        if (clip && !Meets(Extent(*o), bounds)) continue;
        switch (o->kind) {
        case Kind::Shape:
            PaintShape(*o);
            // After the shape, so the sign is drawn over it.
            if (clearSigns_ && o->ColorSign) PaintSign(*o);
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
    // Cleared so that later drawing, such as a dialog, is not cut to this frame's clip.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Painter::PaintLine(const DisplayObject& o) {
    SetColor(o.BorderColor);
    SDL_RenderDrawLine(renderer_, X(o.X1), Y(o.Y1), X(o.X2), Y(o.Y2));
}

void Painter::PaintLabel(const DisplayObject& o) {
    const SDL_Rect box = Box(o);
    // Any other BackStyle leaves the label transparent over what lies behind.
    if (o.BackStyle == 1) {
        SetColor(o.BackColor);
        SDL_RenderFillRect(renderer_, &box);
    }
    PaintText(o.id.value(), o.Caption, o.Font, o.ForeColor, o.Alignment, box, FullSize(o));
}

// The same rounded-edge difference as Box, at scale 1 and with no origin.
SDL_Point Painter::FullSize(const DisplayObject& o) const {
    auto pixels = [](float twips) {
        return static_cast<int>(std::lround(static_cast<double>(twips) / double{kTwipsPerPixel}));
    };
    return {std::max(1, pixels(o.Left + o.Width) - pixels(o.Left)),
            std::max(1, pixels(o.Top + o.Height) - pixels(o.Top))};
}

int Painter::Scaled(int pixels) const {
    return static_cast<int>(std::lround(pixels * view_.scale));
}

int Painter::Unscaled(int pixels) const {
    return static_cast<int>(std::lround(pixels / view_.scale));
}

// Text is laid out at full size, so that it wraps where it would on a full-size screen whatever
// the scale: a caption that fits its box at full size fits it on every screen.
void Painter::PaintText(std::uint32_t key, const std::string& caption, const Font& font, Color color,
                        int align, const SDL_Rect& box, SDL_Point full) {
    // An empty caption neither makes nor draws a text.
    if (caption.empty()) return;
    Text& text = RenderText(key, caption, font, color, align, full.x);
    const Room w{full.x, box.w}, h{full.y, box.h};
    // Centring is done here from the width actually shown: a box 100 pixels wide showing 60 puts
    // the text at box.x + 20, while a text at least as wide as the box starts at its left edge.
    const int shown = ScaledColumns(text.w, view_.scale, w).dst;
    DrawText(text, align == align::Center && shown < box.w ? box.x + (box.w - shown) / 2 : box.x, box.y, w,
             h);
}

Painter::Text& Painter::RenderText(std::uint32_t key, const std::string& caption, const Font& font,
                                   Color color, int align, int wrap) {
    return texts_.Render(key, caption, font, color, align, wrap);
}

void Painter::DrawText(Text& text, int x, int y, Room w, Room h) {
    texts_.Draw(text, x, y, view_.scale, w, h);
}

// kAnyRoom measures the whole text, uncut by any box.
SDL_Point Painter::ShownSize(const Text& text) const {
    return {ScaledColumns(text.w, view_.scale, kAnyRoom).dst,
            ScaleRows(text.rows, text.pitch, text.h, text.inked, view_.scale, kAnyRoom).shown};
}

} // namespace md::platform
