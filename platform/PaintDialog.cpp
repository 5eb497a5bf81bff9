// The modal box over the screen, and where its buttons are for the mouse.
#include "platform/Painter.h"

#include <algorithm>
#include <cmath>

namespace md::platform {

// The look of a desktop message box of the game's time: a grey box, a dark blue title bar, the
// text, and the buttons along the bottom.
DialogButtons Painter::PaintDialog(const Dialog& dialog) {
    // Keys for the text cache that no display object uses.
    constexpr std::uint32_t kTitleKey = 0xFFFFFFF0u, kTextKey = 0xFFFFFFF1u, kButtonKey = 0xFFFFFFF2u;
    const double s = view_.scale;
    auto px = [s](int v) { return std::max(1, static_cast<int>(std::lround(v * s))); };
    const Font textFont{FontFace::Arial, 9, false}, titleFont{FontFace::Arial, 9, true};
    constexpr Color kFace = 0x00C0C0C0, kTitleBar = 0x00800000;

    // Sizes at full size; the text is laid out at them, so that it wraps alike at every scale.
    constexpr int kMargin = 14, kWidth = 380, kButtonW = 76, kButtonH = 24, kTitleH = 20, kEdge = 3,
                  kIndent = 4;
    const int margin = px(kMargin), width = px(kWidth), buttonW = px(kButtonW), buttonH = px(kButtonH),
              titleH = px(kTitleH);
    Text& text =
        RenderText(kTextKey, dialog.Text, textFont, colors::Black, align::Left, kWidth - 2 * kMargin);
    const int textH = ShownSize(text).y;
    const int height = titleH + margin + std::max(textH, px(16)) + margin + buttonH + margin;
    const SDL_Rect box{view_.x + (screenSize_.x - width) / 2, view_.y + (screenSize_.y - height) / 2, width,
                       height};

    SetColor(kFace);
    SDL_RenderFillRect(renderer_, &box);
    Bevel(box, true);
    const SDL_Rect bar{box.x + px(kEdge), box.y + px(kEdge), box.w - 2 * px(kEdge), titleH - px(kEdge)};
    SetColor(kTitleBar);
    SDL_RenderFillRect(renderer_, &bar);
    const int barW = kWidth - 2 * kEdge, barH = kTitleH - kEdge; // at full size
    Text& title = RenderText(kTitleKey, dialog.Title, titleFont, colors::White, align::Left, barW);
    const int titleTextH = std::min(ShownSize(title).y, bar.h);
    DrawText(title, bar.x + px(kIndent), bar.y + (bar.h - titleTextH) / 2,
             Room{barW - 2 * kIndent, bar.w - px(2 * kIndent)}, Room{barH, bar.h});
    DrawText(text, box.x + margin, box.y + titleH + margin, Room{kWidth - 2 * kMargin, width - 2 * margin},
             kAnyRoom);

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
                  {r.x, r.y + (r.h - px(15)) / 2, r.w, r.h}, {kButtonW, kButtonH});
        result.buttons.emplace_back(answer, r);
        x += buttonW + gap;
    }
    return result;
}

std::optional<Answer> DialogButtons::At(int x, int y) const {
    const SDL_Point p{x, y};
    for (const auto& [answer, rect] : buttons)
        if (SDL_PointInRect(&p, &rect)) return answer;
    return std::nullopt;
}

} // namespace md::platform
