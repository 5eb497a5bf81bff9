// What the player's input means, whatever the platform it comes from. The window translates its
// events into these calls (keys in the game's virtual key codes, the pointer as the object and
// the box's button under it) and does what they hand back to it; it decides nothing itself.
#pragma once

#include "app/Game.h"
#include "app/KeyMap.h"
#include "shell/Settings.h"
#include "shell/SettingsScreen.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace md {

// A controller's buttons; the left stick leans as the d-pad.
enum class PadButton { Left, Right, Up, Down, A, Start };

// What lies under the pointer: the frontmost screen's object ("form" where the screen shows none;
// nothing off the screen) and the open box's button, if the pointer is on one.
struct PointerTarget {
    std::optional<std::string> object;
    std::optional<Answer> button;
};

// What a key asks of the platform itself; no screen sees it.
enum class WindowAction { None, Screenshot, ToggleWindowed };

// What the platform does with the player's settings.
class SettingsHost {
  public:
    virtual ~SettingsHost() = default;
    // A setting changed on the settings screen: it takes effect at once (the volumes, the window,
    // the scale, the clear signs; the keys are Input's own).
    virtual void ApplySettings(const Settings& settings) = 0;
    // The settings screen closed: the settings are kept.
    virtual void KeepSettings(const Settings& settings) = 0;
};

class Input : private SettingsScreenHost {
  public:
    explicit Input(Game& game) : game_(game) {}

    // While a demo plays, the player's input waits: only the platform's own keys count, and the
    // settings screen when it is open.
    void SetDemoPlaying(bool playing) { demo_ = playing; }

    // The player's settings, and what the platform does when they change; without a host they
    // change only the keys.
    void UseSettings(const Settings& settings, SettingsHost* host = nullptr);
    const Settings& CurrentSettings() const { return settings_; }
    // Opens the settings screen over the menu or a paused level (as F10 does); false elsewhere.
    bool OpenSettings();
    // Closes it as Esc would, keeping the settings; at the program's end.
    void CloseSettings();
    // The settings screen while it is open: it takes every key, button and pointer event, and is
    // shown instead of the game.
    const Screen* SettingsShown() const { return settingsScreen_.get(); }
    // Counts the changes of what the settings screen shows, its opening and closing too.
    std::uint64_t SettingsRevision() const { return revision_; }

    // A key, `shift` the shift-state bits; `repeat` for the keyboard's own auto-repeat.
    WindowAction KeyDown(int key, int shift, bool repeat);
    void KeyUp(int key, int shift);
    // Characters typed, for the text box.
    void Text(std::string_view characters);
    void Pad(PadButton button, bool down);
    // The mouse's left button; a click is a press and a release on the same object or button.
    void PointerMoved(const PointerTarget& at);
    void PointerPressed(const PointerTarget& at);
    void PointerReleased(const PointerTarget& at);
    // Another window took the keyboard.
    void FocusLost();

    // Called whenever time has moved: a box opened meanwhile answers no key already held.
    void Notice();

    // Whether the pointer is hidden now: over a screen that hides it, unless a box is open there.
    bool PointerHidden() const;

  private:
    // `mapped`: the key is the player's, translated by his bindings on a level; a controller's
    // buttons are the level's keys already.
    WindowAction Key(int key, int shift, bool down, bool repeat, bool mapped = true);
    void AnswerByKey(int key);
    // A key while the settings screen is open.
    void SettingsKey(int key, int shift, bool down, bool repeat);
    void SettingsChanged(const Settings& settings) override;
    void SettingsClosed() override;
    // Lets the screen go once its handler has returned.
    void SettleSettings();

    Game& game_;
    bool demo_ = false;
    Settings settings_ = DefaultSettings();
    KeyMap keyMap_;
    SettingsHost* settingsHost_ = nullptr;
    std::unique_ptr<SettingsScreen> settingsScreen_;
    bool settingsClosing_ = false;
    std::uint64_t revision_ = 0;
    // What the game received for each key held: its key-up goes the same way whatever changed
    // meanwhile; none for a key the game did not receive.
    std::map<int, std::optional<int>> sent_;
    // Keys pressed while the settings screen was open: their repeats and releases go nowhere.
    std::set<int> settingsKeys_;
    // A modal box is answered with the mouse, Y, N, Enter (the first button) and Esc (where OK is
    // the only button). A key already held when the box opened answers nothing, so the
    // auto-repeat of the Esc that opened the pause box never answers it.
    std::set<int> held_, ignored_;
    bool dialogSeen_ = false;
    std::optional<Answer> pressedButton_;
    std::optional<std::string> pressedObject_;
    bool overScreen_ = false;
};

} // namespace md
