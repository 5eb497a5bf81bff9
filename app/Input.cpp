/*
 * Turns the window's keys, typed characters, controller buttons and pointer events into calls on
 * the Game or on the settings screen, and hands platform actions back to the window. Key routes
 * each key in a fixed order: the platform's keys first, then the open settings screen, then keys
 * left over from that screen, then a playing demo, and last the game or its open box. sent_
 * records what the game got for each pressed key so that the release goes the same way. held_ and
 * ignored_ let Notice mute the keys already down when a box opens. The settings screen is
 * destroyed by SettleSettings only after the handler that closed it has returned.
 */
#include "app/Input.h"

#include "ui/Keys.h"

namespace md {

WindowAction Input::KeyDown(int key, int shift, bool repeat) {
    return Key(key, shift, true, repeat);
}

void Input::KeyUp(int key, int shift) {
    Key(key, shift, false, false);
}

WindowAction Input::Key(int key, int shift, bool down, bool repeat, bool mapped) {
    // F12 (a screenshot) and Alt+Enter (the backdrop or a plain window) are the platform's, and
    // count also while a demo plays or the settings screen is open.
    const bool altEnter = key == keys::Enter && (shift & keys::AltMask);
    const bool platform = key == keys::F12 || altEnter;
    if (settingsScreen_ && !platform) {
        SettingsKey(key, shift, down, repeat);
        return WindowAction::None;
    }
    // A key in settingsKeys_ was pressed on the settings screen; its repeats and its release are
    // dropped here, and only a fresh press reaches the game.
    if (settingsKeys_.count(key)) {
        // Pressed on the settings screen, such as the Enter that closed it: nothing until pressed
        // again.
        if (!down || repeat) {
            if (!down) settingsKeys_.erase(key);
            return WindowAction::None;
        }
        settingsKeys_.erase(key);
    }
    if (demo_ && !platform) return WindowAction::None;
    // What the game receives: on a level, the key by the player's bindings.
    auto forGame = [&]() -> std::optional<int> {
        // Off a level, or for a controller key, the key passes unchanged; on a level the bindings
        // may give no key at all, and then nothing is sent.
        if (!mapped || !game_.Level()) return key;
        return keyMap_.ForLevel(key, shift);
    };
    if (!down) {
        held_.erase(key);
        ignored_.erase(key);
        std::optional<int> sent;
        // The release follows the press: if a level loaded or the bindings changed while the key
        // was held, the key-up still carries the code the key-down sent.
        if (const auto it = sent_.find(key); it != sent_.end()) {
            sent = it->second;
            sent_.erase(it);
        } else {
            sent = forGame();
        }
        if (sent) game_.KeyUp(*sent, shift);
        return WindowAction::None;
    }
    held_.insert(key);
    if (key == keys::F12) return repeat ? WindowAction::None : WindowAction::Screenshot;
    if (altEnter) return repeat ? WindowAction::None : WindowAction::ToggleWindowed;
    // F10 opens the settings only where OpenSettings allows; elsewhere it falls through to the
    // game like any other key. When it does open them, F10 moves from held_ to settingsKeys_, so
    // its release goes nowhere.
    if (key == keys::F10 && !repeat && OpenSettings()) {
        held_.erase(key);
        settingsKeys_.insert(key);
        return WindowAction::None;
    }
    const std::optional<int> sent = forGame();
    // Stored even when empty, so the later release sends nothing either.
    sent_[key] = sent;
    // With a box open, the raw key answers it and the game sees no key-down.
    if (game_.OpenDialog()) {
        AnswerByKey(key);
    } else if (sent) {
        game_.KeyDown(*sent, shift);
        // Backspace, Enter and Esc also arrive as characters, as a text box expects.
        if ((*sent == keys::Backspace || *sent == keys::Enter || *sent == keys::Esc) && !game_.OpenDialog() &&
            !game_.Ended())
            game_.KeyPress(*sent);
    }
    // Runs after the key, so a box this very key opened treats every key still held, this one
    // included, as ignored.
    Notice();
    return WindowAction::None;
}

void Input::UseSettings(const Settings& settings, SettingsHost* host) {
    settings_ = settings;
    keyMap_ = KeyMap(settings.keys);
    settingsHost_ = host;
}

bool Input::OpenSettings() {
    if (settingsScreen_) return true;
    const Screen* front = game_.Front();
    // The menu counts only while no box is open; a level counts only while its state says it is
    // paused.
    const bool menu = front && front == &game_.Menu() && !game_.OpenDialog();
    const bool paused = front && front == game_.Level() && game_.Level()->State().Paused != 0;
    if (!menu && !paused) return false;
    SettingsScreenHost& host = *this;
    settingsScreen_ = std::make_unique<SettingsScreen>(host, settings_);
    ++revision_;
    return true;
}

void Input::CloseSettings() {
    if (!settingsScreen_) return;
    // The same two steps as a close from inside the screen: set the flag and keep the settings,
    // then let the screen go.
    SettingsClosed();
    SettleSettings();
}

void Input::SettingsKey(int key, int shift, bool down, bool repeat) {
    if (!down) {
        settingsKeys_.erase(key);
        // A key the game received before the screen opened is released there.
        if (const auto it = sent_.find(key); it != sent_.end()) {
            held_.erase(key);
            ignored_.erase(key);
            if (it->second) game_.KeyUp(*it->second, shift);
            sent_.erase(it);
        }
        return;
    }
    // Only a held arrow repeats: a held key never answers "press a key", nor closes the screen
    // it opened.
    const bool arrow = key == keys::Left || key == keys::Right || key == keys::Up || key == keys::Down;
    // While the screen waits for a key to bind, even the repeats of an arrow are dropped.
    if (repeat && (!arrow || settingsScreen_->Waiting())) return;
    settingsKeys_.insert(key);
    settingsScreen_->KeyDown(key, shift);
    ++revision_;
    SettleSettings();
}

void Input::SettingsChanged(const Settings& settings) {
    settings_ = settings;
    keyMap_ = KeyMap(settings.keys);
    if (settingsHost_) settingsHost_->ApplySettings(settings_);
}

void Input::SettingsClosed() {
    settingsClosing_ = true;
    if (settingsHost_) settingsHost_->KeepSettings(settings_);
}

// SettingsClosed runs inside the screen's own handler, so it only sets the flag; each caller calls
// this once the screen has returned, and only then is the screen destroyed, together with any
// pressed object.
void Input::SettleSettings() {
    if (!settingsClosing_) return;
    settingsClosing_ = false;
    settingsScreen_.reset();
    pressedObject_.reset();
    ++revision_;
}

void Input::Text(std::string_view characters) {
    if (settingsScreen_ || game_.OpenDialog() || demo_) return;
    // Only ASCII characters go to the game; any byte of 128 or more is dropped.
    for (const char c : characters)
        if (static_cast<unsigned char>(c) < 128) game_.KeyPress(c);
}

void Input::Pad(PadButton button, bool down) {
    if (settingsScreen_) {
        if (!down) return;
        // Indexed by the button's place in PadButton, so this list must keep that enum's order: A
        // chooses and Start goes back. Releases do nothing here.
        static constexpr SettingsCommand kCommands[] = {SettingsCommand::Left,   SettingsCommand::Right,
                                                        SettingsCommand::Up,     SettingsCommand::Down,
                                                        SettingsCommand::Choose, SettingsCommand::Back};
        settingsScreen_->Command(kCommands[static_cast<int>(button)]);
        ++revision_;
        SettleSettings();
        return;
    }
    // Outside the settings screen, controller buttons reach Key unmapped, since they already stand
    // for the level's keys; Start acts as Esc.
    int key = keys::Esc;
    switch (button) {
    case PadButton::Left:
        key = keys::Left;
        break;
    case PadButton::Right:
        key = keys::Right;
        break;
    case PadButton::Up:
        key = keys::Up;
        break;
    case PadButton::Down:
        key = keys::Down;
        break;
    case PadButton::A:
        // A answers an open box as Enter does: its first button.
        key = game_.OpenDialog() ? keys::Enter : keys::Space;
        break;
    case PadButton::Start:
        key = keys::Esc;
        break;
    }
    Key(key, 0, down, false, false);
}

void Input::PointerMoved(const PointerTarget& at) {
    // Any object, even form, counts as over the screen; PointerHidden reads this flag.
    overScreen_ = at.object.has_value();
    if (settingsScreen_) {
        if (at.object) settingsScreen_->Hover(*at.object);
        ++revision_;
        return;
    }
    if (at.object && !game_.OpenDialog() && !demo_) game_.Hover(*at.object);
}

void Input::PointerPressed(const PointerTarget& at) {
    if (settingsScreen_) {
        pressedObject_ = at.object;
        return;
    }
    if (demo_) return;
    if (game_.OpenDialog())
        pressedButton_ = at.button;
    else
        pressedObject_ = at.object;
    Notice();
}

void Input::PointerReleased(const PointerTarget& at) {
    if (settingsScreen_) {
        if (at.object && at.object == pressedObject_) settingsScreen_->Click(*at.object);
        pressedObject_.reset();
        ++revision_;
        SettleSettings();
        return;
    }
    if (demo_) return;
    if (game_.OpenDialog()) {
        if (at.button && at.button == pressedButton_) game_.AnswerDialog(*at.button);
    } else if (at.object && at.object == pressedObject_ && *at.object != "form") {
        game_.Click(*at.object);
    }
    Notice();
}

void Input::FocusLost() {
    // A player who leaves the window loses no air: the level pauses with its own box, as Esc
    // would. The menu and the level select are left as they are.
    if (demo_ || game_.OpenDialog() || !game_.Front() || game_.Front() != game_.Level()) return;
    // Sent straight to the game as a full press and release, past the bindings and past sent_.
    game_.KeyDown(keys::Esc, 0);
    game_.KeyUp(keys::Esc, 0);
    Notice();
}

void Input::Notice() {
    const bool open = game_.OpenDialog() != nullptr;
    // Only at the moment a box appears: the keys held then stay ignored until they are released,
    // since each key-up removes its key from ignored_.
    if (open && !dialogSeen_) ignored_ = held_;
    dialogSeen_ = open;
}

bool Input::PointerHidden() const {
    if (settingsScreen_) return false;
    const Screen* front = game_.Front();
    return overScreen_ && front && front->HidesPointer() && !game_.OpenDialog();
}

void Input::AnswerByKey(int key) {
    const Dialog* d = game_.OpenDialog();
    if (!d || ignored_.count(key)) return;
    if (key == 'Y') game_.AnswerDialog(Answer::Yes);
    if (key == 'N') game_.AnswerDialog(Answer::No);
    // Enter gives OK on a box whose only button is OK, and Yes otherwise; AnswerDialog refuses an
    // answer the box lacks, so Y on an OK box does nothing.
    if (key == keys::Enter) game_.AnswerDialog(d->Buttons == Buttons::OK ? Answer::OK : Answer::Yes);
    if (key == keys::Esc) game_.AnswerDialog(Answer::OK);
}

} // namespace md
