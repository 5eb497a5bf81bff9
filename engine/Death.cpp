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

    // Blink between the death pose and the standing pose of the side he faces.
    if ((imgGuy[2].Visible || imgGuy[4].Visible) && playing) {
        imgGuy[2].Visible = false;
        imgGuy[4].Visible = false;
        imgGuy[8].Visible = true;
    } else if (imgGuy[8].Visible) {
        imgGuy[8].Visible = false;
        imgGuy[2].Visible = true;
    }
    if ((imgGuy[1].Visible || imgGuy[3].Visible) && playing) {
        imgGuy[1].Visible = false;
        imgGuy[3].Visible = false;
        imgGuy[7].Visible = true;
    } else if (imgGuy[7].Visible) {
        imgGuy[7].Visible = false;
        imgGuy[1].Visible = true;
    }

    for (Timer* t : {tmrA, tmrD, tmrElevatorUp, tmrElevatorDown}) t->SetEnabled(false);

    if (v.Lives == 0 && s_.DeathTicks >= 22 && playing) {
        host_.GameOver();
        return;
    }
    if (v.Lives < 1 || s_.DeathTicks < 22 || !playing) return;

    // Respawn.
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
    for (int i = 2; i <= 8; ++i) imgGuy[i].Visible = false;
    imgGuy[1].Visible = true;
}

} // namespace md
