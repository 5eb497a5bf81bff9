// The whole game without a window: its screens, its values and its clock. The game front end and
// the scenario runner both drive one of these with input events and time.
#pragma once

#include "engine/LevelScreen.h"
#include "engine/LevelState.h"
#include "shell/GameValues.h"
#include "ui/Scheduler.h"

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

namespace md {

class Game {
  public:
    static constexpr int kLevels = 5;

    Game(std::filesystem::path folder, EnvReader env);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The program start: the player's name, the progress file and the game values, then the first
    // screen.
    void Start();

    Scheduler& Clock() { return clock_; }
    GameValues& Values() { return values_; }
    const std::filesystem::path& Folder() const { return folder_; }

    // A level's state variables, 1 to 5; they live for the whole run.
    LevelState& StateOf(int level) { return levelStates_.at(static_cast<std::size_t>(level - 1)); }

    LevelScreen* Level() { return level_.get(); } // the loaded level screen, if any
    Screen* Front();                              // the frontmost visible screen, if any

    // Loads a level screen fresh from its layout and shows it in front; at most one is loaded.
    void ShowLevel(int level);
    void UnloadLevel();

    bool Ended() const { return ended_; }
    void End();

    // Input and time, as the front ends deliver them.
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    void KeyPress(int charCode);
    void Click(const std::string& objectName);
    void AdvanceTo(Millis time);

  private:
    // A screen unloaded by one of its own handlers goes away once that handler has returned.
    void Bury(std::unique_ptr<LevelScreen> screen);
    void ClearGraveyard() { graveyard_.clear(); }

    std::filesystem::path folder_;
    EnvReader env_;
    Scheduler clock_;
    GameValues values_;
    std::array<LevelState, kLevels> levelStates_;
    std::unique_ptr<LevelScreen> level_;
    std::vector<std::unique_ptr<LevelScreen>> graveyard_;
    bool ended_ = false;
};

} // namespace md
