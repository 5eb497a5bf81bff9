/*
 * Maps each Picture value to its catalogue row (title, pixel size and the XPM lines from the
 * included sources) and hands out the window icon's and pointer's XPM lines. The table is indexed
 * by the enum's numeric value, so its rows must stay in the enum's order, and the None row carries
 * no picture.
 */
#include "art/Pictures.h"

#include <array>

// The XPM sources are drawn by draw_pictures.py; redraw them with it rather than by hand.
#include "art/xpm/airtank.xpm"
#include "art/xpm/bat1.xpm"
#include "art/xpm/bat2.xpm"
#include "art/xpm/batking1.xpm"
#include "art/xpm/batking2.xpm"
#include "art/xpm/crown.xpm"
#include "art/xpm/key.xpm"
#include "art/xpm/locked_door.xpm"
#include "art/xpm/miner_death_left.xpm"
#include "art/xpm/miner_death_right.xpm"
#include "art/xpm/miner_jump.xpm"
#include "art/xpm/miner_jump_left.xpm"
#include "art/xpm/miner_move.xpm"
#include "art/xpm/miner_move_left.xpm"
#include "art/xpm/miner_still.xpm"
#include "art/xpm/miner_still_left.xpm"
#include "art/xpm/open_doorway.xpm"
#include "art/xpm/pointer.xpm"
#include "art/xpm/stalactite.xpm"
#include "art/xpm/window_icon.xpm"

namespace md::art {

namespace {

// One row per enum value from None up to Count, in enum order. Each width and height must equal
// the decoded XPM's own size, which art_test checks.
constexpr std::array<PictureInfo, static_cast<int>(Picture::Count)> kPictures{{
    {"", 0, 0, nullptr},
    {"MinerStill", 114, 171, xpm_miner_still},
    {"MinerStill(left)", 114, 171, xpm_miner_still_left},
    {"MinerMove", 114, 174, xpm_miner_move},
    {"MinerMove(Left)", 114, 173, xpm_miner_move_left},
    {"MinerJump", 114, 180, xpm_miner_jump},
    {"MinerJump(Left)", 112, 178, xpm_miner_jump_left},
    {"MinerDeath(Right)", 114, 171, xpm_miner_death_right},
    {"MinerDeath(Left)", 112, 170, xpm_miner_death_left},
    {"Bat1", 201, 98, xpm_bat1},
    {"bat2", 194, 98, xpm_bat2},
    {"doorclosed", 98, 149, xpm_locked_door},
    {"dooropen", 98, 149, xpm_open_doorway},
    {"KEY", 198, 95, xpm_key},
    {"AIRTANK", 95, 285, xpm_airtank},
    {"BATKING1", 479, 125, xpm_batking1},
    {"BATKING2 copy", 479, 125, xpm_batking2},
    {"Crown", 292, 212, xpm_crown},
    {"", 37, 44, xpm_stalactite},
}};

} // namespace

// Indexes the table directly by the enum's value, so the argument must lie below Count.
// Info(Picture::None) gives the empty row with a null xpm.
const PictureInfo& Info(Picture picture) {
    return kPictures[static_cast<int>(picture)];
}

// Both pictures are kept outside the catalogue table and its enum.
const char* const* WindowIconXpm() {
    return xpm_window_icon;
}
const char* const* PointerXpm() {
    return xpm_pointer;
}

} // namespace md::art
