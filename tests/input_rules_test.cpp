// What the player's keys, controller, pointer and focus mean, without a window: each case is
// checked by what the game received (its demo recording) and where it stands afterwards.
#include "app/Input.h"
#include "ui/Keys.h"

#include <gtest/gtest.h>
#include <sstream>

namespace md {
namespace {

// A game at its menu, the input that drives it, and what the game receives once Listen is called.
struct Session {
    Session() { game.Start(); }

    void StartLevel() { game.Click("lblNewGame"); }
    void OpenLevelSelect() { game.Click("lblLoad"); }
    void Press(int key, int shift = 0) {
        input.KeyDown(key, shift, false);
        input.KeyUp(key, shift);
    }
    void OpenPauseBox() {
        StartLevel();
        Press(keys::Esc);
    }
    void OpenHelpBox() { Press(keys::H, keys::CtrlMask); }
    void Listen() { game.RecordDemo(&recorded); }
    // What the game received since Listen, one event a line, without the recording's header.
    std::string Received() const {
        std::istringstream in(recorded.str());
        std::string line, events;
        while (std::getline(in, line))
            if (!line.starts_with('#') && !line.starts_with("set ") && !line.starts_with("wait "))
                events += line + '\n';
        return events;
    }
    std::string Box() const { return game.OpenDialog() ? game.OpenDialog()->Title : "none"; }

    Game game{"/nonexistent-murkdelve-folder", [](const char*) { return nullptr; }};
    Input input{game};
    std::ostringstream recorded;
};

constexpr const char* kPauseBox = "Murkdelve -- Game Paused";
constexpr const char* kHelpBox = "Murkdelve Help";

TEST(Input, LosingTheFocusPausesALevelInPlayAndNothingElse) {
    struct Case {
        const char* where;
        void (Session::*setUp)();
        bool demo;
        const char* received;
        const char* box;
    };
    const Case cases[] = {
        {"a level in play", &Session::StartLevel, false, "keydown 27 0\nkeyup 27 0\n", kPauseBox},
        {"the menu", nullptr, false, "", "none"},
        {"the level select", &Session::OpenLevelSelect, false, "", "none"},
        {"a level under a demo", &Session::StartLevel, true, "", "none"},
        {"a level with its box open", &Session::OpenPauseBox, false, "", kPauseBox},
        {"the menu's help box", &Session::OpenHelpBox, false, "", kHelpBox},
    };
    for (const Case& c : cases) {
        Session s;
        if (c.setUp) (s.*c.setUp)();
        s.input.SetDemoPlaying(c.demo);
        s.Listen();
        s.input.FocusLost();
        EXPECT_EQ(s.Received(), c.received) << c.where;
        EXPECT_EQ(s.Box(), c.box) << c.where;
    }
}

TEST(Input, KeysWhileABoxIsOpenAnswerIt) {
    struct Case {
        void (Session::*open)();
        int key;
        const char* received; // the answer, if any, and the key's release, which goes to the game
        const char* box;      // what is open afterwards
    };
    const Case cases[] = {
        {&Session::OpenPauseBox, 'Y', "answer yes\nkeyup 89 0\n", "none"},
        {&Session::OpenPauseBox, 'N', "answer no\nkeyup 78 0\n", "none"},
        {&Session::OpenPauseBox, keys::Enter, "answer yes\nkeyup 13 0\n", "none"},
        {&Session::OpenPauseBox, keys::Esc, "keyup 27 0\n", kPauseBox},
        {&Session::OpenPauseBox, keys::Space, "keyup 32 0\n", kPauseBox},
        {&Session::OpenHelpBox, keys::Enter, "answer ok\nkeyup 13 0\n", "none"},
        {&Session::OpenHelpBox, keys::Esc, "answer ok\nkeyup 27 0\n", "none"},
        {&Session::OpenHelpBox, 'Y', "keyup 89 0\n", kHelpBox},
    };
    for (const Case& c : cases) {
        Session s;
        (s.*c.open)();
        s.Listen();
        s.Press(c.key);
        EXPECT_EQ(s.Received(), c.received) << "key " << c.key;
        EXPECT_EQ(s.Box(), c.box) << "key " << c.key;
    }
}

TEST(Input, AKeyHeldWhenTheBoxOpenedAnswersNothingUntilItIsPressedAgain) {
    // The Esc that pauses the level, held: its auto-repeat goes to the box, which it leaves open.
    Session held;
    held.StartLevel();
    held.input.KeyDown(keys::Esc, 0, false);
    held.input.KeyDown(keys::Esc, 0, true);
    EXPECT_EQ(held.Box(), kPauseBox);

    // Enter in the level select opens the refusal box; Enter's auto-repeat must not close it.
    Session s;
    s.OpenLevelSelect();
    s.input.Text("9");
    s.input.KeyDown(keys::Enter, 0, false);
    ASSERT_EQ(s.Box(), "Murkdelve");
    s.input.KeyDown(keys::Enter, 0, true);
    EXPECT_EQ(s.Box(), "Murkdelve");
    s.input.KeyUp(keys::Enter, 0);
    s.input.KeyDown(keys::Enter, 0, false);
    EXPECT_EQ(s.Box(), "none");

    // A box the game opens by itself (here the pause, as a timer would open a box) while Y is held.
    Session t;
    t.StartLevel();
    t.input.KeyDown('Y', 0, false);
    t.game.KeyDown(keys::Esc, 0);
    t.input.Notice();
    t.input.KeyDown('Y', 0, true);
    EXPECT_EQ(t.Box(), kPauseBox);
    t.input.KeyUp('Y', 0);
    t.input.KeyDown('Y', 0, false);
    EXPECT_EQ(t.Box(), "none");
}

TEST(Input, TheTextBoxGetsBackspaceEnterAndEscAsCharacters) {
    struct Case {
        int key;
        const char* received;
    };
    const Case cases[] = {
        {keys::Backspace, "keydown 8 0\nkeypress 8\nkeyup 8 0\n"},
        {keys::Enter, "keydown 13 0\nkeypress 13\nkeyup 13 0\n"},
        {keys::Esc, "keydown 27 0\nkeypress 27\nkeyup 27 0\n"},
        {keys::Left, "keydown 37 0\nkeyup 37 0\n"},
        {'7', "keydown 55 0\nkeyup 55 0\n"}, // its character comes as text
    };
    for (const Case& c : cases) {
        Session s;
        s.OpenLevelSelect();
        s.Listen();
        s.Press(c.key);
        EXPECT_EQ(s.Received(), c.received) << "key " << c.key;
    }
    // Typed text, seven-bit characters only; none while a box is open or a demo plays.
    Session s;
    s.OpenLevelSelect();
    s.Listen();
    s.input.Text("3\xC3\xA9x");
    EXPECT_EQ(s.Received(), "keypress 51\nkeypress 120\n");
    EXPECT_EQ(s.game.LevelSelect()->txtCode.Caption, "3x");
    s.Press(keys::Backspace);
    EXPECT_EQ(s.game.LevelSelect()->txtCode.Caption, "3");
    s.Press(keys::Esc);
    EXPECT_EQ(s.game.Front(), &s.game.Menu());

    Session boxed;
    boxed.OpenHelpBox();
    boxed.Listen();
    boxed.input.Text("a");
    EXPECT_EQ(boxed.Received(), "");
    Session demo;
    demo.OpenLevelSelect();
    demo.input.SetDemoPlaying(true);
    demo.Listen();
    demo.input.Text("a");
    EXPECT_EQ(demo.Received(), "");
}

TEST(Input, AControllersButtonsAreKeys) {
    struct Case {
        PadButton button;
        bool boxOpen;
        const char* received;
    };
    const Case cases[] = {
        {PadButton::Left, false, "keydown 37 0\nkeyup 37 0\n"},
        {PadButton::Right, false, "keydown 39 0\nkeyup 39 0\n"},
        {PadButton::Up, false, "keydown 38 0\nkeyup 38 0\n"},
        {PadButton::Down, false, "keydown 40 0\nkeyup 40 0\n"},
        {PadButton::A, false, "keydown 32 0\nkeyup 32 0\n"},
        {PadButton::Start, false, "keydown 27 0\nkeyup 27 0\n"}, // the pause box opens
        // A answers a box as Enter does: its first button.
        {PadButton::A, true, "answer yes\nkeyup 32 0\n"}, // the box has gone when A comes up
    };
    for (const Case& c : cases) {
        Session s;
        s.StartLevel();
        if (c.boxOpen) s.Press(keys::Esc);
        s.Listen();
        s.input.Pad(c.button, true);
        s.input.Pad(c.button, false);
        EXPECT_EQ(s.Received(), c.received) << static_cast<int>(c.button);
    }
}

TEST(Input, TheLevelScreensHideThePointerExceptOverAnOpenBox) {
    struct Case {
        const char* where;
        void (Session::*setUp)();
        std::optional<std::string> over;
        bool hidden;
    };
    const Case cases[] = {
        {"the menu", nullptr, "lblNewGame", false},
        {"the level select", &Session::OpenLevelSelect, "form", false},
        {"a level", &Session::StartLevel, "form", true},
        {"beside a level, on the backdrop", &Session::StartLevel, std::nullopt, false},
        {"a level with its box open", &Session::OpenPauseBox, "form", false},
    };
    for (const Case& c : cases) {
        Session s;
        if (c.setUp) (s.*c.setUp)();
        s.input.PointerMoved({c.over, std::nullopt});
        EXPECT_EQ(s.input.PointerHidden(), c.hidden) << c.where;
    }
    // Once the level has gone, the pointer shows over the menu where it stands.
    Session s;
    s.OpenPauseBox();
    s.input.PointerMoved({"form", std::nullopt});
    s.Press('N');
    ASSERT_EQ(s.game.Front(), &s.game.Menu());
    EXPECT_FALSE(s.input.PointerHidden());
}

TEST(Input, APointerOverAnObjectHoversItAndAClickIsAPressAndAReleaseOnIt) {
    Session s;
    s.Listen();
    s.input.PointerMoved({"lblHelp", std::nullopt});
    s.input.PointerPressed({"lblHelp", std::nullopt});
    s.input.PointerReleased({"lblAbout", std::nullopt}); // let go elsewhere: no click
    s.input.PointerPressed({"form", std::nullopt});
    s.input.PointerReleased({"form", std::nullopt}); // the screen itself takes no clicks
    s.input.PointerPressed({std::nullopt, std::nullopt});
    s.input.PointerReleased({std::nullopt, std::nullopt}); // nor the backdrop
    EXPECT_EQ(s.Received(), "hover lblHelp\n");
    s.input.PointerPressed({"lblHelp", std::nullopt});
    s.input.PointerReleased({"lblHelp", std::nullopt});
    EXPECT_EQ(s.Box(), kHelpBox);
    // With the box open, only its buttons count, and the pointer hovers nothing.
    s.input.PointerMoved({"lblAbout", std::nullopt});
    s.input.PointerPressed({"lblAbout", std::nullopt});
    s.input.PointerReleased({"lblAbout", std::nullopt});
    EXPECT_EQ(s.Received(), "hover lblHelp\nclick lblHelp\n");
    s.input.PointerPressed({"lblAbout", Answer::OK});
    s.input.PointerReleased({"lblAbout", Answer::OK});
    EXPECT_EQ(s.Box(), "none");
    EXPECT_EQ(s.Received(), "hover lblHelp\nclick lblHelp\nanswer ok\n");

    Session pause;
    pause.OpenPauseBox();
    pause.Listen();
    pause.input.PointerPressed({"form", Answer::Yes});
    pause.input.PointerReleased({"form", Answer::No}); // pressed on Yes, let go on No
    EXPECT_EQ(pause.Box(), kPauseBox);
    pause.input.PointerPressed({"form", Answer::No});
    pause.input.PointerReleased({"form", Answer::No});
    EXPECT_EQ(pause.Received(), "answer no\n");
}

TEST(Input, WhileADemoPlaysOnlyThePlatformsOwnKeysCount) {
    Session s;
    s.input.SetDemoPlaying(true);
    s.Listen();
    EXPECT_EQ(s.input.KeyDown(keys::N, keys::CtrlMask, false), WindowAction::None);
    s.input.KeyUp(keys::N, keys::CtrlMask);
    s.input.Pad(PadButton::Start, true);
    s.input.PointerMoved({"lblNewGame", std::nullopt});
    s.input.PointerPressed({"lblNewGame", std::nullopt});
    s.input.PointerReleased({"lblNewGame", std::nullopt});
    EXPECT_EQ(s.Received(), "");
    EXPECT_EQ(s.game.Front(), &s.game.Menu());
    EXPECT_EQ(s.input.KeyDown(keys::F12, 0, false), WindowAction::Screenshot);
    EXPECT_EQ(s.input.KeyDown(keys::F12, 0, true), WindowAction::None);
    EXPECT_EQ(s.input.KeyDown(keys::Enter, keys::AltMask, false), WindowAction::ToggleWindowed);
    EXPECT_EQ(s.input.KeyDown(keys::Enter, keys::AltMask, true), WindowAction::None);
    // No screen sees the platform's keys go down.
    EXPECT_EQ(s.Received(), "");

    Session played;
    played.Listen();
    EXPECT_EQ(played.input.KeyDown(keys::F12, 0, false), WindowAction::Screenshot);
    EXPECT_EQ(played.input.KeyDown(keys::N, keys::CtrlMask, false), WindowAction::None);
    EXPECT_EQ(played.Received(), "keydown 78 2\n");
}

} // namespace
} // namespace md
