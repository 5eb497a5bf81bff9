/*
 * Tests SoundPlayer against a Scheduler clock and the VirtualAudio built on it, using WAV files
 * written to the temp folder. Each test opens a file, plays it and moves the clock with AdvanceTo,
 * which takes absolute times. The tests then check when PlayDone runs, the player's Mode, and the
 * SoundLog entries. The cases cover looping from the handler, Stop and Seek, broken or missing
 * files, files whose sizes disagree with their bytes, and a player destroyed mid-playback.
 */
#include "sound/SoundPlayer.h"
#include "sound/VirtualAudio.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace md {
namespace {

namespace fs = std::filesystem;

// A silent 16-bit mono WAV file at 8000 Hz whose data chunk claims `claimed` bytes and holds
// `held`.
fs::path WriteWavBytes(const std::string& name, std::uint32_t claimed, std::uint32_t held) {
    // The process id prefix keeps separate runs of the test binary from writing the same temp
    // file.
    const fs::path file = fs::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts everything after this field: "WAVE" (4) + fmt chunk (8 + 16) + data
    // header (8) = 36, plus the data; with claimed 0xFFFFFFFF the unsigned sum wraps to 35.
    u32(36 + claimed);
    out << "WAVEfmt ";
    // PCM fmt chunk of 16 bytes: format 1, one channel, 8000 Hz, byte rate 8000 * 2 = 16000, block
    // align 2, 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    out << "data";
    // The data size written may differ from the bytes that follow, so a case can model a truncated
    // or unfinished file.
    u32(claimed);
    out << std::string(held, '\0');
    return file;
}

// A silent WAV file of the given length.
fs::path WriteWav(const std::string& name, int ms) {
    // At 16000 bytes a second a millisecond is 16 bytes, so 1000 ms gives 16000 bytes.
    const auto data = static_cast<std::uint32_t>(ms) * 16;
    return WriteWavBytes(name, data, data);
}

class SoundPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override { wav = WriteWav("tone.wav", 1000); }
    void TearDown() override { fs::remove(wav); }

    fs::path wav;
    // clock is declared before audio because members initialise in declaration order and audio is
    // built from clock.
    Scheduler clock;
    VirtualAudio audio{clock};
    SoundLog log;
};

TEST_F(SoundPlayerTest, APlaybackLastsItsFilesDuration) {
    EXPECT_EQ(WavDurationMs(wav), 1000);
    SoundPlayer p("TegoSound", audio, &log);
    EXPECT_NE(p.Mode(), SoundPlayer::kPlaying);
    p.Open(wav);
    p.Play();
    EXPECT_EQ(p.Mode(), SoundPlayer::kPlaying);
    int done = 0;
    p.PlayDone = [&] {
        ++done;
        EXPECT_EQ(p.Mode(), SoundPlayer::kPlaying); // still playing inside the handler
    };
    clock.AdvanceTo(999);
    EXPECT_EQ(done, 0);
    // The end fires exactly at the file's length: nothing at 999, one PlayDone at 1000.
    clock.AdvanceTo(1000);
    EXPECT_EQ(done, 1);
    EXPECT_NE(p.Mode(), SoundPlayer::kPlaying);
    EXPECT_EQ(log, (SoundLog{"sound TegoSound Open " + wav.filename().string(), "sound TegoSound Play",
                             "sound TegoSound PlayDone"}));
}

TEST_F(SoundPlayerTest, ALoopRestartsFromItsHandler) {
    SoundPlayer p("TegoSound", audio, nullptr);
    p.Open(wav);
    int done = 0;
    p.PlayDone = [&] {
        ++done;
        p.Seek(0);
        p.Play();
    };
    p.Play();
    // Playbacks end at 1000, 2000 and 3000; the fourth, restarted at 3000, is still running at
    // 3500.
    clock.AdvanceTo(3500);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(p.Mode(), SoundPlayer::kPlaying);
}

TEST_F(SoundPlayerTest, StopKeepsThePlaceAndPlayGoesOnFromIt) {
    SoundPlayer p("TegoSound", audio, nullptr);
    p.Open(wav);
    int done = 0;
    p.PlayDone = [&] { ++done; };
    p.Play();
    clock.AdvanceTo(400);
    p.Stop();
    // Stopped at 400, 600 ms remain, so the Play at 5000 ends at 5600.
    clock.AdvanceTo(5000);
    EXPECT_EQ(done, 0);
    p.Play();
    clock.AdvanceTo(5599);
    EXPECT_EQ(done, 0);
    clock.AdvanceTo(5600);
    EXPECT_EQ(done, 1);
    // A seek halts a playback; Play then starts it over.
    p.Seek(0);
    p.Play();
    clock.AdvanceTo(5900);
    // The replay started at 5600 is halted at 5900; Play at 7000 then runs a full 1000 ms to 8000.
    p.Seek(0);
    EXPECT_NE(p.Mode(), SoundPlayer::kPlaying);
    clock.AdvanceTo(7000);
    EXPECT_EQ(done, 1);
    p.Play();
    clock.AdvanceTo(7999);
    EXPECT_EQ(done, 1);
    clock.AdvanceTo(8000);
    EXPECT_EQ(done, 2);
}

TEST_F(SoundPlayerTest, AMissingOrBrokenFileIsSilentAndNeverFails) {
    const fs::path broken = fs::temp_directory_path() / (std::to_string(::getpid()) + "-broken.wav");
    std::ofstream(broken) << "RIFF not really";
    for (const fs::path& file : {fs::path("/nonexistent/Coin.wav"), broken}) {
        SoundPlayer p("TegoSoundCoin", audio, nullptr);
        int done = 0;
        p.PlayDone = [&] { ++done; };
        p.Open(file);
        p.Seek(0);
        p.Play();
        EXPECT_NE(p.Mode(), SoundPlayer::kPlaying);
        p.Stop();
        // The clock is shared across iterations, so each one advances relative to Now.
        clock.AdvanceTo(clock.Now() + 10000);
        EXPECT_EQ(done, 0);
    }
    fs::remove(broken);
}

// A writer that never filled in its sizes, or a file cut short: a file with no samples is silent,
// a sound lasts at least a millisecond, and a looping player never stops time from advancing.
TEST_F(SoundPlayerTest, AFileWithNoSamplesIsSilentAndAShortOneStillLetsTimeGoOn) {
    struct Case {
        const char* name;
        std::uint32_t claimed, held;
        std::optional<std::int64_t> duration;
    };
    // one-sample holds 2 bytes (1/8 ms) yet lasts 1 ms; cut-short claims 10 s but holds 1600
    // bytes, which is 100 ms.
    const Case cases[] = {
        {"empty.wav", 0, 0, std::nullopt},
        {"unfinished.wav", 0xFFFFFFFFu, 0, std::nullopt},
        {"one-sample.wav", 2, 2, 1},
        {"cut-short.wav", 160000, 1600, 100},
    };
    for (const Case& c : cases) {
        const fs::path file = WriteWavBytes(c.name, c.claimed, c.held);
        EXPECT_EQ(WavDurationMs(file), c.duration) << c.name;
        SoundPlayer p("TegoSound", audio, nullptr);
        int done = 0;
        p.PlayDone = [&] {
            ++done;
            p.Seek(0);
            p.Play();
        };
        p.Open(file);
        p.Play();
        clock.AdvanceTo(clock.Now() + 1000);
        if (c.duration) {
            // A 1 ms loop fires 1000 times in the second and a 100 ms one 10 times, so the
            // restarts do not hold the clock still.
            EXPECT_EQ(done, 1000 / *c.duration) << c.name;
        } else {
            EXPECT_EQ(done, 0) << c.name;
            EXPECT_NE(p.Mode(), SoundPlayer::kPlaying) << c.name;
        }
        fs::remove(file);
    }
}

TEST_F(SoundPlayerTest, AGonePlayerEndsNothing) {
    int done = 0;
    {
        SoundPlayer p("TegoSound", audio, nullptr);
        p.Open(wav);
        p.PlayDone = [&] { ++done; };
        p.Play();
    }
    // Destroying the player before its end means the pending end never runs the handler.
    clock.AdvanceTo(2000);
    EXPECT_EQ(done, 0);
}

} // namespace
} // namespace md
