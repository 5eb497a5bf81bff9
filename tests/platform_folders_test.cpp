// The game's folders: an installed game told from one in a build tree, the player's data folders
// by the XDG rules, and F12's pictures (which folder, and a file written only where nothing was).
#include "platform/ProgramFolder.h"
#include "platform/Screenshots.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace md::platform {
namespace {

namespace fs = std::filesystem;

// Builds an EnvReader from a map. The lambda holds its own copy of the map, so the pointers it
// returns stay valid while the reader lives. A name that is not in the map reads as nullptr, which
// is unset, as distinct from a set but empty value.
EnvReader Env(const std::map<std::string, std::string>& vars) {
    return [vars](const char* name) -> const char* {
        const auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

// The expected lists are ordered: the folder from XDG_DATA_HOME comes first, then the one under
// HOME. When both name the same folder, one of them with a trailing slash, it appears once. With
// neither variable set the list is empty.
TEST(DataFolders, FollowTheXdgRules) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<fs::path> expected;
    };
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/j"}},
         {"/data/murkdelve", "/home/j/.local/share/murkdelve"}},
        // A relative XDG_DATA_HOME counts as unset, as does an empty one.
        {{{"XDG_DATA_HOME", "data"}, {"HOME", "/home/j"}}, {"/home/j/.local/share/murkdelve"}},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/j"}}, {"/home/j/.local/share/murkdelve"}},
        {{{"XDG_DATA_HOME", "/home/j/.local/share/"}, {"HOME", "/home/j"}},
         {"/home/j/.local/share/murkdelve"}},
        {{{"XDG_DATA_HOME", "/data"}}, {"/data/murkdelve"}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(DataFolders(Env(c.env)), c.expected);
}

// One path comes back, or an empty path when neither an absolute XDG_CONFIG_HOME nor a non-empty
// HOME is set.
TEST(SettingsFolder, FollowsTheXdgRules) {
    struct Case {
        std::map<std::string, std::string> env;
        fs::path expected;
    };
    const Case cases[] = {
        {{{"XDG_CONFIG_HOME", "/config"}, {"HOME", "/home/j"}}, "/config/murkdelve"},
        // A relative XDG_CONFIG_HOME counts as unset, as does an empty one.
        {{{"XDG_CONFIG_HOME", "config"}, {"HOME", "/home/j"}}, "/home/j/.config/murkdelve"},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/j"}}, "/home/j/.config/murkdelve"},
        {{{"HOME", "/home/j"}}, "/home/j/.config/murkdelve"},
        {{{"XDG_CONFIG_HOME", "/config"}}, "/config/murkdelve"},
        {{{"HOME", ""}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SettingsFolder(Env(c.env)), c.expected);
}

// The pid keeps parallel runs apart, and remove_all first clears what an earlier run may have
// left. The program folder counts as installed once a share/murkdelve folder exists next to it
// under the same parent, whether it sits in games or in bin.
TEST(ProgramFolders, AnInstalledGameIsToldByItsShareFolder) {
    const fs::path root = fs::temp_directory_path() / ("murkdelve-prefix-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "usr" / "games");
    fs::create_directories(root / "usr" / "bin");
    fs::create_directories(root / "build");
    EXPECT_FALSE(InstalledProgram(root / "usr" / "games"));
    fs::create_directories(root / "usr" / "share" / "murkdelve");
    EXPECT_TRUE(InstalledProgram(root / "usr" / "games"));
    EXPECT_TRUE(InstalledProgram(root / "usr" / "bin"));
    EXPECT_FALSE(InstalledProgram(root / "build"));
    fs::remove_all(root);
}

// The home folder passed is "/home/j". $HOME is replaced only when a slash or the end follows it,
// so $HOMEWARD is not expanded. Quoted values take backslash escapes and unquoted ones are read as
// they are, while other keys, a relative path or the home folder itself give nullopt.
TEST(Screenshots, ThePicturesFolderOfUserDirs) {
    struct Case {
        std::string text;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/j/Pictures"},
        {"# written by xdg-user-dirs-update\n  XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/j/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/shots\"", "/srv/shots"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\"\"", "/home/j/My \"Shots\""},
        {"XDG_PICTURES_DIR=$HOME/Plain\n", "/home/j/Plain"},
        // The home folder itself is how a desktop says there is none.
        {"XDG_PICTURES_DIR=\"$HOME/\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"relative/path\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOMEWARD/x\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/unclosed", std::nullopt},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"", std::nullopt},
        {"", std::nullopt},
        // The last line that says it counts.
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/j/B"},
    };
    for (const Case& c : cases) EXPECT_EQ(PicturesInUserDirs(c.text, "/home/j"), c.expected) << c.text;
}

// Each test gets a fresh root, named by the pid, with a home folder in it, and the whole root is
// removed afterwards.
class ScreenshotFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("murkdelve-shots-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "home");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

// The expected order is XDG_PICTURES_DIR from the environment, then the pictures line of
// user-dirs.dirs in XDG_CONFIG_HOME, then home/Pictures, then the data folder. A pictures folder
// that is relative or does not exist is left out, but the data folder is listed though nothing has
// created it.
TEST_F(ScreenshotFiles, FoldersComeFromTheEnvironmentThenUserDirsThenPicturesThenData) {
    const fs::path home = root / "home";
    fs::create_directories(root / "env");
    fs::create_directories(home / "Bilder");
    fs::create_directories(home / "Pictures");
    fs::create_directories(root / "config");
    std::ofstream(home / ".config" / "user-dirs.dirs") << "";
    std::ofstream(root / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    const fs::path data = home / ".local" / "share" / "murkdelve";
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<fs::path> expected;
    };
    const Case cases[] = {
        {{{"XDG_PICTURES_DIR", (root / "env").string()},
          {"HOME", home.string()},
          {"XDG_CONFIG_HOME", (root / "config").string()}},
         {root / "env", home / "Bilder", home / "Pictures", data}},
        // ~/.config when XDG_CONFIG_HOME is not set: there, no pictures line.
        {{{"HOME", home.string()}}, {home / "Pictures", data}},
        // A relative or missing pictures folder is left out.
        {{{"XDG_PICTURES_DIR", "env"},
          {"HOME", home.string()},
          {"XDG_CONFIG_HOME", (root / "config").string()}},
         {home / "Bilder", home / "Pictures", data}},
        {{{"XDG_PICTURES_DIR", (root / "none").string()}, {"HOME", home.string()}},
         {home / "Pictures", data}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenshotFolders(Env(c.env)), c.expected);
}

// Names are tried as shot.png, shot-2.png, shot-3.png and so on, and a name is taken only when
// nothing at all has it, not even a dangling link. Here the first three are taken, so the picture
// lands in shot-4.png, and the link targets stay absent or unchanged.
TEST_F(ScreenshotFiles, APictureNeverGoesThroughALinkNorOverAFile) {
    const std::vector<unsigned char> png{0x89, 'P', 'N', 'G'};
    fs::create_directories(root / "shots");
    // A dangling link with the picture's name, and one to a file: neither is followed.
    fs::create_symlink(root / "elsewhere.png", root / "shots" / "shot.png");
    std::ofstream(root / "victim.png") << "keep";
    fs::create_symlink(root / "victim.png", root / "shots" / "shot-2.png");
    std::ofstream(root / "shots" / "shot-3.png") << "an older picture";
    const auto file = WriteNewPicture(png, {root / "shots"}, "shot");
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(*file, root / "shots" / "shot-4.png");
    EXPECT_FALSE(fs::exists(root / "elsewhere.png"));
    std::ifstream victim(root / "victim.png"), older(root / "shots" / "shot-3.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "an older picture");
    EXPECT_EQ(fs::file_size(*file), png.size());
}

// The path of the file written comes back, from the first folder that takes it. When no folder
// takes it the result is nullopt.
TEST_F(ScreenshotFiles, AFolderThatCannotBeWrittenFallsBackToTheNext) {
    const std::vector<unsigned char> png{0x89, 'P', 'N', 'G'};
    // /proc takes no file, not even from root; the data folder is made when missing.
    const fs::path data = root / "home" / ".local" / "share" / "murkdelve";
    EXPECT_EQ(WriteNewPicture(png, {"/proc", data}, "shot"), data / "shot.png");
    EXPECT_EQ(WriteNewPicture(png, {"/proc"}, "shot"), std::nullopt);
}

} // namespace
} // namespace md::platform
