// Death and respawn (tmrDead, 100 ms): the music stops, the death sound plays, the miner blinks
// for 2.2 seconds, then starts again with one life less, or the game is over.
#include "engine/LevelScreen.h"

#include <limits>

namespace md {

void LevelScreen::StartDeath() {
    if (tmrDead->Enabled()) return;
    tmrDead->SetEnabled(true);
    s_.DeathTicks = 0;
}

void LevelScreen::tmrDead_Timer() {
    GameValues& v = host_.Values();
    const bool playing = s_.Paused == 0;
    s_.Dying = True;
    // The count stops at its limit instead of wrapping, so a death held open by a dialog for an
    // hour still ends on the first tick after it.
    if (s_.DeathTicks < std::numeric_limits<std::int16_t>::max())
        s_.DeathTicks = static_cast<std::int16_t>(s_.DeathTicks + 1);
    if (s_.DeathTicks == 1) {
        TegoSound->Stop();
        TegoSoundDeath->Seek(0);
        if (v.SoundOn == True) TegoSoundDeath->Play();
    }
    BlinkDeathPose(playing);
    for (Timer* t : {tmrA, tmrD, tmrElevatorUp, tmrElevatorDown}) t->SetEnabled(false);

    // After 22 ticks: the game is over, or the miner starts again.
    if (s_.DeathTicks < 22 || !playing) return;
    if (v.Lives == 0) {
        host_.GameOver();
        return;
    }
    if (v.Lives > 0) Respawn();
}

// Blinks between the death pose and the standing pose of the side he faces.
void LevelScreen::BlinkDeathPose(bool playing) {
    const auto blink = [&](GuyFrame still, GuyFrame walk, GuyFrame dead) {
        if ((imgGuy[still].Visible || imgGuy[walk].Visible) && playing) {
            imgGuy[still].Visible = false;
            imgGuy[walk].Visible = false;
            imgGuy[dead].Visible = true;
        } else if (imgGuy[dead].Visible) {
            imgGuy[dead].Visible = false;
            imgGuy[still].Visible = true;
        }
    };
    blink(kGuyStillLeft, kGuyWalkLeft, kGuyDeadLeft);
    blink(kGuyStillRight, kGuyWalkRight, kGuyDeadRight);
}

// One life less: full air, the elevators and the miner back at their start, standing right.
void LevelScreen::Respawn() {
    GameValues& v = host_.Values();
    for (Timer* t : {tmrElevatorUp, tmrElevatorDown, tmrJump, tmrD, tmrA, tmrDead}) t->SetEnabled(false);
    s_.FallTicks = 0;
    s_.DeathTicks = 0;
    s_.Dying = False;
    s_.Air = kFullAir;
    shpAir.Width = kFullAir;
    lblAirPercent.Caption = "FULL";
    ElevatorsToStart();
    v.Lives = static_cast<std::int16_t>(v.Lives - 1);
    MinerToStart();
    for (DisplayObject& frame : imgGuy) frame.Visible = false;
    imgGuy[kGuyStillRight].Visible = true;
}

} // namespace md
