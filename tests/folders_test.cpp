// Where progress is kept: beside the program where it can be written (unless the game is
// installed), else in the first of the player's data folders that takes it; every place is read
// and the highest level taken.
#include "app/Game.h"
#include "shell/ProgressFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace md {
namespace {

namespace fs = std::filesystem;

class Folders : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("murkdelve-folders-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "program");
        data = {root / "data"};
    }
    void TearDown() override { fs::remove_all(root); }

    std::unique_ptr<Game> Started(const fs::path& program) {
        auto game = std::make_unique<Game>(program, [this](const char* name) -> const char* {
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        });
        game->SetDataFolders(data, installed);
        game->Start();
        return game;
    }
    // A run of the program that reaches level 3 when it wins level 2; what it read at its start.
    std::int16_t PlayAndWin(const fs::path& program) {
        auto game = Started(program);
        const std::int16_t before = game->Values().HighestLevel;
        game->Values().HighestLevel = 2;
        game->Menu().lblLoad.Visible = true;
        game->Click("lblLoad");
        game->KeyPress('2');
        game->Click("cmdCode");
        game->Level()->WinLevel();
        notices = game->TakeNotices();
        return before;
    }
    std::int16_t Read(const fs::path& program) {
        auto game = Started(program);
        notices = game->TakeNotices();
        return game->Values().HighestLevel;
    }
    static std::string Contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path root;
    std::vector<fs::path> data;
    bool installed = false;
    std::map<std::string, std::string> env{{"LOGIN", "jerry"}};
    std::vector<std::string> notices;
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

TEST_F(Folders, EveryPlaceIsReadAndTheHighestLevelTaken) {
    // A file left beside the program never hides a newer one in the data folder, nor the other
    // way round; a folder in place of a file holds nothing, and -1 is read as it is.
    struct Case {
        std::optional<std::int16_t> beside, inData;
        std::int16_t expected;
    };
    const Case cases[] = {
        {4, 2, 4}, {2, 4, 4}, {std::nullopt, 5, 5}, {-1, std::nullopt, -1}, {std::nullopt, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root / "program");
        fs::create_directories(root / "data");
        if (c.beside) {
            ASSERT_TRUE(SaveLevel(root / "program", "JERRY", *c.beside));
        }
        if (c.inData) {
            ASSERT_TRUE(SaveLevel(root / "data", "JERRY", *c.inData));
        }
        if (!c.beside) fs::create_directory(root / "program" / "Murkdelve-JERRY.txt");
        EXPECT_EQ(Read(root / "program"), c.expected);
    }
}

TEST_F(Folders, AnInstalledGameKeepsTheProgressInTheDataFolderWhoeverRunsIt) {
    // PREFIX/games/murkdelve with PREFIX/share/murkdelve; its folder can be written (by root, say).
    const fs::path games = root / "usr" / "games";
    fs::create_directories(games);
    fs::create_directories(root / "usr" / "share" / "murkdelve");
    installed = true;
    PlayAndWin(games);
    EXPECT_FALSE(fs::exists(games / "Murkdelve-JERRY.txt"));
    EXPECT_EQ(Contents(root / "data" / "Murkdelve-JERRY.txt"), " 3 \r\n");
    // A file already beside it, from before, is still read.
    ASSERT_TRUE(SaveLevel(games, "JERRY", 5));
    EXPECT_EQ(Read(games), 5);
    EXPECT_EQ(Contents(games / "Murkdelve-JERRY.txt"), " 5 \r\n");
}

TEST_F(Folders, ADataFolderThatCannotBeWrittenFallsBackToTheNext) {
    data = {"/proc/murkdelve", root / "home" / ".local" / "share" / "murkdelve"};
    PlayAndWin("/proc");
    EXPECT_EQ(Contents(data[1] / "Murkdelve-JERRY.txt"), " 3 \r\n");
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(Read("/proc"), 3);
}

TEST_F(Folders, ThePlayerIsToldOnceWhenProgressCannotBeKept) {
    struct Case {
        std::vector<fs::path> data;
        std::string notice;
    };
    const Case cases[] = {
        // Neither HOME nor XDG_DATA_HOME: told at the start, and the win adds nothing.
        {{}, "progress will not be kept: neither HOME nor XDG_DATA_HOME names a folder for it"},
        // A folder that takes no file: told when the win could not be saved.
        {{"/proc/murkdelve"}, "progress could not be saved in /proc/murkdelve"},
    };
    fs::create_directories(root / "usr" / "games");
    fs::create_directories(root / "usr" / "share" / "murkdelve");
    installed = true;
    for (const Case& c : cases) {
        data = c.data;
        auto game = Started(root / "usr" / "games");
        for (int win = 0; win < 2; ++win) {
            game->ShowLevel(1);
            game->Level()->WinLevel();
        }
        EXPECT_EQ(game->TakeNotices(), std::vector<std::string>{c.notice});
    }
}

TEST_F(Folders, AProgressFileThatHoldsNoLevelIsSetAsideAndThePlayerTold) {
    std::ofstream(root / "program" / "Murkdelve-JERRY.txt") << "garbage";
    EXPECT_EQ(Read(root / "program"), 0);
    const fs::path aside = root / "program" / "Murkdelve-JERRY.txt.unreadable";
    EXPECT_EQ(notices, std::vector<std::string>{"the progress file " +
                                                (root / "program" / "Murkdelve-JERRY.txt").string() +
                                                " held no level; it was set aside as " + aside.string()});
    EXPECT_EQ(Contents(aside), "garbage");
}

TEST_F(Folders, APlayerNamedByLognameKeepsTheProgressOfTheNamelessFile) {
    // Before LOGNAME and USER were read, such a player had no name and kept his progress in
    // "Murkdelve-.txt"; it is read until a file of his own is there.
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<std::int16_t> named;
        std::int16_t expected;
    };
    const Case cases[] = {
        {{{"LOGNAME", "jerry"}}, std::nullopt, 4},
        {{{"USER", "jerry"}}, std::nullopt, 4},
        {{{"LOGNAME", "jerry"}}, 2, 2},
        {{{"LOGIN", "jerry"}}, std::nullopt, 0},
        {{}, std::nullopt, 4},
    };
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root / "program");
        ASSERT_TRUE(SaveLevel(root / "program", "", 4));
        if (c.named) {
            ASSERT_TRUE(SaveLevel(root / "program", "JERRY", *c.named));
        }
        env = c.env;
        EXPECT_EQ(Read(root / "program"), c.expected);
    }
    // His first win makes his own file, and the nameless one stays as it was.
    env = {{"USER", "jerry"}};
    auto game = Started(root / "program");
    game->ShowLevel(1);
    game->Level()->WinLevel();
    EXPECT_EQ(Contents(root / "program" / "Murkdelve-JERRY.txt"), " 4 \r\n");
    EXPECT_EQ(Contents(root / "program" / "Murkdelve-.txt"), " 4 \r\n");
}

} // namespace
} // namespace md
