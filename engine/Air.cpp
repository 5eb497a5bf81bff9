// The air supply (tmrAirtank, 50 ms): 3 twips of gauge a tick, read out as "FULL", a percentage
// or "EMPTY"; running out starts the death sequence.
#include "engine/LevelScreen.h"

#include <charconv>

namespace md {

std::string AirReading(std::int16_t air) {
    if (air == LevelScreen::kFullAir) return "FULL";
    if (air == 0) return "EMPTY";
    // The percentage to one decimal, rounded as printf's "%.1f" rounds, without printf's cost: the
    // reading changes on every air tick.
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text - 1, static_cast<double>(air) / LevelScreen::kFullAir * 100.0,
                      std::chars_format::fixed, 1)
            .ptr;
    *end = '%';
    return std::string(text, end + 1);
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
