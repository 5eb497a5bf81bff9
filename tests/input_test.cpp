// Keys as the level and shell handlers receive them.
#include "platform/Input.h"
#include "shell/Settings.h"

#include <gtest/gtest.h>

namespace md::platform {
namespace {

// A lower-case SDL letter gives the code of its upper-case character, so SDLK_a gives 65, the code
// of 'A'; digits, space, Escape and Return give their character codes.
TEST(Input, LettersAreUpperCaseVirtualKeys) {
    EXPECT_EQ(VirtualKey(SDLK_a), 65);
    EXPECT_EQ(VirtualKey(SDLK_x), 88);
    EXPECT_EQ(VirtualKey(SDLK_7), 55);
    EXPECT_EQ(VirtualKey(SDLK_SPACE), 32);
    EXPECT_EQ(VirtualKey(SDLK_ESCAPE), 27);
    EXPECT_EQ(VirtualKey(SDLK_RETURN), 13);
    // Keypad Enter gives the same code as Return, 13, so handlers cannot tell the two apart.
    EXPECT_EQ(VirtualKey(SDLK_KP_ENTER), 13);
    EXPECT_EQ(VirtualKey(SDLK_LEFT), 37);
    EXPECT_EQ(VirtualKey(SDLK_DOWN), 40);
    // A modifier key alone has no virtual key at all, so the result is empty rather than a code.
    EXPECT_FALSE(VirtualKey(SDLK_LSHIFT).has_value());
}

TEST(Input, EveryKeyThePlayerCanPressHasTheNameTheSettingsGiveIt) {
    const std::pair<SDL_Keycode, const char*> cases[] = {
        {SDLK_KP_0, "Keypad 0"},
        {SDLK_KP_1, "Keypad 1"},
        {SDLK_KP_9, "Keypad 9"},
        {SDLK_KP_PLUS, "Keypad Plus"},
        {SDLK_KP_DIVIDE, "Keypad Divide"},
        {SDLK_COMMA, "Comma"},
        {SDLK_QUOTE, "Quote"},
        {SDLK_LEFTBRACKET, "LeftBracket"},
        {SDLK_F10, "F10"},
        {SDLK_PAGEUP, "PageUp"},
        {SDLK_TAB, "Tab"},
        {SDLK_q, "Q"},
    };
    for (const auto& [sdl, name] : cases) {
        const auto key = VirtualKey(sdl);
        ASSERT_TRUE(key.has_value()) << name;
        EXPECT_EQ(KeyName(*key), name);
    }
    // And every key the game knows is one the settings can name: SDL's characters, and its other
    // keys from 1 << 30 on.
    auto check = [](SDL_Keycode sdl) {
        // Keycodes with no virtual key are skipped; only keys that pass through to the game must
        // have a name.
        if (const auto key = VirtualKey(sdl)) {
            EXPECT_NE(KeyName(*key), "") << sdl;
        }
    };
    for (SDL_Keycode sdl = 0; sdl < 0x80; ++sdl) check(sdl);
    for (SDL_Keycode sdl = 0x40000000; sdl < 0x40000200; ++sdl) check(sdl);
}

TEST(Input, LockKeysCountForNothingInTheShiftState) {
    // Left and right Ctrl both give 2, and Num Lock or Caps Lock adds nothing to it.
    EXPECT_EQ(ShiftState(KMOD_LCTRL), 2);
    EXPECT_EQ(ShiftState(KMOD_RCTRL | KMOD_NUM), 2);
    EXPECT_EQ(ShiftState(KMOD_LCTRL | KMOD_CAPS | KMOD_NUM), 2);
    EXPECT_EQ(ShiftState(KMOD_LCTRL | KMOD_LSHIFT), 3);
    // Shift, Ctrl and Alt add 1, 2 and 4, so Ctrl with Alt gives 2 + 4 = 6.
    EXPECT_EQ(ShiftState(KMOD_LCTRL | KMOD_RALT), 6);
    EXPECT_EQ(ShiftState(KMOD_RSHIFT), 1);
    EXPECT_EQ(ShiftState(KMOD_NONE), 0);
}

} // namespace
} // namespace md::platform
