// A level screen: the objects of its layout, its timers, and the handlers that play the level.
#pragma once

#include "engine/LevelState.h"
#include "levels/LevelLayout.h"
#include "shell/GameValues.h"
#include "ui/Screen.h"

#include <memory>
#include <vector>

namespace md {

class LevelScreen : public Screen, public LevelObjects {
  public:
    static constexpr float kWidth = 15360;
    static constexpr float kHeight = 11520;

    // Builds the screen fresh from its layout: every object and timer with its design values.
    LevelScreen(const LevelLayout& layout, Scheduler& scheduler, LevelState& state, GameValues& values);

    const LevelLayout& Layout() const { return layout_; }
    LevelState& State() { return state_; }

    // The timers of the level; a level has those its layout lists.
    Timer* tmrGrav = nullptr;
    Timer* tmrJump = nullptr;
    Timer* tmrA = nullptr;
    Timer* tmrD = nullptr;
    Timer* tmrUpdate = nullptr;
    Timer* tmrAirtank = nullptr;
    Timer* tmrPoop = nullptr;
    Timer* tmrBatAnimation = nullptr;
    Timer* tmrDead = nullptr;
    Timer* tmrElevator = nullptr; // tmrElevator(0), the only member of its array
    Timer* tmrElevatorUp = nullptr;
    Timer* tmrElevatorDown = nullptr;

  private:
    void BuildObjects();
    void BuildTimers(Scheduler& scheduler);

    const LevelLayout& layout_;
    LevelState& state_;
    GameValues& values_;
    std::vector<std::unique_ptr<Timer>> ownedTimers_;
};

// The level screen's name: frmLevel1 to frmLevel5.
std::string LevelScreenName(int level);

} // namespace md
