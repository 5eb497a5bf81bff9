// Walking: MoveGuy and the two walking timers, 50 twips a 20 ms tick with a four-phase picture cycle.
#include "engine/LevelScreen.h"

namespace md {

void LevelScreen::MoveGuy(Direction direction, std::int32_t distance) {
    const auto d = static_cast<float>(distance);
    for (DisplayObject& frame : imgGuy) {
        if (direction == Direction::Horizontal) frame.Left = frame.Left + d;
        if (direction == Direction::Vertical) frame.Top = frame.Top + d;
    }
}

void LevelScreen::MinerToStart() {
    for (DisplayObject& frame : imgGuy) {
        frame.Top = p_.startTop;
        frame.Left = p_.startLeft;
    }
}

namespace {

// The phase shows the walking picture in phases 1 and 2 (and 0) and the standing one in 3 and 4;
// then it advances.
bool StandingPhase(std::int16_t walkFrame) {
    return walkFrame >= 3;
}

std::int16_t NextPhase(std::int16_t walkFrame) {
    const auto next = static_cast<std::int16_t>(walkFrame + 1);
    return next > 4 ? std::int16_t{1} : next;
}

} // namespace

void LevelScreen::tmrA_Timer() {
    if (!(imgGuy[kGuyBox].Left > 50) || s_.Paused == True) return;
    const bool standing = StandingPhase(s_.WalkFrame);
    imgGuy[kGuyStillLeft].Visible = standing;
    imgGuy[kGuyWalkLeft].Visible = !standing;
    for (int i : {kGuyStillRight, kGuyWalkRight, kGuyDeadRight, kGuyDeadLeft}) imgGuy[i].Visible = false;
    s_.WalkFrame = NextPhase(s_.WalkFrame);
    MoveGuy(Direction::Horizontal, -50);
}

void LevelScreen::tmrD_Timer() {
    const float reach = imgGuy[kGuyBox].Left + imgGuy[kGuyBox].Width + 50;
    if (reach >= Width() || s_.Paused == True) return;
    const bool standing = StandingPhase(s_.WalkFrame);
    imgGuy[kGuyStillRight].Visible = standing;
    imgGuy[kGuyWalkRight].Visible = !standing;
    for (int i : {kGuyStillLeft, kGuyWalkLeft, kGuyDeadRight, kGuyDeadLeft}) imgGuy[i].Visible = false;
    s_.WalkFrame = NextPhase(s_.WalkFrame);
    MoveGuy(Direction::Horizontal, 50);
}

} // namespace md
