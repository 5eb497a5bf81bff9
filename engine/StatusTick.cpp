// The status tick (tmrUpdate, 30 ms): the lives and points labels, coins, the key and the door,
// and the airtank refill.
#include "engine/LevelScreen.h"

namespace md {

void LevelScreen::tmrUpdate_Timer() {
    GameValues& v = host_.Values();
    const bool playing = s_.Paused == 0;

    lblLives.Caption = "LIVES:  " + std::to_string(v.Lives);

    for (int i = 0; i < shpCoin.Count(); ++i) {
        std::int16_t& present = s_.CoinPresent[static_cast<std::size_t>(i)];
        if (TouchesMiner(shpCoin[i]) && present == True && s_.Dying == 0 && playing) {
            present = False;
            CollectCoin(i);
        }
    }

    lblPoints.Caption = std::to_string(v.Points);

    // The key opens the door: the locked door goes, the doorway and its handle show.
    if (TouchesMiner(imgKey) && playing) {
        imgKey.Visible = false;
        imgDoorOpen.Visible = false;
        imgDoorClosed.Visible = true;
        shpHandle.Visible = true;
    }

    if (TouchesMiner(imgDoorClosed) && s_.LevelWon == 0 && s_.Jetting == 0 && playing &&
        !tmrDead->Enabled() && !imgKey.Visible)
        WinLevel();

    if (TouchesMiner(imgAirtank) && playing && imgAirtank.Visible) s_.Air = kFullAir;
}

void LevelScreen::CollectCoin(int index) {
    TegoSoundCoin.Seek(0);
    if (host_.Values().SoundOn == True) TegoSoundCoin.Play();
    shpCoin[index].Visible = false;
    host_.Values().Points += 100;
}

} // namespace md
