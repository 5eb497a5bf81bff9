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

std::optional<Answer> DialogButtons::At(int x, int y) const {
    const SDL_Point p{x, y};
    for (const auto& [answer, rect] : buttons)
        if (SDL_PointInRect(&p, &rect)) return answer;
    return std::nullopt;
}

} // namespace md::platform
