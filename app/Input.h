// What the player's input means, whatever the platform it comes from. The window translates its
// events into these calls (keys in the game's virtual key codes, the pointer as the object and
// the box's button under it) and does what they hand back to it; it decides nothing itself.
#pragma once

#include "app/Game.h"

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

class Input {
  public:
    explicit Input(Game& game) : game_(game) {}

    // While a demo plays, the player's input waits: only the platform's own keys count.
    void SetDemoPlaying(bool playing) { demo_ = playing; }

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
    WindowAction Key(int key, int shift, bool down, bool repeat);
    void AnswerByKey(int key);

    Game& game_;
    bool demo_ = false;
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
