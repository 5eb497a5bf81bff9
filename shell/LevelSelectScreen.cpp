/*
 * Builds the level select's message label, prompt, number box and Go button, and handles the
 * screen's input. Form_Load writes the greeting from the shared GameValues. cmdCode_Click trims
 * the typed text, then starts level 1 as a new game, starts an unlocked level from 2 to 5, or
 * shows the refusal box. The key handlers edit txtCode.Caption in place, using SelStart as the
 * caret; a negative SelStart means the box takes no editing keys, and ClearNumberBox keeps that
 * sign.
 */
#include "shell/LevelSelectScreen.h"

#include "ui/Keys.h"

#include <algorithm>

namespace md {

const char* const kRefusalText = "Either you have entered an invalid level number, or you are not permitted "
                                 "to go to the level that you have "
                                 "requested.  If you received this message in error, please check the "
                                 "CAPSLOCK and NUMLOCK keys, or contact "
                                 "the makers of this game.";

namespace {

// Every object built here gets bold Arial centred text; only kind, caption, size, place and layer
// differ between them.
DisplayObject Make(Kind kind, const char* caption, float size, float left, float top, float width,
                   float height, int layer) {
    DisplayObject o;
    o.kind = kind;
    o.Caption = caption;
    o.Font = {FontFace::Arial, size, true};
    o.Alignment = align::Center;
    o.At(left, top, width, height, layer);
    return o;
}

} // namespace

// Layers run from 4 for the message down to 1 for the button, and SortDisplayList runs once all
// four are registered; FocusNumberBox then sets SelStart to 0 on the empty box, so it takes keys
// from the start.
LevelSelectScreen::LevelSelectScreen(ShellHost& host)
    : Screen("frmLoad", kWidth, kHeight, 0x00808080), host_(host) {
    lblMsg = Make(Kind::Label, "", 14.25f, 300, 120, 6615, 2535, 4);
    lblCode = Make(Kind::Label, "Enter Level Number Here:", 18, 1095, 2880, 4815, 615, 3);
    txtCode = Make(Kind::TextBox, "", 18, 1320, 3420, 4335, 555, 2);
    txtCode.BackColor = colors::White;
    cmdCode = Make(Kind::Button, "Go to the Level!", 14.25f, 1920, 4920, 3135, 735, 1);
    cmdCode.Default = true;
    Register("lblMsg", lblMsg);
    Register("lblCode", lblCode);
    Register("txtCode", txtCode);
    Register("cmdCode", cmdCode);
    SortDisplayList();
    FocusNumberBox();
}

void LevelSelectScreen::Form_Load() {
    const GameValues& v = host_.Values();
    // Above 5 the player has finished every level and gets the champion text; otherwise the number
    // is quoted, so HighestLevel 3 reads "You have made it to level 3".
    if (v.HighestLevel > 5)
        lblMsg.Caption =
            "Hello, " + v.Username +
            "!  You are a Murkdelve Champion!  Your name will go down in history for defeating the "
            "mighty Bat King!  You may relive your glory days on any of the levels by entering your "
            "desired level number in the box below.  Thank you, Champion!";
    else
        lblMsg.Caption =
            "Hello, " + v.Username + "!\r\n\r\nYou have made it to level " + std::to_string(v.HighestLevel) +
            ", so you may return to that level or any previous level by entering your desired level "
            "number in the box below.";
}

void LevelSelectScreen::FocusNumberBox() {
    txtCode.SelStart = static_cast<int>(txtCode.Caption.size());
}

void LevelSelectScreen::ClearNumberBox() {
    txtCode.Caption.clear();
    // The box keeps its focus state: a non-negative caret goes to 0, and -1 stays -1 so the box
    // still ignores editing keys.
    txtCode.SelStart = txtCode.SelStart >= 0 ? 0 : -1;
}

void LevelSelectScreen::cmdCode_Click() {
    // Levels are unloaded before the text is judged, so a refused number unloads them too.
    host_.UnloadAllLevels();
    std::string& text = txtCode.Caption;
    const auto first = text.find_first_not_of(' ');
    // The trimmed text is written back into the box, so " 3 " matches "3"; "03" still matches
    // nothing and is refused.
    text = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);

    GameValues& v = host_.Values();
    if (text == "1") {
        host_.NewGameFromMenu();
        host_.SetLevelSelectVisible(false);
        ClearNumberBox();
        return;
    }
    // With HighestLevel 3, "3" sets two lives and level 3 and clears the score, while "4" falls
    // through to the refusal.
    for (int n = 2; n <= 5; ++n) {
        if (text != std::to_string(n) || v.HighestLevel < n) continue;
        v.Lives = 2;
        v.CurrentLevel = static_cast<std::int16_t>(n);
        host_.ShowLevelScreen(n);
        v.Points = 0;
        host_.SetLevelSelectVisible(false);
        ClearNumberBox();
        return;
    }
    // The refusal comes for "0", "6", an empty box or any other text; once answered, the caret
    // goes to the end and then the box is cleared.
    host_.Ask({"Murkdelve", kRefusalText, Buttons::OK, [this](Answer) {
                   FocusNumberBox();
                   ClearNumberBox();
               }});
}

void LevelSelectScreen::Escape() {
    host_.SetLevelSelectVisible(false);
    ClearNumberBox();
    host_.SetMenuVisible(true);
}

void LevelSelectScreen::Click(const std::string& objectName) {
    if (objectName == "cmdCode") cmdCode_Click();
    if (objectName == "txtCode") FocusNumberBox();
}

void LevelSelectScreen::KeyDown(int code, int shift) {
    // Ctrl-X exits whether or not the box takes keys.
    if (code == keys::X && shift == keys::CtrlMask) {
        host_.ExitProgram();
        return;
    }
    // The editing keys of a text box.
    if (txtCode.SelStart < 0) return;
    std::string& text = txtCode.Caption;
    // Caret() turns a negative SelStart into 0, and the min keeps a SelStart past the end from
    // indexing beyond the text.
    const std::size_t caret = std::min(Caret(), text.size());
    if (code == keys::Left && caret > 0) txtCode.SelStart = static_cast<int>(caret - 1);
    if (code == keys::Right && caret < text.size()) txtCode.SelStart = static_cast<int>(caret + 1);
    if (code == keys::Home) txtCode.SelStart = 0;
    if (code == keys::End) txtCode.SelStart = static_cast<int>(text.size());
    // Delete takes the character after the caret and leaves the caret where it is.
    if (code == keys::Delete && caret < text.size()) text.erase(caret, 1);
}

void LevelSelectScreen::KeyPress(int ch) {
    if (ch == keys::Esc) {
        Escape();
        return;
    }
    if (ch == keys::Enter) {
        cmdCode_Click(); // the default button
        return;
    }
    if (txtCode.SelStart < 0) return;
    std::string& text = txtCode.Caption;
    const std::size_t caret = std::min(Caret(), text.size());
    // Backspace takes the character before the caret and moves the caret back onto its place.
    if (ch == keys::Backspace) {
        if (caret > 0) {
            text.erase(caret - 1, 1);
            txtCode.SelStart = static_cast<int>(caret - 1);
        }
    } else if (ch >= 32 && ch < 127) {
        text.insert(caret, 1, static_cast<char>(ch));
        txtCode.SelStart = static_cast<int>(caret + 1);
    }
}

} // namespace md
