#include "platform/Window.h"

#include "art/Pictures.h"
#include "platform/Fonts.h"
#include "platform/Input.h"
#include "platform/MixerAudio.h"
#include "platform/Painter.h"
#include "platform/Pictures.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <set>
#include <string>

namespace md::platform {

namespace {

// Virtual time follows the monotonic clock; after a stall longer than this the backlog is
// dropped instead of being fired in a burst.
constexpr Millis kMaxBacklog = 250;

// The scale and place of the frontmost screen: centred, and shrunk to fit a small display.
Viewport Place(const Screen& screen, int width, int height) {
    const SDL_Point full = ScreenPixels(screen, 1.0);
    const double scale =
        std::min({1.0, static_cast<double>(width) / full.x, static_cast<double>(height) / full.y});
    const SDL_Point size = ScreenPixels(screen, scale);
    return {(width - size.x) / 2, (height - size.y) / 2, scale};
}

SDL_Cursor* InvisiblePointer() {
    SDL_Surface* s = LoadXpm(art::PointerXpm());
    if (!s) {
        s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s) SDL_FillRect(s, nullptr, 0);
    }
    SDL_Cursor* c = s ? SDL_CreateColorCursor(s, 0, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    return c;
}

} // namespace

int RunWindow(Game& game) {
    // A click on the window counts also when it is the click that gives the window the focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "murkdelve: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    // A borderless window over the whole desktop: the backdrop.
    SDL_Rect desktop{0, 0, 1024, 768};
    SDL_GetDisplayBounds(0, &desktop);
    SDL_Window* window =
        SDL_CreateWindow("Murkdelve", desktop.x, desktop.y, desktop.w, desktop.h, SDL_WINDOW_BORDERLESS);
    if (!window) {
        std::fprintf(stderr, "murkdelve: cannot open a window: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 1;
    }
    if (SDL_Surface* icon = LoadXpm(art::WindowIconXpm())) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "murkdelve: cannot draw in the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 1;
    }
    SDL_Cursor* invisible = InvisiblePointer();
    SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);

    int status = 0;
    {
        Fonts fonts;
        Painter painter(renderer, fonts);

        SDL_DisplayMode mode{};
        const int hz =
            SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
        const Millis frameMs = std::max<Millis>(1, 1000 / hz);

        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        Millis stalled = 0; // real time that virtual time skipped
        auto realNow = [&] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count() -
                   stalled;
        };
        Millis nextFrame = 0;
        std::uint64_t drawnAt = ~std::uint64_t{0};
        bool exposed = true;

        // A modal box is answered with the mouse, Y, N, Enter (the first button) and Esc (where OK
        // is the only button). A key already held when the box opened answers nothing, so the
        // auto-repeat of the Esc that opened the pause box never answers it.
        std::set<int> held, ignored;
        bool dialogSeen = false;
        DialogButtons dialogButtons;
        std::optional<Answer> pressedAnswer;
        std::optional<std::string> pressedObject;

        // The object under a point of the window, in the frontmost screen's twips.
        auto objectAt = [&](int x, int y) -> std::optional<std::string> {
            Screen* front = game.Front();
            if (!front) return std::nullopt;
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            const Viewport v = Place(*front, w, h);
            const SDL_Point size = ScreenPixels(*front, v.scale);
            if (x < v.x || x >= v.x + size.x || y < v.y || y >= v.y + size.y) return std::nullopt;
            const double twips = 15.0 / v.scale;
            return front->NameAt(static_cast<float>((x - v.x + 0.5) * twips),
                                 static_cast<float>((y - v.y + 0.5) * twips));
        };

        bool windowed = false;
        SDL_Point windowedSize{0, 0};
        // A plain window takes the size of the frontmost screen, also when another screen comes
        // to the front.
        auto fitWindow = [&] {
            const Screen* front = game.Front();
            if (!windowed || !front) return;
            const SDL_Point size = ScreenPixels(*front, 1.0);
            if (size.x == windowedSize.x && size.y == windowedSize.y) return;
            windowedSize = size;
            SDL_SetWindowSize(window, size.x, size.y);
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            exposed = true;
        };
        auto toggleWindowed = [&] {
            windowed = !windowed;
            if (windowed) {
                SDL_SetWindowBordered(window, SDL_TRUE);
                windowedSize = {0, 0};
                fitWindow();
            } else {
                SDL_SetWindowBordered(window, SDL_FALSE);
                SDL_SetWindowSize(window, desktop.w, desktop.h);
                SDL_SetWindowPosition(window, desktop.x, desktop.y);
            }
            exposed = true;
        };
        auto noticeDialog = [&] {
            if (game.OpenDialog() && !dialogSeen) ignored = held;
            dialogSeen = game.OpenDialog() != nullptr;
        };
        auto answerByKey = [&](int key) {
            const Dialog* d = game.OpenDialog();
            if (!d || ignored.count(key)) return;
            if (key == 'Y') game.AnswerDialog(Answer::Yes);
            if (key == 'N') game.AnswerDialog(Answer::No);
            if (key == 13) game.AnswerDialog(d->Buttons == Buttons::OK ? Answer::OK : Answer::Yes);
            if (key == 27) game.AnswerDialog(Answer::OK);
        };

        auto handle = [&](const SDL_Event& e) {
            switch (e.type) {
            case SDL_QUIT:
                game.End();
                break;
            case SDL_WINDOWEVENT:
                exposed = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const auto key = VirtualKey(e.key.keysym.sym);
                if (!key) break;
                const int shift = ShiftState(e.key.keysym.mod);
                if (e.type == SDL_KEYUP) {
                    held.erase(*key);
                    ignored.erase(*key);
                    game.KeyUp(*key, shift);
                    break;
                }
                held.insert(*key);
                // Alt+Enter switches between the desktop-covering backdrop and a plain window; it is
                // the platform's, and no screen sees it.
                if (*key == 13 && (shift & 4)) {
                    if (!e.key.repeat) toggleWindowed();
                    break;
                }
                if (game.OpenDialog()) {
                    answerByKey(*key);
                } else {
                    game.KeyDown(*key, shift);
                    // Backspace, Enter and Esc also arrive as characters, as a text box expects.
                    if ((*key == 8 || *key == 13 || *key == 27) && !game.OpenDialog() && !game.Ended())
                        game.KeyPress(*key);
                }
                noticeDialog();
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.button != SDL_BUTTON_LEFT) break;
                // A click is a press and a release on the same object or button.
                if (game.OpenDialog()) {
                    const auto answer = dialogButtons.At(e.button.x, e.button.y);
                    if (e.type == SDL_MOUSEBUTTONDOWN)
                        pressedAnswer = answer;
                    else if (answer && answer == pressedAnswer)
                        game.AnswerDialog(*answer);
                    break;
                }
                const auto at = objectAt(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    pressedObject = at;
                else if (at && at == pressedObject && *at != "form")
                    game.Click(*at);
                noticeDialog();
                break;
            }
            case SDL_TEXTINPUT:
                // Characters for the text box; a key's own character code comes with its key.
                if (!game.OpenDialog())
                    for (const char* c = e.text.text; *c; ++c)
                        if (static_cast<unsigned char>(*c) < 128) game.KeyPress(*c);
                break;
            case SDL_MOUSEMOTION: {
                // The level screens hide the pointer; the backdrop and the shell's screens show the
                // system's own.
                const auto at = objectAt(e.motion.x, e.motion.y);
                const bool level = at && game.Front()->Name().starts_with("frmLevel");
                SDL_Cursor* want = level && invisible ? invisible : arrow;
                if (want && SDL_GetCursor() != want) SDL_SetCursor(want);
                if (at && !game.OpenDialog()) game.Hover(*at);
                break;
            }
            default:
                if (e.type >= SDL_USEREVENT) game.Deliver([&] { DeliverMixerEvent(e); });
                break;
            }
        };

        while (!game.Ended()) {
            Millis now = realNow();
            if (now - game.Clock().Now() > kMaxBacklog) {
                stalled += now - game.Clock().Now();
                now = game.Clock().Now();
            }
            game.AdvanceTo(now);
            noticeDialog();
            fitWindow();
            if (game.Ended()) break;

            const bool changed = exposed || game.Clock().Dispatches() != drawnAt;
            if (changed && now >= nextFrame) {
                int w = 0, h = 0;
                SDL_GetRendererOutputSize(renderer, &w, &h);
                SDL_SetRenderDrawColor(renderer, RedOf(colors::Backdrop), GreenOf(colors::Backdrop),
                                       BlueOf(colors::Backdrop), 255);
                SDL_RenderClear(renderer);
                if (Screen* front = game.Front()) {
                    painter.Paint(*front, Place(*front, w, h));
                    if (const Dialog* d = game.OpenDialog()) dialogButtons = painter.PaintDialog(*d);
                }
                SDL_RenderPresent(renderer);
                drawnAt = game.Clock().Dispatches();
                exposed = false;
                nextFrame = now + frameMs;
            }

            // Sleep until the next tick, the next frame if one is owed, or an event.
            Millis wake = now + 1000;
            if (const auto due = game.Clock().NextDue()) wake = std::min(wake, *due);
            if (exposed || game.Clock().Dispatches() != drawnAt) wake = std::min(wake, nextFrame);
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, static_cast<int>(std::max<Millis>(0, wake - realNow())))) {
                handle(e);
                while (SDL_PollEvent(&e)) handle(e);
            }
        }
    }
    if (invisible) SDL_FreeCursor(invisible);
    if (arrow) SDL_FreeCursor(arrow);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return status;
}

} // namespace md::platform
