// Murkdelve in a browser. The page (web/page.js) has put the fonts and any demo into the in-memory
// file system and mounted the progress folder, kept in the browser's IndexedDB, before this runs.
// Here the sound files are made by the same generator that makes the desktop's, the game opens
// its window on the page's canvas, and its loop steps from the browser's animation frames: never
// a blocking wait, and no frame asked for while the loop wants nothing.
//   murkdelve.js [--player NAME] [--demo FILE [--timedemo]]
#include "app/Game.h"
#include "app/Loop.h"
#include "app/Script.h"
#include "platform/MixerAudio.h"
#include "platform/Window.h"
#include "sound/synth/Sounds.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <emscripten.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// The progress folder (IndexedDB through IDBFS, mounted by the page) and the sound files' folder
// (memory only).
const fs::path kProgressFolder = "/progress";
const fs::path kSoundFolder = "/sounds";

// What the page is told. Each is a function of the page's `Module.md` object, when it has one.
// clang-format off
EM_JS(void, TellPage, (const char* what, const char* text), {
    const md = Module["md"];
    if (md && typeof md[UTF8ToString(what)] === "function") md[UTF8ToString(what)](UTF8ToString(text));
});
// clang-format on

// Writes the eight sound files; false, said on standard error, when one could not be written.
bool MakeSounds() {
    std::error_code ec;
    fs::create_directories(kSoundFolder, ec);
    for (const std::string_view name : md::wavgen::kSoundFiles) {
        const std::vector<std::uint8_t> bytes = md::wavgen::SoundFileBytes(name);
        std::ofstream out(kSoundFolder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "murkdelve: cannot make the sound file %s\n", std::string(name).c_str());
            return false;
        }
    }
    return true;
}

// The game, its window and the way its steps are driven. It lives as long as the page: the
// browser calls Frame long after main has returned.
struct WebGame {
    std::string player; // from the page, already kept there
    std::unique_ptr<md::Game> game;
    std::ifstream demo;
    bool demoSeen = false; // a demo was given, and its end not yet told
    bool timedemo = false; // the demo plays as fast as it goes
    md::Millis clock = 0;  // the timedemo's own clock
    std::chrono::steady_clock::time_point started;
    std::unique_ptr<md::platform::SteppedWindow> window;
    // The player's settings, kept beside his progress in the browser's storage (written through at
    // every save, as progress is).
    md::SettingsFile settingsFile{kProgressFolder / "settings.txt"};
    md::platform::PlayerSettings settings;
    bool paused = false;     // the browser is asked for no frames
    unsigned wakeSerial = 0; // a timed wake-up counts only if no later one replaced it
};

WebGame* g_web = nullptr;

// The runner's line for the names given: how the page and its tests read the game.
std::string Print(const std::string& names) {
    std::ostringstream out, err;
    md::script::Runner runner(*g_web->game, out, err);
    try {
        runner.RunCommand(md::script::SplitArguments("print " + names));
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
    std::string text = out.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

void Resume() {
    if (!g_web || !g_web->paused) return;
    g_web->paused = false;
    emscripten_resume_main_loop();
}

void ResumeAt(void* serial) {
    if (g_web && reinterpret_cast<std::uintptr_t>(serial) == g_web->wakeSerial) Resume();
}

// Any event that SDL takes in (a key, the pointer, a sound's end, a controller) wakes the loop.
int WakeOnEvent(void*, SDL_Event*) {
    Resume();
    return 1;
}

// The browser keeps F12 for its developer tools: F9 takes the screenshot here, as F12 does on the
// desktop, and F12 itself reaches no screen.
int BrowserKeys(void*, SDL_Event* e) {
    if (e->type != SDL_KEYDOWN && e->type != SDL_KEYUP) return 1;
    if (e->key.keysym.sym == SDLK_F12) return 0;
    if (e->key.keysym.sym == SDLK_F9) {
        e->key.keysym.sym = SDLK_F12;
        e->key.keysym.scancode = SDL_SCANCODE_F12;
    }
    return 1;
}

void Finish() {
    emscripten_cancel_main_loop();
    WebGame& web = *g_web;
    web.window.reset();
    web.game.reset(); // stops the sound and closes the audio device
    SDL_Quit();
    TellPage("ended", "");
}

// The end of a demo: what the runner would print of it, and a timedemo's speed.
void TellDemoEnd() {
    WebGame& web = *g_web;
    web.demoSeen = false;
    std::string text = Print("screen Lives Points CurrentLevel HighestLevel");
    if (web.timedemo) {
        const double realMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - web.started).count();
        const md::Millis played = web.game->Clock().Now();
        char line[160];
        std::snprintf(line, sizeof line, "\ntimedemo: %lld ms of play in %lld ms, %lld times real time",
                      static_cast<long long>(played), static_cast<long long>(realMs),
                      static_cast<long long>(static_cast<double>(played) / std::max(realMs, 0.001)));
        text += line;
        // From now on the player plays on in real time.
        web.timedemo = false;
        web.window->SetFrameInterval(16);
    }
    std::printf("%s\n", text.c_str());
    TellPage("demoEnded", text.c_str());
}

// A timedemo: the loop's steps follow a clock that jumps to each wake-up at once, for a slice of
// every animation frame, so the page still shows how the game goes.
md::Millis TimedemoSlice() {
    WebGame& web = *g_web;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(12);
    md::Millis wake = web.clock;
    do {
        wake = web.window->Step(web.clock);
        // The demo is read a line ahead: its stream is at its end once its last line has run.
        if (web.game->Ended() || web.demo.eof() || wake == md::Loop::kNever) break;
        web.clock = std::max(web.clock, wake);
    } while (std::chrono::steady_clock::now() < until);
    return wake;
}

void Frame() {
    WebGame& web = *g_web;
    md::Millis wake;
    const auto now = static_cast<md::Millis>(SDL_GetTicks64());
    if (web.timedemo)
        wake = TimedemoSlice();
    else
        wake = web.window->Step(now);
    if (web.game->Ended()) {
        Finish();
        return;
    }
    if (web.demoSeen && (web.demo.eof() || !web.demo.good())) TellDemoEnd();
    if (web.timedemo) return;
    // Frames only while the loop wants them soon, or a controller is there (the browser tells of
    // a controller's buttons only when asked). Otherwise the loop sleeps until an event or its
    // wake-up.
    // An event that came during the step (the window's own, after it changed size) wakes nothing
    // now: the loop runs on for it.
    if (SDL_NumJoysticks() > 0 || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    if (wake == md::Loop::kNever) {
        web.paused = true;
        emscripten_pause_main_loop();
    } else if (wake - now > 50) {
        web.paused = true;
        emscripten_pause_main_loop();
        const auto serial = static_cast<std::uintptr_t>(++web.wakeSerial);
        emscripten_async_call(ResumeAt, reinterpret_cast<void*>(serial), static_cast<int>(wake - now - 10));
    }
}

} // namespace

extern "C" {

// The page's buttons and its own keys: a key pressed and let go, with Ctrl when `ctrl`.
EMSCRIPTEN_KEEPALIVE void md_web_key(int sdlKey, int ctrl) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sdlKey;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKey);
        e.key.keysym.mod = ctrl ? KMOD_LCTRL : KMOD_NONE;
        SDL_PushEvent(&e);
    }
}

// The runner's `print` of the names given, as one line; for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* md_web_print(const char* names) {
    static std::string text;
    text = g_web && g_web->game ? Print(names) : "error: no game";
    return text.c_str();
}

// The page changed size or came back into view: the next frame paints it all.
EMSCRIPTEN_KEEPALIVE void md_web_repaint() {
    if (!g_web || !g_web->window) return;
    g_web->window->Invalidate();
    Resume();
}

} // extern "C"

int main(int argc, char** argv) {
    auto* web = new WebGame;
    g_web = web;
    std::string demoPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--player" && i + 1 < argc)
            web->player = argv[++i];
        else if (arg == "--demo" && i + 1 < argc)
            demoPath = argv[++i];
        else if (arg == "--timedemo")
            web->timedemo = true;
    }
    web->timedemo = web->timedemo && !demoPath.empty();

    if (!MakeSounds()) TellPage("notice", "the sounds could not be made; the game plays in silence");
    // The browser's environment names no player: the page does.
    const std::string player = web->player;
    web->game = std::make_unique<md::Game>(
        kProgressFolder,
        [player](const char* name) -> const char* {
            return std::string_view(name) == "USERNAME" && !player.empty() ? player.c_str() : nullptr;
        },
        // A buffer of about 43 ms (at the browser's 48 kHz): fewer calls on the page's thread,
        // and no gaps when a frame runs late.
        [](md::Scheduler&) { return md::platform::OpenMixerAudio(2048); });
    web->game->SetSoundFolder(kSoundFolder);
    web->game->Start();

    if (!demoPath.empty()) {
        web->demo.open(demoPath);
        if (!web->demo) {
            std::fprintf(stderr, "murkdelve: cannot read the demo %s\n", demoPath.c_str());
            TellPage("failed", "the demo could not be read");
            return 1;
        }
        web->demoSeen = true;
    }
    SDL_SetEventFilter(BrowserKeys, nullptr);
    web->settings = {web->settingsFile.Load(std::cerr), &web->settingsFile, false};
    web->window = md::platform::OpenSteppedWindow(*web->game, web->demo.is_open() ? &web->demo : nullptr,
                                                  web->settings);
    if (!web->window) {
        TellPage("failed", "the game could not open its picture on the page");
        return 1;
    }
    SDL_AddEventWatch(WakeOnEvent, nullptr);
    if (web->timedemo) {
        // As fast as it goes: a frame for the page now and then, not one a display refresh.
        web->window->SetFrameInterval(250);
        web->clock = static_cast<md::Millis>(SDL_GetTicks64());
        web->started = std::chrono::steady_clock::now();
    }
    TellPage("started", "");
    // The browser's animation frame calls Frame from now on; main's own stack is left behind.
    emscripten_set_main_loop(Frame, 0, true);
    return 0;
}
