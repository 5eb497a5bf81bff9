// The progress file through the Windows calls (platform/windows/SystemFiles.cpp), run under Wine:
// a save replaces the file in one step, copies of the game saving at once keep the highest level,
// a save that fails leaves the old file, and no name leads out of the folder or to a device.
#include "shell/ProgressFile.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace md {
namespace {

namespace fs = std::filesystem;

class WindowsProgressFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("murkdelve-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<fs::path> Files(const fs::path& folder) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) files.push_back(entry.path());
        return files;
    }

    fs::path dir;
};

TEST_F(WindowsProgressFile, ASaveReplacesTheFileInOneStep) {
    // std::rename refuses to replace a file on Windows: every save after the first would be lost.
    for (std::int16_t level : {3, 4, 5}) {
        ASSERT_TRUE(SaveLevel(dir, "JERRY", level));
        EXPECT_EQ(Read(dir / "Murkdelve-JERRY.txt"), FormatProgress(level));
        EXPECT_EQ(LoadLevel(dir, "JERRY"), level);
    }
    EXPECT_EQ(Files(dir).size(), 1u); // no temporary file left behind
    // A file that holds no level is set aside, never over another file, and the save goes on.
    Write(dir / "Murkdelve-P.txt", "first");
    Write(dir / "Murkdelve-P.txt.unreadable", "not ours");
    StoredLevel found;
    ASSERT_TRUE(SaveLevel(dir, "P", 2, &found));
    EXPECT_EQ(found.setAside, dir / "Murkdelve-P.txt.unreadable-2");
    EXPECT_EQ(Read(dir / "Murkdelve-P.txt.unreadable"), "not ours");
    EXPECT_EQ(Read(dir / "Murkdelve-P.txt.unreadable-2"), "first");
    EXPECT_EQ(Read(dir / "Murkdelve-P.txt"), " 2 \r\n");
    // A folder in the file's place counts as no file.
    fs::create_directory(dir / "Murkdelve-FOLDER.txt");
    const StoredLevel folder = ReadStoredLevel(dir, "FOLDER");
    EXPECT_FALSE(folder.level);
    EXPECT_FALSE(folder.unreadable);
}

TEST_F(WindowsProgressFile, AFailedSaveLeavesTheOldFile) {
    Write(dir / "Murkdelve-JERRY.txt", " 3 \r\n");
    {
        // Another program holds the file open and lets nobody replace it.
        const HANDLE held = CreateFileW((dir / "Murkdelve-JERRY.txt").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(SaveLevel(dir, "JERRY", 4));
        CloseHandle(held);
    }
    EXPECT_EQ(Read(dir / "Murkdelve-JERRY.txt"), " 3 \r\n");
    EXPECT_EQ(Files(dir).size(), 1u);
    EXPECT_FALSE(SaveLevel(dir / "no-such-folder", "JERRY", 4));
    // Let go, the file takes the next save.
    EXPECT_TRUE(SaveLevel(dir, "JERRY", 4));
    EXPECT_EQ(Read(dir / "Murkdelve-JERRY.txt"), " 4 \r\n");
}

TEST_F(WindowsProgressFile, NoNameLeadsOutOfTheFolderOrToADevice) {
    const std::string names[] = {
        "JERRY",
        "..\\..\\ESCAPE",
        "C:\\ESCAPE",
        "\\\\SERVER\\SHARE\\X",
        "A:STREAM",
        "A*B",
        "A?B",
        "A\"B",
        "A<B>",
        "A|B",
        "A/B",
        "CON",
        "NUL",
        "PRN",
        "AUX",
        "COM1",
        "LPT1",
        "CON.TXT",
        "COM1:",
        "JOS\xC3\x89",
        "\xE4\xB8\xAD\xF0\x9F\x98\x80",
        "A\xFF"
        "B",
        std::string(240, 'N'),
        std::string(300, 'N') + "\\..",
    };
    const fs::path inner = dir / "inner";
    fs::create_directories(inner);
    std::set<std::string> files;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const std::string file = ProgressFileName(names[i]);
        EXPECT_EQ(file.find_first_of("\\/:*?\"<>|"), std::string::npos) << file;
        EXPECT_LE(file.size(), 255u);
        EXPECT_TRUE(SaveLevel(inner, names[i], static_cast<std::int16_t>(i + 1))) << names[i];
        EXPECT_TRUE(fs::is_regular_file(ProgressFilePath(inner, names[i]))) << names[i];
        files.insert(file);
    }
    EXPECT_EQ(files.size(), std::size(names)); // a file of its own for every name
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(LoadLevel(inner, names[i]), i + 1) << names[i];
    // Every file is a file of the folder itself, under the name it was given.
    std::set<std::string> found;
    for (const fs::path& f : Files(dir)) {
        if (f == inner) continue;
        EXPECT_EQ(f.parent_path(), inner) << f;
        const std::u8string name = f.filename().u8string();
        found.emplace(name.begin(), name.end());
    }
    EXPECT_EQ(found, files);
    // Names a player could have on Linux that stay as they are here too.
    EXPECT_EQ(ProgressFileName("JOS\xC3\x89"), "Murkdelve-JOS\xC3\x89.txt");
    EXPECT_EQ(ProgressFileName("CON"), "Murkdelve-CON.txt");
}

// One copy of the game that saves: run by CopiesOfTheGameSavingAtOnceKeepTheHighestLevel.
TEST(WindowsProgressCopy, Saves) {
    const char* folder = std::getenv("MURKDELVE_TEST_FOLDER");
    const char* copy = std::getenv("MURKDELVE_TEST_COPY");
    if (!folder || !copy) GTEST_SKIP() << "started by CopiesOfTheGameSavingAtOnceKeepTheHighestLevel";
    const int c = std::atoi(copy);
    for (int i = 40; i > 0; --i)
        ASSERT_TRUE(SaveLevel(folder, "JERRY", static_cast<std::int16_t>(i * 4 - c)));
}

TEST_F(WindowsProgressFile, CopiesOfTheGameSavingAtOnceKeepTheHighestLevel) {
    // Four processes save levels in turns that end low; the highest ever saved must stay.
    wchar_t self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    SetEnvironmentVariableW(L"MURKDELVE_TEST_FOLDER", dir.c_str());
    std::vector<PROCESS_INFORMATION> copies;
    for (int c = 0; c < 4; ++c) {
        SetEnvironmentVariableW(L"MURKDELVE_TEST_COPY", std::to_wstring(c).c_str());
        std::wstring line = L"\"" + std::wstring(self) + L"\" --gtest_filter=WindowsProgressCopy.Saves";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process));
        copies.push_back(process);
    }
    SetEnvironmentVariableW(L"MURKDELVE_TEST_COPY", nullptr);
    SetEnvironmentVariableW(L"MURKDELVE_TEST_FOLDER", nullptr);
    for (const PROCESS_INFORMATION& p : copies) {
        EXPECT_EQ(WaitForSingleObject(p.hProcess, 120000), WAIT_OBJECT_0);
        DWORD status = 1;
        GetExitCodeProcess(p.hProcess, &status);
        EXPECT_EQ(status, 0u);
        CloseHandle(p.hProcess);
        CloseHandle(p.hThread);
    }
    EXPECT_EQ(Read(dir / "Murkdelve-JERRY.txt"), FormatProgress(160));
}

} // namespace
} // namespace md
