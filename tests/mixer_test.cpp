// The game's sound files through SDL_mixer (on SDL's silent "dummy" device): what is no sound of
// the game's stays silent, is named once on standard error, and never holds up a level.
#include "platform/MixerAudio.h"
#include "sound/SoundFile.h"
#include "sound/VirtualAudio.h"
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace md::platform {
namespace {

namespace fs = std::filesystem;

// A 16-bit mono WAV at 22050 Hz whose data chunk holds `bytes` bytes, and is `size` bytes long
// on disk (sparse beyond what is written) when `size` is given.
void WriteWav(const fs::path& file, std::uint32_t bytes, std::uintmax_t size = 0) {
    {
        std::ofstream out(file, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out << "RIFF";
        u32(36 + bytes);
        out << "WAVEfmt ";
        u32(16);
        u16(1);
        u16(1);
        u32(22050);
        u32(44100);
        u16(2);
        u16(16);
        out << "data";
        u32(bytes);
        if (size == 0) out << std::string(bytes, '\0');
    }
    if (size != 0) fs::resize_file(file, size);
}

class MixerFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("murkdelve-mixer-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = OpenMixerAudio();
        ASSERT_TRUE(audio);
    }
    void TearDown() override {
        audio.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<AudioOutput> audio;
};

TEST_F(MixerFiles, WhatIsNoSoundStaysSilentAndIsNamedOnce) {
    WriteWav(dir / "Coin.wav", 4410);
    WriteWav(dir / "Empty.wav", 0);
    std::ofstream(dir / "Garbage.wav") << "RIFF and then nothing a sound would hold";
    ASSERT_EQ(mkfifo((dir / "Pipe.wav").c_str(), 0644), 0);
    fs::create_directory(dir / "Folder.wav");
    // Larger than any sound of the game: refused before a byte of it is read.
    WriteWav(dir / "Huge.wav", 0xFFFFFFF0u, kLargestSoundFile + 1);
    struct Case {
        std::string file;
        bool loads;
        std::string problem;
    };
    const Case cases[] = {
        {"Coin.wav", true, ""},
        {"Missing.wav", false, "is missing"},
        {"Empty.wav", false, "holds no sound"},
        {"Garbage.wav", false, "cannot be played: "},
        {"Pipe.wav", false, "is not a file"},
        {"Folder.wav", false, "is not a file"},
        {"Huge.wav", false, "is 65 MB, more than any sound of the game (64 MB), and is not read"},
    };
    for (const Case& c : cases) {
        auto channel = audio->NewChannel();
        testing::internal::CaptureStderr();
        // A level loads its sounds again every time it starts: the second says nothing more.
        EXPECT_EQ(channel->Load(dir / c.file), c.loads) << c.file;
        EXPECT_EQ(channel->Load(dir / c.file), c.loads) << c.file;
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.loads) {
            EXPECT_EQ(said, "") << c.file;
            EXPECT_EQ(channel->DurationMs(), 100);
        } else {
            const std::string start =
                "murkdelve: the sound file " + (dir / c.file).string() + " " + c.problem;
            EXPECT_TRUE(said.starts_with(start)) << said;
            EXPECT_TRUE(said.ends_with("; that sound stays silent\n")) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
        // The runner plays the same game: what the game refuses is silent there too.
        EXPECT_EQ(WavDurationMs(dir / c.file).has_value(), c.loads) << c.file;
    }
}

TEST_F(MixerFiles, TheMusicAndTheEffectsHaveVolumesOfTheirOwn) {
    WriteWav(dir / "MusicB.wav", 4410);
    WriteWav(dir / "Win.wav", 4410);
    WriteWav(dir / "Coin.wav", 4410);
    // The channels in order: 0, 1 and 2.
    auto music = audio->NewChannel(), victory = audio->NewChannel(), coin = audio->NewChannel();
    ASSERT_TRUE(music->Load(dir / "MusicB.wav"));
    ASSERT_TRUE(victory->Load(dir / "Win.wav"));
    ASSERT_TRUE(coin->Load(dir / "Coin.wav"));
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    SetMixerVolumes(50, 20);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    EXPECT_EQ(Mix_Volume(1, -1), 64);
    EXPECT_EQ(Mix_Volume(2, -1), 26);
    // A sound loaded later takes the volume too; at 0 it still lasts as long.
    SetMixerVolumes(0, 100);
    ASSERT_TRUE(coin->Load(dir / "MusicB.wav"));
    EXPECT_EQ(Mix_Volume(2, -1), 0);
    EXPECT_EQ(coin->DurationMs(), 100);
    SetMixerVolumes(100, 100);
}

} // namespace
} // namespace md::platform
