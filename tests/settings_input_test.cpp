// The player's keys and the settings screen, without a window: what a level receives for each
// key (which is what a demo records), where F10 opens the screen, and what the screen does with
// the keyboard, the mouse and a controller.
#include "app/Input.h"
#include "ui/Keys.h"

#include <gtest/gtest.h>
#include <sstream>

namespace md {
namespace {

constexpr std::size_t kLeft = 0, kRight = 1, kJetpack = 4, kPause = 5;

// What the platform was asked to do with the settings.
struct Host : SettingsHost {
    void ApplySettings(const Settings& s) override { applied.push_back(s); }
    void KeepSettings(const Settings& s) override { kept.push_back(s); }
    std::vector<Settings> applied, kept;
};

// A game at its menu, the input that drives it, and what the game receives once Listen is called.
struct Session {
    explicit Session(const Settings& settings = DefaultSettings()) {
        game.Start();
        input.UseSettings(settings, &host);
    }
    void Press(int key, int shift = 0) {
        input.KeyDown(key, shift, false);
        input.KeyUp(key, shift);
    }
    void StartLevel() { game.Click("lblNewGame"); }
    void PauseLevel() {
        StartLevel();
        Press(keys::Esc);
    }
    void Listen() {
        recorded.str("");
        game.RecordDemo(&recorded);
    }
    std::string Received() const {
        std::istringstream in(recorded.str());
        std::string line, events;
        while (std::getline(in, line))
            if (!line.starts_with('#') && !line.starts_with("set ") && !line.starts_with("wait "))
                events += line + '\n';
        return events;
    }
    const SettingsScreen* Screen() const { return static_cast<const SettingsScreen*>(input.SettingsShown()); }
    std::string Message() const { return Screen() ? Screen()->lblMessage.Caption : "closed"; }

    Game game{"/nonexistent-murkdelve-folder", [](const char*) { return nullptr; }};
    Input input{game};
    Host host;
    std::ostringstream recorded;
};

Settings With(std::size_t action, std::vector<int> keys, std::size_t other = 6,
              std::vector<int> otherKeys = {}) {
    Settings s = DefaultSettings();
    s.keys[action] = std::move(keys);
    if (other < kKeyActions) s.keys[other] = std::move(otherKeys);
    return s;
}

TEST(KeyMap, APlayersKeysReachALevelAsTheLevelsOwn) {
    const KeyMap j(With(kLeft, {'J'}, kJetpack, {'F', keys::Enter}).keys);
    const KeyMap swapped(With(kLeft, {'D'}, kRight, {'A'}).keys);
    struct Case {
        const KeyMap& map;
        int key, shift;
        std::optional<int> level;
    };
    const Case cases[] = {
        {j, 'J', 0, keys::Left}, // the player's key for Walk left
        {j, 'J', keys::ShiftMask, keys::Left},
        {j, keys::Left, 0, std::nullopt}, // given away: nothing
        {j, 'A', 0, std::nullopt},
        {j, 'A', keys::CtrlMask, std::nullopt}, // no shortcut of a level's
        {j, keys::Right, 0, keys::Right},       // the level's own keys pass as they are
        {j, 'D', 0, 'D'},
        {j, 'F', 0, keys::Space},
        {j, keys::Enter, 0, keys::Space},
        {j, keys::Space, 0, std::nullopt},
        {j, 'Q', 0, 'Q'}, // nobody's key
        {j, keys::F12, 0, keys::F12},
        {j, 'S', keys::CtrlMask, 'S'}, // Ctrl-S stays the sound switch
        {j, 'S', 0, 'S'},
        {swapped, 'D', 0, keys::Left},
        {swapped, 'A', 0, keys::Right},
        {swapped, 'D', keys::CtrlMask, keys::Left},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.map.ForLevel(c.key, c.shift), c.level) << "key " << c.key << " shift " << c.shift;
    // The defaults change nothing: a demo records today's keys.
    const KeyMap defaults;
    for (int key = 0; key < 256; ++key)
        for (int shift = 0; shift < 8; ++shift) ASSERT_EQ(defaults.ForLevel(key, shift), key);
}

TEST(Input, ARemappedKeyDrivesTheLevelAndTheOldOneNoLongerDoes) {
    Session s(With(kRight, {'L'}, kJetpack, {'F'}));
    s.StartLevel();
    s.game.AdvanceTo(3000); // the miner has landed
    LevelScreen& level = *s.game.Level();
    const float start = level.imgGuy[1].Left;
    s.Listen();
    s.input.KeyDown('L', 0, false);
    s.game.AdvanceTo(3300);
    s.input.KeyUp('L', 0);
    const float walked = level.imgGuy[1].Left;
    EXPECT_GT(walked, start);
    EXPECT_EQ(s.Received(), "keydown 39 0\nkeyup 39 0\n");
    // The old keys: nothing reaches the level, and the miner stands.
    s.Listen();
    for (int key : {keys::Right, static_cast<int>('D'), keys::Space}) {
        s.input.KeyDown(key, 0, false);
        s.game.AdvanceTo(s.game.Clock().Now() + 300);
        s.input.KeyUp(key, 0);
    }
    EXPECT_EQ(level.imgGuy[1].Left, walked);
    EXPECT_EQ(s.Received(), "");
    EXPECT_EQ(level.State().Jetting, 0);
}

TEST(Input, AKeyIsReleasedAsItWasPressedWhateverChangedMeanwhile) {
    Session s(With(kRight, {'L'}));
    s.PauseLevel();
    s.Press('Y'); // resumed
    s.Listen();
    s.input.KeyDown('L', 0, false);
    // The bindings change while L is held: its release still stops the walk it started.
    s.input.UseSettings(DefaultSettings(), &s.host);
    s.input.KeyUp('L', 0);
    EXPECT_EQ(s.Received(), "keydown 39 0\nkeyup 39 0\n");
}

TEST(Input, F10OpensTheSettingsOnTheMenuAndInAPausedLevelOnly) {
    struct Case {
        const char* where;
        void (*setUp)(Session&);
        bool opens;
        const char* received; // where it opens the game hears nothing of it; elsewhere F10 is a key as before
    };
    const Case cases[] = {
        {"the menu", [](Session&) {}, true, ""},
        {"a paused level", [](Session& s) { s.PauseLevel(); }, true, ""},
        {"a level in play", [](Session& s) { s.StartLevel(); }, false, "keydown 121 0\nkeyup 121 0\n"},
        {"the level select", [](Session& s) { s.game.Click("lblLoad"); }, false,
         "keydown 121 0\nkeyup 121 0\n"},
        {"the menu's help box", [](Session& s) { s.Press(keys::H, keys::CtrlMask); }, false, "keyup 121 0\n"},
        {"the menu under a demo", [](Session& s) { s.input.SetDemoPlaying(true); }, false, ""},
    };
    for (const Case& c : cases) {
        Session s;
        c.setUp(s);
        s.Listen();
        s.Press(keys::F10);
        EXPECT_EQ(s.input.SettingsShown() != nullptr, c.opens) << c.where;
        EXPECT_EQ(s.Received(), c.received) << c.where;
    }
}

TEST(Input, TheSettingsScreenTakesEveryInputAndTheGameHearsNothingOfIt) {
    Session s;
    s.PauseLevel();
    const Millis now = s.game.Clock().Now();
    s.Listen();
    s.Press(keys::F10);
    ASSERT_TRUE(s.Screen());
    // Down to the music volume and one step down; a click on its ">" and on its "<"; a
    // controller's Down and A, which turn the effects down... and up again round to 0 from 100.
    for (int i = 0; i < SettingsScreen::kVolumeMusic; ++i) s.Press(keys::Down);
    s.Press(keys::Left);
    EXPECT_EQ(s.host.applied.back().musicVolume, 90);
    s.input.PointerPressed({"lblMore(6)", {}});
    s.input.PointerReleased({"lblMore(6)", {}});
    EXPECT_EQ(s.host.applied.back().musicVolume, 100);
    s.input.Pad(PadButton::Down, true);
    s.input.Pad(PadButton::Down, false);
    s.input.Pad(PadButton::A, true);
    EXPECT_EQ(s.host.applied.back().effectsVolume, 0);
    s.input.Text("q");
    s.input.FocusLost();
    EXPECT_FALSE(s.input.PointerHidden());
    // Esc keeps the settings and goes back to the pause box; Esc's release goes nowhere.
    s.input.KeyDown(keys::Esc, 0, false);
    EXPECT_EQ(s.input.SettingsShown(), nullptr);
    ASSERT_EQ(s.host.kept.size(), 1u);
    EXPECT_EQ(s.host.kept.back().effectsVolume, 0);
    s.input.KeyUp(keys::Esc, 0);
    EXPECT_EQ(s.Received(), "");
    EXPECT_EQ(s.game.Clock().Now(), now);
    ASSERT_TRUE(s.game.OpenDialog());
    EXPECT_EQ(s.game.OpenDialog()->Title, "Murkdelve -- Game Paused");
}

TEST(Input, TheKeyThatClosesTheSettingsAnswersNothingBelow) {
    Session s;
    s.PauseLevel();
    s.Press(keys::F10);
    s.Press(keys::End); // Back
    s.Listen();
    s.input.KeyDown(keys::Enter, 0, false);
    ASSERT_EQ(s.input.SettingsShown(), nullptr);
    s.input.KeyDown(keys::Enter, 0, true); // its auto-repeat
    ASSERT_TRUE(s.game.OpenDialog());
    s.input.KeyUp(keys::Enter, 0);
    EXPECT_EQ(s.Received(), "");
    s.Press(keys::Enter); // pressed again, it answers the box
    EXPECT_EQ(s.game.OpenDialog(), nullptr);
}

TEST(Input, ALineWaitsForTheNextKeyAndAKeyHeldElsewhereIsRefused) {
    Session s;
    s.Press(keys::F10);
    for (std::size_t i = 0; i < kJetpack; ++i) s.Press(keys::Down);
    s.input.KeyDown(keys::Enter, 0, false);
    EXPECT_EQ(s.Message(), "Press a key for Jetpack, Esc to keep.");
    s.input.KeyDown(keys::Enter, 0, true); // Enter's auto-repeat is no choice
    s.input.KeyUp(keys::Enter, 0);
    EXPECT_TRUE(s.Screen()->Waiting());
    s.Press('A');
    EXPECT_EQ(s.Message(), "A is already a key for Walk left.\r\nPress a key for Jetpack, Esc to keep.");
    EXPECT_EQ(s.Screen()->Values().keys[kJetpack], std::vector<int>{keys::Space});
    EXPECT_EQ(s.Screen()->Values().keys[kLeft], (std::vector<int>{keys::Left, 'A'}));
    s.Press(keys::F10);
    EXPECT_EQ(s.Message(), "F10 opens the settings.\r\nPress a key for Jetpack, Esc to keep.");
    s.Press('F');
    EXPECT_FALSE(s.Screen()->Waiting());
    EXPECT_EQ(s.host.applied.back().keys[kJetpack], std::vector<int>{'F'});
    // Its second key: J on the right-hand side of the line; Esc keeps what a line had.
    s.Press(keys::Right);
    s.Press(keys::Enter);
    s.Press('J');
    s.Press(keys::Down);
    s.Press(keys::Enter);
    s.Press(keys::Esc);
    EXPECT_EQ(s.input.CurrentSettings().keys[kJetpack], (std::vector<int>{'F', 'J'}));
    EXPECT_EQ(s.input.CurrentSettings().keys[kPause], std::vector<int>{keys::Esc});
    s.Press(keys::Esc);
    ASSERT_EQ(s.host.kept.size(), 1u);
    // In a level F and J fire the jetpack as Space does; Space no longer does.
    s.StartLevel();
    s.Listen();
    s.Press('F');
    s.Press('J');
    s.Press(keys::Space);
    EXPECT_EQ(s.Received(), "keydown 32 0\nkeyup 32 0\nkeydown 32 0\nkeyup 32 0\n");
}

TEST(SettingsScreen, DeleteRestoreAndTheValuesStepRound) {
    struct NoHost : SettingsScreenHost {
        void SettingsChanged(const Settings&) override { ++changes; }
        void SettingsClosed() override { closed = true; }
        int changes = 0;
        bool closed = false;
    } host;
    Settings start = DefaultSettings();
    start.windowSize = {1366, 768}; // a size of the file's own
    SettingsScreen screen(host, start);
    auto go = [&](int row) {
        while (screen.Selected() != row) screen.KeyDown(keys::Down, 0);
    };
    // The only key of a line is never taken away.
    go(static_cast<int>(kJetpack));
    screen.KeyDown(keys::Delete, 0);
    EXPECT_EQ(screen.Values().keys[kJetpack], std::vector<int>{keys::Space});
    EXPECT_EQ(screen.lblMessage.Caption.substr(0, 21), "Jetpack needs a key.\r");
    go(static_cast<int>(kLeft));
    screen.KeyDown(keys::Delete, 0);
    EXPECT_EQ(screen.Values().keys[kLeft], std::vector<int>{'A'});
    // A window size of the file's own steps to the next of the screen's; Enter on 100 goes to 0.
    go(SettingsScreen::kWindowSize);
    EXPECT_EQ(screen.lblValue[SettingsScreen::kWindowSize].Caption, "1366 \xC3\x97 768");
    screen.KeyDown(keys::Right, 0);
    EXPECT_EQ(screen.Values().windowSize, (WindowSize{1600, 1200}));
    screen.KeyDown(keys::Right, 0);
    screen.KeyDown(keys::Right, 0);
    EXPECT_EQ(screen.Values().windowSize, WindowSize{});
    go(SettingsScreen::kVolumeMusic);
    screen.KeyDown(keys::Enter, 0);
    EXPECT_EQ(screen.Values().musicVolume, 0);
    screen.KeyDown(keys::Left, 0);
    EXPECT_EQ(screen.Values().musicVolume, 0);
    go(SettingsScreen::kClearSigns);
    screen.Click("lblValue(11)");
    EXPECT_TRUE(screen.Values().clearSigns);
    // Restore defaults: all of it back, the line that says so.
    screen.Click("lblName(12)");
    EXPECT_EQ(screen.Values(), DefaultSettings());
    EXPECT_EQ(screen.lblMessage.Caption.substr(0, 22), "The defaults are back.");
    // The pointer moving onto a line chooses it (not the one it is on as the screen opens); Back
    // closes.
    SettingsScreen fresh(host, start);
    fresh.Hover("lblName(5)");
    EXPECT_EQ(fresh.Selected(), 0);
    fresh.Hover("lblName(6)");
    EXPECT_EQ(fresh.Selected(), 6);
    screen.Hover("lblName(12)");
    screen.Hover("lblName(13)");
    EXPECT_EQ(screen.Selected(), SettingsScreen::kBack);
    EXPECT_TRUE(screen.lblMarker[SettingsScreen::kBack].Visible);
    EXPECT_FALSE(screen.lblMarker[0].Visible);
    EXPECT_FALSE(host.closed);
    screen.Command(SettingsCommand::Choose);
    EXPECT_TRUE(host.closed);
}

} // namespace
} // namespace md
