// Keys as the level and shell handlers receive them.
#include "platform/Input.h"

#include <gtest/gtest.h>

namespace md::platform {
namespace {

TEST(Input, LettersAreUpperCaseVirtualKeys) {
    EXPECT_EQ(VirtualKey(SDLK_a), 65);
    EXPECT_EQ(VirtualKey(SDLK_x), 88);
    EXPECT_EQ(VirtualKey(SDLK_7), 55);
    EXPECT_EQ(VirtualKey(SDLK_SPACE), 32);
    EXPECT_EQ(VirtualKey(SDLK_ESCAPE), 27);
    EXPECT_EQ(VirtualKey(SDLK_RETURN), 13);
    EXPECT_EQ(VirtualKey(SDLK_KP_ENTER), 13);
    EXPECT_EQ(VirtualKey(SDLK_LEFT), 37);
    EXPECT_EQ(VirtualKey(SDLK_DOWN), 40);
    EXPECT_FALSE(VirtualKey(SDLK_LSHIFT).has_value());
}

TEST(Input, LockKeysCountForNothingInTheShiftState) {
    EXPECT_EQ(ShiftState(KMOD_LCTRL), 2);
    EXPECT_EQ(ShiftState(KMOD_RCTRL | KMOD_NUM), 2);
    EXPECT_EQ(ShiftState(KMOD_LCTRL | KMOD_CAPS | KMOD_NUM), 2);
    EXPECT_EQ(ShiftState(KMOD_LCTRL | KMOD_LSHIFT), 3);
    EXPECT_EQ(ShiftState(KMOD_LCTRL | KMOD_RALT), 6);
    EXPECT_EQ(ShiftState(KMOD_RSHIFT), 1);
    EXPECT_EQ(ShiftState(KMOD_NONE), 0);
}

} // namespace
} // namespace md::platform
