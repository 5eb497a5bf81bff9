// The Windows platform layer under Wine: the folders, the fonts beside the program, F12's files.
#include "platform/Fonts.h"
#include "platform/ProgramFolder.h"
#include "platform/Screenshots.h"
#include "sound/SoundFile.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <io.h>
#include <map>
#include <string>

namespace md::platform {
namespace {

namespace fs = std::filesystem;

TEST(WindowsFolders, TheProgramsOwnAndAppData) {
    wchar_t self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    // ProgramFolder is the folder holding the running executable, and the sound folder is that
    // same folder.
    EXPECT_EQ(ProgramFolder(), fs::path(self).parent_path());
    EXPECT_EQ(SoundFolder(ProgramFolder()), ProgramFolder());
    const std::map<std::string, std::string> env{{"APPDATA", "C:\\Users\\Jos\xC3\xA9\\AppData\\Roaming"}};
    // The lookup answers APPDATA from the map and gives null for any other name.
    const auto folders = DataFolders([&](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
    ASSERT_EQ(folders.size(), 1u);
    // The UTF-8 bytes of APPDATA come back as the wide character U+00E9, with Murkdelve appended
    // as a subfolder.
    EXPECT_EQ(folders[0].native(), L"C:\\Users\\Jos\u00E9\\AppData\\Roaming\\Murkdelve");
    // No APPDATA, or one that names no absolute path: no data folder.
    EXPECT_TRUE(DataFolders([](const char*) -> const char* { return nullptr; }).empty());
    // A relative value such as Roaming yields no folder, just as a missing variable does.
    EXPECT_TRUE(DataFolders([](const char*) -> const char* { return "Roaming"; }).empty());
}

TEST(WindowsFonts, TheFacesBesideTheProgramComeFirst) {
    // The build puts them in its fonts folder, as the zip and the installer do.
    EXPECT_EQ(fs::path(FontFile(FontFace::Arial, false)),
              ProgramFolder() / "fonts" / "LiberationSans-Regular.ttf");
    EXPECT_EQ(fs::path(FontFile(FontFace::Arial, true)),
              ProgramFolder() / "fonts" / "LiberationSans-Bold.ttf");
    EXPECT_EQ(fs::path(FontFile(FontFace::Courier, false)),
              ProgramFolder() / "fonts" / "LiberationMono-Regular.ttf");
    EXPECT_EQ(fs::path(FontFile(FontFace::Courier, true)),
              ProgramFolder() / "fonts" / "LiberationMono-Bold.ttf");
}

TEST(WindowsScreenshots, APictureNeverGoesOverAFileAndFallsBackToTheNextFolder) {
    const fs::path root =
        fs::temp_directory_path() / ("murkdelve-shots-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(root);
    fs::create_directories(root / "pictures");
    std::ofstream(root / "pictures" / "shot.png") << "someone else's";
    const std::vector<unsigned char> png{1, 2, 3};
    // A folder that cannot take a file (a file stands in its place), then one that can.
    std::ofstream(root / "blocked") << "a file";
    // blocked is a plain file, so writing under it fails and the next folder is tried; shot.png is
    // taken there, so the picture gets the -2 suffix.
    const auto file = WriteNewPicture(png, {root / "blocked", root / "pictures"}, "shot");
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, root / "pictures" / "shot-2.png");
    std::ifstream in(root / "pictures" / "shot.png");
    // The existing picture is left byte for byte as it was.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's");
    in.close();
    // The data folder is made when it is missing.
    const auto made = WriteNewPicture(png, {root / "data" / "Murkdelve"}, "shot");
    ASSERT_TRUE(made);
    EXPECT_EQ(fs::file_size(*made), 3u);
    fs::remove_all(root);
}

TEST(WindowsSoundFiles, OnlyARegularFileOfASoundsSizeIsOpened) {
    const fs::path dir =
        fs::temp_directory_path() / ("murkdelve-sounds-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Folder.wav");
    std::ofstream(dir / "Coin.wav") << "RIFF";
    std::ofstream(dir / "Huge.wav").close();
    // The file is made one byte over the limit without writing its contents.
    fs::resize_file(dir / "Huge.wav", kLargestSoundFile + 1);
    const std::pair<const char*, std::string> cases[] = {
        {"Coin.wav", ""},
        {"Missing.wav", "is missing"},
        {"Folder.wav", "is not a file"},
        {"Huge.wav", "is 65 MB, more than any sound of the game (64 MB), and is not read"},
    };
    for (const auto& [name, problem] : cases) {
        const OpenedSound opened = OpenSoundFile(dir / name);
        EXPECT_EQ(opened.problem, problem) << name;
        // A descriptor is returned exactly when there is no problem text.
        EXPECT_EQ(opened.fd >= 0, problem.empty()) << name;
        if (opened.fd >= 0) {
            char bytes[8] = {};
            // The buffer asks for 8 bytes, but Coin.wav holds only the 4 written above.
            EXPECT_EQ(_read(opened.fd, bytes, sizeof bytes), 4) << name;
            EXPECT_EQ(std::string(bytes), "RIFF");
            _close(opened.fd);
        }
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace md::platform
