// The jetpack: Space while standing starts a burst of fifteen 60-twip lifts (tmrJump, 15 ms); one
// more press in the air counts fifteen more from that press.
#include "engine/LevelScreen.h"

namespace md {

void LevelScreen::JetpackPress() {
    if (s_.OnGround == True) s_.BurstCount = 0;
    s_.BurstCount = static_cast<std::int16_t>(s_.BurstCount + 1);
    if (s_.BurstCount < 3) s_.JetTicks = 0;
    if (s_.BurstCount < 2) tmrJump->SetEnabled(true);
}

void LevelScreen::tmrJump_Timer() {
    s_.Jetting = True;
    if (s_.JetTicks < 15 && s_.Paused == 0 && !tmrDead->Enabled()) {
        for (DisplayObject& frame : imgGuy) frame.Top = frame.Top - 60;
        s_.JetTicks = static_cast<std::int16_t>(s_.JetTicks + 1);
    } else {
        s_.Jetting = 0;
        tmrJump->SetEnabled(false);
    }
}

} // namespace md
