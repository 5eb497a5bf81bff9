// The main menu, frmMenu: the title, five options that grow under the pointer, Ctrl shortcuts,
// and the Help and About boxes. It stays loaded for the whole run.
#pragma once

#include "shell/ShellHost.h"
#include "ui/Screen.h"

namespace md {

class MenuScreen : public Screen {
  public:
    static constexpr float kWidth = 7215;
    static constexpr float kHeight = 5895;

    explicit MenuScreen(ShellHost& host);

    // The start routine: the player's name and progress, the game values.
    void Form_Load();

    void KeyDown(int keyCode, int shift) override;
    void Click(const std::string& objectName) override;
    void Hover(const std::string& objectName) override;

    // The five options' actions.
    void lblNewGame_Click();
    void lblLoad_Click();
    void lblHelp_Click();
    void lblAbout_Click();
    void lblExit_Click();

    // Shows Select Level exactly when a level above the first is unlocked.
    void RefreshSelectLevelOption();

    std::int16_t HoverActive = 0;

    DisplayObject lstTitle, lblNewGame, lblLoad, lblHelp, lblAbout, lblExit, lblInstructions, cmdFocus;

  private:
    DisplayObject* Option(const std::string& name);
    // A click's first step: the option back to its resting size.
    void Rest(DisplayObject& option);

    ShellHost& host_;
};

extern const char* const kHelpText;
extern const char* const kAboutText;

} // namespace md
