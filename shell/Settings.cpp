/*
 * Reads and writes the settings file's text. SettingsText splits the text into lines, matches each
 * NAME = VALUE line to a setting through SettingNamed and Read, records a problem for each line it
 * cannot use and keeps that setting at its default, then settles keys that two actions share.
 * Format is Read's inverse: it writes a setting as text Read accepts, which is how Reset and
 * DefaultNote get the defaults. With compares each setting's text now and as read, so it rewrites
 * only the lines that changed, or it writes a whole commented file when the text held nothing. The
 * key-name table behind KeyName and KeyByName is built once, on first use.
 */
#include "shell/Settings.h"

#include "ui/Keys.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace md {

namespace {

// The settings in the file's order; the first six are the key actions, in KeyAction's order.
enum Id : std::size_t {
    kLeft,
    kRight,
    kUp,
    kDown,
    kJetpack,
    kPause,
    kMusicVolume,
    kEffectsVolume,
    kWindow,
    kWindowSize,
    kScale,
    kClearSigns,
    // kSettings counts the settings and sizes kEntries and lineOf_; it is not a setting itself.
    kSettings
};

struct Entry {
    const char* name;    // as the file writes it
    const char* comment; // the line above it in a file the game writes
};

// Indexed by Id, so the entries must keep the enum's order. Read, Format, SettingNamed and With
// all use the same index.
constexpr Entry kEntries[kSettings] = {
    {"left", "Keys that walk left: key names, several with commas (Left, A, Space, Enter, Esc, F1, "
             "Keypad 4, Comma, ...)."},
    {"right", "Keys that walk right."},
    {"up", "Keys that ride an elevator up."},
    {"down", "Keys that ride an elevator down."},
    {"jetpack", "Keys that fire the jetpack and go on to the next level."},
    {"pause", "Keys that pause a level (Ctrl-P pauses too)."},
    {"music volume", "The music's volume, 0 to 100."},
    {"effects volume", "The sound effects' volume, 0 to 100."},
    {"window", "How the game starts: backdrop (a borderless window over the whole desktop) or window "
               "(a plain window)."},
    {"window size", "The plain window's size: screen (the size of the screen it shows) or WIDTH x HEIGHT."},
    {"scale", "How a screen is drawn on a larger display: designed (at its own size) or whole (at the "
              "largest whole factor that fits). On a smaller one it is made smaller to fit."},
    {"clear signs", "on: level 5's floor buttons show an arrow when ready and a cross when spent, "
                    "besides green and red; off: as designed."},
};

// Written only at the top of a file that With builds from an empty text.
constexpr const char* kHeader =
    "# Murkdelve's settings. The game writes this file when its settings screen closes (F10 on the\n"
    "# menu or in a paused level, or murkdelve --settings), changing only the lines of the settings\n"
    "# that changed. A line the game cannot read is named on standard error and left as it is, and\n"
    "# that setting keeps its default.\n";

// Both the width and the height of a WIDTH x HEIGHT value must fall in this range; Number rejects
// anything outside it.
constexpr int kSmallestWindow = 320, kLargestWindow = 16384;

// Lower case, with no spaces, underscores or hyphens: how names and values are compared.
std::string Folded(std::string_view text) {
    // Spaces count wherever they are, so "Music Volume", "music_volume" and "musicvolume" all fold
    // to "musicvolume". Bytes are cast to unsigned char because isspace and tolower take no
    // negative value but EOF.
    std::string folded;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isspace(u) || c == '_' || c == '-') continue;
        folded.push_back(static_cast<char>(std::tolower(u)));
    }
    return folded;
}

std::string_view Trimmed(std::string_view text) {
    // CR is trimmed as well, because lines are split at '\n' only and a CR LF file leaves a '\r'
    // on each line. Example: "  left = A\r" gives "left = A". A line that is all blanks gives an
    // empty view.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A piece of the file as a message quotes it: no control characters, at most 40 bytes.
std::string Quoted(std::string_view text) {
    std::string shown;
    // Each control byte becomes '?', so that a message stays on one line. A longer text keeps its
    // first 40 bytes and ends in "...".
    for (const char c : text.substr(0, 40)) {
        const auto u = static_cast<unsigned char>(c);
        shown.push_back(u < 0x20 || u == 0x7F ? '?' : c);
    }
    return "\"" + shown + (text.size() > 40 ? "...\"" : "\"");
}

struct KeyEntry {
    int key;
    const char* name;
};

// Built by the lambda on the first call and kept in a function-local static. KeyName and KeyByName
// search it from the front, so when a code appears twice, the first name wins.
const std::vector<KeyEntry>& KeyNames() {
    static const std::vector<KeyEntry> names = [] {
        std::vector<KeyEntry> n = {
            {keys::Backspace, "Backspace"},
            {9, "Tab"},
            {keys::Enter, "Enter"},
            {keys::Esc, "Esc"},
            {keys::Space, "Space"},
            {33, "PageUp"},
            {34, "PageDown"},
            {keys::End, "End"},
            {keys::Home, "Home"},
            {keys::Left, "Left"},
            {keys::Up, "Up"},
            {keys::Right, "Right"},
            {keys::Down, "Down"},
            {45, "Insert"},
            {keys::Delete, "Delete"},
            {106, "Keypad Multiply"},
            {107, "Keypad Plus"},
            {109, "Keypad Minus"},
            {110, "Keypad Period"},
            {111, "Keypad Divide"},
            {186, "Semicolon"},
            {187, "Equals"},
            {188, "Comma"},
            {189, "Minus"},
            {190, "Period"},
            {191, "Slash"},
            {192, "Backquote"},
            {219, "LeftBracket"},
            {220, "Backslash"},
            {221, "RightBracket"},
            {222, "Quote"},
        };
        static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        static const char* const keypad[] = {"Keypad 0", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4",
                                             "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9"};
        static const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                              "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                              "S", "T", "U", "V", "W", "X", "Y", "Z"};
        static const char* const functions[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                "F7", "F8", "F9", "F10", "F11", "F12"};
        // Each loop adds names at consecutive codes from its list's first code, so each array must
        // hold exactly the count that its loop reads.
        for (int i = 0; i < 10; ++i) n.push_back({'0' + i, digits[i]});
        for (int i = 0; i < 10; ++i) n.push_back({96 + i, keypad[i]});
        for (int i = 0; i < 26; ++i) n.push_back({'A' + i, letters[i]});
        for (int i = 0; i < 12; ++i) n.push_back({112 + i, functions[i]});
        return n;
    }();
    return names;
}

std::string KeyList(const std::vector<int>& keys) {
    std::string text;
    // Names are joined with ", ": {Left, A} gives "Left, A", which Read's default case splits
    // again at the commas.
    for (const int key : keys) text.append(text.empty() ? "" : ", ").append(KeyName(key));
    return text;
}

std::string Format(const Settings& s, std::size_t id) {
    // The ids below kKeyActions fall to the default case and index keys, so the key actions must
    // stay first in Id.
    switch (id) {
    case kMusicVolume:
        return std::to_string(s.musicVolume);
    case kEffectsVolume:
        return std::to_string(s.effectsVolume);
    case kWindow:
        return s.windowed ? "window" : "backdrop";
    case kWindowSize:
        return WindowSizeText(s.windowSize);
    case kScale:
        return s.wholeScale ? "whole" : "designed";
    case kClearSigns:
        return s.clearSigns ? "on" : "off";
    default:
        return KeyList(s.keys[id]);
    }
}

std::optional<int> Number(std::string_view digits, int low, int high) {
    int value = 0;
    // At most six digits, so from_chars cannot overflow an int. No sign or space is allowed, so
    // callers trim first. Number("1024", 320, 16384) gives 1024; "200" with the same range gives
    // nothing.
    if (digits.empty() || digits.size() > 6 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Reads one setting's value into `s`; says what is wrong with it, or nothing.
std::string Read(std::size_t id, std::string_view value, Settings& s) {
    // Word values are compared folded, so "Window" and " WINDOW " match. Volumes use the trimmed
    // raw text instead, so "1 00" is refused rather than read as 100.
    const std::string folded = Folded(value);
    switch (id) {
    case kMusicVolume:
    case kEffectsVolume: {
        const auto volume = Number(Trimmed(value), 0, 100);
        if (!volume) return Quoted(Trimmed(value)) + " is not a number from 0 to 100";
        (id == kMusicVolume ? s.musicVolume : s.effectsVolume) = *volume;
        return {};
    }
    case kWindow:
        if (folded != "backdrop" && folded != "window")
            return Quoted(Trimmed(value)) + " is neither backdrop nor window";
        s.windowed = folded == "window";
        return {};
    case kWindowSize: {
        if (folded == "screen") {
            // 0 by 0 is the screen's size, and WindowSizeText writes it back as "screen".
            s.windowSize = {};
            return {};
        }
        // `folded` holds no spaces and is lower case, so "1024 X 768" reaches this point as
        // "1024x768", and the first 'x' splits it.
        const std::string_view text = folded;
        std::size_t times = text.find('x');
        std::size_t after = times + 1;
        // Without an 'x', the two-byte UTF-8 multiplication sign is tried, and `after` skips both
        // of its bytes. When neither is found, `after` is never used, because w and h are then
        // nothing.
        if (times == std::string_view::npos) {
            times = text.find("\xC3\x97"); // ×
            after = times + 2;
        }
        const auto w = times == std::string_view::npos
                           ? std::nullopt
                           : Number(text.substr(0, times), kSmallestWindow, kLargestWindow);
        const auto h = times == std::string_view::npos
                           ? std::nullopt
                           : Number(text.substr(after), kSmallestWindow, kLargestWindow);
        // Both numbers must be good: "800 x 600" gives {800, 600}, while "800x" or "screen size"
        // fail.
        if (!w || !h)
            return Quoted(Trimmed(value)) + " is neither screen nor WIDTH x HEIGHT, each from " +
                   std::to_string(kSmallestWindow) + " to " + std::to_string(kLargestWindow);
        s.windowSize = {*w, *h};
        return {};
    }
    case kScale:
        if (folded != "designed" && folded != "whole")
            return Quoted(Trimmed(value)) + " is neither designed nor whole";
        s.wholeScale = folded == "whole";
        return {};
    case kClearSigns:
        if (folded != "on" && folded != "off") return Quoted(Trimmed(value)) + " is neither on nor off";
        s.clearSigns = folded == "on";
        return {};
    default: {
        std::vector<int> keys;
        // Splits at commas and looks up each trimmed name. The keys replace the action's keys only
        // once every name is good.
        std::string_view rest = value;
        while (true) {
            const auto comma = rest.find(',');
            const std::string_view name = Trimmed(rest.substr(0, comma));
            // An empty value, or a blank line, gives "no key is named". "A,,D" or a trailing comma
            // gives the other message.
            if (name.empty())
                return comma == std::string_view::npos && keys.empty()
                           ? "no key is named"
                           : "a key's name is missing between commas";
            const auto key = KeyByName(name);
            if (!key) return Quoted(name) + " is not the name of a key";
            // A reserved key (F10, F12) refuses the whole line, with ReservedKey's reason as the
            // message.
            if (const std::string why = ReservedKey(*key); !why.empty()) return why;
            // A key named twice is kept once, so "A, a" gives just A, because names are folded.
            if (std::find(keys.begin(), keys.end(), *key) == keys.end()) keys.push_back(*key);
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        s.keys[id] = std::move(keys);
        return {};
    }
    }
}

std::optional<std::size_t> SettingNamed(std::string_view name) {
    // The name before '=' is folded too, so "Effects-Volume " finds kEffectsVolume.
    const std::string folded = Folded(name);
    for (std::size_t id = 0; id < kSettings; ++id)
        if (Folded(kEntries[id].name) == folded) return id;
    return std::nullopt;
}

// The setting back at its default.
void Reset(std::size_t id, Settings& s) {
    // Relies on Format's text for the defaults being text that Read accepts; Read's message is not
    // looked at. Only the field of `id` changes, because Read touches no other field.
    Read(id, Format(DefaultSettings(), id), s);
}

std::string DefaultNote(std::size_t id) {
    // For example, for left this gives "; the default (Left, A) is used".
    return "; the default (" + Format(DefaultSettings(), id) + ") is used";
}

} // namespace

Settings DefaultSettings() {
    Settings s;
    // The other fields keep Settings' member defaults; only the keys are copied from LevelKeys.
    for (std::size_t a = 0; a < kKeyActions; ++a) s.keys[a] = LevelKeys(static_cast<KeyAction>(a));
    return s;
}

const std::vector<int>& LevelKeys(KeyAction action) {
    // Indexed by KeyAction, so the rows keep the enum's order. Each action's first key is the one
    // LevelKey returns.
    static const std::array<std::vector<int>, kKeyActions> keys = {{
        {keys::Left, keys::A},
        {keys::Right, keys::D},
        {keys::Up, keys::W},
        {keys::Down, keys::S},
        {keys::Space},
        {keys::Esc},
    }};
    return keys[static_cast<std::size_t>(action)];
}

int LevelKey(KeyAction action) {
    return LevelKeys(action).front();
}

bool LevelShortcut(int key) {
    return key == keys::N || key == keys::P || key == keys::R || key == keys::S || key == keys::X;
}

const char* ActionTitle(KeyAction action) {
    // Indexed by KeyAction, six titles for six actions.
    static const char* const titles[] = {"Walk left", "Walk right", "Ride up",
                                         "Ride down", "Jetpack",    "Pause"};
    return titles[static_cast<std::size_t>(action)];
}

std::string KeyName(int key) {
    for (const KeyEntry& k : KeyNames())
        if (k.key == key) return k.name;
    return {};
}

std::optional<int> KeyByName(std::string_view name) {
    const std::string folded = Folded(name);
    // A name that folds to nothing, such as "  " or "_", names no key.
    if (folded.empty()) return std::nullopt;
    // These two spellings are read but never written: KeyName gives "Esc" and "Enter", so a saved
    // line uses those.
    if (folded == "escape") return keys::Esc;
    if (folded == "return") return keys::Enter;
    for (const KeyEntry& k : KeyNames())
        if (Folded(k.name) == folded) return k.key;
    return std::nullopt;
}

std::string ReservedKey(int key) {
    // Read refuses these keys for every action, so no line of the file can take them.
    if (key == keys::F10) return "F10 opens the settings";
    if (key == keys::F12) return "F12 saves a screenshot";
    return {};
}

std::optional<KeyAction> Holder(const KeyBindings& keys, int key) {
    // When several actions hold the key, the first in KeyAction order is returned.
    for (std::size_t a = 0; a < kKeyActions; ++a)
        if (std::find(keys[a].begin(), keys[a].end(), key) != keys[a].end()) return static_cast<KeyAction>(a);
    return std::nullopt;
}

std::string WindowSizeText(WindowSize size) {
    // Read accepts both forms again: "screen", or "1024 x 768" with its spaces folded away.
    if (size == WindowSize{}) return "screen";
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

// lineOf_ starts with no line for each setting, and values_ starts at the defaults, which each
// good line then changes.
SettingsText::SettingsText(std::string_view text) : lineOf_(kSettings), values_(DefaultSettings()) {
    // The lines, without their line feeds; a last line with none is a line all the same.
    for (std::size_t start = 0; start < text.size();) {
        // "a\nb" gives "a" and "b". "a\n" gives only "a", because the loop ends when start reaches
        // the size, and With puts a '\n' after every line, so such a text comes back unchanged.
        const auto end = text.find('\n', start);
        lines_.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        start = end == std::string_view::npos ? text.size() : end + 1;
    }
    std::array<int, kKeyActions> keyLine{}; // the line that set each action's keys; 0: the default
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        const std::string_view line = Trimmed(lines_[i]);
        if (line.empty()) continue;
        // Any line that is not blank clears blank_, comments included, so a file of only comments
        // is edited in place, not rewritten.
        blank_ = false;
        if (line.front() == '#') continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            problems_.push_back(
                {number, Quoted(line) + " is not a setting (NAME = VALUE); the line is left as it is"});
            continue;
        }
        // Only the first '=' splits the line; the value may hold more.
        const auto id = SettingNamed(line.substr(0, equals));
        if (!id) {
            problems_.push_back({number, "there is no setting " + Quoted(Trimmed(line.substr(0, equals))) +
                                             "; the line is left as it is"});
            continue;
        }
        // Recorded before the value is checked, so With later rewrites the last line that named
        // the setting, good or bad. An earlier line for the same setting stays as it is.
        lineOf_[*id] = i;
        // The value is read into a copy, so a bad value never reaches values_.
        Settings read = values_;
        if (const std::string why = Read(*id, line.substr(equals + 1), read); !why.empty()) {
            problems_.push_back({number, std::string(kEntries[*id].name) + ": " + why + DefaultNote(*id)});
            // A bad line sends its setting back to the default even when an earlier line set it
            // well. Its key line goes to 0, so in the clash rounds the action counts as holding
            // its default.
            Reset(*id, values_);
            if (*id < kKeyActions) keyLine[*id] = 0;
            continue;
        }
        values_ = std::move(read);
        if (*id < kKeyActions) keyLine[*id] = number;
    }
    // A key of two actions: the line that took it from another action's default, or the later of
    // two lines, gives way, and its action keeps its default. Defaults never share a key, so each
    // round sends one more action back to its default, and the rounds end.
    for (bool clash = true; clash;) {
        clash = false;
        for (std::size_t a = 0; a < kKeyActions && !clash; ++a)
            for (std::size_t b = 0; b < kKeyActions && !clash; ++b) {
                if (a == b) continue;
                // Finds the first of a's keys that b also holds.
                const auto shared = std::find_first_of(values_.keys[a].begin(), values_.keys[a].end(),
                                                       values_.keys[b].begin(), values_.keys[b].end());
                if (shared == values_.keys[a].end()) continue;
                // `a` gives way when only it was set by a line, or both were and its line is later.
                if (keyLine[a] == 0 || (keyLine[b] != 0 && keyLine[b] > keyLine[a])) continue;
                problems_.push_back({keyLine[a], std::string(kEntries[a].name) + ": " + KeyName(*shared) +
                                                     " is already a key for " + kEntries[b].name +
                                                     DefaultNote(a)});
                Reset(a, values_);
                keyLine[a] = 0;
                // After each reset the values differ, so the whole scan starts over; `!clash` ends
                // both inner loops at once.
                clash = true;
            }
    }
    // Clash messages are found after the reading pass; this puts them in line order with the rest.
    // The sort is stable, so messages on the same line keep the order in which they were found.
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const SettingsProblem& x, const SettingsProblem& y) { return x.line < y.line; });
}

std::string SettingsText::With(const Settings& now) const {
    std::string text;
    if (blank_) {
        text = kHeader;
        for (std::size_t id = 0; id < kSettings; ++id)
            text.append("\n# ")
                .append(kEntries[id].comment)
                .append("\n")
                .append(kEntries[id].name)
                .append(" = ")
                .append(Format(now, id))
                .append("\n");
        return text;
    }
    std::vector<std::string> lines = lines_;
    std::string added;
    for (std::size_t id = 0; id < kSettings; ++id) {
        // Compared as text against the values after reading. A bad line whose setting the player
        // left at its default therefore stays untouched.
        if (Format(now, id) == Format(values_, id)) continue;
        const std::string line = std::string(kEntries[id].name) + " = " + Format(now, id);
        if (lineOf_[id]) {
            std::string& old = lines[*lineOf_[id]];
            // A line that ended in CR keeps it, so a CR LF file keeps its line endings.
            old = line + (old.ends_with('\r') ? "\r" : "");
        } else {
            // A setting that no line named goes after all the lines, with its comment above it.
            added.append("# ").append(kEntries[id].comment).append("\n").append(line).append("\n");
        }
    }
    // Every line gets a '\n', so a last line that had none gains one.
    for (const std::string& line : lines) text.append(line).append("\n");
    return text + added;
}

} // namespace md
