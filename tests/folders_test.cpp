// Where progress is kept: beside the program where it can be written, else in the player's data
// folder; a file beside the program is read first.
#include "app/Game.h"
#include "shell/ProgressFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace md {
namespace {

namespace fs = std::filesystem;

class Folders : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("murkdelve-folders-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "program");
    }
    void TearDown() override { fs::remove_all(root); }

    // A run of the program that reaches level 3 when it wins level 2.
    std::int16_t PlayAndWin(const fs::path& program) {
        Game game(program,
                  [](const char* name) { return std::string_view(name) == "LOGIN" ? "jerry" : nullptr; });
        game.SetDataFolder(root / "data");
        game.Start();
        const std::int16_t before = game.Values().HighestLevel;
        game.Values().HighestLevel = 2;
        game.Menu().lblLoad.Visible = true;
        game.Click("lblLoad");
        game.KeyPress('2');
        game.Click("cmdCode");
        game.Level()->WinLevel();
        return before;
    }
    std::int16_t Read(const fs::path& program) {
        Game game(program,
                  [](const char* name) { return std::string_view(name) == "LOGIN" ? "jerry" : nullptr; });
        game.SetDataFolder(root / "data");
        game.Start();
        return game.Values().HighestLevel;
    }

    fs::path root;
};

TEST_F(Folders, AWritableProgramFolderKeepsTheProgress) {
    PlayAndWin(root / "program");
    EXPECT_TRUE(fs::exists(root / "program" / "Murkdelve-JERRY.txt"));
    EXPECT_FALSE(fs::exists(root / "data"));
    EXPECT_EQ(Read(root / "program"), 3);
}

TEST_F(Folders, AProgramFolderThatCannotBeWrittenSendsTheProgressToTheDataFolder) {
    // /proc takes no file, not even from root.
    PlayAndWin("/proc");
    EXPECT_TRUE(fs::exists(root / "data" / "Murkdelve-JERRY.txt"));
    EXPECT_EQ(Read("/proc"), 3);
}

TEST_F(Folders, AProgressFileBesideTheProgramIsReadFirst) {
    ASSERT_TRUE(SaveLevel(root / "program", "JERRY", 4));
    fs::create_directories(root / "data");
    ASSERT_TRUE(SaveLevel(root / "data", "JERRY", 2));
    EXPECT_EQ(Read(root / "program"), 4);
}

} // namespace
} // namespace md
