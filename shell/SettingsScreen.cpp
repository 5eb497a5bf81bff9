/*
 * Runs the settings screen: the constructor lays out and registers six labels for each line, and
 * every input then edits the shared state (chosen line row_, key slot slot_, waiting_, note_) on a
 * copy of the settings. Keys, controller commands, clicks and hovers all funnel into Command,
 * Choose, Step, Take and Clear, and a click or hover first passes through Aim to pick the line.
 * Each edit goes to the host through Changed before Show repaints every caption from the current
 * values, so the labels never hold state of their own.
 */
#include "shell/SettingsScreen.h"

#include "ui/Keys.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace md {

namespace {

// Shown under any note whenever no key line is waiting.
constexpr const char* kHelp =
    "Up and Down choose a line, Enter or a click changes it, Left and Right step a "
    "value.\r\nDelete takes a key away. Esc or F10 keeps the settings and goes back.";
constexpr const char* kNone = "\xE2\x80\x94"; // an em dash: no key

// Indexed by Row, so the order must match the enum: the key actions take the rows below
// kVolumeMusic.
constexpr const char* kRowNames[SettingsScreen::kRows] = {
    "Walk left", "Walk right",   "Ride up",          "Ride down", "Jetpack",
    "Pause",     "Music volume", "Effects volume",   "Window",    "Window size",
    "Scale",     "Clear signs",  "Restore defaults", "Back"};

// The plain window's sizes the screen steps through; the file may hold others.
constexpr std::array<WindowSize, 7> kSizes = {
    {{0, 0}, {640, 480}, {800, 600}, {1024, 768}, {1280, 960}, {1600, 1200}, {2048, 1536}}};

// Places in pixels; the screen is 640 by 480.
constexpr float Px(int pixels) {
    // The screen's units are 15 to a pixel: 640 × 15 = 9600 = kWidth and 480 × 15 = 7200 =
    // kHeight.
    return static_cast<float>(pixels * 15);
}
// Rows are 22 pixels high on a 24-pixel pitch, a 2-pixel gap between them; the last row, Back
// (13), starts at 60 + 24 × 13 = 372.
constexpr int kFirstRow = 60, kRowPitch = 24, kRowHeight = 22;

// The caller places the label with At; only caption, colour, alignment and font are set here.
DisplayObject Label(std::string caption, float size, Color color, int alignment) {
    DisplayObject o;
    o.kind = Kind::Label;
    o.Caption = std::move(caption);
    o.ForeColor = color;
    o.Alignment = alignment;
    o.Font = {FontFace::Arial, size, true};
    return o;
}

// Joins the names of keys[from, to) with ", ", with `to` clamped to the vector; keys {A, B, C}
// from 1 to 3 give "A"'s followers "B, C", and an empty range gives kNone.
std::string Keys(const std::vector<int>& keys, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < keys.size() && i < to; ++i)
        text.append(text.empty() ? "" : ", ").append(KeyName(keys[i]));
    return text.empty() ? kNone : text;
}

// The all-zero size is shown as the screen's own size rather than as numbers.
std::string SizeText(WindowSize size) {
    if (size == WindowSize{}) return "the screen's own";
    return std::to_string(size.width) + " \xC3\x97 " + std::to_string(size.height);
}

// A listed size steps round the list: from 2048 × 1536 (index 6) one step up gives (6 + 1 + 7) % 7
// = 0, the screen's own size. Adding n keeps the left side of % non-negative when direction is -1.
WindowSize NextSize(WindowSize now, int direction) {
    const auto at = std::find(kSizes.begin(), kSizes.end(), now);
    const int n = static_cast<int>(kSizes.size());
    if (at != kSizes.end())
        return kSizes[static_cast<std::size_t>((static_cast<int>(at - kSizes.begin()) + direction + n) % n)];
    // A size of the file's own: the next of the screen's sizes in that direction, by width.
    if (direction > 0) {
        // An unlisted size goes up to the first listed size wider than it (900 wide gives 1024 ×
        // 768), or to the front when none is wider.
        for (const WindowSize s : kSizes)
            if (s.width > now.width) return s;
        return kSizes.front();
    }
    // Going down skips the all-zero entry, since its width of 0 is below any real width; 900 wide
    // gives 800 × 600.
    for (auto it = kSizes.rbegin(); it != kSizes.rend(); ++it)
        if (it->width < now.width && *it != WindowSize{}) return *it;
    return kSizes.front();
}

} // namespace

// Layers rise in creation order so that SortDisplayList stacks the labels as made. Key lines show
// two key columns, value lines a value between < and > arrows, and Restore and Back only their
// names.
SettingsScreen::SettingsScreen(SettingsScreenHost& host, const Settings& settings)
    : Screen("frmSettings", kWidth, kHeight, colors::Black), host_(host), values_(settings) {
    int layer = 1;
    lblTitle = Label("Settings", 18, colors::White, align::Center).At(0, Px(12), kWidth, Px(36), layer++);
    // Placed below the last line: 60 + 24 × 14 + 8 = 404 pixels down.
    lblMessage = Label("", 9.75f, colors::LightBlue, align::Center)
                     .At(Px(20), Px(kFirstRow + kRowPitch * kRows + 8), Px(600), Px(64), layer++);
    for (int row = 0; row < kRows; ++row) {
        const float top = Px(kFirstRow + kRowPitch * row), height = Px(kRowHeight);
        const bool keys = row < static_cast<int>(kKeyActions);
        const bool value = !keys && row < kRestore;
        lblMarker.Add(Label(">", 12, colors::Yellow, align::Left).At(Px(20), top, Px(20), height, layer++));
        lblName.Add(
            Label(kRowNames[row], 12, colors::White, align::Left).At(Px(44), top, Px(200), height, layer++));
        DisplayObject first = Label("", 12, colors::White, align::Center);
        // Key columns sit at 250–420 and 430–600; a value spans 274–576, between the arrows at 250
        // and 576.
        if (keys)
            first.At(Px(250), top, Px(170), height, layer++);
        else
            first.At(Px(274), top, Px(302), height, layer++);
        first.Visible = keys || value;
        lblValue.Add(first);
        DisplayObject second =
            Label("", 12, colors::White, align::Center).At(Px(430), top, Px(170), height, layer++);
        second.Visible = keys;
        lblSecond.Add(second);
        DisplayObject less =
            Label("<", 12, colors::White, align::Center).At(Px(250), top, Px(24), height, layer++);
        less.Visible = value;
        lblLess.Add(less);
        DisplayObject more =
            Label(">", 12, colors::White, align::Center).At(Px(576), top, Px(24), height, layer++);
        more.Visible = value;
        lblMore.Add(more);
    }
    // Click and Hover receive these names with a row index in parentheses, which Aim splits apart.
    Register("lblTitle", lblTitle);
    Register("lblMessage", lblMessage);
    Register("lblMarker", lblMarker);
    Register("lblName", lblName);
    Register("lblValue", lblValue);
    Register("lblSecond", lblSecond);
    Register("lblLess", lblLess);
    Register("lblMore", lblMore);
    SortDisplayList();
    Show();
}

void SettingsScreen::KeyDown(int code, int) {
    // While a line waits, every key but Esc is offered to Take, including the arrows; Esc gives up
    // and leaves the key as it was.
    if (waiting_) {
        if (code == keys::Esc) {
            waiting_ = false;
            note_.clear();
            Show();
        } else {
            Take(code);
        }
        return;
    }
    switch (code) {
    case keys::Up:
        Command(SettingsCommand::Up);
        break;
    case keys::Down:
        Command(SettingsCommand::Down);
        break;
    case keys::Left:
        Command(SettingsCommand::Left);
        break;
    case keys::Right:
        Command(SettingsCommand::Right);
        break;
    case keys::Home:
        row_ = 0;
        Show();
        break;
    case keys::End:
        row_ = kRows - 1;
        Show();
        break;
    case keys::Enter:
    case keys::Space:
        Command(SettingsCommand::Choose);
        break;
    case keys::Esc:
    case keys::F10:
        Command(SettingsCommand::Back);
        break;
    case keys::Delete:
    case keys::Backspace:
        Clear();
        break;
    default:
        break;
    }
}

void SettingsScreen::Command(SettingsCommand command) {
    if (waiting_) {
        // A controller cannot give a key: only Back, which keeps the old one.
        if (command == SettingsCommand::Back) KeyDown(keys::Esc, 0);
        return;
    }
    switch (command) {
    case SettingsCommand::Up:
    case SettingsCommand::Down:
        row_ = (row_ + (command == SettingsCommand::Up ? kRows - 1 : 1)) % kRows;
        note_.clear();
        Show();
        break;
    case SettingsCommand::Left:
    case SettingsCommand::Right:
        // slot_ survives moving to another line, so a key line opens on the slot last chosen.
        if (KeyRow()) {
            slot_ = command == SettingsCommand::Left ? 0 : 1;
            Show();
        } else if (row_ < kRestore) {
            Step(command == SettingsCommand::Left ? -1 : 1, false);
        }
        break;
    case SettingsCommand::Choose:
        Choose();
        break;
    case SettingsCommand::Back:
        host_.SettingsClosed();
        break;
    }
}

// Enter on a key line waits for a key, on Restore resets every setting including the keys, on Back
// closes, and on a value line steps forward, wrapping.
void SettingsScreen::Choose() {
    note_.clear();
    if (KeyRow()) {
        waiting_ = true;
        Show();
    } else if (row_ == kRestore) {
        values_ = DefaultSettings();
        note_ = "The defaults are back.";
        Changed();
    } else if (row_ == kBack) {
        host_.SettingsClosed();
    } else {
        Step(1, true);
    }
}

// Volumes move by 10 and clamp to 0..100; with wrap, 100 goes to 0, so 95 steps to 100 and then
// Enter gives 0. The toggles ignore direction, and Restore and Back return before Changed.
void SettingsScreen::Step(int direction, bool wrap) {
    note_.clear();
    switch (row_) {
    case kVolumeMusic:
    case kVolumeEffects: {
        int& volume = row_ == kVolumeMusic ? values_.musicVolume : values_.effectsVolume;
        if (wrap && volume == 100)
            volume = 0;
        else
            volume = std::clamp(volume + 10 * direction, 0, 100);
        break;
    }
    case kWindow:
        values_.windowed = !values_.windowed;
        break;
    case kWindowSize:
        values_.windowSize = NextSize(values_.windowSize, direction);
        break;
    case kScale:
        values_.wholeScale = !values_.wholeScale;
        break;
    case kClearSigns:
        values_.clearSigns = !values_.clearSigns;
        break;
    default:
        return;
    }
    Changed();
}

// A key is refused when it has no name, is reserved, or is held anywhere but in this line's chosen
// slot; a refused key leaves waiting_ set.
void SettingsScreen::Take(int key) {
    const std::string name = KeyName(key);
    std::vector<int>& keys = values_.keys[static_cast<std::size_t>(row_)];
    // A refusal keeps the line waiting for another key.
    std::string refusal;
    if (name.empty()) {
        refusal = "That key cannot be chosen.";
    } else if (const std::string why = ReservedKey(key); !why.empty()) {
        refusal = why + ".";
    } else if (const auto holder = Holder(values_.keys, key)) {
        // The chosen slot's keys: slot 0 is the first key only, slot 1 the keys from index 1 on,
        // clamped so an empty line gives an empty range.
        const auto from =
            keys.begin() + std::min<std::ptrdiff_t>(slot_, static_cast<std::ptrdiff_t>(keys.size()));
        const auto to = slot_ == 0 && !keys.empty() ? keys.begin() + 1 : keys.end();
        // Pressing the key the slot already has is allowed, but this line's key in its other slot
        // is refused with this very action named: keys {A, B} in slot 1 refuse A.
        const bool already = *holder == Action() && std::find(from, to, key) != to;
        if (!already) refusal = name + " is already a key for " + ActionTitle(*holder) + ".";
    }
    if (!refusal.empty()) {
        note_ = refusal;
        Show();
        return;
    }
    waiting_ = false;
    note_.clear();
    // Past the refusals, a held key can only be this slot's own, so nothing is stored.
    if (Holder(values_.keys, key)) {
        Show(); // the key the line had: nothing changes
        return;
    }
    // Slot 1 keeps the first key and replaces all the others: {A, B, C} given D in slot 1 becomes
    // {A, D}. An empty line simply takes the key as its first.
    if (slot_ == 0 && !keys.empty()) {
        keys.front() = key;
    } else {
        keys.resize(std::min<std::size_t>(keys.size(), 1));
        keys.push_back(key);
    }
    Changed();
}

// Slot 1 cuts the line to its first key; slot 0 removes the first key so the second moves up. A
// line's only key is never removed: slot 1 ignores it quietly and slot 0 says why.
void SettingsScreen::Clear() {
    if (!KeyRow()) return;
    std::vector<int>& keys = values_.keys[static_cast<std::size_t>(row_)];
    if (slot_ == 1) {
        if (keys.size() < 2) return;
        keys.resize(1);
    } else if (keys.size() < 2) {
        note_ = std::string(ActionTitle(Action())) + " needs a key.";
        Show();
        return;
    } else {
        keys.erase(keys.begin());
    }
    note_.clear();
    Changed();
}

// Every edit reaches the host before the repaint, so the host always holds what the screen shows.
void SettingsScreen::Changed() {
    host_.SettingsChanged(values_);
    Show();
}

// Splits "part(row)": "lblLess(7)" gives part lblLess and row 7. The chosen line moves even when
// the caller does nothing more.
bool SettingsScreen::Aim(const std::string& objectName, std::string& part) {
    const auto open = objectName.find('(');
    // An empty name stops at the find, before back() is read.
    if (open == std::string::npos || objectName.back() != ')') return false;
    int row = -1;
    const char* first = objectName.data() + open + 1;
    const char* last = objectName.data() + objectName.size() - 1;
    const auto [end, ec] = std::from_chars(first, last, row);
    // Rejects "lblValue()", "lblValue(3x)" and rows outside 0..kRows-1; end must reach the closing
    // parenthesis.
    if (ec != std::errc{} || end != last || row < 0 || row >= kRows) return false;
    part = objectName.substr(0, open);
    if (row != row_) note_.clear();
    row_ = row;
    // Pointing at a key column also chooses its slot.
    if (part == "lblValue") slot_ = 0;
    if (part == "lblSecond") slot_ = 1;
    return true;
}

void SettingsScreen::Hover(const std::string& objectName) {
    // The pointer chooses the line it moves onto; where it was when the screen opened, it chooses
    // nothing, so that the keys count from the first line.
    if (objectName == hovered_) return;
    // The first object reported is only remembered; from then on each new object under the pointer
    // moves the choice.
    const bool first = hovered_.empty();
    hovered_ = objectName;
    std::string part;
    if (first || waiting_ || !Aim(objectName, part)) return;
    Show();
}

void SettingsScreen::Click(const std::string& objectName) {
    if (waiting_) {
        // A click elsewhere keeps the old key.
        waiting_ = false;
        note_.clear();
        Show();
        return;
    }
    std::string part;
    // The arrows step the line's value; a key column or any part of Restore or Back acts as Enter,
    // and a setting's name only chooses its line.
    if (!Aim(objectName, part)) return;
    if (part == "lblLess" || part == "lblMore")
        Step(part == "lblLess" ? -1 : 1, false);
    else if (part == "lblValue" || part == "lblSecond" || row_ >= kRestore)
        Choose();
    else
        Show();
}

// Repaints every line, so a change to row_, slot_, waiting_ or note_ needs only one call here.
void SettingsScreen::Show() {
    for (int row = 0; row < kRows; ++row) {
        const bool chosen = row == row_;
        const Color color = chosen ? colors::Yellow : colors::White;
        lblMarker[row].Visible = chosen;
        lblName[row].ForeColor = color;
        DisplayObject& value = lblValue[row];
        DisplayObject& second = lblSecond[row];
        value.ForeColor = color;
        second.ForeColor = color;
        lblLess[row].ForeColor = color;
        lblMore[row].ForeColor = color;
        if (row < static_cast<int>(kKeyActions)) {
            const auto& keys = values_.keys[static_cast<std::size_t>(row)];
            // The first column holds the first key and the second column every other key.
            value.Caption = Keys(keys, 0, 1);
            second.Caption = Keys(keys, 1, keys.size());
            // The chosen key in brackets, so that no colour is needed to see it; "?" while it waits.
            if (chosen) {
                // Only the bracketed slot keeps the chosen line's yellow; the other key column
                // turns back to white.
                std::string& slot = slot_ == 0 ? value.Caption : second.Caption;
                slot = "[ " + (waiting_ ? std::string("?") : slot) + " ]";
                (slot_ == 0 ? second : value).ForeColor = colors::White;
            }
            continue;
        }
        switch (row) {
        case kVolumeMusic:
            value.Caption = std::to_string(values_.musicVolume);
            break;
        case kVolumeEffects:
            value.Caption = std::to_string(values_.effectsVolume);
            break;
        case kWindow:
            value.Caption = values_.windowed ? "a plain window" : "the whole desktop";
            break;
        case kWindowSize:
            value.Caption = SizeText(values_.windowSize);
            break;
        case kScale:
            value.Caption = values_.wholeScale ? "the largest whole factor" : "as designed";
            break;
        case kClearSigns:
            value.Caption = values_.clearSigns ? "on" : "off";
            break;
        default:
            break;
        }
    }
    // A note, when there is one, stands on its own line above the prompt or the help.
    if (waiting_)
        lblMessage.Caption = (note_.empty() ? "" : note_ + "\r\n") + "Press a key for " +
                             ActionTitle(Action()) + ", Esc to keep.";
    else
        lblMessage.Caption = (note_.empty() ? "" : note_ + "\r\n") + kHelp;
}

} // namespace md
