// The status tick (tmrUpdate, 30 ms): the lives and points labels, coins, the key and the door,
// and the airtank refill.
#include "engine/LevelScreen.h"

namespace md {

void LevelScreen::tmrUpdate_Timer() {
    GameValues& v = host_.Values();
    const bool playing = s_.Paused == 0;

    lblLives.Caption = "LIVES:  " + std::to_string(v.Lives);

    for (int i = 0; i < shpCoin.Count() && s_.Dying == 0 && playing; ++i) {
        std::int16_t& present = s_.CoinPresent[static_cast<std::size_t>(i)];
        if (present == True && TouchesMiner(shpCoin[i])) {
            present = False;
            CollectCoin(i);
        }
    }

    lblPoints.Caption = std::to_string(v.Points);

    // The key opens the door: the locked door goes, the doorway and its handle show. Where a
    // crown is the prize, the door opens only once the crown is taken too.
    const bool crownTaken = !p_.crownLocksDoor || !imgCrown.Visible;
    if (TouchesMiner(imgKey) && playing) {
        imgKey.Visible = false;
        if (crownTaken) {
            imgDoorOpen.Visible = false;
            imgDoorClosed.Visible = true;
            shpHandle.Visible = true;
        }
    }

    const bool notWon = p_.doorWaitsForWinLabel ? !lblWin.Visible : s_.LevelWon == 0;
    if (TouchesMiner(imgDoorClosed) && notWon && s_.Jetting == 0 && playing && !tmrDead->Enabled() &&
        !imgKey.Visible && crownTaken)
        WinLevel();

    for (DisplayObject LevelObjects::*member : p_.airtanks) {
        const DisplayObject& tank = this->*member;
        if (TouchesMiner(tank) && playing && tank.Visible) s_.Air = kFullAir;
    }

    if (fight_) fight_->AfterStatusTick();
}

void LevelScreen::CollectCoin(int index) {
    TegoSoundCoin->Seek(0);
    if (host_.Values().SoundOn == True) TegoSoundCoin->Play();
    shpCoin[index].Visible = false;
    AddPoints(host_.Values(), 100);
}

} // namespace md
