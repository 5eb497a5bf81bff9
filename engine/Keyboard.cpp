// The level keyboard: walking and elevator keys, the jetpack, the four dialogs, the sound switch,
// and pausing for a dialog.
#include "engine/LevelScreen.h"

namespace md {

namespace {

bool Ctrl(int code, int shift, int letter) {
    return code == letter && shift == keys::CtrlMask;
}

constexpr const char* kPauseText =
    "Would you like to resume your game?\r\n\r\nYES to resume.\r\n\r\nNO to return to the menu.";

} // namespace

bool LevelScreen::Won() const {
    return (p_.wonFlag == WonFlag::KingDefeated ? s_.KingDefeated : s_.LevelWon) != 0;
}

// The quit, new-game and restart boxes: the level pauses first unless it is won, Yes acts, and
// No resumes what the box paused.
void LevelScreen::AskPausing(const char* title, std::string text, std::function<void()> onYes) {
    const bool paused = !Won();
    if (paused) PauseResume(PauseMode::Pause);
    host_.Ask({title, std::move(text), Buttons::YesNo, [this, paused, onYes = std::move(onYes)](Answer a) {
                   if (a == Answer::Yes)
                       onYes();
                   else if (paused)
                       PauseResume(PauseMode::Resume);
               }});
}

// The level's keys, in the order the game tests them; a key that opens a box or leaves the level
// is tested no further.
void LevelScreen::KeyDown(int code, int shift) {
    if (QuitKey(code, shift) || NewGameKey(code, shift) || WalkPauseOrJetKey(code, shift)) return;
    ElevatorKeys(code, shift);
    if (NextLevelKey(code)) return;
    SoundKey(code, shift);
    RestartKey(code, shift);
}

// Ctrl-X asks whether to quit.
bool LevelScreen::QuitKey(int code, int shift) {
    if (!Ctrl(code, shift, keys::X) || s_.Paused != 0) return false;
    AskPausing("Murkdelve -- Quit Game?", "Are you sure you want to exit?", [this] { host_.ExitProgram(); });
    return true;
}

// Ctrl-N asks whether to start a new game.
bool LevelScreen::NewGameKey(int code, int shift) {
    if (!Ctrl(code, shift, keys::N) || s_.Paused != 0) return false;
    AskPausing("Murkdelve -- New Game?", p_.newGameText, [this] { host_.NewGame(); });
    return true;
}

// Walking, the pause box and the jetpack: the first that matches. True when the pause box opened.
bool LevelScreen::WalkPauseOrJetKey(int code, int shift) {
    const bool won = Won();
    const bool mayWalk = s_.Dying == 0 && s_.Paused == 0 && !(won && p_.wonStopsWalking);
    if ((code == keys::A || code == keys::Left) && mayWalk) {
        tmrA->SetEnabled(true);
    } else if ((code == keys::D || code == keys::Right) && mayWalk) {
        tmrD->SetEnabled(true);
    } else if ((Ctrl(code, shift, keys::P) || code == keys::Esc) && !won && s_.Paused == 0 &&
               !tmrDead->Enabled()) {
        PauseResume(PauseMode::Pause);
        host_.Ask({"Murkdelve -- Game Paused", kPauseText, Buttons::YesNo, [this](Answer a) {
                       if (a == Answer::No)
                           host_.ReturnToMenu();
                       else
                           PauseResume(PauseMode::Resume);
                   }});
        return true;
    } else if (code == keys::Space && s_.Paused == 0) {
        JetpackPress();
    }
    return false;
}

// W or Up, S or Down move the elevator the miner stands on.
void LevelScreen::ElevatorKeys(int code, int shift) {
    for (int i = 0; i < shpElevator.Count(); ++i) {
        if (s_.Paused != 0 || s_.OnElevator[static_cast<std::size_t>(i)] != True) continue;
        if (code == keys::W || code == keys::Up) ElevatorUpKey(i);
        if (code == keys::Down || (code == keys::S && shift != keys::CtrlMask)) ElevatorDownKey(i);
    }
}

// Space once the level is won goes on to the next level.
bool LevelScreen::NextLevelKey(int code) {
    if (s_.Paused != 0 || code != keys::Space || !lblWin.Visible) return false;
    GoToNextLevel();
    return true;
}

// Ctrl-S switches the sound off and on.
void LevelScreen::SoundKey(int code, int shift) {
    if (!Ctrl(code, shift, keys::S)) return;
    GameValues& v = host_.Values();
    const bool wasOn = v.SoundOn == True;
    v.SoundOn = wasOn ? False : True;
    if (wasOn)
        for (SoundPlayer* player : Players()) player->Stop();
    else
        Tune().Play();
}

// Ctrl-R asks whether to restart the level, where the level allows it.
void LevelScreen::RestartKey(int code, int shift) {
    if (!p_.canRestart || !Ctrl(code, shift, keys::R) || s_.Paused != 0) return;
    AskPausing("Murkdelve -- Restart Level?", "Do you want to begin a new game on this level?",
               [this] { host_.RestartLevel(Number()); });
}

void LevelScreen::KeyUp(int code, int) {
    if (s_.Paused != 0) return;
    if (code == keys::A || code == keys::Left) tmrA->SetEnabled(false);
    if (code == keys::D || code == keys::Right) tmrD->SetEnabled(false);
    if (code == keys::W || code == keys::Up) tmrElevatorUp->SetEnabled(false);
    if (code == keys::S || code == keys::Down) tmrElevatorDown->SetEnabled(false);
}

void LevelScreen::PauseResume(PauseMode mode) {
    // The five world timers; the fifth is the level's animation.
    const std::vector<Timer*> world{tmrUpdate, tmrAirtank, tmrPoop, tmrGrav, this->*p_.animationTimer};
    if (mode == PauseMode::Pause) {
        s_.Paused = True;
        for (Timer* t : world) t->SetEnabled(false);
        for (SoundPlayer* player : Players()) player->Stop();
        for (Timer* t : {tmrA, tmrD, tmrElevatorUp, tmrElevatorDown}) t->SetEnabled(false);
    } else {
        s_.Paused = False;
        for (Timer* t : world) t->SetEnabled(true);
        if (host_.Values().SoundOn == True) TegoSound->Play();
    }
}

} // namespace md
