#include "platform/Gamepad.h"

#include "ui/Keys.h"

namespace md::platform {

namespace {

// How far the stick must lean to count, of 32767.
constexpr int kDeadZone = 16000;

int ButtonKey(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return keys::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return keys::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return keys::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return keys::Down;
    case SDL_CONTROLLER_BUTTON_A:
        return keys::Space;
    case SDL_CONTROLLER_BUTTON_START:
        return keys::Esc;
    default:
        return 0;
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
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (open_.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    open_[id] = pad;
}

std::vector<PadKey> Gamepads::Translate(const SDL_Event& e) {
    std::vector<PadKey> pressed;
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        Open(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = open_.find(e.cdevice.which); it != open_.end()) {
            // Whatever the stick held comes up.
            auto& [x, y] = stick_[it->first];
            if (x) pressed.push_back({false, x});
            if (y) pressed.push_back({false, y});
            stick_.erase(it->first);
            SDL_GameControllerClose(it->second);
            open_.erase(it);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const int key = ButtonKey(e.cbutton.button))
            pressed.push_back({e.type == SDL_CONTROLLERBUTTONDOWN, key});
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const bool horizontal = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
        if (!horizontal && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
        int& held = horizontal ? stick_[e.caxis.which].first : stick_[e.caxis.which].second;
        const int want = e.caxis.value <= -kDeadZone  ? (horizontal ? keys::Left : keys::Up)
                         : e.caxis.value >= kDeadZone ? (horizontal ? keys::Right : keys::Down)
                                                      : 0;
        if (want == held) break;
        if (held) pressed.push_back({false, held});
        if (want) pressed.push_back({true, want});
        held = want;
        break;
    }
    default:
        break;
    }
    return pressed;
}

} // namespace md::platform
