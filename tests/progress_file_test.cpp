#include "shell/GameValues.h"
#include "shell/ProgressFile.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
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
