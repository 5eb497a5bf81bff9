// A controller through SDL's virtual joystick: plugged in while running, its d-pad, stick, A and
// Start come out as the game's buttons.
#include "platform/Gamepad.h"

#include <gtest/gtest.h>

namespace md::platform {
namespace {

std::vector<PadPress> Drain(Gamepads& pads) {
    std::vector<PadPress> keys;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        for (const PadPress& k : pads.Translate(e)) keys.push_back(k);
    return keys;
}

TEST(Gamepad, AControllerPlaysAsTheKeyboard) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Gamepads pads;
    // Plugged in after the start: a virtual controller with every standard button and axis.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    Drain(pads);
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);

    auto press = [&](int button, bool down) {
        SDL_JoystickSetVirtualButton(stick, button, down ? 1 : 0);
        SDL_JoystickUpdate();
        return Drain(pads);
    };
    auto lean = [&](int axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(stick, axis, value);
        SDL_JoystickUpdate();
        return Drain(pads);
    };
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_A, true), (std::vector<PadPress>{{true, PadButton::A}}));
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_A, false), (std::vector<PadPress>{{false, PadButton::A}}));
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true),
              (std::vector<PadPress>{{true, PadButton::Right}}));
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false),
              (std::vector<PadPress>{{false, PadButton::Right}}));
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_START, true), (std::vector<PadPress>{{true, PadButton::Start}}));
    press(SDL_CONTROLLER_BUTTON_START, false);
    // The stick: a lean past the dead zone holds a key, a lean the other way swaps it, the
    // middle lets go; a small lean is nothing.
    EXPECT_EQ(lean(SDL_CONTROLLER_AXIS_LEFTX, -30000), (std::vector<PadPress>{{true, PadButton::Left}}));
    EXPECT_EQ(lean(SDL_CONTROLLER_AXIS_LEFTX, 30000),
              (std::vector<PadPress>{{false, PadButton::Left}, {true, PadButton::Right}}));
    EXPECT_EQ(lean(SDL_CONTROLLER_AXIS_LEFTX, 1000), (std::vector<PadPress>{{false, PadButton::Right}}));
    EXPECT_EQ(lean(SDL_CONTROLLER_AXIS_LEFTY, 32767), (std::vector<PadPress>{{true, PadButton::Down}}));
    // Unplugged while leaning: the key comes up.
    SDL_JoystickDetachVirtual(device);
    EXPECT_EQ(Drain(pads), (std::vector<PadPress>{{false, PadButton::Down}}));
    SDL_Quit();
}

} // namespace
} // namespace md::platform
