// The level's sound: the music loop, and the music's return when the death sound ends.
#include "engine/LevelScreen.h"

namespace md {

// Every player of the level, in the order a pause stops them.
std::vector<SoundPlayer*> LevelScreen::Players() {
    std::vector<SoundPlayer*> players;
    for (const PlayerLayout& p : layout_.players) players.push_back((this->*p.player).get());
    return players;
}

SoundPlayer& LevelScreen::Tune() {
    return fight_ ? fight_->Tune() : *TegoSound;
}

void LevelScreen::TegoSound_PlayDone() {
    LoopAtEnd(*TegoSound);
}

// A tune that has reached its end starts again from the top.
void LevelScreen::LoopAtEnd(SoundPlayer& tune) {
    if (tune.Mode() != SoundPlayer::kPlaying) return;
    tune.Seek(0);
    if (host_.Values().SoundOn == True) tune.Play();
}

void LevelScreen::TegoSoundDeath_PlayDone() {
    const GameValues& v = host_.Values();
    if (TegoSound->Mode() != SoundPlayer::kPlaying && s_.Paused == 0 && v.SoundOn == True && v.Lives != 0)
        TegoSound->Play();
}

} // namespace md
