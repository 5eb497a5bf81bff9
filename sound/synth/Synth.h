// A small chip-style synthesiser: pulse, triangle and noise voices with envelopes, slides,
// vibrato, arpeggios and echoes, driven by tracker-like step strings.
//
// All arithmetic is integer, so a piece renders to the same samples on every machine and every
// build. Output is mono 16-bit at kSampleRate.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace md::wavgen {

inline constexpr int kSampleRate = 22050;

// The ceiling of the final mix: 0.79 of full scale. The limiter bends everything above
// kLimiterKnee smoothly towards it and never reaches it.
inline constexpr int kLimiterKnee = 20000;
inline constexpr int kLimiterCeiling = 26000;

// Milliseconds to samples (22050 Hz is 22.05 samples per ms).
constexpr int Ms(int ms) {
    return ms * (kSampleRate / 50) / 20;
}

enum class Wave : std::uint8_t {
    Pulse,      // square with a duty cycle
    Triangle,   // 32-step triangle
    Noise,      // 15-bit shift register, long period (hiss)
    NoiseShort, // the same register tapped for a short, metallic period
};

// A delayed, quieter copy of every note of a track.
struct Echo {
    int delaySteps;
    int level; // of 256
};

struct Instrument {
    Wave wave = Wave::Pulse;
    int duty = 128;    // pulse high time in 1/256 of a period
    int volume = 4000; // peak amplitude in sample units
    // Envelope. The note rises over attackMs, falls over decayMs (a quadratic curve) to
    // sustain/256, and fades to zero over the last releaseMs of its slot: every note is silent
    // again when the next step in its track begins.
    int attackMs = 2;
    int decayMs = 0;
    int sustain = 256;
    int releaseMs = 15;
    // Pitch bend: slide in 1/256 semitone per ms, stopping after slideLimit semitones (0: never).
    int slide = 0;
    int slideLimit = 0;
    // Vibrato: depth in 1/256 semitone, period in ms, starting after vibratoDelayMs.
    int vibratoDepth = 0;
    int vibratoPeriodMs = 100;
    int vibratoDelayMs = 0;
    // How long each note of an arpeggio sounds before the next.
    int arpMs = 17;
    std::vector<Echo> echoes = {};
};

// A drum kit entry: a lower-case letter in a track plays this instrument at this note.
struct KitPiece {
    char letter;
    const Instrument* instrument;
    int note; // MIDI number
};

// One voice line. The step string holds one whitespace-separated token per step:
//   C4, F#3, Bb5   a note (MIDI octave numbering: C4 is 60)
//   A3:037         an arpeggio: the note cycles through these semitone offsets (hex digits)
//   k              a kit piece
//   .              the previous note goes on
//   -              silence
//   |              bar line, ignored (not a step)
struct Track {
    std::string steps;
    const Instrument* instrument = nullptr; // plays note tokens
    std::vector<KitPiece> kit = {};         // plays letters
};

struct Piece {
    int stepSamples = Ms(100);
    // A looping piece is exactly as long as its tracks, and sound that runs past the end (echoes)
    // wraps round to the start, so the loop point sounds like any other moment. A one-shot ends
    // when its last sound ends.
    bool loops = false;
    std::vector<Track> tracks = {};
};

struct Note {
    int startStep;
    int lengthSteps;
    int midi;
    std::vector<int> arp; // semitone offsets; empty for a plain note
    const Instrument* instrument;
};

// Parses "C4", "F#3", "Bb5" into a MIDI number; -1 when the token is not a note.
int ParseNoteName(std::string_view token);

// Splits a track's step string into notes; throws std::invalid_argument on a bad token.
// stepCount receives the number of steps.
std::vector<Note> ParseTrack(const Track& track, int& stepCount);

// The number of steps in a track (all tracks of a piece must agree).
int CountSteps(std::string_view steps);

// Builds an accompaniment line from one chord per bar and a one-bar rhythm. Chords are names like
// "Dm", "C", "A7", "Bb", "F#m", "Bdim", separated by spaces. Rhythm letters:
//   R root, T third, F fifth, O root an octave up, L fifth below the root, S seventh (or octave),
//   X the whole chord as an arpeggio, '.' hold, '-' rest.
// Each chord's root is the lowest note of its pitch class at or above floorMidi.
std::string Accompany(std::string_view chords, std::string_view rhythm, int floorMidi);

// Concatenates step strings.
std::string Join(std::initializer_list<std::string_view> lines);

// Renders a piece to 16-bit samples.
std::vector<std::int16_t> Render(const Piece& piece);

} // namespace md::wavgen
