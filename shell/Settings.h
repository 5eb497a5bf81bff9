// The player's settings: his keys, the volumes, the window, the scale and the clear signs, and the
// text of the settings file they are kept in. Reading never fails: a line that cannot be read is
// named with its number and leaves its setting at the default, and a save changes only the lines
// of the settings that changed, so the player's comments and other lines stay as he wrote them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace md {

// What a level's keys do, in the order the settings list them.
enum class KeyAction { Left, Right, Up, Down, Jetpack, Pause };
constexpr std::size_t kKeyActions = 6;

// The keys of each action, by KeyAction; each a virtual key code (ui/Keys.h).
using KeyBindings = std::array<std::vector<int>, kKeyActions>;

// The plain window's size; 0 by 0 is the size of the screen it shows.
struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

struct Settings {
    KeyBindings keys;
    int musicVolume = 100;   // 0 to 100
    int effectsVolume = 100; // 0 to 100
    bool windowed = false;   // a plain window instead of the backdrop over the whole desktop
    WindowSize windowSize;
    // The largest whole factor that fits the display, instead of the screen as designed (at
    // 15 twips a pixel, made smaller only where the display is smaller).
    bool wholeScale = false;
    // Level 5's floor buttons show an arrow when ready and a cross when spent.
    bool clearSigns = false;
    bool operator==(const Settings&) const = default;
};

// Today's game: arrows and W A S D, Space, Esc, full volume, the backdrop, the screen as designed.
Settings DefaultSettings();

// The keys the level itself reads for an action (engine/Keyboard.cpp): Left and A walk left, ...
const std::vector<int>& LevelKeys(KeyAction action);
// The one key the level receives for an action's other keys: Left, Right, Up, Down, Space, Esc.
int LevelKey(KeyAction action);
// Whether the level reads the letter with Ctrl alone as a shortcut of its own (Ctrl-N, Ctrl-P,
// Ctrl-R, Ctrl-S, Ctrl-X).
bool LevelShortcut(int key);
// "Walk left", "Jetpack", ... as the settings screen names them.
const char* ActionTitle(KeyAction action);

// A key's name as the settings file and screen write it ("Left", "A", "F1", "Keypad 4",
// "Comma"); empty for a key with no name.
std::string KeyName(int key);
// The key of a name, in any case and with any spaces ("keypad4", "ESCAPE" and "Return" too).
std::optional<int> KeyByName(std::string_view name);
// Why the player cannot take a key for an action, when the game keeps it for itself (F10, F12);
// empty when he can.
std::string ReservedKey(int key);
// The action that holds a key, if any.
std::optional<KeyAction> Holder(const KeyBindings& keys, int key);

// The window size's text: "screen" or "1024 x 768".
std::string WindowSizeText(WindowSize size);

struct SettingsProblem {
    int line; // 1 is the first; 0 for the file as a whole
    std::string message;
};

// A settings file's text as read, and what it sets.
class SettingsText {
  public:
    // An empty text: every setting at its default, and a save writes the whole file.
    SettingsText() : SettingsText(std::string_view{}) {}
    explicit SettingsText(std::string_view text);

    const Settings& Values() const { return values_; }
    // The lines that could not be read, in order, each saying what became of its setting.
    const std::vector<SettingsProblem>& Problems() const { return problems_; }

    // The text to save for `now`: every line as read, but those of the settings whose value
    // differs from what was read, which say the new value (one a setting did not have is added at
    // the end, after a comment that names it). For an empty text, the whole file: a comment and
    // a line for every setting.
    std::string With(const Settings& now) const;

  private:
    std::vector<std::string> lines_;                 // as read, without their line feeds
    bool blank_ = true;                              // no line holds anything
    std::vector<std::optional<std::size_t>> lineOf_; // by setting: its last line, good or bad
    Settings values_;
    std::vector<SettingsProblem> problems_;
};

} // namespace md
