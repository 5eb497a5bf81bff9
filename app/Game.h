// The whole game without a window: its screens, its values, its clock, its dialogs and its sound.
// The game front end and the scenario runner both drive one of these with input events and time.
#pragma once

#include "engine/LevelHost.h"
#include "engine/LevelScreen.h"
#include "levels/LevelState.h"
#include "shell/GameValues.h"
#include "shell/LevelSelectScreen.h"
#include "shell/MenuScreen.h"
#include "shell/ProgressFile.h"
#include "shell/ShellHost.h"
#include "ui/Dialog.h"
#include "ui/Scheduler.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace md {

// Makes the audio output the game plays through; without one, sound runs on virtual time.
using AudioFactory = std::function<std::unique_ptr<AudioOutput>(Scheduler&)>;

class Game : private LevelHost, private ShellHost {
  public:
    static constexpr int kLevels = 5;

    Game(std::filesystem::path folder, EnvReader env, const AudioFactory& audio = {});
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The program start: the player's name, the progress file and the game values, then the first
    // screen.
    void Start();

    Scheduler& Clock() { return clock_; }
    GameValues& Values() override { return values_; }
    // Where the sound files are: the program's folder, unless set otherwise.
    const std::filesystem::path& Folder() const override { return soundFolder_; }

    // An installed game: its sound files elsewhere.
    void SetSoundFolder(std::filesystem::path folder) { soundFolder_ = std::move(folder); }
    // Where progress is kept. A game run from a build tree or an unpacked folder keeps it beside
    // itself where that can be written, as it always did; an installed one (`installed`) keeps it
    // in the first of the player's data folders that can be written, whoever runs it. A progress
    // file is read from all of these places and the highest level taken, so that a file left in
    // one never hides a newer one in another.
    void SetDataFolders(std::vector<std::filesystem::path> folders, bool installed = false) {
        dataFolders_ = std::move(folders);
        installed_ = installed;
    }

    // One-line notices for the player (a progress file set aside, progress that cannot be kept),
    // each told once: written to standard error when they happen, and kept until taken for the
    // window to show.
    std::vector<std::string> TakeNotices() { return std::exchange(notices_, {}); }

    // A level's state variables, 1 to 5; they live for the whole run.
    LevelState& StateOf(int level) { return levelStates_.at(static_cast<std::size_t>(level - 1)); }

    LevelScreen* Level() { return level_.get(); } // the loaded level screen, if any
    MenuScreen& Menu() { return *menu_; }
    LevelSelectScreen* LevelSelect() { return levelSelect_.get(); } // once loaded
    Screen* Front();                                                // the frontmost visible screen, if any

    // Loads a level screen fresh from its layout, shows it in front and runs its level start; at
    // most one is loaded.
    void ShowLevel(int level);
    void UnloadLevel();

    bool Ended() const { return ended_; }
    void End();

    // The open modal dialog, if any.
    const Dialog* OpenDialog() const { return dialog_ ? &*dialog_ : nullptr; }
    // Answers the open dialog; false when none is open or it has no such button.
    bool AnswerDialog(Answer answer);

    // A demo: from now on every input event is written to `out` with its virtual time, as a script
    // the scenario runner plays (and the window plays back), after a header with the player's
    // name and progress; the program's end writes the outcome. nullptr stops the recording. The
    // first write that fails stops it too, and calls `failed`.
    void RecordDemo(std::ostream* out, std::function<void()> failed = {});
    bool Recording() const { return demo_ != nullptr; }

    // Every sound call from now on, for the scenario runner; TakeSoundLog empties it.
    void RecordSounds() { recordSounds_ = true; }
    SoundLog TakeSoundLog();

    // Input and time, as the front ends deliver them. Key events go to the frontmost screen, or
    // nowhere while a dialog is open.
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    void KeyPress(int charCode);
    void Click(const std::string& objectName);
    void Hover(const std::string& objectName);
    void AdvanceTo(Millis time);
    // Runs something that comes from outside (the end of a sound) as an event of its own.
    void Deliver(const std::function<void()>& event);

  private:
    // LevelHost and ShellHost.
    const EnvReader& Environment() const override { return env_; }
    std::int16_t LoadProgress(const std::string& username) override;
    void UnloadAllLevels() override { UnloadLevel(); }
    void NewGameFromMenu() override { menu_->lblNewGame_Click(); }
    void ShowFirstLevel() override { ShowLevel(1); }
    void ShowLevelScreen(int level) override { ShowLevel(level); }
    void SetMenuVisible(bool visible) override { menuVisible_ = visible; }
    void OpenLevelSelect(bool show) override;
    void SetLevelSelectVisible(bool visible) override { levelSelectVisible_ = visible; }
    AudioOutput& Audio() override { return *audio_; }
    SoundLog* Log() override { return recordSounds_ ? &soundLog_ : nullptr; }
    void SaveProgress() override;
    void Ask(Dialog dialog) override;
    void NewGame() override;
    void ReturnToMenu() override;
    void GameOver() override;
    void ShowNextLevel(int level) override;
    void RestartLevel(int level) override;
    void ExitProgram() override;

    // After every event: a screen unloaded by one of its own handlers goes away once that handler
    // has returned.
    void Settle();

    // The places a progress file is read from, and written to in order until one takes it.
    std::vector<std::filesystem::path> ReadPlaces() const;
    std::vector<std::filesystem::path> WritePlaces() const;
    // The highest level a player's files hold; `found` whether any of them is there at all.
    std::optional<std::int16_t> ReadProgress(const std::string& username, bool& found);
    // Tells the player of a progress file that was set aside or cannot be read.
    void TellAbout(const std::filesystem::path& folder, const std::string& username, const StoredLevel& s);
    void Tell(const std::string& notice);

    std::filesystem::path folder_; // the program's
    std::filesystem::path soundFolder_;
    std::vector<std::filesystem::path> dataFolders_;
    bool installed_ = false;
    std::vector<std::string> notices_;
    std::set<std::string> told_;
    EnvReader env_;
    Scheduler clock_;
    std::unique_ptr<AudioOutput> audio_;
    SoundLog soundLog_;
    bool recordSounds_ = false;
    GameValues values_;
    std::array<LevelState, kLevels> levelStates_;
    std::unique_ptr<MenuScreen> menu_;
    bool menuVisible_ = false;
    std::unique_ptr<LevelSelectScreen> levelSelect_;
    bool levelSelectVisible_ = false;
    std::unique_ptr<LevelScreen> level_;
    std::vector<std::unique_ptr<LevelScreen>> graveyard_;
    std::optional<Dialog> dialog_;
    std::uint64_t dialogOwner_ = 0; // the serial of the level screen that asked
    bool ended_ = false;
    std::ostream* demo_ = nullptr;
    Millis demoAt_ = 0; // the virtual time the demo has reached
    std::function<void()> demoFailed_;
    void Record(const std::string& line);
    // Sends what was written to the file; a recording that cannot be written stops.
    void FlushDemo();
};

} // namespace md
