// The air supply (tmrAirtank, 50 ms): 3 twips of gauge a tick, read out as "FULL", a percentage
// or "EMPTY"; running out starts the death sequence.
#include "engine/LevelScreen.h"

#include <cstdlib>
#include <string>

namespace md {

std::string AirReading(std::int16_t air) {
    if (air == LevelScreen::kFullAir) return "FULL";
    if (air == 0) return "EMPTY";
    // The percentage to one decimal, as printf's "%.1f" writes it, in whole numbers: the reading
    // changes on every air tick. Ten times the percentage is air × 40 / 111, which never lies
    // halfway between two tenths (80 × air is even, 111 × an odd number is odd), so rounding to
    // the nearest tenth is exact.
    const long scaled = std::labs(long{air}) * 40;
    const long tenths = (2 * scaled + 111) / 222;
    std::string text = air < 0 ? "-" : "";
    text += std::to_string(tenths / 10);
    text += '.';
    text += static_cast<char>('0' + tenths % 10);
    text += '%';
    return text;
}

void LevelScreen::tmrAirtank_Timer() {
    if (p_.airRestsWhileDying && s_.Dying == True) return;
    // The reading describes the air before this tick's use, the bar the air after it.
    if (s_.Air >= 0) lblAirPercent.Caption = AirReading(s_.Air);
    if (s_.Paused == 0) s_.Air = static_cast<std::int16_t>(s_.Air - 3);
    if (s_.Air >= 0) {
        shpAir.Width = s_.Air;
    } else {
        shpAir.Width = 0;
        if (!tmrDead->Enabled()) StartDeath();
    }
}

} // namespace md
