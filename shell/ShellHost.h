// What the menu and the level select ask of the game around them: the game values, dialogs, and
// the screens they show and hide.
#pragma once

#include "shell/GameValues.h"
#include "ui/Dialog.h"

#include <filesystem>

namespace md {

class ShellHost {
  public:
    virtual ~ShellHost() = default;
    virtual GameValues& Values() = 0;
    virtual const EnvReader& Environment() const = 0;
    // The player's highest level, from wherever his progress is kept; 0 when it cannot be read.
    virtual std::int16_t LoadProgress(const std::string& username) = 0;
    virtual void Ask(Dialog dialog) = 0;

    virtual void UnloadAllLevels() = 0;
    // The menu's New Game.
    virtual void NewGameFromMenu() = 0;
    // The backdrop and a fresh level 1.
    virtual void ShowFirstLevel() = 0;
    // A fresh level screen N, shown in front.
    virtual void ShowLevelScreen(int level) = 0;
    virtual void SetMenuVisible(bool visible) = 0;
    // Loads the level select if it is not loaded (running its start routine), and shows it or not.
    virtual void OpenLevelSelect(bool show) = 0;
    virtual void SetLevelSelectVisible(bool visible) = 0;
    virtual void ExitProgram() = 0;
};

} // namespace md
