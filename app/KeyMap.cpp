#include "app/KeyMap.h"

#include "ui/Keys.h"

#include <algorithm>

namespace md {

std::optional<int> KeyMap::ForLevel(int key, int shift) const {
    // Ctrl-S, Ctrl-P, ... stay the level's, whatever the letter walks or fires.
    if (shift == keys::CtrlMask && LevelShortcut(key)) return key;
    if (const auto action = Holder(keys_, key)) {
        const auto& own = LevelKeys(*action);
        return std::find(own.begin(), own.end(), key) != own.end() ? key : LevelKey(*action);
    }
    for (std::size_t a = 0; a < kKeyActions; ++a) {
        const auto& own = LevelKeys(static_cast<KeyAction>(a));
        if (std::find(own.begin(), own.end(), key) != own.end()) return std::nullopt;
    }
    return key;
}

} // namespace md
