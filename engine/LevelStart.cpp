// The level start, the win, and the way on to the next level.
#include "engine/LevelScreen.h"

namespace md {

void LevelScreen::Form_Load() {
    GameValues& v = host_.Values();

    std::string commands;
    // Lines are joined with CRLF and no trailing break: {"A","B"} gives "A\r\nB".
    for (const std::string& line : p_.commands) commands += (commands.empty() ? "" : "\r\n") + line;
    lblCommands.Caption = commands;

    // The music is opened only if it is not already playing and the saved current level is this
    // one, so a tune already playing carries on.
    if (TegoSound->Mode() != SoundPlayer::kPlaying && v.CurrentLevel == Number()) {
        TegoSound->Open(host_.Folder() / p_.music);
        if (v.SoundOn == True) TegoSound->Play();
    }
    if (TegoSoundCoin->Mode() != SoundPlayer::kPlaying) TegoSoundCoin->Open(host_.Folder() / "Coin.wav");
    if (TegoSoundDeath->Mode() != SoundPlayer::kPlaying) TegoSoundDeath->Open(host_.Folder() / "Death.wav");

    tmrPoop->SetEnabled(true);
    tmrAirtank->SetEnabled(true);

    s_.LevelWon = 0;
    s_.Paused = 0;
    s_.FallTicks = 0;
    for (Timer* t : {tmrElevatorUp, tmrElevatorDown, tmrJump, tmrD, tmrA, tmrDead}) t->SetEnabled(false);
    s_.Jetting = 0;
    lblWin.Visible = false;

    for (std::int16_t& patrol : s_.BatPatrol) patrol = 4;

    // With BurstCount at 3 and the miner not on the ground, a Space press raises it to 4, which
    // passes neither the <3 nor the <2 test, so no burst starts before he first lands.
    s_.BurstCount = 3;
    s_.OnGround = 0;

    MinerToStart();

    if (p_.startClearsDeathTicks) s_.DeathTicks = 0;
    s_.Dying = 0;
    s_.Air = kFullAir;

    ElevatorsToStart();

    // The coins come back only when the lives equal 2, the value GoToNextLevel sets; otherwise
    // CoinPresent keeps its earlier values.
    if (v.Lives == 2) {
        for (int i = 0; i < shpCoin.Count(); ++i) {
            s_.CoinPresent[static_cast<std::size_t>(i)] = True;
            shpCoin[i].Visible = true;
        }
    }

    if (p_.startSetsWalkFrame) s_.WalkFrame = 1;
    if (fight_) fight_->AfterStart();
}

void LevelScreen::WinLevel() {
    // A fight level wins through its own routine instead.
    if (fight_) {
        fight_->WinLevel();
        return;
    }
    GameValues& v = host_.Values();
    tmrA->SetEnabled(false);
    tmrD->SetEnabled(false);
    for (DisplayObject& frame : imgGuy) frame.Visible = false;
    s_.LevelWon = True;
    tmrAirtank->SetEnabled(false);
    lblCommands.Visible = false;
    lblWin.Caption = p_.winText;
    ZOrder(lblWin);
    lblWin.Visible = true;
    // The bonus is 500 per remaining life: 3 lives gives 1500 points.
    AddPoints(v, static_cast<std::int16_t>(v.Lives * 500));
    lblPoints.Caption = std::to_string(v.Points);
    v.CurrentLevel = static_cast<std::int16_t>(Number() + 1);
    // HighestLevel only ever rises and is saved straight away.
    if (v.HighestLevel < v.CurrentLevel) v.HighestLevel = v.CurrentLevel;
    host_.SaveProgress();
}

// After the last level the menu comes back with the lives as they are.
void LevelScreen::GoToNextLevel() {
    // A nextLevel of 0 means the menu. Every real next level starts with 2 lives, which makes
    // Form_Load show its coins.
    if (p_.nextLevel != 0) host_.Values().Lives = 2;
    host_.ShowNextLevel(p_.nextLevel);
}

} // namespace md
