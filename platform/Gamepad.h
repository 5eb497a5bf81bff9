// A game controller plays as the keyboard does: the d-pad and the left stick walk and ride the
// elevator (Left, Right, Up, Down), A is Space (and answers a box as Enter does), Start pauses
// (Esc). Controllers plugged in while the game runs are opened at once.
#pragma once

#include <SDL.h>
#include <map>
#include <vector>

namespace md::platform {

struct PadKey {
    bool down;
    int keyCode; // a virtual key code
    bool operator==(const PadKey&) const = default;
};

class Gamepads {
  public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // The key events one SDL event stands for; none for events that are not a controller's.
    std::vector<PadKey> Translate(const SDL_Event& event);

  private:
    void Open(int deviceIndex);
    std::map<SDL_JoystickID, SDL_GameController*> open_;
    // The stick's direction on each axis as a held key (0: none), per controller.
    std::map<SDL_JoystickID, std::pair<int, int>> stick_;
    bool ready_ = false;
};

} // namespace md::platform
