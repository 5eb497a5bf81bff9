#include "app/Input.h"

#include "ui/Keys.h"

namespace md {

WindowAction Input::KeyDown(int key, int shift, bool repeat) {
    return Key(key, shift, true, repeat);
}

void Input::KeyUp(int key, int shift) {
    Key(key, shift, false, false);
}

WindowAction Input::Key(int key, int shift, bool down, bool repeat) {
    // F12 (a screenshot) and Alt+Enter (the backdrop or a plain window) are the platform's, and
    // count also while a demo plays.
    const bool altEnter = key == keys::Enter && (shift & keys::AltMask);
    if (demo_ && key != keys::F12 && !altEnter) return WindowAction::None;
    if (!down) {
        held_.erase(key);
        ignored_.erase(key);
        game_.KeyUp(key, shift);
        return WindowAction::None;
    }
    held_.insert(key);
    if (key == keys::F12) return repeat ? WindowAction::None : WindowAction::Screenshot;
    if (altEnter) return repeat ? WindowAction::None : WindowAction::ToggleWindowed;
    if (game_.OpenDialog()) {
        AnswerByKey(key);
    } else {
        game_.KeyDown(key, shift);
        // Backspace, Enter and Esc also arrive as characters, as a text box expects.
        if ((key == keys::Backspace || key == keys::Enter || key == keys::Esc) && !game_.OpenDialog() &&
            !game_.Ended())
            game_.KeyPress(key);
    }
    Notice();
    return WindowAction::None;
}

void Input::Text(std::string_view characters) {
    if (game_.OpenDialog() || demo_) return;
    for (const char c : characters)
        if (static_cast<unsigned char>(c) < 128) game_.KeyPress(c);
}

void Input::Pad(PadButton button, bool down) {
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
    Key(key, 0, down, false);
}

void Input::PointerMoved(const PointerTarget& at) {
    overScreen_ = at.object.has_value();
    if (at.object && !game_.OpenDialog() && !demo_) game_.Hover(*at.object);
}

void Input::PointerPressed(const PointerTarget& at) {
    if (demo_) return;
    if (game_.OpenDialog())
        pressedButton_ = at.button;
    else
        pressedObject_ = at.object;
    Notice();
}

void Input::PointerReleased(const PointerTarget& at) {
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
    game_.KeyDown(keys::Esc, 0);
    game_.KeyUp(keys::Esc, 0);
    Notice();
}

void Input::Notice() {
    const bool open = game_.OpenDialog() != nullptr;
    if (open && !dialogSeen_) ignored_ = held_;
    dialogSeen_ = open;
}

bool Input::PointerHidden() const {
    const Screen* front = game_.Front();
    return overScreen_ && front && front->HidesPointer() && !game_.OpenDialog();
}

void Input::AnswerByKey(int key) {
    const Dialog* d = game_.OpenDialog();
    if (!d || ignored_.count(key)) return;
    if (key == 'Y') game_.AnswerDialog(Answer::Yes);
    if (key == 'N') game_.AnswerDialog(Answer::No);
    if (key == keys::Enter) game_.AnswerDialog(d->Buttons == Buttons::OK ? Answer::OK : Answer::Yes);
    if (key == keys::Esc) game_.AnswerDialog(Answer::OK);
}

} // namespace md
