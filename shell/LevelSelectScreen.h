// The level select, frmLoad: greets the player, takes a level number in a text box and starts that
// level or refuses it. Loaded on first use, then only hidden and shown.
#pragma once

#include "shell/ShellHost.h"
#include "ui/Screen.h"

namespace md {

class LevelSelectScreen : public Screen {
  public:
    static constexpr float kWidth = 7215;
    static constexpr float kHeight = 5895;

    explicit LevelSelectScreen(ShellHost& host);

    // The start routine: the greeting.
    void Form_Load();
    // Go: starts the level typed in txtCode, or refuses it.
    void cmdCode_Click();

    void KeyDown(int keyCode, int shift) override;
    void KeyPress(int charCode) override;
    void Click(const std::string& objectName) override;

    // The keyboard focus goes to the number box, with the caret at its end.
    void FocusNumberBox();
    void ClearNumberBox();

    DisplayObject lblMsg, lblCode, txtCode, cmdCode;

  private:
    void Escape();
    std::size_t Caret() const { return static_cast<std::size_t>(std::max(0, txtCode.SelStart)); }

    ShellHost& host_;
};

extern const char* const kRefusalText;

} // namespace md
