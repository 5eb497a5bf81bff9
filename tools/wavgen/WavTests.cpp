/*
 * Checks the generated sound files and the synthesiser behind them. Each file is made once, cached
 * by FileBytes and parsed by a separate WAV reader. One set of tests checks its format, length,
 * level, edges and that it comes out the same each time; another checks that the looping tunes
 * never go quiet. kDesigns gives each file's expected length and whether it loops, and must list
 * the same files as kSoundFiles in the same order. The Synth tests drive note parsing, track
 * parsing, accompaniment and Render directly, with small pieces whose results can be worked out by
 * hand.
 */
#include "sound/synth/Sounds.h"
#include "sound/synth/Synth.h"
#include "sound/synth/Wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

namespace md::wavgen {
namespace {

// What each file is meant to be.
struct Design {
    std::string_view file;
    // Decides which edge test applies and whether the no-silence test runs.
    bool loops;
    // Converted to an expected sample count at kSampleRate.
    int milliseconds;
};

// The order must match kSoundFiles; EveryFileHasADesign compares them index by index.
constexpr Design kDesigns[] = {
    {"MusicA.wav", true, 46080}, // 24 bars of 16 steps of 120 ms
    {"MusicB.wav", true, 51200}, // 32 bars of 16 steps of 100 ms
    {"MusicC.wav", true, 40320}, // 24 bars of 12 steps of 140 ms
    {"MusicD.wav", true, 38400}, // 24 bars of 16 steps of 100 ms
    {"Coin.wav", false, 240},    {"Death.wav", false, 1440},
    {"Hurt.wav", false, 300},    {"Win.wav", true, 6400}, // 4 bars of 16 steps of 100 ms
};

// gtest calls this to show a parameter in failure messages, so they show the file name instead of
// raw bytes.
void PrintTo(const Design& design, std::ostream* out) {
    *out << design.file;
}

// The largest 16-bit sample, used as the scale for every level limit below.
constexpr int kFullScale = 32767;

// Little-endian, as RIFF stores it; for example, bytes 10 00 00 00 give 16. at() throws when a
// read runs past the end. The top byte is widened first so that shifting it by 24 stays unsigned.
std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 |
           static_cast<std::uint32_t>(bytes.at(at + 3)) << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}
std::string Tag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

struct Parsed {
    int format = 0, channels = 0, sampleRate = 0, byteRate = 0, blockAlign = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

// Reads a RIFF/WAVE file chunk by chunk, as a player would.
Parsed ParseWav(const std::vector<std::uint8_t>& bytes) {
    // The 12-byte header comes first: RIFF, a size, then WAVE.
    if (bytes.size() < 12 || Tag(bytes, 0) != "RIFF" || Tag(bytes, 8) != "WAVE")
        throw std::runtime_error("not RIFF/WAVE");
    // The RIFF size counts everything after its own 8 bytes, so a 1000-byte file must say 992.
    if (Read32(bytes, 4) != bytes.size() - 8)
        throw std::runtime_error("RIFF size is not the file size less 8");
    Parsed parsed;
    bool haveFormat = false, haveData = false;
    for (std::size_t at = 12; at < bytes.size();) {
        const std::string tag = Tag(bytes, at);
        const std::uint32_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than remain is an error rather than a short read.
        if (body + size > bytes.size()) throw std::runtime_error("chunk " + tag + " runs past the end");
        if (tag == "fmt ") {
            // 16 bytes is the plain PCM form of fmt, with no extension.
            if (size != 16) throw std::runtime_error("fmt chunk is not 16 bytes");
            parsed.format = Read16(bytes, body);
            parsed.channels = Read16(bytes, body + 2);
            parsed.sampleRate = static_cast<int>(Read32(bytes, body + 4));
            parsed.byteRate = static_cast<int>(Read32(bytes, body + 8));
            parsed.blockAlign = Read16(bytes, body + 12);
            parsed.bits = Read16(bytes, body + 14);
            haveFormat = true;
        } else if (tag == "data") {
            // Samples can only be read once the format is known, and 16-bit samples need an even
            // byte count.
            if (!haveFormat || size % 2 != 0) throw std::runtime_error("bad data chunk");
            for (std::size_t i = body; i < body + size; i += 2) {
                // Each pair of bytes is taken as a signed 16-bit sample.
                parsed.samples.push_back(static_cast<std::int16_t>(Read16(bytes, i)));
            }
            haveData = true;
        }
        // Chunks are padded to an even length; for example, a 3-byte chunk's next chunk starts at
        // body + 4.
        at = body + size + (size & 1);
    }
    if (!haveData) throw std::runtime_error("no data chunk");
    return parsed;
}

// Generating takes a moment, so each file is made once for all the tests.
const std::vector<std::uint8_t>& FileBytes(std::string_view file) {
    // The keys are string_views of kDesigns' literals, which live for the whole program, so the
    // map never holds a dangling key.
    static std::map<std::string_view, std::vector<std::uint8_t>> made;
    auto found = made.find(file);
    if (found == made.end()) found = made.emplace(file, SoundFileBytes(file)).first;
    return found->second;
}

// gtest allows only letters, digits and underscores in parameter names, so "MusicA.wav" becomes
// "MusicA".
std::string FileLabel(const testing::TestParamInfo<Design>& param) {
    return std::string(param.param.file.substr(0, param.param.file.find('.')));
}

class SoundFileTest : public testing::TestWithParam<Design> {};

TEST_P(SoundFileTest, IsMono16BitPcmOfTheDesignedLength) {
    const Design& design = GetParam();
    const Parsed wav = ParseWav(FileBytes(design.file));
    // Format 1 is uncompressed PCM; byte rate and block align follow from mono 16-bit at
    // kSampleRate.
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.sampleRate, kSampleRate);
    EXPECT_EQ(wav.byteRate, kSampleRate * 2);
    EXPECT_EQ(wav.blockAlign, 2);
    EXPECT_EQ(wav.bits, 16);
    // The file must be the fixed header plus the samples and nothing else, so no extra chunks are
    // allowed.
    EXPECT_EQ(FileBytes(design.file).size(), kWavHeaderBytes + 2 * wav.samples.size());
    const double expected = design.milliseconds * (kSampleRate / 1000.0);
    // Rounding may leave the count one sample off the exact milliseconds × kSampleRate / 1000.
    EXPECT_NEAR(static_cast<double>(wav.samples.size()), expected, 1.0);
}

TEST_P(SoundFileTest, IsAudibleUnclippedAndCentred) {
    const std::vector<std::int16_t> samples = ParseWav(FileBytes(GetParam().file)).samples;
    ASSERT_FALSE(samples.empty());
    int peak = 0;
    double sum = 0, squares = 0;
    for (const std::int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        sum += s;
        squares += static_cast<double>(s) * s;
    }
    const double count = static_cast<double>(samples.size());
    // The peak stays under 80% of full scale, the RMS level reaches at least 5%, and the mean
    // stays within 0.5% of zero.
    EXPECT_LE(peak, 0.8 * kFullScale);
    EXPECT_GE(std::sqrt(squares / count), 0.05 * kFullScale);
    EXPECT_LE(std::abs(sum / count), 0.005 * kFullScale);
}

// A loop must not click where the player jumps from the end back to the start; a one-shot must
// start and stop in silence.
TEST_P(SoundFileTest, EdgesDoNotClick) {
    const Design& design = GetParam();
    const std::vector<std::int16_t> samples = ParseWav(FileBytes(design.file)).samples;
    ASSERT_FALSE(samples.empty());
    const int first = samples.front(), last = samples.back();
    // 1% of full scale, that is 327.
    constexpr int kSmall = kFullScale / 100;
    if (design.loops) {
        // A loop's last and first samples must be close; a one-shot must start and end near zero.
        EXPECT_LE(std::abs(last - first), kSmall);
    } else {
        EXPECT_LE(std::abs(first), kSmall);
        EXPECT_LE(std::abs(last), kSmall);
    }
}

TEST_P(SoundFileTest, IsTheSameEveryTime) {
    // A fresh render must match the cached one byte for byte, so generation depends on no state or
    // chance.
    EXPECT_EQ(SoundFileBytes(GetParam().file), FileBytes(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(EightFiles, SoundFileTest, testing::ValuesIn(kDesigns), FileLabel);

// The tunes never drop out: every quarter second carries sound.
class LoopTest : public testing::TestWithParam<Design> {};

TEST_P(LoopTest, HasNoSilentStretch) {
    const std::vector<std::int16_t> samples = ParseWav(FileBytes(GetParam().file)).samples;
    // Quarter-second windows with no overlap; a shorter tail at the end is not checked.
    const std::size_t window = kSampleRate / 4;
    for (std::size_t start = 0; start + window <= samples.size(); start += window) {
        double squares = 0;
        for (std::size_t i = start; i < start + window; ++i)
            squares += static_cast<double>(samples[i]) * samples[i];
        // Each window's RMS level must reach 2% of full scale.
        EXPECT_GE(std::sqrt(squares / static_cast<double>(window)), 0.02 * kFullScale)
            << "quiet at " << static_cast<double>(start) / kSampleRate << " s";
    }
}

std::vector<Design> Looping() {
    std::vector<Design> loops;
    for (const Design& design : kDesigns) {
        // Only the looping designs: the four tunes and Win.wav.
        if (design.loops) loops.push_back(design);
    }
    return loops;
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopTest, testing::ValuesIn(Looping()), FileLabel);

TEST(SoundFiles, EveryFileHasADesign) {
    // Same count and same order as kSoundFiles, so a new file without a design fails here.
    ASSERT_EQ(std::size(kDesigns), kSoundFiles.size());
    for (std::size_t i = 0; i < kSoundFiles.size(); ++i) EXPECT_EQ(kDesigns[i].file, kSoundFiles[i]);
    // An unknown name throws instead of giving silence.
    EXPECT_THROW(SoundPiece("Nope.wav"), std::invalid_argument);
}

// ---------------------------------------------------------------------------------------------
// The synthesiser.

TEST(Synth, NoteNames) {
    // MIDI numbering, with C4 as 60. Letters outside A–G, a missing octave, lowercase, a two-digit
    // octave and an empty token all give -1.
    const std::pair<std::string_view, int> cases[] = {
        {"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb5", 82}, {"C0", 12},  {"B8", 119},
        {"H4", -1}, {"C", -1},  {"C#", -1},  {"c4", -1},  {"C44", -1}, {"", -1},
    };
    for (const auto& [token, midi] : cases) EXPECT_EQ(ParseNoteName(token), midi) << token;
}

TEST(Synth, StepsBecomeNotes) {
    const Instrument tone;
    const Instrument drum;
    // Traced: C4 at step 0 is held by two dots to length 3. The bar line "|" takes no step. "-"
    // rests at step 3. D4:047 starts at step 4 with the arpeggio 0, 4, 7 and is held once. "k" is
    // the drum at step 6. That makes 7 steps.
    const Track track{"C4 . . | - D4:047 . k", &tone, {{'k', &drum, 40}}};
    int steps = 0;
    const std::vector<Note> notes = ParseTrack(track, steps);
    EXPECT_EQ(steps, 7);
    ASSERT_EQ(notes.size(), 3U);
    EXPECT_EQ(notes[0].startStep, 0);
    EXPECT_EQ(notes[0].lengthSteps, 3);
    EXPECT_EQ(notes[0].midi, 60);
    EXPECT_EQ(notes[0].instrument, &tone);
    EXPECT_EQ(notes[1].startStep, 4);
    EXPECT_EQ(notes[1].lengthSteps, 2);
    EXPECT_EQ(notes[1].arp, (std::vector<int>{0, 4, 7}));
    EXPECT_EQ(notes[2].startStep, 6);
    EXPECT_EQ(notes[2].midi, 40);
    EXPECT_EQ(notes[2].instrument, &drum);
}

TEST(Synth, BadStepsAreRejected) {
    const Instrument tone;
    // Each track must throw. Among them: a hold with no note before it, a hold after a rest, an
    // unknown letter, an undefined drum, an empty or non-digit arpeggio, and C9.
    for (const std::string_view steps : {". C4", "C4 - .", "X4", "k", "C4:", "C4:0g", "C9"}) {
        int count = 0;
        EXPECT_THROW(ParseTrack(Track{std::string(steps), &tone, {}}, count), std::invalid_argument) << steps;
    }
}

TEST(Synth, AccompanimentFollowsTheChords) {
    // Two chords over an eight-step pattern give 16 steps, so the pattern repeats once per chord.
    EXPECT_EQ(CountSteps(Accompany("Dm A7", "R T F O L S - .", 38)), 16);
    EXPECT_EQ(Accompany("Dm", "R T F O L S X -", 38), "D2 F2 A2 D3 A1 D3 D2:037 - ");
    EXPECT_EQ(Accompany("A7", "S X", 38), "G3 A2:047a ");
    // The output spells flats as sharps: Bb is written A#.
    EXPECT_EQ(Accompany("Bb", "R", 57), "A#3 ");
    EXPECT_THROW(Accompany("Q", "R", 38), std::invalid_argument);
}

// Rising zero crossings of one second of a held note give its frequency.
TEST(Synth, NotesSoundAtTheirPitch) {
    const std::pair<std::string_view, double> cases[] = {
        {"A4", 440.0}, {"A2", 110.0}, {"C6", 1046.5}, {"E3", 164.8}};
    for (const Wave wave : {Wave::Pulse, Wave::Triangle}) {
        const Instrument instrument{.wave = wave, .volume = 10000};
        for (const auto& [name, hertz] : cases) {
            const Piece piece{
                .stepSamples = kSampleRate, .loops = false, .tracks = {{std::string(name), &instrument, {}}}};
            const std::vector<std::int16_t> samples = Render(piece);
            ASSERT_EQ(samples.size(), static_cast<std::size_t>(kSampleRate));
            int crossings = 0;
            for (std::size_t i = 1; i < samples.size(); ++i)
                crossings += samples[i - 1] < 0 && samples[i] >= 0;
            EXPECT_NEAR(crossings, hertz, 2.0) << name;
        }
    }
}

// In a loop, sound that runs past the end comes back at the start.
TEST(Synth, LoopsWrapEchoesRoundToTheStart) {
    const Instrument echoing{.volume = 10000, .echoes = {{2, 128}}};
    // The note on the last of four steps has its echo run past the end, and the echo sounds in
    // step 1 instead.
    const Piece piece{.stepSamples = 1000, .loops = true, .tracks = {{"- - - C5", &echoing, {}}}};
    const std::vector<std::int16_t> samples = Render(piece);
    ASSERT_EQ(samples.size(), 4000U);
    const auto loudest = [&](int step) {
        int peak = 0;
        for (int i = step * 1000; i < (step + 1) * 1000; ++i)
            peak = std::max(peak, std::abs(int{samples[static_cast<std::size_t>(i)]}));
        return peak;
    };
    EXPECT_LT(loudest(0), 100); // only the softening filter's faint tail
    EXPECT_GT(loudest(1), 1000);
    EXPECT_LT(loudest(2), 100);
    // The note itself is louder than its echo, and steps 0 and 2 stay nearly silent.
    EXPECT_GT(loudest(3), loudest(1));
}

TEST(Synth, LoudMixesBendBelowTheCeiling) {
    const Instrument loud{.wave = Wave::Triangle, .volume = 30000};
    // Two loud tracks in unison sum past the limiter's knee; the peak must land between the knee
    // and the ceiling, not clip.
    const Piece piece{.stepSamples = 2000, .loops = false, .tracks = {{"C3", &loud, {}}, {"C3", &loud, {}}}};
    int peak = 0;
    for (const std::int16_t s : Render(piece)) peak = std::max(peak, std::abs(int{s}));
    EXPECT_GT(peak, kLimiterKnee);
    EXPECT_LT(peak, kLimiterCeiling);
}

} // namespace
} // namespace md::wavgen
