// The shell's controls: buttons, the number box and lists.
#include "platform/Painter.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace md::platform {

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
    // The same at full size, where the text is laid out.
    const SDL_Point full = FullSize(o);
    const Room innerW{full.x - 6, inner.w}, innerH{full.y - 6, inner.h};
    if (o.kind == Kind::ListBox) {
        // No wrapping in a list: each line is one item, clipped at the right.
        Text& t = RenderText(o.id.value(), o.Caption, o.Font, o.Enabled ? o.ForeColor : kGreyText,
                             align::Left, 1 << 14);
        DrawText(t, inner.x, inner.y, innerW, innerH);
        return;
    }
    if (o.kind == Kind::TextBox) {
        PaintTextBoxLine(o, inner);
        return;
    }
    Text& t = RenderText(o.id.value(), o.Caption, o.Font, colors::Black, o.Alignment, innerW.full);
    TTF_Font* ttf = fonts_.Get(o.Font, 1.0);
    // A button's caption sits in the middle.
    const int textH = t.texture ? ShownSize(t).y : Scaled(ttf ? TTF_FontLineSkip(ttf) : 0);
    const int textW = t.texture ? ScaledColumns(t.w, view_.scale, innerW).dst : 0;
    const int x = o.Alignment == align::Center ? inner.x + (inner.w - textW) / 2 : inner.x;
    DrawText(t, x, box.y + (box.h - textH) / 2, innerW, Room{full.y, box.h});
}

// A text box holds one line: text wider than the box scrolls so that the caret stays inside it,
// and the rest is clipped.
void Painter::PaintTextBoxLine(const DisplayObject& o, const SDL_Rect& inner) {
    Text& t = RenderText(o.id.value(), o.Caption, o.Font, colors::Black, align::Left, 1 << 14);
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
    if (t.texture) {
        const int w = std::min(Scaled(t.w) - scroll, inner.w), h = std::min(Scaled(t.h), inner.h);
        if (w > 0 && h > 0) {
            const SDL_Rect src{Unscaled(scroll), 0, std::min(t.w - Unscaled(scroll), Unscaled(w)),
                               std::min(t.h, Unscaled(h))};
            const SDL_Rect dst{lineX, inner.y, w, h};
            SDL_RenderCopy(renderer_, t.texture, &src, &dst);
        }
    }
    if (o.SelStart >= 0) {
        // The caret stands after the characters before it, inside the box.
        const int cx = std::min(lineX + before - scroll, inner.x + inner.w - 1);
        SetColor(colors::Black);
        SDL_RenderDrawLine(renderer_, cx, inner.y, cx, inner.y + std::max(1, lineH) - 1);
    }
}

void Painter::Bevel(const SDL_Rect& r, bool raised) {
    SetColor(raised ? colors::White : 0x00808080);
    SDL_RenderDrawLine(renderer_, r.x, r.y, r.x + r.w - 1, r.y);
    SDL_RenderDrawLine(renderer_, r.x, r.y, r.x, r.y + r.h - 1);
    SetColor(raised ? 0x00404040 : colors::White);
    SDL_RenderDrawLine(renderer_, r.x, r.y + r.h - 1, r.x + r.w - 1, r.y + r.h - 1);
    SDL_RenderDrawLine(renderer_, r.x + r.w - 1, r.y, r.x + r.w - 1, r.y + r.h - 1);
}

} // namespace md::platform
