// The pictures of the level screens, the window icon and the pointer, as XPM data compiled
// into the program.
#pragma once

#include <cstdint>

namespace md::art {

enum class Picture : std::uint8_t {
    None,
    MinerStill,
    MinerStillLeft,
    MinerMove,
    MinerMoveLeft,
    MinerJump,
    MinerJumpLeft,
    MinerDeathRight,
    MinerDeathLeft,
    Bat1,
    Bat2,
    LockedDoor,  // shown by the object imgDoorOpen
    OpenDoorway, // shown by the object imgDoorClosed
    Key,
    Airtank,
    BatKing1,
    BatKing2,
    Crown,
    Stalactite,
    Count
};

struct PictureInfo {
    const char* title; // the title the picture bears
    int width;         // its size in pixels
    int height;
    const char* const* xpm; // XPM lines, or nullptr while the picture is not drawn yet
};

const PictureInfo& Info(Picture picture);

const char* const* WindowIconXpm(); // 64 x 64
const char* const* PointerXpm();    // 32 x 32, every pixel transparent

} // namespace md::art
