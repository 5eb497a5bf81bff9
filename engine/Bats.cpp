// Bats and guano: the wing flap (tmrBatAnimation, 500 ms) and the guano tick (tmrPoop, 16 ms),
// whose drops kill on contact.
#include "engine/LevelScreen.h"

namespace md {

void LevelScreen::tmrBatAnimation_Timer() {
    for (int i = 0; i < shpBat.Count(); ++i) {
        shpBat1[i].Visible = s_.BatFrame != 0;
        shpBat[i].Visible = s_.BatFrame == 0;
    }
    s_.BatFrame = static_cast<std::int16_t>(1 - s_.BatFrame);
}

bool LevelScreen::GuanoHits(const DisplayObject& drop) const {
    const DisplayObject& g = imgGuy[kGuyBox];
    return drop.Top + drop.Height >= g.Top && g.Top + g.Height >= drop.Top && s_.Paused == 0 &&
           g.Left + g.Width >= drop.Left && drop.Left + drop.Width >= g.Left && !tmrDead->Enabled();
}

void LevelScreen::tmrPoop_Timer() {
    if (s_.Paused != 0) return;
    const int n = shpBat.Count();
    const auto fall = static_cast<float>(GuanoFall());
    // The tick moves one drop at a time and tests every drop after each move: so each drop is
    // tested where it stood before the tick (by the moves before its own, the first drop's by
    // none) and where it stands after it. A hit starts the death once; later hits change nothing.
    bool hit = false;
    for (int i = 1; i < n && !hit; ++i) hit = GuanoHits(shpPoop[i]);
    for (int i = 0; i < n; ++i) {
        shpPoop[i].Visible = true;
        shpPoop[i].Top = shpPoop[i].Top + fall;
    }
    for (int i = 0; i < n && !hit; ++i) hit = GuanoHits(shpPoop[i]);
    if (hit) StartDeath();
}

} // namespace md
