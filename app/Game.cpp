#include "app/Game.h"

#include "app/Names.h"
#include "levels/LevelLayout.h"
#include "shell/ProgressFile.h"
#include "shell/SystemFiles.h"
#include "sound/VirtualAudio.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace md {

Game::Game(std::filesystem::path folder, EnvReader env, const AudioFactory& audio)
    : folder_(std::move(folder)), soundFolder_(folder_), env_(std::move(env)) {
    if (audio) audio_ = audio(clock_);
    if (!audio_) audio_ = std::make_unique<VirtualAudio>(clock_);
    ShellHost& shell = *this;
    menu_ = std::make_unique<MenuScreen>(shell);
}

Game::~Game() {
    // Screens go before the audio output their players play through.
    graveyard_.clear();
    level_.reset();
}

void Game::Start() {
    menu_->Form_Load();
    menuVisible_ = true;
    Settle();
}

Screen* Game::Front() {
    if (ended_) return nullptr;
    if (level_) return level_.get();
    if (levelSelect_ && levelSelectVisible_) return levelSelect_.get();
    if (menuVisible_) return menu_.get();
    return nullptr;
}

void Game::OpenLevelSelect(bool show) {
    ShellHost& shell = *this;
    if (!levelSelect_) levelSelect_ = std::make_unique<LevelSelectScreen>(shell);
    levelSelect_->Form_Load();
    levelSelect_->FocusNumberBox();
    levelSelectVisible_ = show;
}

void Game::ShowLevel(int level) {
    const LevelLayout& layout = FindLevelLayout(level);
    UnloadLevel();
    LevelHost& host = *this;
    level_ = std::make_unique<LevelScreen>(layout, clock_, StateOf(level), host);
    level_->Form_Load();
}

void Game::UnloadLevel() {
    if (!level_) return;
    level_->Unload();
    graveyard_.push_back(std::move(level_));
}

void Game::End() {
    if (demo_ && !ended_) {
        Record("# the outcome");
        Record("print screen Lives Points CurrentLevel HighestLevel");
    }
    UnloadLevel();
    dialog_.reset();
    ended_ = true;
}

void Game::RecordDemo(std::ostream* out, std::function<void()> failed) {
    demo_ = out;
    demoFailed_ = std::move(failed);
    if (!demo_) return;
    demoAt_ = clock_.Now();
    *demo_ << "# A Murkdelve demo: murkdelve-sim plays it, MURKDELVE_DEMO=FILE plays it in the game.\n";
    if (demoAt_ > 0) *demo_ << "wait " << demoAt_ << '\n';
    *demo_ << "set Username " << script::QuoteText(values_.Username) << '\n'
           << "set HighestLevel " << values_.HighestLevel << '\n'
           << "set lblLoad.Visible " << (menu_->lblLoad.Visible ? "True" : "False") << '\n';
    FlushDemo();
}

void Game::Record(const std::string& line) {
    if (!demo_) return;
    if (clock_.Now() > demoAt_) {
        *demo_ << "wait " << clock_.Now() - demoAt_ << '\n';
        demoAt_ = clock_.Now();
    }
    *demo_ << line << '\n';
    FlushDemo(); // a demo cut short by a crash keeps all it had
}

void Game::FlushDemo() {
    demo_->flush();
    if (demo_->good()) return;
    demo_ = nullptr;
    if (demoFailed_) std::exchange(demoFailed_, {})();
}

SoundLog Game::TakeSoundLog() {
    return std::exchange(soundLog_, {});
}

void Game::Settle() {
    clock_.CountDispatch();
    graveyard_.clear();
}

void Game::KeyDown(int keyCode, int shift) {
    Record("keydown " + std::to_string(keyCode) + " " + std::to_string(shift));
    if (!dialog_)
        if (Screen* s = Front()) s->KeyDown(keyCode, shift);
    Settle();
}

void Game::KeyUp(int keyCode, int shift) {
    Record("keyup " + std::to_string(keyCode) + " " + std::to_string(shift));
    if (!dialog_)
        if (Screen* s = Front()) s->KeyUp(keyCode, shift);
    Settle();
}

void Game::KeyPress(int charCode) {
    Record("keypress " + std::to_string(charCode));
    if (!dialog_)
        if (Screen* s = Front()) s->KeyPress(charCode);
    Settle();
}

void Game::Click(const std::string& objectName) {
    Record("click " + objectName);
    if (!dialog_)
        if (Screen* s = Front()) s->Click(objectName);
    Settle();
}

void Game::Hover(const std::string& objectName) {
    Record("hover " + objectName);
    if (!dialog_)
        if (Screen* s = Front()) s->Hover(objectName);
    Settle();
}

void Game::AdvanceTo(Millis time) {
    clock_.AdvanceTo(time);
    graveyard_.clear();
}

void Game::Deliver(const std::function<void()>& event) {
    event();
    Settle();
}

void Game::Ask(Dialog dialog) {
    if (dialog_) return; // one modal box at a time; the keys that open one go to the open box
    dialog_ = std::move(dialog);
    // A box asked by a level goes with it; the menu and the level select live for the whole run.
    dialogOwner_ = level_ && Front() == level_.get() ? level_->Serial() : 0;
}

bool Game::AnswerDialog(Answer answer) {
    if (!dialog_ || !Accepts(dialog_->Buttons, answer)) return false;
    Record(answer == Answer::Yes ? "answer yes" : answer == Answer::No ? "answer no" : "answer ok");
    Dialog d = std::move(*dialog_);
    dialog_.reset();
    // The screen that asked may have gone in the meantime (a game over under an open box); then
    // the answer only closes the box.
    const bool ownerAlive = dialogOwner_ == 0 || (level_ && level_->Serial() == dialogOwner_);
    if (ownerAlive && d.onAnswer) d.onAnswer(answer);
    Settle();
    return true;
}

std::vector<std::filesystem::path> Game::ReadPlaces() const {
    std::vector<std::filesystem::path> places{folder_};
    for (const auto& f : dataFolders_)
        if (f != folder_) places.push_back(f);
    return places;
}

std::vector<std::filesystem::path> Game::WritePlaces() const {
    if (installed_) return dataFolders_;
    return ReadPlaces();
}

std::optional<std::int16_t> Game::ReadProgress(const std::string& username, bool& found) {
    std::optional<std::int16_t> best;
    found = false;
    for (const auto& place : ReadPlaces()) {
        const StoredLevel s = ReadStoredLevel(place, username);
        TellAbout(place, username, s);
        std::error_code ec;
        found = found || s.level || s.unreadable ||
                std::filesystem::exists(ProgressFilePath(place, username), ec);
        if (s.level && (!best || *s.level > *best)) best = s.level;
    }
    return best;
}

std::int16_t Game::LoadProgress(const std::string& username) {
    bool found = false;
    std::optional<std::int16_t> level = ReadProgress(username, found);
    // A player named by LOGNAME or USER had no name before those were read, and kept his progress
    // in the nameless file: it is his until he has a file of his own.
    if (!found && !username.empty() && NamedByLoginVariables(env_)) level = ReadProgress("", found);
    // Told now, not at the first win: progress that has nowhere to go.
    const auto places = WritePlaces();
    const bool somewhere = std::any_of(places.begin(), places.end(), [](const std::filesystem::path& p) {
        auto existing = p;
        std::error_code ec;
        while (!existing.empty() && !std::filesystem::exists(existing, ec) &&
               existing != existing.parent_path())
            existing = existing.parent_path();
        return system::CanWriteIn(existing);
    });
    if (places.empty())
        Tell("progress will not be kept: neither HOME nor XDG_DATA_HOME names a folder for it");
    else if (!somewhere)
        Tell("progress will not be kept: no folder for it can be written");
    return level.value_or(0);
}

// Beside the program where it can be written, unless the game is installed; else in the first of
// the player's data folders that takes it.
void Game::SaveProgress() {
    std::string tried;
    for (const auto& place : WritePlaces()) {
        std::error_code ec;
        if (place != folder_) std::filesystem::create_directories(place, ec);
        StoredLevel found;
        const bool saved = SaveLevel(place, values_.Username, values_.HighestLevel, &found);
        TellAbout(place, values_.Username, found);
        if (saved) return;
        tried += (tried.empty() ? "" : ", ") + place.string();
    }
    if (tried.empty())
        Tell("progress will not be kept: neither HOME nor XDG_DATA_HOME names a folder for it");
    else
        Tell("progress could not be saved in " + tried);
}

void Game::TellAbout(const std::filesystem::path& folder, const std::string& username, const StoredLevel& s) {
    const std::string file = ProgressFilePath(folder, username).string();
    if (!s.setAside.empty())
        Tell("the progress file " + file + " held no level; it was set aside as " + s.setAside.string());
    else if (s.unreadable)
        Tell("the progress file " + file + " cannot be read; it is left as it is");
}

void Game::Tell(const std::string& notice) {
    if (!told_.insert(notice).second) return;
    std::cerr << "murkdelve: " << notice << '\n';
    notices_.push_back(notice);
}

void Game::NewGame() {
    menu_->lblNewGame_Click();
}

void Game::ReturnToMenu() {
    values_.CurrentLevel = 0;
    UnloadLevel();
    menuVisible_ = true;
    menu_->RefreshSelectLevelOption();
}

void Game::GameOver() {
    ReturnToMenu();
}

void Game::ShowNextLevel(int level) {
    UnloadLevel();
    if (level == 0) {
        menuVisible_ = true;
        return;
    }
    ShowLevel(level);
}

// Ctrl-R goes through the level select, as if the level's number had been typed there.
void Game::RestartLevel(int level) {
    OpenLevelSelect(false);
    levelSelect_->txtCode.Caption = std::to_string(level);
    levelSelect_->cmdCode_Click();
}

void Game::ExitProgram() {
    End();
}

} // namespace md
