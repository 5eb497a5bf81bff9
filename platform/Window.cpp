#include "platform/Window.h"

#include "art/Pictures.h"
#include "platform/Fonts.h"
#include "platform/Gamepad.h"
#include "platform/Input.h"
#include "platform/MixerAudio.h"
#include "platform/Pacer.h"
#include "platform/Painter.h"
#include "platform/Pictures.h"
#include "platform/ProgramFolder.h"
#include "platform/Snapshot.h"
#include "tools/sim/Script.h"
#include "ui/Keys.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace md::platform {

namespace {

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

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Joins rectangles that meet or lie close together, so that a frame repaints a few regions.
std::vector<SDL_Rect> Merge(std::vector<SDL_Rect> rects) {
    constexpr int kNear = 8;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
                const SDL_Rect grown{rects[i].x - kNear, rects[i].y - kNear, rects[i].w + 2 * kNear,
                                     rects[i].h + 2 * kNear};
                if (!SDL_HasIntersection(&grown, &rects[j])) continue;
                rects[i] = Union(rects[i], rects[j]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }
    return rects;
}

// What the window shows: the screen in front, where, each object's place and look, and the box.
struct Picture {
    const Screen* front = nullptr;
    Viewport view;
    SDL_Point size{0, 0};
    std::vector<Painted> objects;
    std::string dialog;

    bool SameFrame(const Picture& o) const {
        return front == o.front && view.x == o.view.x && view.y == o.view.y && view.scale == o.view.scale &&
               size.x == o.size.x && size.y == o.size.y && dialog == o.dialog;
    }
};

// The rectangles in which two pictures of the same frame differ.
std::vector<SDL_Rect> Differences(const Picture& before, const Picture& after) {
    std::unordered_map<std::uint32_t, const Painted*> old;
    for (const Painted& p : before.objects) old.emplace(p.id, &p);
    std::vector<SDL_Rect> rects;
    for (const Painted& p : after.objects) {
        const auto it = old.find(p.id);
        if (it == old.end()) {
            rects.push_back(p.rect);
            continue;
        }
        if (!(*it->second == p)) {
            rects.push_back(it->second->rect);
            rects.push_back(p.rect);
        }
        old.erase(it);
    }
    for (const auto& [id, p] : old) rects.push_back(p->rect);
    return Merge(std::move(rects));
}

// The game's window and its real-time loop.
class GameWindow {
  public:
    explicit GameWindow(Game& game, std::istream* demo) : game_(game) {
        if (demo) demo_ = std::make_unique<sim::DemoPlayer>(*demo);
    }
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool Open();
    void ToggleWindowed();
    void Run() {
        while (!game_.Ended()) {
            CatchUp(SDL_GetTicks64());
            if (game_.Ended()) break;
            Present();
            WaitForWork();
        }
    }

  private:
    // Brings virtual time up to a clock reading (SDL_GetTicks64 milliseconds).
    void CatchUp(Uint64 real);
    void Present();
    // Sleeps until the next tick, the next frame if one is owed, or an event, and handles the
    // events, each at its own moment.
    void WaitForWork();
    void Handle(const SDL_Event& e);
    void Key(const SDL_KeyboardEvent& key);
    // A key from the keyboard or a controller, in the game's own terms.
    void PlayerKey(int key, int shift, bool down, bool repeat);
    void MouseButton(const SDL_MouseButtonEvent& button);
    void MouseMotion(const SDL_MouseMotionEvent& motion);
    // The drawing surface: the window's own framebuffer, painted in software; made again when the
    // window changes size.
    bool MakeSurface();
    Picture Take();
    std::optional<std::string> ObjectAt(int x, int y);
    void FitWindow();
    void NoticeDialog();
    void AnswerByKey(int key);
    void ShowPointer(bool overLevel);
    // F12: the window as a PNG in the player's pictures folder, said in the title for a while.
    void SaveScreenshot();

    Game& game_;
    std::unique_ptr<sim::DemoPlayer> demo_; // while a demo plays, the player's input waits
    Pacer pacer_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Fonts fonts_;
    Gamepads pads_;
    std::unique_ptr<Painter> painter_;
    SDL_Cursor* invisible_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Rect desktop_{0, 0, 1024, 768};
    Millis frameMs_ = 16;

    Picture shown_;        // what the window shows now
    bool stale_ = true;    // the window needs a whole new picture
    Millis nextFrame_ = 0; // no frame before this virtual time
    std::uint64_t surveyedAt_ = ~std::uint64_t{0};

    // A modal box is answered with the mouse, Y, N, Enter (the first button) and Esc (where OK is
    // the only button). A key already held when the box opened answers nothing, so the auto-repeat
    // of the Esc that opened the pause box never answers it.
    std::set<int> held_, ignored_;
    bool dialogSeen_ = false;
    DialogButtons dialogButtons_;
    std::optional<Answer> pressedAnswer_;
    std::optional<std::string> pressedObject_;
    bool overLevel_ = false;

    bool windowed_ = false;
    SDL_Point windowedSize_{0, 0};
    Uint64 titleUntil_ = 0; // the real time at which the title says only the game's name again

    // MURKDELVE_TRACE_FRAMES set: a line on standard error for every frame sent to the screen.
    const bool traceFrames_ = std::getenv("MURKDELVE_TRACE_FRAMES") != nullptr;
};

GameWindow::~GameWindow() {
    painter_.reset();
    if (invisible_) SDL_FreeCursor(invisible_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool GameWindow::Open() {
    // A borderless window over the whole desktop: the backdrop.
    SDL_GetDisplayBounds(0, &desktop_);
    window_ =
        SDL_CreateWindow("Murkdelve", desktop_.x, desktop_.y, desktop_.w, desktop_.h, SDL_WINDOW_BORDERLESS);
    if (!window_) {
        std::fprintf(stderr, "murkdelve: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    if (SDL_Surface* icon = LoadXpm(art::WindowIconXpm())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    if (!MakeSurface()) {
        std::fprintf(stderr, "murkdelve: cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    invisible_ = InvisiblePointer();
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    SDL_DisplayMode mode{};
    const int hz = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    frameMs_ = std::max<Millis>(1, 1000 / hz);
    return true;
}

bool GameWindow::MakeSurface() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface) renderer_ = SDL_CreateSoftwareRenderer(surface);
    if (!renderer_) return false;
    painter_ = std::make_unique<Painter>(renderer_, fonts_);
    stale_ = true;
    return true;
}

void GameWindow::CatchUp(Uint64 real) {
    const Millis now = std::max(game_.Clock().Now(), pacer_.Now(static_cast<Millis>(real)));
    if (demo_) {
        // A demo's snapshot is the window itself, painted whole at that very moment.
        demo_->RunDue(game_, now, std::cerr, [this](Game&, const std::string& path) {
            stale_ = true;
            nextFrame_ = 0;
            Present();
            return SavePng(SDL_GetWindowSurface(window_), path);
        });
        if (!demo_->NextAt()) demo_.reset();
    }
    if (!game_.Ended()) game_.AdvanceTo(now);
    NoticeDialog();
    FitWindow();
}

Picture GameWindow::Take() {
    Picture p;
    SDL_GetRendererOutputSize(renderer_, &p.size.x, &p.size.y);
    p.front = game_.Front();
    if (!p.front) return p;
    p.view = Place(*p.front, p.size.x, p.size.y);
    p.objects = painter_->Survey(*p.front, p.view);
    if (const Dialog* d = game_.OpenDialog())
        p.dialog = d->Title + '\n' + d->Text + '\n' + std::to_string(static_cast<int>(d->Buttons));
    return p;
}

void GameWindow::Present() {
    // Nothing ran since the last look, so nothing can have changed.
    if (!stale_ && game_.Clock().Dispatches() == surveyedAt_) return;
    if (game_.Clock().Now() < nextFrame_) return;
    surveyedAt_ = game_.Clock().Dispatches();
    Picture now = Take();
    std::vector<SDL_Rect> rects;
    const bool whole = stale_ || !now.SameFrame(shown_);
    if (!whole) {
        rects = Differences(shown_, now);
        if (rects.empty()) return;
    }
    if (!now.front || now.size.x == 0) {
        shown_ = std::move(now);
        return;
    }
    auto paint = [&](const SDL_Rect* clip) {
        SDL_RenderSetClipRect(renderer_, clip);
        SDL_SetRenderDrawColor(renderer_, RedOf(colors::Backdrop), GreenOf(colors::Backdrop),
                               BlueOf(colors::Backdrop), 255);
        SDL_RenderFillRect(renderer_, clip);
        painter_->Paint(*now.front, now.view, clip);
        if (const Dialog* d = game_.OpenDialog()) {
            SDL_RenderSetClipRect(renderer_, clip);
            dialogButtons_ = painter_->PaintDialog(*d);
        }
    };
    if (whole) {
        paint(nullptr);
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurface(window_);
    } else {
        for (const SDL_Rect& r : rects) paint(&r);
        SDL_RenderFlush(renderer_);
        // Only what changed goes to the screen.
        const SDL_Rect screen{0, 0, now.size.x, now.size.y};
        std::vector<SDL_Rect> onScreen;
        for (const SDL_Rect& r : rects) {
            SDL_Rect inside;
            if (SDL_IntersectRect(&r, &screen, &inside)) onScreen.push_back(inside);
        }
        if (!onScreen.empty())
            SDL_UpdateWindowSurfaceRects(window_, onScreen.data(), static_cast<int>(onScreen.size()));
    }
    if (traceFrames_) {
        std::fprintf(stderr, "frame at %lld ms: %s\n", static_cast<long long>(game_.Clock().Now()),
                     whole ? "whole" : (std::to_string(rects.size()) + " rectangles").c_str());
        std::fflush(stderr);
    }
    shown_ = std::move(now);
    stale_ = false;
    nextFrame_ = game_.Clock().Now() + frameMs_;
}

void GameWindow::WaitForWork() {
    const Millis now = game_.Clock().Now();
    Millis wake = now + 1000;
    if (titleUntil_ != 0) {
        const Uint64 real = SDL_GetTicks64();
        if (real >= titleUntil_) {
            SDL_SetWindowTitle(window_, "Murkdelve");
            titleUntil_ = 0;
        } else {
            wake = std::min(wake, now + static_cast<Millis>(titleUntil_ - real));
        }
    }
    if (const auto due = game_.Clock().NextDue()) wake = std::min(wake, *due);
    if (demo_)
        if (const auto next = demo_->NextAt()) wake = std::min(wake, std::max(*next, now));
    const bool owed = stale_ || game_.Clock().Dispatches() != surveyedAt_;
    if (owed) wake = std::min(wake, std::max(nextFrame_, now));
    const Millis sleep = pacer_.SleepUntil(static_cast<Millis>(SDL_GetTicks64()), wake);
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, static_cast<int>(sleep))) return;
    do {
        // Each event at the virtual moment it happened, after every tick due before it.
        CatchUp(std::max<Uint64>(e.common.timestamp, 0));
        Handle(e);
        if (game_.Ended()) return;
    } while (SDL_PollEvent(&e));
}

void GameWindow::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        game_.End();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !MakeSurface()) game_.End();
        // A player who leaves the window loses no air: the level pauses with its own box, as
        // Esc would. The menu and the level select are left as they are.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !demo_ && !game_.OpenDialog() && game_.Front() &&
            game_.Front() == game_.Level()) {
            game_.KeyDown(keys::Esc, 0);
            game_.KeyUp(keys::Esc, 0);
            NoticeDialog();
        }
        stale_ = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        Key(e.key);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        MouseButton(e.button);
        break;
    case SDL_TEXTINPUT:
        // Characters for the text box; a key's own character code comes with its key.
        if (!game_.OpenDialog() && !demo_)
            for (const char* c = e.text.text; *c; ++c)
                if (static_cast<unsigned char>(*c) < 128) game_.KeyPress(*c);
        break;
    case SDL_MOUSEMOTION:
        MouseMotion(e.motion);
        break;
    default:
        if (e.type >= SDL_USEREVENT) {
            game_.Deliver([&] { DeliverMixerEvent(e); });
            break;
        }
        // A controller's A answers an open box as Enter does: its first button.
        for (const PadKey& k : pads_.Translate(e))
            PlayerKey(k.keyCode == keys::Space && game_.OpenDialog() ? keys::Enter : k.keyCode, 0, k.down,
                      false);
        break;
    }
}

void GameWindow::Key(const SDL_KeyboardEvent& e) {
    if (const auto key = VirtualKey(e.keysym.sym))
        PlayerKey(*key, ShiftState(e.keysym.mod), e.type == SDL_KEYDOWN, e.repeat != 0);
}

void GameWindow::PlayerKey(int key, int shift, bool down, bool repeat) {
    // While a demo plays, only the platform's own keys count.
    const bool altEnter = key == keys::Enter && (shift & keys::AltMask);
    if (demo_ && key != keys::F12 && !altEnter) return;
    if (!down) {
        held_.erase(key);
        ignored_.erase(key);
        game_.KeyUp(key, shift);
        return;
    }
    held_.insert(key);
    // F12 is the platform's too: a screenshot.
    if (key == keys::F12) {
        if (!repeat) SaveScreenshot();
        return;
    }
    // Alt+Enter switches between the desktop-covering backdrop and a plain window; it is the
    // platform's, and no screen sees it.
    if (altEnter) {
        if (!repeat) ToggleWindowed();
        return;
    }
    if (game_.OpenDialog()) {
        AnswerByKey(key);
    } else {
        game_.KeyDown(key, shift);
        // Backspace, Enter and Esc also arrive as characters, as a text box expects.
        if ((key == keys::Backspace || key == keys::Enter || key == keys::Esc) && !game_.OpenDialog() &&
            !game_.Ended())
            game_.KeyPress(key);
    }
    NoticeDialog();
}

void GameWindow::MouseButton(const SDL_MouseButtonEvent& e) {
    if (e.button != SDL_BUTTON_LEFT || demo_) return;
    // A click is a press and a release on the same object or button.
    if (game_.OpenDialog()) {
        const auto answer = dialogButtons_.At(e.x, e.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
            pressedAnswer_ = answer;
        else if (answer && answer == pressedAnswer_)
            game_.AnswerDialog(*answer);
        NoticeDialog();
        return;
    }
    const auto at = ObjectAt(e.x, e.y);
    if (e.type == SDL_MOUSEBUTTONDOWN)
        pressedObject_ = at;
    else if (at && at == pressedObject_ && *at != "form")
        game_.Click(*at);
    NoticeDialog();
}

void GameWindow::MouseMotion(const SDL_MouseMotionEvent& e) {
    const auto at = ObjectAt(e.x, e.y);
    overLevel_ = at && game_.Front()->Name().starts_with("frmLevel");
    ShowPointer(overLevel_);
    if (at && !game_.OpenDialog() && !demo_) game_.Hover(*at);
}

// The level screens hide the pointer, except over an open box, which is answered with it; the
// backdrop and the shell's screens show the system's own.
void GameWindow::ShowPointer(bool overLevel) {
    SDL_Cursor* want = overLevel && !game_.OpenDialog() && invisible_ ? invisible_ : arrow_;
    if (want && SDL_GetCursor() != want) SDL_SetCursor(want);
}

// The object under a point of the window, in the frontmost screen's twips.
std::optional<std::string> GameWindow::ObjectAt(int x, int y) {
    Screen* front = game_.Front();
    int w = 0, h = 0;
    if (!front || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return std::nullopt;
    const Viewport v = Place(*front, w, h);
    const SDL_Point size = ScreenPixels(*front, v.scale);
    if (x < v.x || x >= v.x + size.x || y < v.y || y >= v.y + size.y) return std::nullopt;
    const double twips = 15.0 / v.scale;
    return front->NameAt(static_cast<float>((x - v.x + 0.5) * twips),
                         static_cast<float>((y - v.y + 0.5) * twips));
}

// A plain window takes the size of the frontmost screen, also when another screen comes to the
// front.
void GameWindow::FitWindow() {
    const Screen* front = game_.Front();
    if (!windowed_ || !front) return;
    const SDL_Point size = ScreenPixels(*front, 1.0);
    if (size.x == windowedSize_.x && size.y == windowedSize_.y) return;
    windowedSize_ = size;
    SDL_SetWindowSize(window_, size.x, size.y);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    stale_ = true;
}

void GameWindow::ToggleWindowed() {
    windowed_ = !windowed_;
    if (windowed_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        windowedSize_ = {0, 0};
        FitWindow();
    } else {
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowSize(window_, desktop_.w, desktop_.h);
        SDL_SetWindowPosition(window_, desktop_.x, desktop_.y);
    }
    stale_ = true;
}

namespace {

// Where a screenshot goes: XDG_PICTURES_DIR, else ~/Pictures, else the game's data folder.
std::filesystem::path PicturesFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* p = std::getenv("XDG_PICTURES_DIR"); p && *p && fs::is_directory(p, ec)) return p;
    const char* home = std::getenv("HOME");
    if (home && *home && fs::is_directory(fs::path(home) / "Pictures", ec))
        return fs::path(home) / "Pictures";
    const fs::path data = DataFolder();
    if (!data.empty()) fs::create_directories(data, ec);
    return data;
}

} // namespace

void GameWindow::SaveScreenshot() {
    std::string said;
    const std::filesystem::path folder = PicturesFolder();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!folder.empty() && surface) {
        const std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
        std::filesystem::path file = folder / ("murkdelve-" + std::string(stamp) + ".png");
        for (int n = 2; std::filesystem::exists(file); ++n)
            file = folder / ("murkdelve-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
        if (SavePng(surface, file.string())) said = "screenshot saved to " + file.string();
    }
    if (said.empty()) said = "the screenshot could not be saved";
    SDL_SetWindowTitle(window_, ("Murkdelve -- " + said).c_str());
    titleUntil_ = SDL_GetTicks64() + 4000;
}

void GameWindow::NoticeDialog() {
    const bool open = game_.OpenDialog() != nullptr;
    if (open && !dialogSeen_) ignored_ = held_;
    if (open != dialogSeen_) ShowPointer(overLevel_);
    dialogSeen_ = open;
}

void GameWindow::AnswerByKey(int key) {
    const Dialog* d = game_.OpenDialog();
    if (!d || ignored_.count(key)) return;
    if (key == 'Y') game_.AnswerDialog(Answer::Yes);
    if (key == 'N') game_.AnswerDialog(Answer::No);
    if (key == keys::Enter) game_.AnswerDialog(d->Buttons == Buttons::OK ? Answer::OK : Answer::Yes);
    if (key == keys::Esc) game_.AnswerDialog(Answer::OK);
}

} // namespace

int RunWindow(Game& game, std::istream* demo, bool windowed) {
    // A click on the window counts also when it is the click that gives the window the focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window's own framebuffer, painted in software and sent to the display a changed
    // rectangle at a time: no GL driver is loaded for a game that changes a few small rectangles a
    // frame. Where the system has no such framebuffer, SDL provides one itself.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "murkdelve: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    // With no display SDL falls back to drivers that show nothing; a game nobody can see is no
    // game, unless such a driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (!asked || !*asked) &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        std::fprintf(stderr, "murkdelve: cannot open a window: no display\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 1;
    }
    int status = 0;
    {
        GameWindow window(game, demo);
        if (window.Open()) {
            if (windowed) window.ToggleWindowed();
            window.Run();
        } else
            status = 1;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return status;
}

} // namespace md::platform
