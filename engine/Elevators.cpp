// Elevators: the stand test (tmrElevator(0), 16 ms), rising and descending (tmrElevatorUp and
// tmrElevatorDown, 15 ms) with the miner aboard, and the keys that start them.
#include "engine/LevelScreen.h"

namespace md {

// The elevator parameters for cage i, by the same index as shpElevator. at() throws
// std::out_of_range when the layout lists fewer parameter sets than cages.
const ElevatorParams& LevelScreen::Elevator(int i) const {
    return p_.elevators.at(static_cast<std::size_t>(i));
}

// The lowest top the descent key accepts. For example, with a floor top of 9000 and a margin of
// 500, the limit is 8500: a cage at 8400 may start down, but one at 8500 may not.
float LevelScreen::DescentLimit(int i) const {
    const ElevatorParams& e = Elevator(i);
    return shpGround[e.floorGround].Top - e.floorMargin;
}

void LevelScreen::SetElevatorTop(int i, float top) {
    shpElevator[i].Top = top;
    linElevator[2 * i].Y2 = top;
    linElevator[2 * i + 1].Y2 = top;
}

void LevelScreen::ElevatorsToStart() {
    for (int i = 0; i < shpElevator.Count(); ++i) SetElevatorTop(i, Elevator(i).startTop);
}

void LevelScreen::tmrElevator_Timer() {
    const DisplayObject& guy = imgGuy[kGuyBox];
    const float feet = guy.Height + guy.Top;
    for (int i = 0; i < shpElevator.Count(); ++i) {
        const DisplayObject& cage = shpElevator[i];
        // Example: with a cage top of 5000, feet from 5001 to 5039 stand on it, while 5000 or 5040
        // do not. While paused, every flag is cleared.
        const bool stands = feet > cage.Top && cage.Top + 40 > feet && guy.Width + guy.Left >= cage.Left &&
                            cage.Width + cage.Left >= guy.Left && s_.Paused == 0;
        s_.OnElevator[static_cast<std::size_t>(i)] = stands ? True : False;
    }
}

void LevelScreen::tmrElevatorUp_Timer() {
    for (int i = 0; i < shpElevator.Count(); ++i) {
        // The rise stops once the miner's box top reaches the cage's rise value. The timer stays
        // on, but later ticks do nothing.
        if (!(imgGuy[kGuyBox].Top > Elevator(i).rise) || s_.OnElevator[static_cast<std::size_t>(i)] != True ||
            s_.Paused != 0)
            continue;
        MoveGuy(Direction::Vertical, -15);
        SetElevatorTop(i, shpElevator[i].Top - 15);
        s_.FallTicks = 0;
    }
}

void LevelScreen::tmrElevatorDown_Timer() {
    for (int i = 0; i < shpElevator.Count(); ++i) {
        if (s_.OnElevator[static_cast<std::size_t>(i)] != True || s_.Paused != 0) continue;
        // Above fastDescentUntil the cage drops 30 twips a tick; below it, 15.
        const std::int32_t step = shpElevator[i].Top < p_.fastDescentUntil ? 30 : 15;
        SetElevatorTop(i, shpElevator[i].Top + static_cast<float>(step));
        MoveGuy(Direction::Vertical, step);
        s_.FallTicks = 0;
    }
}

void LevelScreen::ElevatorUpKey(int i) {
    const bool mayRise = p_.riseFlag == RiseFlag::None || s_.ElevatorCanRise == True;
    // The cage top must be at least the miner's height plus the rise value, and the level's rise
    // flag must allow it.
    if (imgGuy[kGuyBox].Height + Elevator(i).rise <= shpElevator[i].Top && mayRise)
        tmrElevatorUp->SetEnabled(true);
}

void LevelScreen::ElevatorDownKey(int i) {
    if (DescentLimit(i) > shpElevator[i].Top) tmrElevatorDown->SetEnabled(true);
}

} // namespace md
