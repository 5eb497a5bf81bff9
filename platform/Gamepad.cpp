/*
 * Turns SDL controller events into presses and releases of the game's pad buttons. The constructor
 * opens every controller present, added events open more, and removed events close them. stick_
 * remembers, per controller, which direction each stick axis holds. Crossing the dead zone
 * therefore yields one press, and coming back yields one release.
 */
#include "platform/Gamepad.h"

namespace md::platform {

namespace {

// How far the stick must lean to count, of 32767.
constexpr int kDeadZone = 16000;

// Only these six buttons count; any other gives nothing.
std::optional<PadButton> Button(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    default:
        return std::nullopt;
    }
}

} // namespace

Gamepads::Gamepads() {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

Gamepads::~Gamepads() {
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // open_ is keyed by instance id, so an added event for a pad that is already open closes the
    // second handle instead of keeping it.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (open_.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    open_[id] = pad;
}

std::vector<PadPress> Gamepads::Translate(const SDL_Event& e) {
    std::vector<PadPress> pressed;
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        Open(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = open_.find(e.cdevice.which); it != open_.end()) {
            // Whatever the stick held comes up.
            auto& [x, y] = stick_[it->first];
            // Only the stick's directions are released here; d-pad, A or Start buttons held at
            // removal get no release from this path.
            if (x) pressed.push_back({false, *x});
            if (y) pressed.push_back({false, *y});
            stick_.erase(it->first);
            SDL_GameControllerClose(it->second);
            open_.erase(it);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto button = Button(e.cbutton.button))
            pressed.push_back({e.type == SDL_CONTROLLERBUTTONDOWN, *button});
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const bool horizontal = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
        if (!horizontal && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
        Lean& held = horizontal ? stick_[e.caxis.which].first : stick_[e.caxis.which].second;
        // A value of -20000 leans Left (or Up), while 10000 lies inside ±16000 and holds nothing.
        // Going from Left to Right in one event releases Left, then presses Right.
        const Lean want = e.caxis.value <= -kDeadZone  ? Lean(horizontal ? PadButton::Left : PadButton::Up)
                          : e.caxis.value >= kDeadZone ? Lean(horizontal ? PadButton::Right : PadButton::Down)
                                                       : std::nullopt;
        // When the direction is unchanged, no events follow, so motion that stays beyond the dead
        // zone repeats nothing.
        if (want == held) break;
        if (held) pressed.push_back({false, *held});
        if (want) pressed.push_back({true, *want});
        held = want;
        break;
    }
    default:
        break;
    }
    return pressed;
}

} // namespace md::platform
