/*
 * Puts the frontmost screen, or a substitute screen, on the window by software rendering into the
 * window's own surface. PlaceScreen centres and scales it, and TargetAt calls the same function so
 * the pointer meets what was painted. Present takes a Picture snapshot and compares it with the
 * last shown one through damage_. It then repaints and sends either the whole surface or only the
 * changed rectangles. Reset must succeed before Present paints anything, and each Reset or SetLook
 * forces the next frame to be whole.
 */
#include "platform/Canvas.h"
#include "ui/Units.h"

#include "platform/Upload.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace md::platform {

Viewport PlaceScreen(const Screen& screen, int width, int height, bool whole) {
    const SDL_Point full = ScreenPixels(screen, 1.0);
    const double fit = std::min(static_cast<double>(width) / full.x, static_cast<double>(height) / full.y);
    // A window smaller than the screen shrinks it to fit exactly; otherwise it is 1.0, or the
    // floor of fit when whole. For example, if ScreenPixels gives 640 by 480 in a 1920 by 1080
    // window, fit is 2.25, so whole gives 2 (1280 by 960 at 320, 60) and plain gives 1 (at 640,
    // 300).
    const double scale = fit < 1.0 ? fit : whole ? std::floor(fit) : 1.0;
    const SDL_Point size = ScreenPixels(screen, scale);
    return {(width - size.x) / 2, (height - size.y) / 2, scale};
}

Canvas::~Canvas() {
    // The painter was made with renderer_, so it goes first.
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool Canvas::Reset() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    // A new surface holds nothing yet, so the next comparison repaints everything.
    damage_.Invalidate();
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // On failure painter_ stays null, and Present returns false until a later Reset succeeds.
    if (!renderer_) return false;
    painter_ = std::make_unique<Painter>(renderer_, fonts_);
    painter_->SetClearSigns(clearSigns_);
    return true;
}

void Canvas::SetLook(bool wholeScale, bool clearSigns) {
    wholeScale_ = wholeScale;
    clearSigns_ = clearSigns;
    if (painter_) painter_->SetClearSigns(clearSigns);
    // Scale and signs change every pixel, so nothing from the last frame can be reused.
    damage_.Invalidate();
}

Picture Canvas::Take(Game& game, const Screen* over) {
    Picture p;
    SDL_GetRendererOutputSize(renderer_, &p.size.x, &p.size.y);
    p.front = over ? over : game.Front();
    // With no screen the picture keeps only its size, and Present records it without painting.
    if (!p.front) return p;
    p.view = PlaceScreen(*p.front, p.size.x, p.size.y, wholeScale_);
    p.objects = painter_->Survey(*p.front, p.view);
    if (const Dialog* d = over ? nullptr : game.OpenDialog())
        p.dialog = d->Title + '\n' + d->Text + '\n' + std::to_string(static_cast<int>(d->Buttons));
    return p;
}

bool Canvas::Present(Game& game, bool whole, const Screen* over) {
    if (!painter_) return false;
    if (whole) damage_.Invalidate();
    Picture now = Take(game, over);
    const Dialog* dialog = over ? nullptr : game.OpenDialog();
    const Damage::Repaint repaint = damage_.Compare(now);
    // Records nothing when unchanged, so damage_ still holds the last picture actually shown.
    if (repaint.Nothing()) return false;
    if (!now.front || now.size.x == 0) {
        damage_.Shown(std::move(now));
        return false;
    }
    if (repaint.whole) {
        Paint(now, dialog, nullptr);
        SDL_RenderFlush(renderer_);
        SendToScreen(window_, surface_, nullptr, 0);
    } else {
        for (const SDL_Rect& r : repaint.rects) Paint(now, dialog, &r);
        SDL_RenderFlush(renderer_);
        // Only what changed goes to the screen.
        const SDL_Rect screen{0, 0, now.size.x, now.size.y};
        std::vector<SDL_Rect> onScreen;
        for (const SDL_Rect& r : repaint.rects) {
            SDL_Rect inside;
            if (SDL_IntersectRect(&r, &screen, &inside)) onScreen.push_back(inside);
        }
        if (!onScreen.empty())
            SendToScreen(window_, surface_, onScreen.data(), static_cast<int>(onScreen.size()));
    }
    if (traceFrames_) {
        std::fprintf(stderr, "frame at %lld ms: %s\n", static_cast<long long>(game.Clock().Now()),
                     repaint.whole ? "whole"
                                   : (std::to_string(repaint.rects.size()) + " rectangles").c_str());
        std::fflush(stderr);
    }
    // Recorded only after sending, so the next Compare measures change against what is really on
    // the screen.
    damage_.Shown(std::move(now));
    return true;
}

void Canvas::Paint(const Picture& now, const Dialog* dialog, const SDL_Rect* clip) {
    SDL_RenderSetClipRect(renderer_, clip);
    SDL_SetRenderDrawColor(renderer_, RedOf(colors::Backdrop), GreenOf(colors::Backdrop),
                           BlueOf(colors::Backdrop), 255);
    // A null clip fills the whole target, which is how a whole repaint clears everything.
    SDL_RenderFillRect(renderer_, clip);
    painter_->Paint(*now.front, now.view, clip);
    if (dialog) {
        // The clip is set again before the dialog, so the dialog stays within the same rectangle
        // as the screen painting.
        SDL_RenderSetClipRect(renderer_, clip);
        // These are kept for TargetAt, which hit-tests the buttons as last painted rather than as
        // laid out now.
        dialogButtons_ = painter_->PaintDialog(*dialog);
    }
}

PointerTarget Canvas::TargetAt(Game& game, int x, int y, const Screen* over) {
    PointerTarget at;
    // The button is found before any bounds test, so a click outside the placed screen can still
    // hit the dialog.
    if (!over && game.OpenDialog()) at.button = dialogButtons_.At(x, y);
    const Screen* front = over ? over : game.Front();
    int w = 0, h = 0;
    if (!front || !renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return at;
    const Viewport v = PlaceScreen(*front, w, h, wholeScale_);
    const SDL_Point size = ScreenPixels(*front, v.scale);
    if (x < v.x || x >= v.x + size.x || y < v.y || y >= v.y + size.y) return at;
    // The point's middle, in the screen's twips.
    const double twips = kTwipsPerPixel / v.scale;
    at.object = front->NameAt(static_cast<float>((x - v.x + 0.5) * twips),
                              static_cast<float>((y - v.y + 0.5) * twips));
    return at;
}

} // namespace md::platform
