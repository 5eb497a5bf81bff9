#include "platform/Window.h"

#include "app/Loop.h"
#include "art/Pictures.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/Gamepad.h"
#include "platform/Input.h"
#include "platform/MixerAudio.h"
#include "platform/Pictures.h"
#include "platform/Pointer.h"
#include "platform/Screenshots.h"
#include "platform/Snapshot.h"
#include "platform/Title.h"
#include "platform/Video.h"
#include "platform/WindowMode.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace md::platform {

namespace {

// The game's window: it turns SDL's events into the player's input (app/Input.h) and shows what
// changed; the loop (app/Loop.h) says when.
class GameWindow final : public SteppedWindow, private LoopHost, private SettingsHost {
  public:
    GameWindow(Game& game, std::istream* demo, const PlayerSettings& settings)
        : game_(game), loop_(game, *this, demo, std::cerr), settings_(settings) {}
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool Open();
    // Steps the loop, and sleeps between steps until it or an event wants the next one.
    void Run();
    Millis Step(Millis now) override;
    void SetFrameInterval(Millis ms) override { loop_.SetFrameInterval(ms); }
    void Invalidate() override { loop_.Invalidate(); }
    // Between the desktop-covering backdrop and a plain window, as Alt+Enter switches.
    void ToggleWindowed() {
        mode_->Toggle(Shown());
        loop_.Invalidate();
    }
    // The settings screen over the menu (--settings); at the end, the settings it shows are kept.
    void OpenSettings() { loop_.PlayerInput().OpenSettings(); }
    void CloseSettings() { loop_.PlayerInput().CloseSettings(); }

  private:
    std::optional<Millis> NextEvent() override;
    void HandleEvent(Input& input) override;
    bool Present(bool whole) override;
    bool SaveShown(const std::string& path) override { return SavePng(SDL_GetWindowSurface(window_), path); }
    void ApplySettings(const Settings& s) override;
    void KeepSettings(const Settings& s) override;
    // What the window shows: the settings screen while it is open, else the game's front screen.
    const Screen* Shown() {
        const Screen* settings = loop_.PlayerInput().SettingsShown();
        return settings ? settings : game_.Front();
    }

    void Key(const SDL_KeyboardEvent& e, Input& input);
    // How long to sleep until a wake-up.
    static int Timeout(Millis wake);
    // F12: the window as a PNG in the player's pictures folder, said in the title for a while.
    void SaveScreenshot();
    // A line in the window's title for a few seconds: F12's, and the game's notices.
    void Say(const std::string& text);
    void ShowNotices();

    Game& game_;
    Loop loop_;
    PlayerSettings settings_; // as applied last
    SDL_Window* window_ = nullptr;
    Fonts fonts_;
    Gamepads pads_;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<WindowMode> mode_;
    std::unique_ptr<Pointer> pointer_;
    std::optional<SDL_Event> waiting_; // taken from SDL's queue, not yet handed to the loop
    std::unique_ptr<Title> title_;
};

GameWindow::~GameWindow() {
    canvas_.reset();
    pointer_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

bool GameWindow::Open() {
    // A borderless window over the whole desktop: the backdrop.
    SDL_Rect desktop{0, 0, 1024, 768};
    SDL_GetDisplayBounds(0, &desktop);
    window_ =
        SDL_CreateWindow("Murkdelve", desktop.x, desktop.y, desktop.w, desktop.h, SDL_WINDOW_BORDERLESS);
    if (!window_) {
        std::fprintf(stderr, "murkdelve: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    mode_ = std::make_unique<WindowMode>(window_, desktop);
    title_ = std::make_unique<Title>(window_);
    if (SDL_Surface* icon = LoadXpm(art::WindowIconXpm())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    canvas_ = std::make_unique<Canvas>(window_, fonts_);
    if (!canvas_->Reset()) {
        std::fprintf(stderr, "murkdelve: cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    // The player's settings from the start: the window mode is the caller's (the command line may
    // have chosen another).
    mode_->Choose(settings_.values.windowSize, settings_.values.wholeScale, nullptr);
    canvas_->SetLook(settings_.values.wholeScale, settings_.values.clearSigns);
    SetMixerVolumes(settings_.values.musicVolume, settings_.values.effectsVolume);
    loop_.PlayerInput().UseSettings(settings_.values, this);
    pointer_ = std::make_unique<Pointer>();
    SDL_DisplayMode mode{};
    const int hz = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    loop_.SetFrameInterval(std::max(1, 1000 / hz));
    return true;
}

void GameWindow::ApplySettings(const Settings& s) {
    Settings& was = settings_.values;
    if (s.windowed != was.windowed) mode_->Set(s.windowed, Shown());
    if (s.windowSize != was.windowSize || s.wholeScale != was.wholeScale)
        mode_->Choose(s.windowSize, s.wholeScale, Shown());
    canvas_->SetLook(s.wholeScale, s.clearSigns);
    SetMixerVolumes(s.musicVolume, s.effectsVolume);
    was = s;
    loop_.Invalidate();
}

void GameWindow::KeepSettings(const Settings& s) {
    if (!settings_.file) return;
    std::ostringstream said;
    settings_.file->Save(s, said);
    if (said.str().empty()) return;
    std::cerr << said.str() << std::flush;
    // In the title too, without the program's name and the line feed.
    std::string text = said.str();
    if (text.starts_with("murkdelve: ")) text.erase(0, 11);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    Say(text);
}

void GameWindow::Run() {
    while (!game_.Ended()) {
        const Millis wake = Step(static_cast<Millis>(SDL_GetTicks64()));
        if (game_.Ended()) break;
        // Nothing at rest: the wait ends with the first event, or when the loop wants to run.
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, Timeout(wake))) waiting_ = e;
    }
}

Millis GameWindow::Step(Millis now) {
    Millis wake = loop_.Step(now);
    pointer_->Show(loop_.PlayerInput().PointerHidden());
    ShowNotices();
    if (const auto due = title_->Tick()) wake = std::min(wake, *due);
    return game_.Ended() ? Loop::kNever : wake;
}

int GameWindow::Timeout(Millis wake) {
    // At most a second: SDL notices some things only when asked (a controller plugged in while
    // no other controller is).
    const auto real = static_cast<Millis>(SDL_GetTicks64());
    return static_cast<int>(std::clamp<Millis>(wake - real, 0, 1000));
}

std::optional<Millis> GameWindow::NextEvent() {
    if (!waiting_) {
        SDL_Event e;
        if (!SDL_PollEvent(&e)) return std::nullopt;
        waiting_ = e;
    }
    return static_cast<Millis>(waiting_->common.timestamp);
}

void GameWindow::HandleEvent(Input& input) {
    const SDL_Event e = *waiting_;
    waiting_.reset();
    switch (e.type) {
    case SDL_QUIT:
        game_.End();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !canvas_->Reset()) game_.End();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.FocusLost();
        loop_.Invalidate();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        Key(e.key, input);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
            input.PointerPressed(canvas_->TargetAt(game_, e.button.x, e.button.y, input.SettingsShown()));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
            input.PointerReleased(canvas_->TargetAt(game_, e.button.x, e.button.y, input.SettingsShown()));
        break;
    case SDL_MOUSEMOTION:
        input.PointerMoved(canvas_->TargetAt(game_, e.motion.x, e.motion.y, input.SettingsShown()));
        break;
    case SDL_TEXTINPUT:
        input.Text(e.text.text);
        break;
    default:
        if (e.type >= SDL_USEREVENT)
            game_.Deliver([&] { DeliverMixerEvent(e); });
        else
            for (const PadPress& p : pads_.Translate(e)) input.Pad(p.button, p.down);
        break;
    }
}

void GameWindow::Key(const SDL_KeyboardEvent& e, Input& input) {
    const auto key = VirtualKey(e.keysym.sym);
    if (!key) return;
    const int shift = ShiftState(e.keysym.mod);
    if (e.type == SDL_KEYUP) {
        input.KeyUp(*key, shift);
        return;
    }
    switch (input.KeyDown(*key, shift, e.repeat != 0)) {
    case WindowAction::Screenshot:
        SaveScreenshot();
        break;
    case WindowAction::ToggleWindowed:
        ToggleWindowed();
        break;
    case WindowAction::None:
        break;
    }
}

bool GameWindow::Present(bool whole) {
    if (mode_->Fit(Shown())) whole = true;
    return canvas_->Present(game_, whole, loop_.PlayerInput().SettingsShown());
}

void GameWindow::SaveScreenshot() {
    Say(TakeScreenshot(SDL_GetWindowSurface(window_), std::getenv));
}

void GameWindow::ShowNotices() {
    std::string notices;
    for (const std::string& notice : game_.TakeNotices())
        notices.append(notices.empty() ? "" : "; ").append(notice);
    if (!notices.empty()) Say(notices);
}

void GameWindow::Say(const std::string& text) {
    title_->Say(text);
}

} // namespace

int RunWindow(Game& game, std::istream* demo, bool windowed, const PlayerSettings& settings) {
    if (!StartVideo()) return 1;
    int status = 0;
    {
        GameWindow window(game, demo, settings);
        if (window.Open()) {
            if (windowed) window.ToggleWindowed();
            if (settings.open) window.OpenSettings();
            window.Run();
            window.CloseSettings();
        } else
            status = 1;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return status;
}

std::unique_ptr<SteppedWindow> OpenSteppedWindow(Game& game, std::istream* demo,
                                                 const PlayerSettings& settings) {
    if (!StartVideo()) return nullptr;
    auto window = std::make_unique<GameWindow>(game, demo, settings);
    if (!window->Open()) return nullptr;
    return window;
}

} // namespace md::platform
