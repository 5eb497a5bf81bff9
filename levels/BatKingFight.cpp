#include "levels/BatKingFight.h"

#include "engine/LevelScreen.h"

namespace md {

namespace {

constexpr float kKingOffset = 60;    // the Bat King's Left from minion 0's
constexpr float kCrownOffset = 4980; // the crown's Left from the Bat King's
constexpr float kMinionTop = 2790;
constexpr float kMinionLeft = 4200;
constexpr float kStalactiteStep = 100;
constexpr std::int16_t kGuanoSpeeds[3] = {90, 105, 120};
constexpr std::int32_t kCrownBonus = 5000;
constexpr float kKeyRest = 8400; // where the key and the crown come to rest after the defeat
constexpr float kCrownRest = 7620;
constexpr float kDropStep = 30;

class BatKingFight : public LevelFight {
  public:
    explicit BatKingFight(LevelScreen& level) : l_(level), s_(level.State()) {
        l_.tmrBatKingSwap->OnTick = [this] { tmrBatKingSwap_Timer(); };
        l_.tmrDrop->OnTick = [this] { tmrDrop_Timer(); };
        l_.TegoSound2->PlayDone = [this] { l_.LoopAtEnd(*l_.TegoSound2); };
    }

    // The level start's own steps: the guano speed the hanging stalactites give, the fight's
    // flags, and the minions lined up under the Bat King.
    void AfterStart() override {
        if (l_.imgStag[0].Visible) s_.GuanoSpeed = kGuanoSpeeds[0];
        if (!l_.imgStag[0].Visible) s_.GuanoSpeed = kGuanoSpeeds[1];
        if (!l_.imgStag[1].Visible) s_.GuanoSpeed = kGuanoSpeeds[2];
        s_.KingDefeated = False;
        s_.StalactiteArmed = False;
        s_.ElevatorCanRise = True;
        for (int i = 0; i < l_.shpBat.Count(); ++i) {
            l_.shpBat[i].Top = kMinionTop;
            l_.shpBat[i].Left = kMinionLeft + static_cast<float>(i) * l_.shpBat[0].Width;
        }
    }

    void AfterStatusTick() override {
        Follow();
        Stalactite();
        Buttons();
        Crown();
    }

    // The last win: back to the menu on Space, a champion. The life bonus came with the defeat.
    void WinLevel() override {
        GameValues& v = l_.Host().Values();
        l_.lblWin.Caption = l_.Params().winText;
        l_.ZOrder(l_.lblWin);
        l_.lblWin.Visible = true;
        v.CurrentLevel = 6;
        if (v.HighestLevel < 6) v.HighestLevel = 6;
        l_.Host().SaveProgress();
    }

    SoundPlayer& Tune() override { return s_.KingDefeated == True ? *l_.TegoSound2 : *l_.TegoSound; }

  private:
    bool Playing() const { return s_.Paused == 0; }
    bool SoundOn() { return l_.Host().Values().SoundOn == True; }

    // The Bat King and his crown follow the first minion.
    void Follow() {
        l_.imgBatKing1.Left = l_.shpBat[0].Left + kKingOffset;
        l_.imgBatKing2.Left = l_.shpBat[0].Left + kKingOffset;
        l_.imgCrown.Left = l_.imgBatKing1.Left + kCrownOffset;
    }

    // The armed stalactite falls; reaching the Bat King it hits him and is gone.
    void Stalactite() {
        if (s_.StalactiteArmed != True || !Playing()) return;
        for (int i = 0; i < l_.imgStag.Count(); ++i) {
            DisplayObject& stag = l_.imgStag[i];
            if (!stag.Visible) continue;
            stag.Top = stag.Top + kStalactiteStep;
            if (i < 2) s_.GuanoSpeed = kGuanoSpeeds[i + 1];
            if (stag.Top + stag.Height > l_.imgBatKing1.Top) {
                stag.Visible = false;
                Hurt(i == 0);
                s_.StalactiteArmed = False;
                if (i == 2) {
                    s_.KingDefeated = True;
                    BatKingDefeated();
                }
            }
            return;
        }
    }

    // The first hit opens the hurt sound, the later ones rewind it; a cry still sounding is not
    // cut short.
    void Hurt(bool first) {
        SoundPlayer& hurt = *l_.TegoSoundHurt;
        if (hurt.Mode() == SoundPlayer::kPlaying) return;
        if (first)
            hurt.Open(l_.Host().Folder() / "Hurt.wav");
        else
            hurt.Seek(0);
        if (SoundOn()) hurt.Play();
    }

    // Stepping on the green button arms the next stalactite and turns the other button green.
    void Buttons() {
        for (int i : {0, 1}) {
            DisplayObject& button = l_.shpButton[i];
            if (l_.TouchesMiner(button) && Playing() && button.Visible && button.FillColor == colors::Green) {
                l_.shpButton[1 - i].FillColor = colors::Green;
                button.FillColor = colors::Red;
                s_.StalactiteArmed = True;
                return;
            }
        }
    }

    void Crown() {
        if (l_.TouchesMiner(l_.imgCrown) && Playing() && !l_.imgBatKing1.Visible && !l_.imgBatKing2.Visible &&
            l_.imgCrown.Visible) {
            l_.imgCrown.Visible = false;
            AddPoints(l_.Host().Values(), kCrownBonus);
        }
    }

    void BatKingDefeated() {
        GameValues& v = l_.Host().Values();
        l_.lblCommands.Visible = false;
        l_.tmrPoop->SetEnabled(false);
        l_.tmrBatKingSwap->SetEnabled(false);
        l_.shpButton[0].Visible = false;
        l_.shpButton[1].Visible = false;
        s_.ElevatorCanRise = False;
        for (int i = 0; i < l_.shpBat.Count(); ++i) {
            l_.shpPoop[i].Visible = false;
            l_.shpBat[i].Visible = false;
        }
        l_.imgBatKing1.Visible = false;
        l_.imgBatKing2.Visible = false;
        l_.tmrDrop->SetEnabled(true);
        for (int i = 0; i < l_.shpCoin.Count(); ++i) {
            s_.CoinPresent[static_cast<std::size_t>(i)] = False;
            l_.shpCoin[i].Visible = false;
        }
        l_.TegoSound->Seek(0);
        l_.TegoSoundDeath->Seek(0);
        l_.tmrAirtank->SetEnabled(false);
        l_.imgAirtank.Visible = false;
        AddPoints(v, static_cast<std::int16_t>(v.Lives * 500));
        l_.lblPoints.Caption = std::to_string(v.Points);
        if (l_.TegoSound2->Mode() != SoundPlayer::kPlaying) {
            l_.TegoSound2->Open(l_.Host().Folder() / "Win.wav");
            if (SoundOn()) l_.TegoSound2->Play();
        }
    }

    void tmrBatKingSwap_Timer() {
        l_.imgBatKing1.Visible = s_.KingFrame != 0;
        l_.imgBatKing2.Visible = s_.KingFrame == 0;
        s_.KingFrame = static_cast<std::int16_t>(1 - s_.KingFrame);
    }

    // The crown and the key fall to their rests; no pause stops them.
    void tmrDrop_Timer() {
        if (l_.imgKey.Top < kKeyRest) l_.imgKey.Top = l_.imgKey.Top + kDropStep;
        if (l_.imgCrown.Top < kCrownRest) l_.imgCrown.Top = l_.imgCrown.Top + kDropStep;
        if (l_.imgKey.Top >= kKeyRest && l_.imgCrown.Top >= kCrownRest) l_.tmrDrop->SetEnabled(false);
    }

    LevelScreen& l_;
    LevelState& s_;
};

} // namespace

std::unique_ptr<LevelFight> MakeBatKingFight(LevelScreen& level) {
    return std::make_unique<BatKingFight>(level);
}

} // namespace md
