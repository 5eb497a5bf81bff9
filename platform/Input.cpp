/*
 * Maps SDL keycodes to the game's virtual key codes, and SDL modifier flags to its shift mask.
 * Keys with no code here, such as a modifier alone, yield std::nullopt.
 */
#include "platform/Input.h"

#include "ui/Keys.h"

namespace md::platform {

std::optional<int> VirtualKey(SDL_Keycode key) {
    // SDL's letter keycodes are the lower-case characters, so 'A' + offset gives upper case
    // whatever the modifiers: SDLK_c gives 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    // F1 to F12 are consecutive in SDL and are taken as consecutive from keys::F1, so F5 gives
    // keys::F1 + 4.
    if (key >= SDLK_F1 && key <= SDLK_F12) return keys::F1 + (key - SDLK_F1);
    switch (key) {
    case SDLK_BACKSPACE:
        return keys::Backspace;
    case SDLK_TAB:
        return keys::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return keys::Enter;
    case SDLK_ESCAPE:
        return keys::Esc;
    case SDLK_SPACE:
        return keys::Space;
    case SDLK_PAGEUP:
        return keys::PageUp;
    case SDLK_PAGEDOWN:
        return keys::PageDown;
    case SDLK_END:
        return keys::End;
    case SDLK_HOME:
        return keys::Home;
    case SDLK_LEFT:
        return keys::Left;
    case SDLK_UP:
        return keys::Up;
    case SDLK_RIGHT:
        return keys::Right;
    case SDLK_DOWN:
        return keys::Down;
    case SDLK_INSERT:
        return keys::Insert;
    case SDLK_DELETE:
        return keys::Delete;
    // The keypad's, and the punctuation keys, as the settings name them (Keypad 4, Comma, ...).
    case SDLK_KP_0:
        return keys::Keypad0;
    // Keypad 1 to 9 are consecutive in SDL, but Keypad 0 comes after Keypad 9 there, hence its own
    // case; Keypad 4 gives keys::Keypad1 + 3.
    case SDLK_KP_1:
    case SDLK_KP_2:
    case SDLK_KP_3:
    case SDLK_KP_4:
    case SDLK_KP_5:
    case SDLK_KP_6:
    case SDLK_KP_7:
    case SDLK_KP_8:
    case SDLK_KP_9:
        return keys::Keypad1 + (key - SDLK_KP_1);
    case SDLK_KP_MULTIPLY:
        return keys::KeypadMultiply;
    case SDLK_KP_PLUS:
        return keys::KeypadPlus;
    case SDLK_KP_MINUS:
        return keys::KeypadMinus;
    case SDLK_KP_PERIOD:
        return keys::KeypadPeriod;
    case SDLK_KP_DIVIDE:
        return keys::KeypadDivide;
    case SDLK_SEMICOLON:
        return keys::Semicolon;
    case SDLK_EQUALS:
        return keys::Equals;
    case SDLK_COMMA:
        return keys::Comma;
    case SDLK_MINUS:
        return keys::Minus;
    case SDLK_PERIOD:
        return keys::Period;
    case SDLK_SLASH:
        return keys::Slash;
    case SDLK_BACKQUOTE:
        return keys::Backquote;
    case SDLK_LEFTBRACKET:
        return keys::LeftBracket;
    case SDLK_BACKSLASH:
        return keys::Backslash;
    case SDLK_RIGHTBRACKET:
        return keys::RightBracket;
    case SDLK_QUOTE:
        return keys::Quote;
    default:
        return std::nullopt;
    }
}

int ShiftState(Uint16 modifiers) {
    // KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each cover both the left and the right key, so either
    // side counts; Ctrl with Shift gives ShiftMask | CtrlMask.
    return ((modifiers & KMOD_SHIFT) ? keys::ShiftMask : 0) | ((modifiers & KMOD_CTRL) ? keys::CtrlMask : 0) |
           ((modifiers & KMOD_ALT) ? keys::AltMask : 0);
}

} // namespace md::platform
