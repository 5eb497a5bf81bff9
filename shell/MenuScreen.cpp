/*
 * Builds the main menu and routes its input. The constructor places the title list box, five
 * option labels, the instruction line and a button that holds the focus, registers each under the
 * name that Click and Hover receive, and sorts them. Form_Load reads the player's name from the
 * environment, loads that player's highest level and resets the shared GameValues. Clicks and Ctrl
 * shortcuts lead to the same option actions; all but Exit first set their label back to resting
 * size, and then hand the work to ShellHost. HoverActive records whether an option is enlarged, so
 * the pointer's return to the form resets them once.
 */
#include "shell/MenuScreen.h"

#include "shell/ProgressFile.h"
#include "ui/Keys.h"

namespace md {

// The body of the Help box shown by lblHelp_Click.
const char* const kHelpText =
    "Hello, and welcome to Murkdelve!  Your name is Jerry and you are on a quest to retrieve a crown from "
    "the "
    "depths of the Bat King's Lair.  To reach the Bat King, you must make it through every game level.  "
    "On each level, you must collect a key that will unlock a door, and then you must go through the door.  "
    "You "
    "are equipped with an airtank and a jetpack.  Be careful not to waste time, or else you will run out of "
    "air.  "
    "Fortunately, there are air refilling stations along the way.  "
    "In your journey into the cave you ran out of coolant, so you can only power your jetpack with two "
    "bursts at "
    "a time.  "
    "Be careful of high distance falls, for as soon as the wind speed reaches a certain velocity, your "
    "airtank "
    "will explode.  And, be wary of the Bat King's minions, for your quest will not go unnoticed.  The Bat "
    "King "
    "is an evil creature and will prove to be a great foe.  Good luck, Jerry."
    "\r\n\r\n"
    "Use W-A-S-D or the Arrow Keys to move, and use the Space Bar to power your jetpack.  And watch out for "
    "that "
    "guano!";

// The body of the About box shown by lblAbout_Click.
const char* const kAboutText =
    "Murkdelve was made by a small team who grew up on cave games, and is dedicated to every player who ever "
    "held a jump key a little too long.\r\n\r\n"
    "This edition brings the game to today's Linux desktop: pixel art and chiptunes of our own, a progress "
    "file "
    "that survives a crash, and every level as it was.";

namespace {

// The title: MURKDELVE in block letters, each letter made of copies of itself. The spaces are
// counted so that the columns line up in Arial at the list box's size.
const char* const kTitle = "                              M          M    U         U    RRRR       K        "
                           "K    DDDD       EEEEE    L            V       V    EEEEE\r\n"
                           "                              MM   MM    U         U    R         R    K     K   "
                           "    D         D    E              L            V       V    E\r\n"
                           "                              M   M    M    U         U    R         R    K  K   "
                           "      D         D    E              L            V        V    E\r\n"
                           "                              M          M    U         U    RRRR       KK       "
                           "     D         D    EEEE      L            V        V    EEEE\r\n"
                           "                              M          M    U         U    R   R          K   "
                           "K         D         D    E              L              V   V      E\r\n"
                           "                              M          M    U         U    R      R       K    "
                           " K       D         D    E              L              V   V      E\r\n"
                           "                              M          M       UUU       R         R    K      "
                           "  K    DDDD       EEEEE    LLLLL         V         EEEEE";

// The position is left to the caller's At. Hover and Rest set sizes of 14 and 18, so after the
// first hover or click the resting size is 14 rather than this 14.25.
DisplayObject OptionLabel(const char* caption) {
    DisplayObject o;
    o.kind = Kind::Label;
    o.Caption = caption;
    o.ForeColor = colors::White;
    o.Alignment = align::Center;
    o.Font = {FontFace::Arial, 14.25f, true};
    return o;
}

} // namespace

// Layers run from 8 for the title down to 1 for the focus button, in the order the objects are
// declared.
MenuScreen::MenuScreen(ShellHost& host) : Screen("frmMenu", kWidth, kHeight, colors::Black), host_(host) {
    DisplayObject title;
    title.kind = Kind::ListBox;
    title.Caption = kTitle;
    title.Font = {FontFace::Arial, 6, false};
    title.Enabled = false;
    title.BackColor = colors::White;
    // At places the object and returns it, so the placed copy is what the member holds.
    lstTitle = title.At(360, 240, 6495, 1110, 8);

    lblNewGame = OptionLabel("New Game").At(2520, 1920, 2175, 495, 7);
    lblLoad = OptionLabel("Select Level").At(2400, 2520, 2415, 495, 6);
    lblHelp = OptionLabel("Help").At(3000, 3120, 1215, 495, 5);
    lblAbout = OptionLabel("About").At(2880, 3720, 1455, 495, 4);
    lblExit = OptionLabel("Exit").At(3000, 4320, 1215, 495, 3);

    DisplayObject instructions;
    instructions.kind = Kind::Label;
    instructions.ForeColor = colors::LightBlue;
    instructions.Font = {FontFace::Arial, 9.75f, true};
    lblInstructions = instructions.At(840, 5160, 5535, 495, 2);

    // Outside the window's width: it holds the keyboard focus and is never seen.
    DisplayObject focus;
    focus.kind = Kind::Button;
    focus.Caption = "Command1";
    // Its left edge of 9000 lies beyond the window's width of 7215.
    cmdFocus = focus.At(9000, 2760, 1215, 495, 1);

    // Each name is registered with the member's own address, so FindObject and Option can compare
    // pointers against the members.
    for (auto& [name, o] :
         std::initializer_list<std::pair<const char*, DisplayObject*>>{{"lstTitle", &lstTitle},
                                                                       {"lblNewGame", &lblNewGame},
                                                                       {"lblLoad", &lblLoad},
                                                                       {"lblHelp", &lblHelp},
                                                                       {"lblAbout", &lblAbout},
                                                                       {"lblExit", &lblExit},
                                                                       {"lblInstructions", &lblInstructions},
                                                                       {"cmdFocus", &cmdFocus}})
        Register(name, *o);
    SortDisplayList();
}

void MenuScreen::Form_Load() {
    GameValues& v = host_.Values();
    lblInstructions.Caption =
        "Click on an option above or press\r\nCtrl-N, Ctrl-L, Ctrl-H, Ctrl-A, or Ctrl-X.";
    // The name must be set first, since the progress loaded here is that player's.
    v.Username = GetUsername(host_.Environment());
    v.HighestLevel = host_.LoadProgress(v.Username);
    HoverActive = False;
    v.SoundOn = True;
    v.Lives = 2;
    v.Points = 0;
    v.CurrentLevel = 0;
    // With no progress, or only level 1, Select Level stays hidden; HighestLevel 2 or more shows
    // it.
    lblLoad.Visible = v.HighestLevel > 1;
}

void MenuScreen::RefreshSelectLevelOption() {
    lblLoad.Visible = host_.Values().HighestLevel > 1;
}

// Returns the matching option label; null for the title, instructions, focus button, "form" and
// any unknown name.
DisplayObject* MenuScreen::Option(const std::string& name) {
    const NamedObject* named = FindObject(name);
    for (DisplayObject* o : {&lblNewGame, &lblLoad, &lblHelp, &lblAbout, &lblExit})
        if (named && named->object == o) return o;
    return nullptr;
}

// Over Help, Help grows to 18 and the other four drop to 14. Moving over the title or instructions
// changes nothing; only "form" after an enlargement resets all five.
void MenuScreen::Hover(const std::string& objectName) {
    if (DisplayObject* over = Option(objectName)) {
        for (DisplayObject* o : {&lblNewGame, &lblLoad, &lblHelp, &lblAbout, &lblExit})
            o->Font.Size = o == over ? 18 : 14;
        HoverActive = True;
    } else if (objectName == "form" && HoverActive == True) {
        for (DisplayObject* o : {&lblNewGame, &lblLoad, &lblHelp, &lblAbout, &lblExit}) o->Font.Size = 14;
        HoverActive = False;
    }
}

void MenuScreen::Click(const std::string& objectName) {
    if (objectName == "lblNewGame") lblNewGame_Click();
    if (objectName == "lblLoad") lblLoad_Click();
    if (objectName == "lblHelp") lblHelp_Click();
    if (objectName == "lblAbout") lblAbout_Click();
    if (objectName == "lblExit") lblExit_Click();
}

void MenuScreen::KeyDown(int code, int shift) {
    // Ctrl must be the only modifier held; Ctrl-L does nothing while Select Level is hidden, so
    // the shortcut cannot open the level select before level 2 is unlocked.
    if (shift != keys::CtrlMask) return;
    if (code == keys::N)
        lblNewGame_Click();
    else if (code == keys::L && lblLoad.Visible)
        lblLoad_Click();
    else if (code == keys::H)
        lblHelp_Click();
    else if (code == keys::A)
        lblAbout_Click();
    else if (code == keys::X)
        lblExit_Click();
}

void MenuScreen::Rest(DisplayObject& option) {
    option.Font.Size = 14;
    HoverActive = False;
}

// The run restarts from level 1 with two lives and no points, and the menu is hidden only after
// the first level is shown.
void MenuScreen::lblNewGame_Click() {
    Rest(lblNewGame);
    GameValues& v = host_.Values();
    v.Lives = 2;
    host_.UnloadAllLevels();
    v.Points = 0;
    v.CurrentLevel = 1;
    host_.ShowFirstLevel();
    host_.SetMenuVisible(false);
}

void MenuScreen::lblLoad_Click() {
    Rest(lblLoad);
    host_.OpenLevelSelect(true);
    host_.SetMenuVisible(false);
}

// The empty handler means answering the box does nothing further.
void MenuScreen::lblHelp_Click() {
    Rest(lblHelp);
    host_.Ask({"Murkdelve Help", kHelpText, Buttons::OK, {}});
}

void MenuScreen::lblAbout_Click() {
    Rest(lblAbout);
    host_.Ask({"About Murkdelve", kAboutText, Buttons::OK, {}});
}

// No Rest here: the program exits instead.
void MenuScreen::lblExit_Click() {
    host_.ExitProgram();
}

} // namespace md
