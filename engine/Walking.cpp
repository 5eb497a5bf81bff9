// Walking: MoveGuy and the two walking timers, 50 twips a 20 ms tick with a four-phase picture cycle.
#include "engine/LevelScreen.h"

namespace md {

void LevelScreen::MoveGuy(std::string_view direction, std::int32_t distance) {
    const auto d = static_cast<float>(distance);
    for (int i = 1; i <= 8; ++i) {
        if (direction == "Horizontal") imgGuy[i].Left = imgGuy[i].Left + d;
        if (direction == "Vertical") imgGuy[i].Top = imgGuy[i].Top + d;
    }
}

void LevelScreen::MinerToStart() {
    for (int i = 1; i <= 8; ++i) {
        imgGuy[i].Top = p_.startTop;
        imgGuy[i].Left = p_.startLeft;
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
    if (!(imgGuy[1].Left > 50) || s_.Paused == True) return;
    if (StandingPhase(s_.WalkFrame)) {
        imgGuy[2].Visible = true;
        imgGuy[4].Visible = false;
    } else {
        imgGuy[4].Visible = true;
        imgGuy[2].Visible = false;
    }
    for (int i : {1, 3, 7, 8}) imgGuy[i].Visible = false;
    s_.WalkFrame = NextPhase(s_.WalkFrame);
    MoveGuy("Horizontal", -50);
}

void LevelScreen::tmrD_Timer() {
    const float reach = imgGuy[1].Left + imgGuy[1].Width + 50;
    if (reach >= Width() || s_.Paused == True) return;
    if (StandingPhase(s_.WalkFrame)) {
        imgGuy[1].Visible = true;
        imgGuy[3].Visible = false;
    } else {
        imgGuy[3].Visible = true;
        imgGuy[1].Visible = false;
    }
    for (int i : {2, 4, 7, 8}) imgGuy[i].Visible = false;
    s_.WalkFrame = NextPhase(s_.WalkFrame);
    MoveGuy("Horizontal", 50);
}

} // namespace md
