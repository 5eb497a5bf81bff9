#include "levels/BatKingFight.h"

#include "sound/SoundPlayer.h"
#include "ui/Scheduler.h"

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

// The fight's own variables, in the order of BatKingVariables().
constexpr std::size_t kKingFrame = 0;
constexpr std::size_t kStalactiteArmed = 1;

class BatKingFight : public LevelFight {
  public:
    explicit BatKingFight(FightSite& level)
        : site_(level), o_(level.ObjectSet()), t_(level.TimerSet()), snd_(level.SoundSet()),
          s_(level.State()), KingFrame(s_.Fight.at(kKingFrame)),
          StalactiteArmed(s_.Fight.at(kStalactiteArmed)) {
        t_.tmrBatKingSwap->OnTick = [this] { tmrBatKingSwap_Timer(); };
        t_.tmrDrop->OnTick = [this] { tmrDrop_Timer(); };
        snd_.TegoSound2->PlayDone = [this] { site_.LoopAtEnd(*snd_.TegoSound2); };
    }

    // The level start's own steps: the guano speed the hanging stalactites give, the fight's
    // flags, and the minions lined up under the Bat King.
    void AfterStart() override {
        if (o_.imgStag[0].Visible) s_.GuanoSpeed = kGuanoSpeeds[0];
        if (!o_.imgStag[0].Visible) s_.GuanoSpeed = kGuanoSpeeds[1];
        if (!o_.imgStag[1].Visible) s_.GuanoSpeed = kGuanoSpeeds[2];
        s_.KingDefeated = False;
        StalactiteArmed = False;
        s_.ElevatorCanRise = True;
        for (int i = 0; i < o_.shpBat.Count(); ++i) {
            o_.shpBat[i].Top = kMinionTop;
            o_.shpBat[i].Left = kMinionLeft + static_cast<float>(i) * o_.shpBat[0].Width;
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
        GameValues& v = site_.Values();
        o_.lblWin.Caption = site_.Params().winText;
        site_.BringToFront(o_.lblWin);
        o_.lblWin.Visible = true;
        v.CurrentLevel = 6;
        if (v.HighestLevel < 6) v.HighestLevel = 6;
        site_.SaveProgress();
    }

    SoundPlayer& Tune() override { return s_.KingDefeated == True ? *snd_.TegoSound2 : *snd_.TegoSound; }

  private:
    bool Playing() const { return s_.Paused == 0; }
    bool SoundOn() { return site_.Values().SoundOn == True; }

    // The Bat King and his crown follow the first minion.
    void Follow() {
        o_.imgBatKing1.Left = o_.shpBat[0].Left + kKingOffset;
        o_.imgBatKing2.Left = o_.shpBat[0].Left + kKingOffset;
        o_.imgCrown.Left = o_.imgBatKing1.Left + kCrownOffset;
    }

    // The armed stalactite falls; reaching the Bat King it hits him and is gone.
    void Stalactite() {
        if (StalactiteArmed != True || !Playing()) return;
        for (int i = 0; i < o_.imgStag.Count(); ++i) {
            DisplayObject& stag = o_.imgStag[i];
            if (!stag.Visible) continue;
            stag.Top = stag.Top + kStalactiteStep;
            if (i < 2) s_.GuanoSpeed = kGuanoSpeeds[i + 1];
            if (stag.Top + stag.Height > o_.imgBatKing1.Top) {
                stag.Visible = false;
                Hurt(i == 0);
                StalactiteArmed = False;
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
        SoundPlayer& hurt = *snd_.TegoSoundHurt;
        if (hurt.Mode() == SoundPlayer::kPlaying) return;
        if (first)
            hurt.Open(site_.SoundFolder() / "Hurt.wav");
        else
            hurt.Seek(0);
        if (SoundOn()) hurt.Play();
    }

    // Stepping on the green button arms the next stalactite and turns the other button green.
    void Buttons() {
        for (int i : {0, 1}) {
            DisplayObject& button = o_.shpButton[i];
            if (site_.TouchesMiner(button) && Playing() && button.Visible &&
                button.FillColor == colors::Green) {
                o_.shpButton[1 - i].FillColor = colors::Green;
                button.FillColor = colors::Red;
                StalactiteArmed = True;
                return;
            }
        }
    }

    void Crown() {
        if (site_.TouchesMiner(o_.imgCrown) && Playing() && !o_.imgBatKing1.Visible &&
            !o_.imgBatKing2.Visible && o_.imgCrown.Visible) {
            o_.imgCrown.Visible = false;
            AddPoints(site_.Values(), kCrownBonus);
        }
    }

    void BatKingDefeated() {
        GameValues& v = site_.Values();
        o_.lblCommands.Visible = false;
        t_.tmrPoop->SetEnabled(false);
        t_.tmrBatKingSwap->SetEnabled(false);
        o_.shpButton[0].Visible = false;
        o_.shpButton[1].Visible = false;
        s_.ElevatorCanRise = False;
        for (int i = 0; i < o_.shpBat.Count(); ++i) {
            o_.shpPoop[i].Visible = false;
            o_.shpBat[i].Visible = false;
        }
        o_.imgBatKing1.Visible = false;
        o_.imgBatKing2.Visible = false;
        t_.tmrDrop->SetEnabled(true);
        for (int i = 0; i < o_.shpCoin.Count(); ++i) {
            s_.CoinPresent[static_cast<std::size_t>(i)] = False;
            o_.shpCoin[i].Visible = false;
        }
        snd_.TegoSound->Seek(0);
        snd_.TegoSoundDeath->Seek(0);
        t_.tmrAirtank->SetEnabled(false);
        o_.imgAirtank.Visible = false;
        AddPoints(v, static_cast<std::int16_t>(v.Lives * 500));
        o_.lblPoints.Caption = std::to_string(v.Points);
        if (snd_.TegoSound2->Mode() != SoundPlayer::kPlaying) {
            snd_.TegoSound2->Open(site_.SoundFolder() / "Win.wav");
            if (SoundOn()) snd_.TegoSound2->Play();
        }
    }

    void tmrBatKingSwap_Timer() {
        o_.imgBatKing1.Visible = KingFrame != 0;
        o_.imgBatKing2.Visible = KingFrame == 0;
        KingFrame = static_cast<std::int16_t>(1 - KingFrame);
    }

    // The crown and the key fall to their rests; no pause stops them.
    void tmrDrop_Timer() {
        if (o_.imgKey.Top < kKeyRest) o_.imgKey.Top = o_.imgKey.Top + kDropStep;
        if (o_.imgCrown.Top < kCrownRest) o_.imgCrown.Top = o_.imgCrown.Top + kDropStep;
        if (o_.imgKey.Top >= kKeyRest && o_.imgCrown.Top >= kCrownRest) t_.tmrDrop->SetEnabled(false);
    }

    FightSite& site_;
    LevelObjects& o_;
    LevelTimers& t_;
    LevelPlayers& snd_;
    LevelState& s_;
    std::int16_t& KingFrame;
    std::int16_t& StalactiteArmed;
};

} // namespace

std::unique_ptr<LevelFight> MakeBatKingFight(FightSite& level) {
    return std::make_unique<BatKingFight>(level);
}

std::vector<const char*> BatKingVariables() {
    return {"KingFrame", "StalactiteArmed"};
}

} // namespace md
