// What a level screen asks of the game around it: the game values, sound, dialogs, and the moves
// from one screen to another.
#pragma once

#include "shell/GameValues.h"
#include "sound/SoundPlayer.h"
#include "ui/Dialog.h"

#include <filesystem>

namespace md {

class LevelHost {
  public:
    virtual ~LevelHost() = default;
    virtual GameValues& Values() = 0;
    virtual const std::filesystem::path& Folder() const = 0;
    virtual AudioOutput& Audio() = 0;
    virtual SoundLog* Log() = 0;

    // Writes HighestLevel to the player's progress file; a failure is ignored.
    virtual void SaveProgress() = 0;

    // Opens a modal box; its answer comes later, unless the asking screen is gone by then.
    virtual void Ask(Dialog dialog) = 0;

    // The menu's New Game: a new game on level 1.
    virtual void NewGame() = 0;
    // Back to the menu, the level unloaded: the pause dialog's No.
    virtual void ReturnToMenu() = 0;
    // The last life is lost: back to the menu, the level unloaded.
    virtual void GameOver() = 0;
    // The level screen is replaced by another level, or by the menu for 0.
    virtual void ShowNextLevel(int level) = 0;
    // Restarts a level through the level select, as if its number had been typed there.
    virtual void RestartLevel(int level) = 0;
    // The menu's Exit: the program ends at once.
    virtual void ExitProgram() = 0;
};

} // namespace md
