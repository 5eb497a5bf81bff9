// The player's keys in the level's terms. A key the player chose for an action reaches the level
// as the key the level reads for it (J for Walk left arrives as Left), and a key of the level's
// that he gave away reaches it as nothing. What the level receives is what a demo records, so a
// demo plays the same whatever the bindings of the player who watches it.
#pragma once

#include "shell/Settings.h"

#include <optional>

namespace md {

class KeyMap {
  public:
    KeyMap() : KeyMap(DefaultSettings().keys) {}
    explicit KeyMap(const KeyBindings& keys) : keys_(keys) {}

    // What a level screen receives for a key pressed with `shift`: the key itself (the level's own
    // key for the action that holds it, a key no action holds, a level's Ctrl shortcut), the
    // level's key for the action that holds it, or nothing (a level's key that no action holds).
    std::optional<int> ForLevel(int key, int shift) const;

  private:
    KeyBindings keys_;
};

} // namespace md
