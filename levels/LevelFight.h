// What a level adds to the engine beyond its data: level 5's fight. The fight sees its level only
// through FightSite, which the level screen implements; the engine calls the fight at a few named
// points and knows nothing else of it.
#pragma once

#include "levels/LevelLayout.h"
#include "levels/LevelState.h"
#include "shell/GameValues.h"

#include <filesystem>

namespace md {

class SoundPlayer;

// The level as a fight sees it.
class FightSite {
  public:
    virtual LevelObjects& ObjectSet() = 0;
    virtual LevelTimers& TimerSet() = 0;
    virtual LevelPlayers& SoundSet() = 0;
    virtual const LevelParams& Params() const = 0;
    virtual LevelState& State() = 0;
    virtual GameValues& Values() = 0;
    // Where the sound files are.
    virtual const std::filesystem::path& SoundFolder() const = 0;
    virtual void SaveProgress() = 0;
    // Puts an object in front of every other.
    virtual void BringToFront(DisplayObject& object) = 0;
    // The loop of a tune, run when it reaches its end.
    virtual void LoopAtEnd(SoundPlayer& tune) = 0;
    // The miner's box overlaps the object's.
    virtual bool TouchesMiner(const DisplayObject& object) const = 0;

  protected:
    ~FightSite() = default;
};

class LevelFight {
  public:
    virtual ~LevelFight() = default;
    // After the level start.
    virtual void AfterStart() = 0;
    // At the end of every status tick.
    virtual void AfterStatusTick() = 0;
    // The level's own win, in place of the engine's.
    virtual void WinLevel() = 0;
    // The tune that Ctrl-S switches back on.
    virtual SoundPlayer& Tune() = 0;
};

} // namespace md
