// The state variables of a level screen. They come into being, all 0, the first time the screen is
// used, and outlive its unloading; the level start resets the ones it sets.
#pragma once

#include <cstdint>
#include <vector>

namespace md {

struct LevelState {
    std::int16_t Paused = 0;
    std::int16_t LevelWon = 0;
    std::int16_t Dying = 0;
    std::int16_t DeathTicks = 0;
    std::int16_t Air = 0;
    std::int16_t OnGround = 0;
    std::int16_t FallTicks = 0;
    std::int16_t ElevatorCanRise = 0;
    std::int16_t Jetting = 0;
    std::int16_t JetTicks = 0;
    std::int16_t BurstCount = 0;
    std::int16_t WalkFrame = 0;
    std::int16_t BatFrame = 0;
    std::int16_t KingDefeated = 0;         // read by the keyboard and the world tick where a level says so
    std::int16_t GuanoSpeed = 0;           // the guano's fall where a level says so
    std::vector<std::int16_t> BatPatrol;   // one per bat
    std::vector<std::int16_t> CoinPresent; // one per coin
    std::vector<std::int16_t> OnElevator;  // one per elevator
    // The variables of a level's fight, in the order of its layout's `fightVariables`.
    std::vector<std::int16_t> Fight;
};

} // namespace md
