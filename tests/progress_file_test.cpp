#include "shell/GameValues.h"
#include "shell/ProgressFile.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace md {
namespace {

namespace fs = std::filesystem;

class ProgressFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("murkdelve-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    int FilesIn() { return static_cast<int>(std::distance(fs::directory_iterator(dir), {})); }

    fs::path dir;
};

TEST(ProgressFormat, WritesAFormattedPrintLine) {
    EXPECT_EQ(FormatProgress(3), std::string("\x20\x33\x20\x0D\x0A", 5));
    EXPECT_EQ(FormatProgress(0), " 0 \r\n");
    EXPECT_EQ(FormatProgress(6), " 6 \r\n");
    EXPECT_EQ(FormatProgress(-1), "-1 \r\n");
    EXPECT_EQ(FormatProgress(32767), " 32767 \r\n");
    EXPECT_EQ(FormatProgress(-32768), "-32768 \r\n");
}

TEST(ProgressFormat, ReadsTheFirstNumber) {
    const std::map<std::string, std::optional<std::int16_t>> cases{
        {" 3 \r\n", 3},
        {"", std::nullopt},
        {"   \r\n\r\n  5", 5},
        {"\r\n\r\n 4 \r\n", 4},
        {"2,9", 2},
        {"7\r\n", 7},
        {"-1 \r\n", -1},
        {"three", std::nullopt},
        {"3x", std::nullopt},
        {"99999", std::nullopt},
        {"-32768", -32768},
        {"32768", std::nullopt},
        {",3", std::nullopt},
        {"4 5", 4},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseProgress(text), expected) << '"' << text << '"';
    // What the writer writes reads back as the value written.
    for (std::int16_t v : {0, 1, 5, 6, -1, -32768, 32767}) EXPECT_EQ(ParseProgress(FormatProgress(v)), v);
}

TEST_F(ProgressFileTest, LoadsWhatItSaved) {
    EXPECT_EQ(LoadLevel(dir, "JERRY"), 0); // no file
    ASSERT_TRUE(SaveLevel(dir, "JERRY", 3));
    EXPECT_EQ(Read("Murkdelve-JERRY.txt"), " 3 \r\n");
    EXPECT_EQ(LoadLevel(dir, "JERRY"), 3);
    ASSERT_TRUE(SaveLevel(dir, "JERRY", 4));
    EXPECT_EQ(LoadLevel(dir, "JERRY"), 4);
    EXPECT_EQ(FilesIn(), 1); // no temporary file left behind
}

TEST_F(ProgressFileTest, ReadsFilesOthersWrote) {
    const std::map<std::string, std::int16_t> cases{
        {"", 0}, {"7\r\n", 7}, {"-1\r\n", -1}, {"abc\r\n", 0}, {"99999\r\n", 0}, {"  \r\n 2 \r\n", 2},
    };
    for (const auto& [bytes, expected] : cases) {
        Write("Murkdelve-P.txt", bytes);
        EXPECT_EQ(LoadLevel(dir, "P"), expected) << '"' << bytes << '"';
    }
}

TEST(ProgressFileName, KeepsTheFileInTheProgramFolder) {
    // A name is kept as it is; one with a character that could lead out of the folder or has no
    // place in a file name gets '_' for it and a hash of the name, so that no two names share a
    // file.
    struct Case {
        std::string name, stem;
        bool hashed;
    };
    const Case cases[] = {
        {"JERRY", "JERRY", false},
        {"", "", false},
        {".", ".", false},
        {"..", "..", false},
        {"O'BRIEN \\ CO", "O'BRIEN \\ CO", false},
        {"../../ETC/PASSWD", ".._.._ETC_PASSWD", true},
        {"A/B", "A_B", true},
        {std::string("A\0B", 3), "A_B", true},
        {"A\nB\x7F", "A_B_", true},
    };
    std::set<std::string> files;
    for (const Case& c : cases) {
        const std::string file = ProgressFileName(c.name);
        const std::string plain = "Murkdelve-" + c.stem + ".txt";
        if (c.hashed) {
            EXPECT_TRUE(file.starts_with("Murkdelve-" + c.stem + "-")) << file;
            EXPECT_EQ(file.size(), plain.size() + 17) << file;
        } else {
            EXPECT_EQ(file, plain);
        }
        EXPECT_EQ(fs::path(file).filename().string(), file);
        EXPECT_EQ(file.find('/'), std::string::npos);
        files.insert(file);
    }
    EXPECT_EQ(files.size(), std::size(cases));
    EXPECT_NE(ProgressFileName("A_B"), ProgressFileName("A/B"));
}

TEST_F(ProgressFileTest, AHostileNameWritesInsideTheFolder) {
    fs::create_directories(dir / "inner");
    ASSERT_TRUE(SaveLevel(dir / "inner", "../ESCAPE", 2));
    EXPECT_TRUE(fs::exists(dir / "inner" / ProgressFileName("../ESCAPE")));
    EXPECT_EQ(FilesIn(), 1);
    EXPECT_FALSE(fs::exists(dir / "ESCAPE.txt"));
    EXPECT_EQ(LoadLevel(dir / "inner", "../ESCAPE"), 2);
}

TEST_F(ProgressFileTest, AFailedWriteLeavesTheOldFile) {
    Write("Murkdelve-JERRY.txt", " 3 \r\n");
    // A disk that takes no more bytes: the file size limit stands in for it, and works for root too.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    tiny.rlim_cur = 2;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const bool saved = SaveLevel(dir, "JERRY", 4);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(Read("Murkdelve-JERRY.txt"), " 3 \r\n");
    EXPECT_EQ(FilesIn(), 1);
    EXPECT_FALSE(SaveLevel(dir / "no-such-folder", "JERRY", 4));
}

TEST_F(ProgressFileTest, OnlyARegularFileIsRead) {
    // A pipe would never end a read, a folder holds no number: both count as no file.
    ASSERT_EQ(mkfifo((dir / "Murkdelve-PIPE.txt").c_str(), 0644), 0);
    EXPECT_EQ(LoadLevel(dir, "PIPE"), 0);
    fs::create_directory(dir / "Murkdelve-FOLDER.txt");
    EXPECT_EQ(LoadLevel(dir, "FOLDER"), 0);
}

TEST_F(ProgressFileTest, EveryNameKeepsItsProgressHoweverLong) {
    // Names whose file names pass the 255-byte limit, some of them alike but for their ends.
    const std::string base(300, 'N');
    const std::vector<std::string> names{std::string(240, 'N'), base + "A", base + "B",
                                         std::string(100, 'N') + "\xC3\x89" + base};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string file = ProgressFileName(names[i]);
        EXPECT_LE(file.size(), 255u);
        EXPECT_TRUE(file.starts_with("Murkdelve-N"));
        EXPECT_TRUE(SaveLevel(dir, names[i], static_cast<std::int16_t>(i + 2))) << i;
    }
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(LoadLevel(dir, names[i]), i + 2) << i;
    EXPECT_EQ(FilesIn(), static_cast<int>(names.size()));
    // A name that fits keeps its plain file name.
    EXPECT_EQ(ProgressFileName("JERRY"), "Murkdelve-JERRY.txt");
}

TEST_F(ProgressFileTest, ASaveRemovesWhatAKilledSaveLeftBehind) {
    // Temporary files as a save killed before its rename leaves them: two of JERRY's, one of
    // another player's, and a file that only looks alike.
    Write(ProgressTempName("JERRY") + "a1b2c3", " 2 \r\n");
    Write(ProgressTempName("JERRY") + "zzzzzz", " 2 \r\n");
    Write(ProgressTempName("OTHER") + "a1b2c3", " 4 \r\n");
    Write(ProgressTempName("JERRY") + "notes", "keep");
    ASSERT_TRUE(SaveLevel(dir, "JERRY", 3));
    EXPECT_EQ(Read("Murkdelve-JERRY.txt"), " 3 \r\n");
    EXPECT_FALSE(fs::exists(dir / (ProgressTempName("JERRY") + "a1b2c3")));
    EXPECT_FALSE(fs::exists(dir / (ProgressTempName("JERRY") + "zzzzzz")));
    EXPECT_TRUE(fs::exists(dir / (ProgressTempName("OTHER") + "a1b2c3")));
    EXPECT_TRUE(fs::exists(dir / (ProgressTempName("JERRY") + "notes")));
    EXPECT_LE(ProgressTempName(std::string(1000, 'N')).size() + 6, 64u);
}

TEST_F(ProgressFileTest, ASaveNeverLowersTheStoredLevel) {
    // Another copy of the game, started earlier, wins a lower level after this one finished the
    // game: the file keeps the higher level.
    ASSERT_TRUE(SaveLevel(dir, "JERRY", 6));
    StoredLevel found;
    ASSERT_TRUE(SaveLevel(dir, "JERRY", 2, &found));
    EXPECT_EQ(found.level, 6);
    EXPECT_EQ(Read("Murkdelve-JERRY.txt"), " 6 \r\n");
    // A stored -1 is lower than anything won.
    Write("Murkdelve-ANN.txt", "-1 \r\n");
    ASSERT_TRUE(SaveLevel(dir, "ANN", 0));
    EXPECT_EQ(Read("Murkdelve-ANN.txt"), " 0 \r\n");
}

TEST_F(ProgressFileTest, CopiesOfTheGameSavingAtOnceKeepTheHighestLevel) {
    // Four processes save levels in turns that end low; the highest ever saved must stay.
    constexpr int kCopies = 4, kSaves = 40;
    std::vector<pid_t> children;
    for (int c = 0; c < kCopies; ++c) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int i = kSaves; i > 0; --i)
                ok = SaveLevel(dir, "JERRY", static_cast<std::int16_t>(i * kCopies - c)) && ok;
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(Read("Murkdelve-JERRY.txt"), FormatProgress(kSaves * kCopies));
}

TEST_F(ProgressFileTest, AFileThatHoldsNoLevelIsSetAsideNeverOverwritten) {
    struct Case {
        std::string bytes;
        std::optional<std::int16_t> level; // what is read
        bool setAside;
    };
    const Case cases[] = {
        {"", std::nullopt, false},
        {" \r\n\r\n", std::nullopt, false},
        {" 3 \r\n", 3, false},
        // NUL bytes at the end, as a crash may leave them after the last write: the number before
        // them is read, and the file kept as it is until the next save rewrites it.
        {std::string("3\0\0", 3), 3, false},
        {std::string(" 5 \r\n\0\0\0\0", 9), 5, false},
        {std::string(4, '\0'), std::nullopt, true},
        {std::string("3\0x", 3), std::nullopt, true},
        {"abc\r\n", std::nullopt, true},
        {"99999\r\n", std::nullopt, true},
        {"\xFF\xFE\x33", std::nullopt, true},
        {" \r\n" + std::string(5000, ' ') + "x", std::nullopt, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write("Murkdelve-P.txt", c.bytes);
        const StoredLevel s = ReadStoredLevel(dir, "P");
        EXPECT_EQ(s.level, c.level) << '"' << c.bytes << '"';
        EXPECT_EQ(!s.setAside.empty(), c.setAside) << '"' << c.bytes << '"';
        if (c.setAside) {
            EXPECT_EQ(s.setAside, dir / "Murkdelve-P.txt.unreadable");
            EXPECT_EQ(Read("Murkdelve-P.txt.unreadable"), c.bytes);
            EXPECT_FALSE(fs::exists(dir / "Murkdelve-P.txt"));
        } else {
            EXPECT_EQ(Read("Murkdelve-P.txt"), c.bytes);
        }
        // The next save writes its level, or the higher one read, and leaves what was set aside.
        ASSERT_TRUE(SaveLevel(dir, "P", 1));
        EXPECT_EQ(Read("Murkdelve-P.txt"), FormatProgress(std::max<std::int16_t>(1, c.level.value_or(1))));
        if (c.setAside) {
            EXPECT_EQ(Read("Murkdelve-P.txt.unreadable"), c.bytes);
        }
    }
}

TEST_F(ProgressFileTest, ASecondFileSetAsideTakesANewName) {
    Write("Murkdelve-P.txt", "first");
    Write("Murkdelve-P.txt.unreadable-2", "not ours");
    EXPECT_EQ(LoadLevel(dir, "P"), 0);
    Write("Murkdelve-P.txt", "second");
    // A save finds it too, and sets it aside before it writes.
    StoredLevel found;
    ASSERT_TRUE(SaveLevel(dir, "P", 2, &found));
    EXPECT_EQ(found.setAside, dir / "Murkdelve-P.txt.unreadable-3");
    EXPECT_EQ(Read("Murkdelve-P.txt.unreadable"), "first");
    EXPECT_EQ(Read("Murkdelve-P.txt.unreadable-2"), "not ours");
    EXPECT_EQ(Read("Murkdelve-P.txt.unreadable-3"), "second");
    EXPECT_EQ(Read("Murkdelve-P.txt"), " 2 \r\n");
    // A name that leaves no room for the ending: the hash of the file's name stands for it.
    const std::string longName(245, 'N');
    Write(ProgressFileName(longName), "garbage");
    const StoredLevel s = ReadStoredLevel(dir, longName);
    EXPECT_TRUE(s.setAside.filename().string().ends_with(".unreadable")) << s.setAside;
    EXPECT_LE(s.setAside.filename().string().size(), 255u);
    EXPECT_EQ(Read(s.setAside.filename().string()), "garbage");
}

TEST(GetUsername, TakesTheFirstNameThatIsNotEmpty) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"NWUSERNAME", "jerry"}, {"LOGIN", "x"}, {"USERNAME", "y"}}, "JERRY"},
        {{{"NWUSERNAME", "   "}, {"LOGIN", " miner "}}, "MINER"},
        {{{"LOGIN", ""}, {"USERNAME", "Ann Lee"}}, "ANN LEE"},
        {{{"NWUSERNAME", ""}, {"LOGIN", "  "}, {"USERNAME", "  "}}, ""},
        {{{"USERNAME", "\tTab"}}, "\tTAB"},
        // Linux sets LOGNAME and USER: they come after the three, in that order.
        {{{"LOGNAME", "jerry"}, {"USER", "x"}}, "JERRY"},
        {{{"LOGNAME", " "}, {"USER", "ann"}}, "ANN"},
        {{{"USERNAME", "y"}, {"LOGNAME", "jerry"}, {"USER", "x"}}, "Y"},
        {{{"NWUSERNAME", " "}, {"LOGIN", ""}, {"USERNAME", " "}, {"LOGNAME", ""}, {"USER", "  "}}, ""},
        // Letters beyond ASCII have capitals too; bytes that are not UTF-8 stay as they are.
        {{{"LOGIN", "jos\xC3\xA9"}}, "JOS\xC3\x89"},
        {{{"LOGIN", "\xCE\xB1\xCE\xB2 \xD0\xB6"}}, "\xCE\x91\xCE\x92 \xD0\x96"},
        {{{"LOGIN", "a\xFF\xC3"
                    "b"}},
         "A\xFF\xC3"
         "B"},
    };
    for (const Case& c : cases) {
        const std::string name = GetUsername([&](const char* var) -> const char* {
            auto it = c.env.find(var);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(name, c.expected);
    }
}

} // namespace
} // namespace md
