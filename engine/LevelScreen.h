// A level screen: the objects of its layout, its timers, its sound players, and the routines that
// play the level. Each routine family lives in a file of its own in this folder.
#pragma once

#include "engine/LevelHost.h"
#include "levels/LevelFight.h"
#include "levels/LevelLayout.h"
#include "levels/LevelState.h"
#include "ui/Keys.h"
#include "ui/Screen.h"

#include <functional>
#include <memory>
#include <vector>

namespace md {

// What PauseResume does.
enum class PauseMode { Pause, Resume };
// Which way MoveGuy moves the miner.
enum class Direction { Horizontal, Vertical };

class LevelScreen final : public Screen,
                          public LevelObjects,
                          public LevelTimers,
                          public LevelPlayers,
                          private FightSite {
  public:
    static constexpr float kWidth = 15360;
    static constexpr float kHeight = 11520;
    static constexpr std::int16_t kFullAir = 2775;

    // Builds the screen fresh from its layout: every object and timer with its design values.
    // The level start (Form_Load) is run by the game once the screen is built.
    LevelScreen(const LevelLayout& layout, Scheduler& clock, LevelState& state, LevelHost& host);
    ~LevelScreen() override;

    const LevelLayout& Layout() const { return layout_; }
    bool HidesPointer() const override { return true; }
    int Number() const { return layout_.number; }
    LevelState& State() override { return s_; }
    // Unique for the run: tells a screen from a later copy of the same level.
    std::uint64_t Serial() const { return serial_; }

    // Stops every timer and sound for good; the screen is being unloaded.
    void Unload();

    // The level start.
    void Form_Load();

    // Keyboard.
    void KeyDown(int keyCode, int shift) override;
    void KeyUp(int keyCode, int shift) override;
    void PauseResume(PauseMode mode);

    // Moving the miner.
    void MoveGuy(Direction direction, std::int32_t distance);

    // Timer handlers.
    void tmrGrav_Timer();
    void tmrA_Timer();
    void tmrD_Timer();
    void tmrJump_Timer();
    void tmrUpdate_Timer();
    void tmrAirtank_Timer();
    void tmrDead_Timer();
    void tmrElevator_Timer();
    void tmrElevatorUp_Timer();
    void tmrElevatorDown_Timer();
    void tmrBatAnimation_Timer();
    void tmrPoop_Timer();

    // Procedures.
    void JetpackPress();
    void CollectCoin(int index);
    void WinLevel();
    void GoToNextLevel();
    void StartDeath();
    void ElevatorUpKey(int elevator);
    void ElevatorDownKey(int elevator);
    void ElevatorsToStart();

    // Sound.
    void TegoSound_PlayDone();
    void TegoSoundDeath_PlayDone();
    std::vector<SoundPlayer*> Players();

    // The tune that plays now: the music, or level 5's victory tune after the fight.
    SoundPlayer& Tune();
    // The loop of a tune, run when it reaches its end: the music's, and level 5's victory tune's.
    void LoopAtEnd(SoundPlayer& tune) override;
    const LevelParams& Params() const override { return p_; }
    LevelHost& Host() { return host_; }
    bool TouchesMiner(const DisplayObject& r) const override {
        const DisplayObject& m = imgGuy[kGuyBox];
        return r.Left + r.Width > m.Left && m.Width + m.Left > r.Left && r.Top + r.Height > m.Top &&
               m.Height + m.Top > r.Top;
    }

  private:
    // The rest of what a fight sees of its level.
    LevelObjects& ObjectSet() override { return *this; }
    LevelTimers& TimerSet() override { return *this; }
    LevelPlayers& SoundSet() override { return *this; }
    GameValues& Values() override { return host_.Values(); }
    const std::filesystem::path& SoundFolder() const override { return host_.Folder(); }
    void SaveProgress() override { host_.SaveProgress(); }
    void BringToFront(DisplayObject& object) override { ZOrder(object); }

    void BuildObjects();
    void BuildTimers(Scheduler& clock);
    void AskPausing(const char* title, std::string text, std::function<void()> onYes);
    // The key-down handler's steps; those that return true have opened a box or left the level.
    bool QuitKey(int code, int shift);
    bool NewGameKey(int code, int shift);
    bool WalkPauseOrJetKey(int code, int shift);
    void ElevatorKeys(int code, int shift);
    bool NextLevelKey(int code);
    void SoundKey(int code, int shift);
    void RestartKey(int code, int shift);
    void BuildPlayers();
    // The world tick's steps, in the order it takes them.
    void GatherGrounds();
    void StandOnGrounds();
    void StopDescentAtFloor();
    void GuanoBackUnderBats();
    bool GuanoLanded(const DisplayObject& drop) const;
    void StandOnElevators();
    void Fall();
    void BatPatrol();
    // The death tick's.
    void BlinkDeathPose(bool playing);
    void Respawn();
    // All eight frames to the level's start place.
    void MinerToStart();
    // The flag the keyboard reads as "the level is won".
    bool Won() const;
    int GuanoFall() const { return p_.guanoFallsAtGuanoSpeed ? s_.GuanoSpeed : p_.guanoFall; }
    const ElevatorParams& Elevator(int i) const;
    float DescentLimit(int i) const;
    void SetElevatorTop(int i, float top);

    const LevelLayout& layout_;
    const LevelParams& p_;
    LevelState& s_;
    LevelHost& host_;
    std::uint64_t serial_;
    std::vector<std::unique_ptr<Timer>> ownedTimers_;
    std::unique_ptr<LevelFight> fight_; // level 5's Bat King fight
    // The grounds as the world tick gathers them.
    struct GroundSpans {
        std::vector<float> top, left, right;
    } grounds_;
};

// The air gauge's reading: "FULL", "EMPTY" or a percentage such as "99.9%".
std::string AirReading(std::int16_t air);

// The level screen's name: frmLevel1 to frmLevel5.
std::string LevelScreenName(int level);

} // namespace md
