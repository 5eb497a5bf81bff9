// A game controller's d-pad, left stick, A and Start, as the game's buttons (which keys they stand
// for is the game's to say: app/Input.h). Controllers plugged in while the game runs are opened at
// once.
#pragma once

#include "app/Input.h"

#include <SDL.h>
#include <map>
#include <optional>
#include <vector>

namespace md::platform {

struct PadPress {
    bool down;
    PadButton button;
    bool operator==(const PadPress&) const = default;
};

class Gamepads {
  public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // The presses and releases one SDL event stands for; none for events that are not a
    // controller's.
    std::vector<PadPress> Translate(const SDL_Event& event);

  private:
    void Open(int deviceIndex);
    std::map<SDL_JoystickID, SDL_GameController*> open_;
    // The stick's direction on each axis as a held button, per controller.
    using Lean = std::optional<PadButton>;
    std::map<SDL_JoystickID, std::pair<Lean, Lean>> stick_;
    bool ready_ = false;
};

} // namespace md::platform
