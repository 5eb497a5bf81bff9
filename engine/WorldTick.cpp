// The world tick (tmrGrav, 13 ms): landing, falling, the fatal fall, the elevator flag, the descent
// stop, guano back under its bat, and the bats' patrol.
#include "engine/LevelScreen.h"

namespace md {

void LevelScreen::tmrGrav_Timer() {
    s_.OnGround = 0;
    // Every step below acts only while the level plays.
    if (s_.Paused != 0) return;
    GatherGrounds();
    StandOnGrounds();
    StopDescentAtFloor();
    GuanoBackUnderBats();
    StandOnElevators();
    Fall();
    BatPatrol();
}

// The grounds' tops, lefts and rights side by side, for the two steps that test every ground:
// the compiler then tests four grounds at a time, without a branch on each. No step of the tick
// moves a ground.
void LevelScreen::GatherGrounds() {
    const auto n = static_cast<std::size_t>(shpGround.Count());
    grounds_.top.resize(n);
    grounds_.left.resize(n);
    grounds_.right.resize(n);
    float* top = grounds_.top.data();
    float* left = grounds_.left.data();
    float* right = grounds_.right.data();
    for (const DisplayObject& ground : shpGround) {
        *top++ = ground.Top;
        *left++ = ground.Left;
        *right++ = ground.Left + ground.Width;
    }
}

// Ground support: a ground whose top lies within the window around the feet holds the miner up
// when he overlaps it and is not jetting, and lets the elevators rise where the level says so.
void LevelScreen::StandOnGrounds() {
    const DisplayObject& guy = imgGuy[kGuyBox];
    const float feet = guy.Top + guy.Height;
    const float guyLeft = guy.Left;
    const float guyRight = guy.Left + guy.Width;
    const float* top = grounds_.top.data();
    const float* left = grounds_.left.data();
    const float* right = grounds_.right.data();
    int near = 0;  // grounds at the feet
    int under = 0; // and under him
    for (std::size_t g = 0; g < grounds_.top.size(); ++g) {
        const int atFeet = (top[g] - 30 < feet) & (top[g] + 40 > feet);
        near += atFeet;
        under += atFeet & (guyRight >= left[g]) & (right[g] >= guyLeft);
    }
    if (under > 0 && s_.Jetting == 0) {
        s_.OnGround = True;
        s_.FallTicks = 0;
    }
    const bool flagRises = p_.riseFlag == RiseFlag::Set ||
                           (p_.riseFlag == RiseFlag::SetUntilKingDefeated && s_.KingDefeated == 0);
    if (near > 0 && flagRises) s_.ElevatorCanRise = True;
}

// Descent stop: an elevator below its floor's limit stops going down. The tick once tested this
// for every ground in turn; the test reads no ground but the floor's, so once is the same.
void LevelScreen::StopDescentAtFloor() {
    if (shpGround.Count() == 0) return;
    for (int i = 0; i < shpElevator.Count(); ++i) {
        const bool underMiner =
            !p_.descentStopsOnlyUnderMiner || s_.OnElevator[static_cast<std::size_t>(i)] == True;
        if (shpElevator[i].Top > DescentLimit(i) && underMiner) tmrElevatorDown->SetEnabled(false);
    }
}

// Whether a drop has reached a ground, by the level's rule.
bool LevelScreen::GuanoLanded(const DisplayObject& drop) const {
    const float bottom = drop.Top + drop.Height;
    const float left = drop.Left;
    const float right = drop.Left + drop.Width;
    const float* top = grounds_.top.data();
    const std::size_t n = grounds_.top.size();
    int reached = 0;
    switch (p_.guanoReset) {
    case GuanoReset::NearGroundTop:
        for (std::size_t g = 0; g < n; ++g) reached += (top[g] - 12 < bottom) & (top[g] + 12 > bottom);
        return reached > 0;
    case GuanoReset::NearGroundTopOverlapping:
        for (std::size_t g = 0; g < n; ++g)
            reached += (top[g] - 12 < bottom) & (top[g] + 12 > bottom) &
                       static_cast<int>(grounds_.right[g] > left) &
                       static_cast<int>(right > grounds_.left[g]);
        return reached > 0;
    case GuanoReset::BelowFirstGround:
        return n > 0 && bottom > top[0];
    }
    return false;
}

// Guano that has reached a ground goes back under its bat. The tick once tested every drop
// against every ground in turn; a drop put back stays put back whatever the later grounds say, so
// one ground reached is enough.
void LevelScreen::GuanoBackUnderBats() {
    for (int b = 0; b < shpBat.Count(); ++b) {
        DisplayObject& drop = shpPoop[b];
        if (!GuanoLanded(drop)) continue;
        drop.Top = shpBat[b].Top + shpBat[b].Height;
        drop.Left = shpBat[b].Left + shpBat[b].Width / 2;
    }
}

// Elevator support: the feet less than 40 twips below a platform's top.
void LevelScreen::StandOnElevators() {
    const DisplayObject& guy = imgGuy[kGuyBox];
    const float feet = guy.Top + guy.Height;
    for (const DisplayObject& cage : shpElevator) {
        if (feet > cage.Top && cage.Top + 40 > feet && guy.Left + guy.Width >= cage.Left &&
            cage.Left + cage.Width >= guy.Left) {
            s_.OnGround = True;
            s_.FallTicks = 0;
        }
    }
}

// Unsupported, the miner falls 30 twips; a fall of 75 ticks bursts the airtank.
void LevelScreen::Fall() {
    if (s_.OnGround == 0) {
        MoveGuy(Direction::Vertical, 30);
        s_.FallTicks = static_cast<std::int16_t>(s_.FallTicks + 1);
    }
    if (s_.FallTicks == 75 && !tmrDead->Enabled()) StartDeath();
}

// Bat patrol: 194 steps left, 194 steps right, with a still tick at each turn.
void LevelScreen::BatPatrol() {
    for (int b = 0; b < shpBat.Count(); ++b) {
        std::int16_t& patrol = s_.BatPatrol[static_cast<std::size_t>(b)];
        int step = 0;
        if (patrol == 4) {
            patrol = 200;
        } else if (patrol == 6) {
            patrol = -190;
        } else if (patrol >= 7) {
            patrol = static_cast<std::int16_t>(patrol - 1);
            step = -10;
        } else if (patrol < 4) {
            patrol = static_cast<std::int16_t>(patrol + 1);
            step = 10;
        }
        if (step != 0) {
            shpBat[b].Left = shpBat[b].Left + static_cast<float>(step);
            if (shpBat1.Has(b)) shpBat1[b].Left = shpBat1[b].Left + static_cast<float>(step);
        }
    }
}

} // namespace md
