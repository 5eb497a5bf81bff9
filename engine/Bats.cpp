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

namespace {

// A drop hits the miner when their boxes touch or overlap.
bool GuanoHits(const DisplayObject& drop, const DisplayObject& g) {
    return drop.Top + drop.Height >= g.Top && g.Top + g.Height >= drop.Top && g.Left + g.Width >= drop.Left &&
           drop.Left + drop.Width >= g.Left;
}

} // namespace

void LevelScreen::tmrPoop_Timer() {
    if (s_.Paused != 0) return;
    const int n = shpBat.Count();
    const auto fall = static_cast<float>(GuanoFall());
    // The game's tick moved one drop at a time and tested every drop after each move, so each
    // drop met the test where it stood before the tick (after the moves before its own: none for
    // the first drop) and where it stands after it. Those two tests a drop decide the same
    // deaths. A hit starts the death, unless it has started already.
    const DisplayObject& guy = imgGuy[kGuyBox];
    const bool mayHit = !tmrDead->Enabled();
    bool hit = false;
    for (int i = 1; i < n && mayHit && !hit; ++i) hit = GuanoHits(shpPoop[i], guy);
    for (int i = 0; i < n; ++i) {
        DisplayObject& drop = shpPoop[i];
        drop.Visible = true;
        drop.Top = drop.Top + fall;
    }
    for (int i = 0; i < n && mayHit && !hit; ++i) hit = GuanoHits(shpPoop[i], guy);
    if (hit) StartDeath();
}

} // namespace md
