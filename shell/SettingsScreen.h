// The settings screen, frmSettings, in the menu's look: a line for each setting, chosen with the
// arrow keys, the mouse or a controller. A key line waits for the next key pressed ("Press a key
// for Jetpack, Esc to keep."), and a key another action holds is refused with its holder named.
// Every change is handed to the host at once; the host keeps the settings when the screen closes.
#pragma once

#include "shell/Settings.h"
#include "ui/Screen.h"

#include <string>

namespace md {

class SettingsScreenHost {
  public:
    virtual ~SettingsScreenHost() = default;
    // A setting changed: it takes effect at once.
    virtual void SettingsChanged(const Settings& settings) = 0;
    // The player is done: the screen may go once this handler has returned.
    virtual void SettingsClosed() = 0;
};

// What a controller (or any other device without keys of its own) does on the screen.
enum class SettingsCommand { Up, Down, Left, Right, Choose, Back };

class SettingsScreen : public Screen {
  public:
    static constexpr float kWidth = 9600;
    static constexpr float kHeight = 7200;

    // The lines, top to bottom: the six key actions first, in KeyAction's order.
    enum Row {
        kVolumeMusic = 6,
        kVolumeEffects,
        kWindow,
        kWindowSize,
        kScale,
        kClearSigns,
        kRestore,
        kBack,
        kRows
    };

    SettingsScreen(SettingsScreenHost& host, const Settings& settings);

    // The arrows move, Enter or Space chooses, Delete or Backspace takes a key away, Esc or F10
    // goes back; while a key line waits, the next key is its key and Esc keeps the old one.
    void KeyDown(int keyCode, int shift) override;
    void Command(SettingsCommand command);
    void Click(const std::string& objectName) override;
    void Hover(const std::string& objectName) override;

    const Settings& Values() const { return values_; }
    int Selected() const { return row_; }
    bool Waiting() const { return waiting_; }

    DisplayObject lblTitle, lblMessage;
    // One member a line each: the marker of the chosen line, the setting's name, its value (or a
    // key line's first key), a key line's other keys, and the arrows that step a value.
    ObjectArray lblMarker, lblName, lblValue, lblSecond, lblLess, lblMore;

  private:
    bool KeyRow() const { return row_ < static_cast<int>(kKeyActions); }
    KeyAction Action() const { return static_cast<KeyAction>(row_); }
    void Choose();
    // A value line one step up or down; `wrap` goes round from the last value to the first.
    void Step(int direction, bool wrap);
    // The key pressed while a key line waits.
    void Take(int key);
    // Takes the chosen key of a key line away, unless it is the action's only key.
    void Clear();
    void Changed();
    // The line and key under the pointer's object; false for none.
    bool Aim(const std::string& objectName, std::string& part);
    void Show();

    SettingsScreenHost& host_;
    Settings values_;
    int row_ = 0;
    int slot_ = 0; // a key line's first key (0) or its others (1)
    bool waiting_ = false;
    std::string note_;    // said above the help until the next change
    std::string hovered_; // the object under the pointer
};

} // namespace md
