/*
 * Renders a Piece to 16-bit samples and provides the text helpers the scores are written with.
 * Render parses every track's step text into Notes, requiring one step count across all tracks. It
 * then synthesizes each note and each of its echoes into a 32-bit mix: Pitch gives the pitch
 * curve, PhaseStep turns it into an oscillator advance, and Envelope shapes the level. Soften
 * low-passes the mix and Limit squeezes it into int16. Looping pieces wrap notes that run past the
 * end to the start and warm the filter on the tail, so the loop point stays smooth.
 */
#include "sound/synth/Synth.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace md::wavgen {
namespace {

// The top octave (C8 to B8) in millihertz, equal temperament with A4 = 440 Hz. Lower octaves
// halve these exactly.
constexpr std::uint64_t kTopOctaveMilliHz[12] = {4186009, 4434922, 4698636, 4978032, 5274041, 5587652,
                                                 5919911, 6271927, 6644875, 7040000, 7458620, 7902133};
// The octave index (midi / 12) of MIDI 108 to 119, the octave the table holds. Each note shifts
// its table entry right by kTopOctave minus its own octave index.
constexpr int kTopOctave = 9; // MIDI 108 to 119
// MIDI 119, the top of the table and the largest note ParseNoteName accepts.
constexpr int kHighestMidi = 12 * kTopOctave + 11;

// The phase advance per sample of a 32-bit oscillator, for every MIDI note.
constexpr std::array<std::uint32_t, kHighestMidi + 1> kPhaseSteps = [] {
    std::array<std::uint32_t, kHighestMidi + 1> steps{};
    for (int midi = 0; midi <= kHighestMidi; ++midi) {
        const int shift = kTopOctave - midi / 12;
        // Shifting left by 32 before halving keeps the fraction. For MIDI 69 the shift is 4, and
        // 7040000 >> 4 is 440000 millihertz. The largest entry shifted by 32 still fits in 64
        // bits.
        const std::uint64_t scaled = (kTopOctaveMilliHz[midi % 12] << 32) >> shift;
        // Dividing by 1000 times the sample rate leaves the 32-bit phase advance per sample: 440
        // Hz advances by 440 × 2^32 / kSampleRate.
        steps[static_cast<std::size_t>(midi)] = static_cast<std::uint32_t>(scaled / (1000ULL * kSampleRate));
    }
    return steps;
}();

// The phase advance for a pitch in 1/256 semitones, interpolated between semitones.
std::uint32_t PhaseStep(int pitch) {
    // Clamped one semitone short of the top, so the upper neighbour read below always exists.
    // Negative pitches become MIDI 0.
    pitch = std::clamp(pitch, 0, (kHighestMidi - 1) * 256);
    const std::int64_t low = kPhaseSteps[static_cast<std::size_t>(pitch >> 8)];
    const std::int64_t high = kPhaseSteps[static_cast<std::size_t>(pitch >> 8) + 1];
    // Interpolates linearly between the two semitone steps by the low eight bits. For example,
    // pitch 69 × 256 + 128 lands halfway between the steps of MIDI 69 and 70.
    return static_cast<std::uint32_t>(low + (high - low) * (pitch & 255) / 256);
}

// Pitch moves (slides, vibrato, arpeggios) are followed every kControlSamples samples.
constexpr int kControlSamples = 16;

// Zero-mean waveforms, each spanning about 32767 from trough to crest (the triangle twice that,
// as it carries less energy).
class Oscillator {
  public:
    explicit Oscillator(const Instrument& instrument) : instrument_(instrument) {}

    // Returns the sample for the current phase, then advances by step. One full 2^32 wrap of the
    // phase is one cycle of the wave.
    int Next(std::uint32_t step) {
        switch (instrument_.wave) {
        case Wave::Pulse: {
            const int duty = instrument_.duty;
            // Compares the top eight phase bits with duty, so duty 64 is high for a quarter of the
            // cycle. For duty 64 the two levels are +24575 and -8191; weighted by time, their mean
            // is about zero.
            const bool high = static_cast<int>(phase_ >> 24) < duty;
            phase_ += step;
            return high ? 32767 * (256 - duty) / 256 : -32767 * duty / 256;
        }
        case Wave::Triangle: {
            const int stepIndex = static_cast<int>(phase_ >> 27); // 0..31
            // The top five bits give 32 steps, rising 0..15 and then falling 15..0: a stepped
            // triangle.
            const int level = stepIndex < 16 ? stepIndex : 31 - stepIndex;
            phase_ += step;
            // Maps level 0 to -32767 and level 15 to +32767.
            return (level * 2 - 15) * 32767 / 15;
        }
        case Wave::Noise:
        case Wave::NoiseShort: {
            // The register is clocked sixteen times faster than the note's frequency, at most
            // once a sample.
            noiseClock_ += static_cast<std::uint64_t>(step) * 16;
            // A carry past 32 bits clocks the register once. Masking drops any further carries, so
            // even when step × 16 exceeds 2^32 the register moves only once per sample.
            if (noiseClock_ >> 32) {
                noiseClock_ &= 0xFFFFFFFFULL;
                const int tap = instrument_.wave == Wave::Noise ? 1 : 6;
                // XOR of bit 0 and the tap bit, fed into bit 14, makes a 15-bit shift register.
                // Noise taps bit 1 and NoiseShort taps bit 6.
                const unsigned feedback = (register_ ^ (register_ >> tap)) & 1U;
                register_ = static_cast<std::uint16_t>((register_ >> 1) | (feedback << 14));
            }
            // Bit 0 picks the level; the two levels span 32767, like the other waves.
            return (register_ & 1U) ? 16383 : -16384;
        }
        }
        // Reached only for a wave value outside the listed cases, and gives silence.
        return 0;
    }

  private:
    // Held by reference, so the note's instrument must stay alive for the whole AddNote call that
    // owns this oscillator.
    const Instrument& instrument_;
    std::uint32_t phase_ = 0;
    std::uint64_t noiseClock_ = 0;
    // Must start non-zero. With every bit zero the feedback is always zero, and the output would
    // never change.
    std::uint16_t register_ = 1;
};

// Envelope level in 1/65536 at sample t of a note `length` samples long.
std::int64_t Envelope(const Instrument& ins, int t, int length) {
    // At least one sample, so the division below is never by zero.
    const std::int64_t attack = std::max(1, Ms(ins.attackMs));
    const std::int64_t decay = Ms(ins.decayMs);
    // Sustain runs 0..256 of full level; multiplied by 256 it is on the same 65536 scale as the
    // level.
    const std::int64_t sustain = static_cast<std::int64_t>(ins.sustain) * 256;
    // At least one sample and at most half the note, so on a short note the fade starts no earlier
    // than its middle.
    const std::int64_t release = std::clamp(Ms(ins.releaseMs), 1, std::max(1, length / 2));
    std::int64_t level;
    if (t < attack) {
        level = 65536 * t / attack;
    } else if (t < attack + decay) {
        const std::int64_t left = attack + decay - t;
        // A quadratic fall from full level to sustain. left runs from decay down to zero, so the
        // drop is fastest at first. With decay zero this branch is never taken.
        level = sustain + (65536 - sustain) * left * left / (decay * decay);
    } else {
        level = sustain;
    }
    // Scales whatever level has been reached down in a straight line, so a release that begins
    // during the attack or decay still ends at zero.
    if (t >= length - release) level = level * (length - t) / release; // zero at t == length
    return level;
}

// Pitch in 1/256 semitones at sample t of a note.
int Pitch(const Note& note, int t) {
    const Instrument& ins = *note.instrument;
    // Kept in 1/256 semitones so slides and vibrato can move by fractions of a semitone.
    int pitch = note.midi * 256;
    if (!note.arp.empty()) {
        const int arpLength = std::max(1, Ms(ins.arpMs));
        // Steps through the arp offsets every arpMs, counted from the note's own start. Offsets
        // {0, 3, 7} play the root, +3, +7, the root again, and so on.
        pitch += note.arp[static_cast<std::size_t>(t / arpLength) % note.arp.size()] * 256;
    }
    if (ins.slide != 0) {
        // Grows linearly with t by slide × 20 every kSampleRate / 50 samples, one fiftieth of a
        // second.
        std::int64_t bend = static_cast<std::int64_t>(ins.slide) * t * 20 / (kSampleRate / 50);
        if (ins.slideLimit > 0) {
            // A slideLimit of zero or less leaves the bend unlimited.
            bend = std::clamp<std::int64_t>(bend, -256LL * ins.slideLimit, 256LL * ins.slideLimit);
        }
        pitch += static_cast<int>(bend);
    }
    const int vibratoDelay = Ms(ins.vibratoDelayMs);
    if (ins.vibratoDepth != 0 && t >= vibratoDelay) {
        const int period = std::max(1, Ms(ins.vibratoPeriodMs));
        const int u =
            static_cast<int>(static_cast<std::int64_t>((t - vibratoDelay) % period) * 1024 / period);
        // u runs 0..1023 over one period. wave rises to 256 at u = 256, falls through zero to -256
        // at u = 768, then climbs back toward zero. The vibrato therefore starts from zero at the
        // delay, with no jump.
        const int wave = u < 256 ? u : (u < 768 ? 512 - u : u - 1024); // -256..256
        // vibratoDepth is the peak swing in 1/256 semitones.
        pitch += ins.vibratoDepth * wave / 256;
    }
    return pitch;
}

// Adds one note into the mix. Samples past the end wrap round (looping pieces) or are dropped.
// Pitch and envelope are worked out every kControlSamples samples; the envelope is drawn as
// straight lines between those points, so it still starts and ends at exactly zero.
void AddNote(const Note& note, int volume, std::int64_t start, int length, std::vector<std::int32_t>& mix,
             bool wrap) {
    const Instrument& ins = *note.instrument;
    Oscillator oscillator(ins);
    const auto size = static_cast<std::int64_t>(mix.size());
    // A looping note that starts past the end comes in at the matching point from the start. A
    // non-looping one that starts past the end adds nothing, because the first check below
    // returns.
    std::int64_t at = wrap ? start % size : start;
    for (int t0 = 0; t0 < length; t0 += kControlSamples) {
        const int span = std::min(kControlSamples, length - t0);
        // Pitch is read once per block, at the block's first sample. The oscillator keeps its
        // phase across blocks, so the wave never jumps.
        const std::uint32_t step = PhaseStep(Pitch(note, t0));
        const std::int64_t from = Envelope(ins, t0, length);
        // Each block's end point is the next block's start point. The last block ends at t ==
        // length, where Envelope gives zero.
        const std::int64_t to = Envelope(ins, t0 + span, length);
        for (int i = 0; i < span; ++i) {
            if (at >= size) {
                if (!wrap) return;
                at = 0;
            }
            const std::int64_t envelope = from + (to - from) * i / span;
            // At full envelope and peak wave this adds about volume, so volume is roughly the
            // note's peak amplitude in the mix.
            const std::int64_t sample = oscillator.Next(step) * volume * envelope / (32767LL * 65536);
            // Overlapping notes add together. The 32-bit mix holds sums beyond the int16 range
            // until Limit.
            mix[static_cast<std::size_t>(at++)] += static_cast<std::int32_t>(sample);
        }
    }
}

// A gentle low-pass, about 5 kHz, takes the edge off the raw square waves. A loop is filtered as if
// it were already playing round: the filter first runs over the loop's last samples.
void Soften(std::vector<std::int32_t>& mix, bool loops) {
    // Each sample moves about 0.78 of the gap toward its input: a step from 0 to 10000 comes out
    // as 7812, then 9521, then 9895.
    constexpr int kAmount = 200;          // of 256: how far each sample moves towards its input
    constexpr std::size_t kWarmUp = 1024; // far longer than the filter remembers
    const auto follow = [](std::int32_t state, std::int32_t input) {
        return state + (input - state) * kAmount / 256;
    };
    std::int32_t state = 0;
    if (loops) {
        // Runs over the last min(1024, size) samples, so the filter meets sample 0 in the state
        // the loop's end leaves it in. An empty mix skips this.
        for (std::size_t i = mix.size() - std::min(kWarmUp, mix.size()); i < mix.size(); ++i) {
            state = follow(state, mix[i]);
        }
    }
    for (std::int32_t& sample : mix) {
        state = follow(state, sample);
        // Filters in place; each output is also the state for the next sample.
        sample = state;
    }
}

// Soft knee: unchanged up to the knee, then bent towards the ceiling without reaching it.
std::int16_t Limit(std::int32_t x) {
    const std::int32_t magnitude = std::abs(x);
    // At or below the knee, the value passes through unchanged.
    if (magnitude <= kLimiterKnee) return static_cast<std::int16_t>(x);
    const std::int64_t over = magnitude - kLimiterKnee;
    const std::int64_t room = kLimiterCeiling - kLimiterKnee;
    // over × room / (room + over) always stays below room. When over equals room the result is
    // halfway from the knee to the ceiling, and it only nears the ceiling as over grows.
    const auto bent = static_cast<std::int32_t>(kLimiterKnee + over * room / (room + over));
    return static_cast<std::int16_t>(x < 0 ? -bent : bent);
}

// Whitespace and bar lines separate tokens.
std::vector<std::string_view> Tokens(std::string_view text) {
    // '|' counts as a separator, so bar lines never make steps.
    const auto separator = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '|'; };
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && separator(text[i])) ++i;
        std::size_t end = i;
        while (end < text.size() && !separator(text[end])) ++end;
        // A run of separators yields no empty tokens.
        if (end > i) tokens.push_back(text.substr(i, end - i));
        i = end;
    }
    return tokens;
}

// Semitones above C for the seven natural note letters; -1 for anything else, lowercase included.
int PitchClass(char letter) {
    switch (letter) {
    case 'C':
        return 0;
    case 'D':
        return 2;
    case 'E':
        return 4;
    case 'F':
        return 5;
    case 'G':
        return 7;
    case 'A':
        return 9;
    case 'B':
        return 11;
    default:
        return -1;
    }
}

// Lowercase only, matching the digits Accompany writes with std::hex.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string NoteName(int midi) {
    static constexpr const char* kNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                               "F#", "G",  "G#", "A",  "A#", "B"};
    // Names use sharps only, and octaves are numbered so MIDI 60 is C4; ParseNoteName reads these
    // names back.
    return kNames[midi % 12] + std::to_string(midi / 12 - 1);
}

// A chord as its root's pitch class, with its tones as semitone offsets above that root.
struct Chord {
    int pitchClass;
    int third;   // semitones above the root
    int fifth;   // likewise
    int seventh; // likewise; 12 when the chord has none
    bool hasSeventh;
};

Chord ParseChord(std::string_view name) {
    if (name.empty() || PitchClass(name[0]) < 0)
        throw std::invalid_argument("bad chord " + std::string(name));
    // Starts as a major triad: root, 4 and 7 semitones.
    Chord chord{PitchClass(name[0]), 4, 7, 12, false};
    std::string_view quality = name.substr(1);
    if (!quality.empty() && (quality[0] == '#' || quality[0] == 'b')) {
        // A sharp or flat moves the root; 'Bb' gives (11 + 11) % 12 = 10.
        chord.pitchClass = (chord.pitchClass + (quality[0] == '#' ? 1 : 11)) % 12;
        quality.remove_prefix(1);
    }
    if (quality == "m") {
        chord.third = 3;
    } else if (quality == "7") {
        chord.seventh = 10;
        chord.hasSeventh = true;
    } else if (quality == "m7") {
        chord.third = 3;
        chord.seventh = 10;
        chord.hasSeventh = true;
    } else if (quality == "dim") {
        chord.third = 3;
        chord.fifth = 6;
        // A diminished seventh chord; hasSeventh makes 'X' include the 9.
        chord.seventh = 9;
        chord.hasSeventh = true;
    } else if (!quality.empty()) {
        // Any other suffix throws, so a misspelt chord fails at render time.
        throw std::invalid_argument("bad chord " + std::string(name));
    }
    return chord;
}

} // namespace

// Takes a letter, an optional '#' or 'b', then exactly one octave digit 0..8, and computes MIDI as
// (octave + 1) × 12 + pitch class. 'A4' is 69 and 'Cb4' is 59. 'B#8' would be 120, past
// kHighestMidi, so it gives -1, as does any other malformed token.
int ParseNoteName(std::string_view token) {
    if (token.empty()) return -1;
    int pitchClass = PitchClass(token[0]);
    if (pitchClass < 0) return -1;
    std::size_t i = 1;
    if (i < token.size() && (token[i] == '#' || token[i] == 'b')) {
        pitchClass += token[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i + 1 != token.size() || token[i] < '0' || token[i] > '8') return -1;
    const int midi = (token[i] - '0' + 1) * 12 + pitchClass;
    return midi <= kHighestMidi ? midi : -1;
}

// Counts every token, holds and rests included; this is the same count Gather compares across
// tracks.
int CountSteps(std::string_view steps) {
    return static_cast<int>(Tokens(steps).size());
}

// Turns a track's tokens into Notes, one per sounding token, and returns the token count through
// stepCount. '.' lengthens the last note and throws when nothing is sounding, at the start or
// after '-'; '-' ends the sound. A lone lowercase letter is a kit hit, and anything else is a note
// name with optional hex arpeggio offsets after ':'. Bad tokens throw std::invalid_argument naming
// the token.
std::vector<Note> ParseTrack(const Track& track, int& stepCount) {
    const std::vector<std::string_view> tokens = Tokens(track.steps);
    stepCount = static_cast<int>(tokens.size());
    std::vector<Note> notes;
    bool sounding = false;
    for (int step = 0; step < stepCount; ++step) {
        const std::string_view token = tokens[static_cast<std::size_t>(step)];
        const auto bad = [&] { return std::invalid_argument("bad step '" + std::string(token) + "'"); };
        if (token == ".") {
            if (!sounding) throw bad();
            ++notes.back().lengthSteps;
            continue;
        }
        if (token == "-") {
            sounding = false;
            continue;
        }
        // Each new note starts at this step, one step long, in the track's instrument unless a kit
        // hit replaces it.
        Note note{step, 1, 0, {}, track.instrument};
        if (token.size() == 1 && token[0] >= 'a' && token[0] <= 'z') {
            const auto piece = std::find_if(track.kit.begin(), track.kit.end(),
                                            [&](const KitPiece& p) { return p.letter == token[0]; });
            if (piece == track.kit.end()) throw bad();
            note.instrument = piece->instrument;
            note.midi = piece->note;
        } else {
            const std::size_t colon = token.find(':');
            note.midi = ParseNoteName(token.substr(0, colon));
            // A note name needs the track's own instrument, so on a kit-only track it throws.
            if (note.midi < 0 || note.instrument == nullptr) throw bad();
            if (colon != std::string_view::npos) {
                for (const char c : token.substr(colon + 1)) {
                    if (HexDigit(c) < 0) throw bad();
                    note.arp.push_back(HexDigit(c));
                }
                // A ':' with no digits after it is rejected.
                if (note.arp.empty()) throw bad();
            }
        }
        notes.push_back(std::move(note));
        sounding = true;
    }
    return notes;
}

// Expands each chord name through the whole rhythm, so the result has as many steps as chords
// times rhythm slots.
std::string Accompany(std::string_view chords, std::string_view rhythm, int floorMidi) {
    const std::vector<std::string_view> pattern = Tokens(rhythm);
    std::ostringstream out;
    for (const std::string_view name : Tokens(chords)) {
        const Chord chord = ParseChord(name);
        // The double modulo keeps the offset in 0..11, since C++ % can be negative. For pitch
        // class 11 with floor 57: (11 - 57) % 12 = -10, which becomes 2, so the root is 59.
        const int root = floorMidi + ((chord.pitchClass - floorMidi) % 12 + 12) % 12;
        for (const std::string_view slot : pattern) {
            if (slot.size() != 1) throw std::invalid_argument("bad rhythm " + std::string(slot));
            switch (slot[0]) {
            case 'R':
                out << NoteName(root);
                break;
            case 'T':
                out << NoteName(root + chord.third);
                break;
            case 'F':
                out << NoteName(root + chord.fifth);
                break;
            case 'O':
                out << NoteName(root + 12);
                break;
            case 'L':
                out << NoteName(root + chord.fifth - 12);
                break;
            case 'S':
                // A chord without a seventh has seventh 12, so 'S' gives the octave.
                out << NoteName(root + chord.seventh);
                break;
            case 'X': {
                // Writes the root with its arpeggio offsets in hex: 'B7' at kChordFloor becomes
                // 'B3:047a', where 'a' is the seventh's 10.
                out << NoteName(root) << ":0" << std::hex << chord.third << chord.fifth;
                if (chord.hasSeventh) out << chord.seventh;
                out << std::dec;
                break;
            }
            case '.':
            case '-':
                // Holds and rests pass through unchanged.
                out << slot[0];
                break;
            default:
                throw std::invalid_argument("bad rhythm " + std::string(slot));
            }
            out << ' ';
        }
    }
    return out.str();
}

// Like Repeat, gives each part a trailing space so the tokens of neighbouring parts stay apart.
std::string Join(std::initializer_list<std::string_view> lines) {
    std::string all;
    for (const std::string_view line : lines) {
        all += line;
        all += ' ';
    }
    return all;
}

namespace {

// All notes of all tracks in one list; steps is the count every track shares.
struct Score {
    std::vector<Note> notes;
    int steps = 0;
};

Score Gather(const Piece& piece) {
    Score score;
    for (std::size_t i = 0; i < piece.tracks.size(); ++i) {
        int steps = 0;
        std::vector<Note> notes = ParseTrack(piece.tracks[i], steps);
        // Track 0 sets the count, and any later track with another count throws, naming both
        // counts.
        if (i > 0 && steps != score.steps) {
            throw std::invalid_argument("track " + std::to_string(i) + " has " + std::to_string(steps) +
                                        " steps, track 0 has " + std::to_string(score.steps));
        }
        score.steps = steps;
        for (Note& note : notes) score.notes.push_back(std::move(note));
    }
    return score;
}

int LengthOf(const Piece& piece, const Score& score) {
    // For a loop the length is exactly the steps, and echoes that run past the end wrap.
    std::int64_t length = static_cast<std::int64_t>(score.steps) * piece.stepSamples;
    if (!piece.loops) {
        for (const Note& note : score.notes) {
            // A one-shot grows to the end of its latest echo: the note's end step plus the echo's
            // delay.
            for (const Echo& echo : note.instrument->echoes) {
                const std::int64_t end =
                    static_cast<std::int64_t>(note.startStep + note.lengthSteps + echo.delaySteps) *
                    piece.stepSamples;
                length = std::max(length, end);
            }
        }
    }
    return static_cast<int>(length);
}

} // namespace

std::vector<std::int16_t> Render(const Piece& piece) {
    const Score score = Gather(piece);
    // The mix is 32-bit and zeroed, and LengthOf fixes its size before any note is added.
    std::vector<std::int32_t> mix(static_cast<std::size_t>(LengthOf(piece, score)), 0);
    for (const Note& note : score.notes) {
        const int length = note.lengthSteps * piece.stepSamples;
        const std::int64_t start = static_cast<std::int64_t>(note.startStep) * piece.stepSamples;
        // Each note plays at its instrument's volume, and each echo at volume × level / 256,
        // delaySteps later, with the same length and pitch.
        AddNote(note, note.instrument->volume, start, length, mix, piece.loops);
        for (const Echo& echo : note.instrument->echoes) {
            AddNote(note, note.instrument->volume * echo.level / 256,
                    start + static_cast<std::int64_t>(echo.delaySteps) * piece.stepSamples, length, mix,
                    piece.loops);
        }
    }
    // Filtering comes before limiting, so Limit sees the smoothed peaks.
    Soften(mix, piece.loops);
    std::vector<std::int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(), Limit);
    return samples;
}

} // namespace md::wavgen
