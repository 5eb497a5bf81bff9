// The player's settings file: what each line sets or why it cannot, what a save keeps of the
// player's own lines, and the file itself (saved whole or not at all, never over what it could not
// read, said once when it cannot be saved).
#include "shell/SettingsFile.h"
#include "ui/Keys.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace md {
namespace {

namespace fs = std::filesystem;

// A setting as the file writes it, for comparing what a line did.
std::string Shown(const Settings& s, const std::string& name) {
    // Each name is joined to the last by a bare comma with no space, so left's defaults read
    // "Left,A". The cases' expected values are written in this form, which is not the file's own
    // "Left, A".
    auto keys = [](const std::vector<int>& list) {
        std::string text;
        for (int k : list) text.append(text.empty() ? "" : ",").append(KeyName(k));
        return text;
    };
    // The indexes hard-code the action order from 0 for left to 5 for pause, so a case's setting
    // name picks the same slot the parser fills for that line.
    if (name == "left") return keys(s.keys[0]);
    if (name == "right") return keys(s.keys[1]);
    if (name == "up") return keys(s.keys[2]);
    if (name == "down") return keys(s.keys[3]);
    if (name == "jetpack") return keys(s.keys[4]);
    if (name == "pause") return keys(s.keys[5]);
    if (name == "music") return std::to_string(s.musicVolume);
    if (name == "effects") return std::to_string(s.effectsVolume);
    if (name == "window") return s.windowed ? "window" : "backdrop";
    if (name == "size") return WindowSizeText(s.windowSize);
    if (name == "scale") return s.wholeScale ? "whole" : "designed";
    if (name == "signs") return s.clearSigns ? "on" : "off";
    // An unknown name gives "?", which matches no expected value, so a misspelt setting in a case
    // fails instead of passing by chance.
    return "?";
}

TEST(SettingsText, EachLineSetsItsSettingOrIsNamedAndLeavesTheDefault) {
    struct Case {
        const char* text;
        const char* setting; // what to look at afterwards
        const char* value;   // what it holds
        // Lines count from 1, and an empty line still counts. The leading newline of "\nmusic
        // volume = 101" makes its bad line number 2.
        int problemLine;     // 0: no problem
        const char* problem; // a part of what is said about the line
    };
    const Case cases[] = {
        // Good lines.
        {"left = J, Left", "left", "J,Left", 0, ""},
        {"  Jetpack=space  ", "jetpack", "Space", 0, ""},
        {"pause = Escape, P", "pause", "Esc,P", 0, ""},
        {"down = keypad 2, Keypad2, comma", "down", "Keypad 2,Comma", 0, ""},
        {"Music Volume = 0", "music", "0", 0, ""},
        {"music_volume = 100", "music", "100", 0, ""},
        {"effects volume = 35\r", "effects", "35", 0, ""},
        {"window = Window", "window", "window", 0, ""},
        {"window size = 1280 x 960", "size", "1280 x 960", 0, ""},
        {"window size = 800X600", "size", "800 x 600", 0, ""},
        {"window size = screen", "size", "screen", 0, ""},
        {"scale = whole", "scale", "whole", 0, ""},
        {"clear signs = on", "signs", "on", 0, ""},
        {"# left = J\n\n   \n", "left", "Left,A", 0, ""},
        {"music volume = 40\nmusic volume = 60", "music", "60", 0, ""}, // the last line counts
        {"left = D\nright = A", "left", "D", 0, ""},                    // swapped: no clash
        // Bad lines: named with their number, and the setting keeps its default.
        {"\nmusic volume = 101", "music", "100", 2,
         "music volume: \"101\" is not a number from 0 to 100; "
         "the default (100) is used"},
        {"music volume = -5", "music", "100", 1, "is not a number from 0 to 100"},
        {"music volume = 5O", "music", "100", 1, "is not a number"},
        {"music volume = 0x10", "music", "100", 1, "is not a number"},
        {"music volume =", "music", "100", 1, "is not a number"},
        {"music volume = 99999999999999999999", "music", "100", 1, "is not a number"},
        {"effects volume = 50 %", "effects", "100", 1, "is not a number"},
        {"left = Shift", "left", "Left,A", 1,
         "\"Shift\" is not the name of a key; the default (Left, A) is used"},
        {"left =", "left", "Left,A", 1, "no key is named"},
        {"left = J,,K", "left", "Left,A", 1, "a key's name is missing"},
        {"left = J,", "left", "Left,A", 1, "a key's name is missing"},
        {"jetpack = F12", "jetpack", "Space", 1, "F12 saves a screenshot"},
        {"jetpack = F10", "jetpack", "Space", 1, "F10 opens the settings"},
        {"window = fullscreen", "window", "backdrop", 1, "is neither backdrop nor window"},
        {"window size = 100 x 100", "size", "screen", 1, "each from 320 to 16384"},
        {"window size = 1024 by 768", "size", "screen", 1, "is neither screen nor WIDTH x HEIGHT"},
        {"window size = 1024x", "size", "screen", 1, "is neither screen nor WIDTH x HEIGHT"},
        {"scale = 2", "scale", "designed", 1, "is neither designed nor whole"},
        {"clear signs = yes", "signs", "off", 1, "is neither on nor off"},
        {"music volume = 40\nmusic volume = loud", "music", "100", 2, "the default (100) is used"},
        {"speed = 11", "left", "Left,A", 1, "there is no setting \"speed\"; the line is left as it is"},
        {"left J", "left", "Left,A", 1, "\"left J\" is not a setting (NAME = VALUE)"},
        {"left = \x01\x02", "left", "Left,A", 1, "\"??\" is not the name of a key"},
        // A key two actions hold: the line that took it from another's default gives way, or the
        // later of two lines.
        {"jetpack = A", "jetpack", "Space", 1,
         "jetpack: A is already a key for left; the default (Space) is used"},
        {"jetpack = A", "left", "Left,A", 1, "A is already a key for left"},
        {"left = J\njetpack = J, F", "jetpack", "Space", 2, "J is already a key for left"},
        {"jetpack = J\nleft = J", "left", "Left,A", 2, "J is already a key for jetpack"},
        // left takes Space from the jetpack's default and gives way; jetpack's own line is bad.
        {"left = Space\njetpack = ?", "left", "Left,A", 1, "Space is already a key for jetpack"},
    };
    // Each case gets a SettingsText of its own, so no value or problem carries over from one case
    // to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SettingsText text(c.text);
        EXPECT_EQ(Shown(text.Values(), c.setting), c.value);
        if (c.problemLine == 0) {
            // gtest builds the streamed message only when the expectation fails. front() is
            // therefore read only when Problems() is not empty.
            EXPECT_TRUE(text.Problems().empty()) << text.Problems().front().message;
            continue;
        }
        // The case passes if any problem has the expected line and contains the expected text, and
        // other problems may come with it. This is how "jetpack = A" can be checked twice, once
        // against jetpack and once against left, with the same message.
        bool found = false;
        for (const SettingsProblem& p : text.Problems())
            found = found || (p.line == c.problemLine && p.message.find(c.problem) != std::string::npos);
        // The ternary keeps front() away from an empty list when the expected problem was never
        // raised.
        EXPECT_TRUE(found) << (text.Problems().empty() ? "no problem" : text.Problems().front().message);
    }
}

TEST(SettingsText, WithoutAFileEverySettingIsTodaysGame) {
    // A SettingsText made with no text has no lines, so every value is the default.
    const Settings s = SettingsText().Values();
    EXPECT_EQ(s, DefaultSettings());
    EXPECT_EQ(Shown(s, "left"), "Left,A");
    EXPECT_EQ(Shown(s, "right"), "Right,D");
    EXPECT_EQ(Shown(s, "up"), "Up,W");
    EXPECT_EQ(Shown(s, "down"), "Down,S");
    EXPECT_EQ(Shown(s, "jetpack"), "Space");
    EXPECT_EQ(Shown(s, "pause"), "Esc");
    EXPECT_FALSE(s.windowed);
    EXPECT_FALSE(s.wholeScale);
    EXPECT_FALSE(s.clearSigns);
    EXPECT_EQ(s.musicVolume, 100);
}

// Every key code that has a name must read back as that same code. Codes with no name give an
// empty string and are skipped, so they cannot reach KeyByName.
TEST(SettingsText, EveryKeyNameReadsBackAsItsKey) {
    for (int key = 0; key < 256; ++key) {
        const std::string name = KeyName(key);
        if (name.empty()) continue;
        EXPECT_EQ(KeyByName(name), key) << name;
    }
    EXPECT_EQ(KeyName(keys::Left), "Left");
    EXPECT_EQ(KeyName(96 + 4), "Keypad 4");
    EXPECT_EQ(KeyName(16), ""); // Shift is no key of its own here
}

TEST(SettingsText, ASaveChangesOnlyTheLinesOfSettingsThatChanged) {
    const std::string file = "# my keys\r\n"
                             "left = J   # the left hand\r\n"
                             "colour = blue\r\n"
                             "music volume = loud\r\n"
                             "\r\n"
                             "effects volume = 30\r\n";
    // Two lines are bad ("colour" names no setting and "loud" is no number), and the rest set
    // their values. The file uses "\r\n" endings throughout.
    const SettingsText text(file);
    Settings now = text.Values();
    // Nothing changed: the file as it was.
    EXPECT_EQ(text.With(now), file);
    // The effects and the jetpack change; the bad music line stays as the player wrote it.
    now.effectsVolume = 70;
    now.keys[static_cast<std::size_t>(KeyAction::Jetpack)] = {'F'};
    const std::string saved = text.With(now);
    EXPECT_EQ(saved, "# my keys\r\n"
                     "left = J   # the left hand\r\n"
                     "colour = blue\r\n"
                     "music volume = loud\r\n"
                     "\r\n"
                     "effects volume = 70\r\n"
                     "# Keys that fire the jetpack and go on to the next level.\n"
                     "jetpack = F\n");
    // The saved text reads back to the same values even with "music volume = loud" still in it,
    // because a bad line leaves its setting at the default (100), which is what now holds.
    EXPECT_EQ(SettingsText(saved).Values(), now);
    // The player sets the music himself: then his bad line gives way.
    now.musicVolume = 20;
    // Once the music differs from the 100 the bad line left, that line is replaced, keeping its
    // "\r\n".
    EXPECT_NE(text.With(now).find("music volume = 20\r\n"), std::string::npos);
}

TEST(SettingsText, ANewFileNamesEverySettingInAComment) {
    Settings now = DefaultSettings();
    now.clearSigns = true;
    // With no text to start from, With writes every setting. Here clear signs is the only value
    // that differs from the defaults.
    const std::string saved = SettingsText().With(now);
    // Each setting is searched for with a newline on both sides, so only a whole line matches, not
    // the tail of a longer one.
    for (const char* line : {"\nleft = Left, A\n", "\nright = Right, D\n", "\nup = Up, W\n",
                             "\ndown = Down, S\n", "\njetpack = Space\n", "\npause = Esc\n",
                             "\nmusic volume = 100\n", "\neffects volume = 100\n", "\nwindow = backdrop\n",
                             "\nwindow size = screen\n", "\nscale = designed\n", "\nclear signs = on\n"}) {
        const auto at = saved.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        // The line before it is a comment.
        const auto start = saved.rfind('\n', at - 1);
        // start is the newline before the line that comes ahead of the setting, so start + 1 is
        // that line's first character.
        EXPECT_EQ(saved[start + 1], '#') << line;
    }
    const SettingsText reread(saved);
    EXPECT_EQ(reread.Values(), now);
    // The written file must read back with no problems and give the same values, including clear
    // signs on.
    EXPECT_TRUE(reread.Problems().empty());
}

class SettingsFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs that overlap from sharing one folder. remove_all clears
        // anything a crashed run left behind.
        dir = fs::temp_directory_path() / ("murkdelve-settings-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // SetUp does not create the "murkdelve" folder, so each test decides whether it exists.
        // Write makes it, and a first Save must make it too.
        path = dir / "murkdelve" / "settings.txt";
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Write(const std::string& text) {
        fs::create_directories(path.parent_path());
        // Binary mode writes the text exactly as given, so "\r\n" and other endings reach the file
        // unchanged.
        std::ofstream(path, std::ios::binary) << text;
    }
    fs::path dir, path;
};

TEST_F(SettingsFiles, NoFileGivesTheDefaultsAndTheFirstChangeWritesIt) {
    SettingsFile file(path);
    std::ostringstream log;
    Settings s = file.Load(log);
    EXPECT_EQ(s, DefaultSettings());
    // Nothing changed: nothing written, not even the folder.
    EXPECT_TRUE(file.Save(s, log));
    // The save with no change succeeded, yet the folder is still absent. This shows it wrote
    // nothing at all.
    EXPECT_FALSE(fs::exists(path.parent_path()));
    s.musicVolume = 40;
    // The first change writes the file, creating the folder on the way, and says nothing in the
    // log.
    EXPECT_TRUE(file.Save(s, log));
    EXPECT_EQ(log.str(), "");
    SettingsFile again(path);
    EXPECT_EQ(again.Load(log), s);
    // Only the file itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator{}), 1);
}

TEST_F(SettingsFiles, ASaveReplacesTheFileWholeAndKeepsThePlayersLines) {
    Write("# mine\nleft = J\nnonsense\n");
    // A link to the old file: a save that wrote into it would change it too.
    fs::create_hard_link(path, dir / "old");
    // A temporary file a killed save left behind goes at the next save.
    std::ofstream(path.parent_path() / ".settings.txt.qwerty") << "half";
    SettingsFile file(path);
    std::ostringstream log;
    Settings s = file.Load(log);
    EXPECT_EQ(log.str(),
              "murkdelve: " + path.string() +
                  " line 3: \"nonsense\" is not a setting (NAME = VALUE); the line is left as it is\n");
    s.clearSigns = true;
    ASSERT_TRUE(file.Save(s, log));
    // The hard link still shows the old text. The save therefore put a new file in place of the
    // old one rather than writing into it.
    EXPECT_EQ(Read(dir / "old"), "# mine\nleft = J\nnonsense\n");
    EXPECT_EQ(Read(path),
              "# mine\nleft = J\nnonsense\n# on: level 5's floor buttons show an arrow when ready and "
              "a cross when spent, besides green and red; off: as designed.\nclear signs = on\n");
    EXPECT_FALSE(fs::exists(path.parent_path() / ".settings.txt.qwerty"));
    // A second save changes only what changed since the first.
    s.clearSigns = false;
    s.keys[0] = {'K'};
    // left was 'J' and now 'K', so its line is rewritten in place. The clear signs line added by
    // the first save is changed to off rather than appended a second time.
    ASSERT_TRUE(file.Save(s, log));
    EXPECT_EQ(Read(path),
              "# mine\nleft = K\nnonsense\n# on: level 5's floor buttons show an arrow when ready and "
              "a cross when spent, besides green and red; off: as designed.\nclear signs = off\n");
}

TEST_F(SettingsFiles, WhatCannotBeReadIsNeverSavedOver) {
    struct Case {
        const char* what;
        // The lambdas capture nothing, so each converts to this plain function pointer.
        void (*make)(const fs::path& file);
        const char* said;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, "is not a file"},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, "is not a file"},
        {"a file of 100 KB", [](const fs::path& f) { std::ofstream(f) << std::string(100 * 1024, '#'); },
         "is larger than 64 KB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all clears what the previous case made at the path, whether a folder, a pipe or a
        // file.
        fs::remove_all(path);
        fs::create_directories(path.parent_path());
        c.make(path);
        // The type is recorded before the load, so the end of the case can show that the saves
        // left the path as it was.
        const auto before = fs::status(path).type();
        SettingsFile file(path);
        std::ostringstream log;
        Settings s = file.Load(log);
        EXPECT_EQ(s, DefaultSettings());
        EXPECT_NE(log.str().find(c.said), std::string::npos) << log.str();
        EXPECT_NE(log.str().find("it is not saved over"), std::string::npos) << log.str();
        s.musicVolume = 10;
        // Both saves are refused, because the load could not read what is at the path.
        EXPECT_FALSE(file.Save(s, log));
        EXPECT_FALSE(file.Save(s, log));
        EXPECT_EQ(fs::status(path).type(), before);
    }
}

TEST_F(SettingsFiles, AFolderThatCannotBeWrittenIsSaidOnceAndTheSettingsHold) {
    // A file where the folder should be: nothing can be made under it, not even by root.
    std::ofstream(dir / "murkdelve") << "a file";
    SettingsFile file(path);
    std::ostringstream log;
    Settings s = file.Load(log);
    // Nothing is said on load, since there is no file to read. The fault only shows when a save
    // tries to make the folder.
    EXPECT_EQ(log.str(), "");
    s.effectsVolume = 0;
    EXPECT_FALSE(file.Save(s, log));
    s.effectsVolume = 10;
    // The second failing save adds nothing to the log: the message below appears once, and the
    // changed values stay only in s.
    EXPECT_FALSE(file.Save(s, log));
    EXPECT_EQ(log.str(), "murkdelve: the settings cannot be saved in " + path.parent_path().string() +
                             " (Not a directory); they hold until the game ends\n");
    // Nowhere at all: said once too.
    SettingsFile nowhere{fs::path{}};
    std::ostringstream said;
    // An empty path still loads the defaults. Only saving reports that there is nowhere to keep
    // them.
    EXPECT_EQ(nowhere.Load(said), DefaultSettings());
    EXPECT_FALSE(nowhere.Save(s, said));
    EXPECT_FALSE(nowhere.Save(s, said));
    EXPECT_EQ(said.str(),
              "murkdelve: the settings cannot be kept: neither XDG_CONFIG_HOME nor HOME names a folder "
              "for them; they hold until the game ends\n");
}

TEST_F(SettingsFiles, AtMostTenBadLinesAreNamed) {
    std::string text;
    // There are 25 bad lines, followed by one good line that must still take effect.
    for (int i = 0; i < 25; ++i) text += "bad line\n";
    Write(text + "music volume = 30\n");
    SettingsFile file(path);
    std::ostringstream log;
    EXPECT_EQ(file.Load(log).musicVolume, 30);
    const std::string said = log.str();
    // The log holds eleven lines: ten that name a bad line each, and one summary for the rest.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 11);
    EXPECT_NE(said.find(" line 10: "), std::string::npos);
    EXPECT_EQ(said.find(" line 11: "), std::string::npos);
    // The summary counts the 15 lines left after the first ten of the 25 were named.
    EXPECT_NE(said.find(": 15 more lines cannot be read; their settings keep their defaults\n"),
              std::string::npos);
}

} // namespace
} // namespace md
