/*
 * Builds the score of each of the game's sound files as a Piece: tracks written as text steps,
 * each played by one Instrument or by the shared drum kit. SoundPiece picks a score by file name,
 * SoundSamples hands it to Render, and SoundFileBytes wraps those samples with EncodeWav at
 * kSampleRate. The tunes assemble their tracks with Repeat, Join and Accompany; Accompany expands
 * chord names through a rhythm into note tokens. Every track of one Piece must have the same
 * number of step tokens, or Render throws, so each section's lead, chords, bass, drums and hats
 * are written to the same bar count.
 */
#include "sound/synth/Sounds.h"

#include "sound/synth/Wav.h"

#include <stdexcept>
#include <string>

namespace md::wavgen {
namespace {

// Appends a space after each copy so the last token of one copy never runs into the first token of
// the next. For example, Repeat("k . |", 2) gives "k . | k . | ", which is four steps, because bar
// lines are separators and not steps. A count of zero or less gives an empty string.
std::string Repeat(std::string_view bar, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += bar;
        all += ' ';
    }
    return all;
}

// Floors for Accompany: the lowest root of a bass line and of a chord line.
constexpr int kBassFloor = 38;  // D2
// Accompany puts each chord root on the floor or up to eleven semitones above it, so these floors
// keep bass and chords in fixed ranges whatever the chord. With kChordFloor, a C root lands on
// MIDI 60 and a D root on MIDI 62.
constexpr int kChordFloor = 57; // A3

// ---------------------------------------------------------------------------------------------
// The drum kit shared by the tunes.

const Instrument kKick{.wave = Wave::Triangle,
                       .volume = 9000,
                       .attackMs = 1,
                       .decayMs = 150,
                       .sustain = 0,
                       .releaseMs = 10,
                       .slide = -90,
                       .slideLimit = 24};
// Noise pieces have no pitch you can hear. The note the kit gives them (snare 100, hat 110) sets
// how fast Oscillator clocks the noise register, so a higher number makes finer, higher noise.
const Instrument kSnare{
    .wave = Wave::Noise, .volume = 6500, .attackMs = 1, .decayMs = 170, .sustain = 0, .releaseMs = 10};
const Instrument kHat{
    .wave = Wave::Noise, .volume = 2200, .attackMs = 1, .decayMs = 40, .sustain = 0, .releaseMs = 5};
const Instrument kOpenHat{
    .wave = Wave::Noise, .volume = 1800, .attackMs = 1, .decayMs = 160, .sustain = 0, .releaseMs = 10};
// NoiseShort feeds back from a different bit of the noise register than Noise does, so the rim has
// a different texture from the snare and hats.
const Instrument kRim{
    .wave = Wave::NoiseShort, .volume = 2600, .attackMs = 1, .decayMs = 50, .sustain = 0, .releaseMs = 5};
// Pitch adds slide × 20 in 1/256 semitones every fiftieth of a second. At -30 the tom falls about
// 2.3 semitones per 20 ms and reaches its 12-semitone limit after about 100 ms. kKick above falls
// about 7 semitones per 20 ms down to its 24-semitone limit.
const Instrument kTom{.wave = Wave::Triangle,
                      .volume = 8000,
                      .attackMs = 1,
                      .decayMs = 200,
                      .sustain = 0,
                      .releaseMs = 10,
                      .slide = -30,
                      .slideLimit = 12};

// Maps each lowercase letter a drum track may use to an instrument and the MIDI note it plays at;
// ParseTrack throws on any other lowercase letter. Two letters may share an instrument: 't' and
// 'u' are the same tom at notes 52 and 45. Drum tracks have no instrument of their own, so a note
// name in them throws.
const std::vector<KitPiece> kKit = {
    {'k', &kKick, 55}, {'s', &kSnare, 100}, {'h', &kHat, 110}, {'o', &kOpenHat, 108},
    {'r', &kRim, 96},  {'t', &kTom, 52},    {'u', &kTom, 45},
};

// Sustain 256 is full level, because Envelope multiplies it by 256 to reach 65536. Decay is zero,
// so the bass holds at full volume from the end of its attack until its release. MusicA, MusicB
// and Win share it.
const Instrument kTriangleBass{
    .wave = Wave::Triangle, .volume = 7500, .attackMs = 3, .decayMs = 0, .sustain = 256, .releaseMs = 20};

// ---------------------------------------------------------------------------------------------
// MusicA, level 1: a steady walk down the first shaft. D dorian, 125 bpm, A A' B.

const Instrument kLeadA{.wave = Wave::Pulse,
                        .duty = 64,
                        .volume = 6500,
                        .attackMs = 3,
                        .decayMs = 140,
                        .sustain = 170,
                        .releaseMs = 30,
                        .vibratoDepth = 40,
                        .vibratoPeriodMs = 170,
                        .vibratoDelayMs = 260};
// Chord tokens from Accompany carry an arpeggio such as ':037'. Pitch steps through those offsets
// every arpMs, so one chord step sounds as root, third and fifth in quick turns rather than all
// together.
const Instrument kChordsA{.wave = Wave::Pulse,
                          .duty = 32,
                          .volume = 3000,
                          .attackMs = 2,
                          .decayMs = 90,
                          .sustain = 120,
                          .releaseMs = 20,
                          .arpMs = 17};

// Sixteen steps to a bar. The lead is 24 bars, or 384 steps, and every other track must come to
// the same count.
Piece MusicA() {
    // Each quoted line is two bars of sixteen steps, and the chord comment names the chord under
    // each bar, one chord per bar.
    const std::string verse = // Dm Dm C C G G
        "D5 . . . A4 . . . D5 . E5 . F5 . . . | E5 . D5 . C5 . A4 . . . . . - - - - |"
        "C5 . . . G4 . . . C5 . D5 . E5 . . . | G5 . F5 . E5 . D5 . E5 . . . - - - - |"
        "B4 . . . D5 . . . G5 . F5 . E5 . D5 . | E5 . . . D5 . B4 . . . . . - - - - |";
    // Six verse bars, a two-bar ending, the six verse bars again, a second two-bar ending, then
    // the eight B bars: 24 bars in all.
    const std::string lead = Join({
        verse,
        "C5 . . . A4 . C5 . E5 . . . A5 . . . | G5 . E5 . C5 . D5 . . . . . - - - - |", // Am Am
        verse,
        "D5 . . . F5 . . . Bb5 . . . A5 . G5 . | A5 . . . E5 . C#5 . A4 . . . - - - - |", // Bb A
        // B section: Bb Bb C C Dm Dm A A
        "F5 . . . . . . . D5 . . . F5 . . . | G5 . . . F5 . D5 . . . . . - - - - |"
        "E5 . . . . . . . C5 . . . E5 . . . | G5 . . . A5 . G5 . E5 . . . - - - - |"
        "F5 . . . . . . . A5 . . . D6 . . . | C6 . . . A5 . F5 . D5 . . . - - - - |"
        "C#6 . . . . . . . B5 . . . A5 . . . | G5 . . . F5 . . . E5 . . . - - - - |",
    });
    // Sixteen chord names for the two verse passes, one bar each. Through a sixteen-slot rhythm,
    // Accompany makes 256 steps from them and 128 more from the eight bridge chords: 384 steps,
    // matching the lead.
    const std::string_view verseChords = "Dm Dm C C G G Am Am Dm Dm C C G G Bb A";
    const std::string_view bridgeChords = "Bb Bb C C Dm Dm A A";
    // In a rhythm, X sounds the whole chord as one arpeggiated note, '.' holds the previous note
    // and '-' is silence.
    const std::string chords = Join({
        Accompany(verseChords, "X . - X . - X . - X . - X . X .", kChordFloor),
        Accompany(bridgeChords, "X . . . . . . - X . . . X . . -", kChordFloor),
    });
    // R is the chord root, O the root an octave up and F the fifth, all placed from kBassFloor.
    // The bridge pattern repeats the root on every other step.
    const std::string bass = Join({
        Accompany(verseChords, "R . . . O . R . F . . . O . R .", kBassFloor),
        Accompany(bridgeChords, "R . R . R . R . R . R . O . R .", kBassFloor),
    });
    const std::string_view beat = "k . . . s . . . k . k . s . . . |";
    const std::string_view fill = "k . . . s . . . k . s . s s s s |";
    // Seven bars of the beat and one fill make eight bars; played three times, they give 24 bars.
    const std::string drums = Repeat(Join({Repeat(beat, 7), fill}), 3);
    // Sixteen bars of off-beat hats under the two verse passes, then eight bars under B with an
    // open hat ('o', held by '.'): 24 bars.
    const std::string hats =
        Repeat("- - h - - - h - - - h - - - h - |", 16) + Repeat("h - h - h - h - h - h - o . . - |", 8);
    // With loops set, Render wraps notes that run past the end back to the start, and Soften warms
    // up on the tail, so the file can play round without a seam. The drum and hat tracks have no
    // instrument and read only the kit.
    return {.stepSamples = Ms(120),
            .loops = true,
            .tracks = {{lead, &kLeadA, {}},
                       {chords, &kChordsA, {}},
                       {bass, &kTriangleBass, {}},
                       {drums, nullptr, kKit},
                       {hats, nullptr, kKit}}};
}

// ---------------------------------------------------------------------------------------------
// MusicB: the rails. E minor, 150 bpm, syncopated, A B A and a half-time bridge.

const Instrument kLeadB{.wave = Wave::Pulse,
                        .duty = 128,
                        .volume = 6000,
                        .attackMs = 2,
                        .decayMs = 90,
                        .sustain = 150,
                        .releaseMs = 25,
                        .vibratoDepth = 30,
                        .vibratoPeriodMs = 140,
                        .vibratoDelayMs = 200};
// A longer arpMs than kChordsA, so the chord notes turn more slowly.
const Instrument kChordsB{.wave = Wave::Pulse,
                          .duty = 64,
                          .volume = 2600,
                          .attackMs = 2,
                          .decayMs = 60,
                          .sustain = 90,
                          .releaseMs = 15,
                          .arpMs = 23};

// Thirty-two bars of sixteen steps: verse, chorus, verse and bridge, eight bars each, which makes
// 512 steps on every track.
Piece MusicB() {
    const std::string verse = // Em C D Em Am C B7 B7
        "E5 . . G5 . . B5 . A5 . G5 . F#5 . E5 . | G5 . . E5 . . C5 . . . . . - - B4 . |"
        "A4 . . D5 . . F#5 . E5 . D5 . E5 . F#5 . | G5 . . . . . F#5 . E5 . . . - - - - |"
        "A5 . . G5 . . E5 . C5 . E5 . A5 . . . | G5 . . E5 . . G5 . C6 . . . B5 . A5 . |"
        "B5 . . A5 . . F#5 . D#5 . . . F#5 . A5 . | B5 . . . . . . . - - - - B4 . D#5 . |";
    const std::string chorus = // C D Bm Em C D B B
        "E6 . . . . . . . D6 . . . C6 . . . | D6 . . . . . A5 . . . F#5 . . . . . |"
        "B5 . . . . . D6 . . . F#6 . . . . . | E6 . . . . . . . - - - - B5 . . . |"
        "C6 . . . B5 . . . A5 . . . G5 . . . | F#5 . . . G5 . . . A5 . . . D6 . . . |"
        "D#6 . . . . . . . B5 . . . A5 . . . | F#5 . . . . . . . - - - - D#5 . . . |";
    const std::string bridge = // Am Am Em Em C C B B
        "A5 . . . . . . . . . . . C6 . B5 . | A5 . . . E5 . . . - - - - - - - - |"
        "G5 . . . . . . . . . . . B5 . A5 . | G5 . . . E5 . . . - - - - - - - - |"
        "E5 . . . G5 . . . C6 . . . E6 . . . | D6 . . . C6 . . . G5 . . . E5 . . . |"
        "D#5 . . . F#5 . . . B5 . . . D#6 . . . | F#6 . . . . . . . - - - - B5 . . . |";
    // Four eight-bar sections, 512 steps.
    const std::string lead = Join({verse, chorus, verse, bridge});

    const std::string_view verseChords = "Em C D Em Am C B7 B7";
    const std::string_view chorusChords = "C D Bm Em C D B B";
    const std::string_view bridgeChords = "Am Am Em Em C C B B";
    // Off-beat stabs shared by both verses, so both verses sound the same.
    const std::string_view stabs = "- - X . - - X . - - X . - X . .";
    const std::string chords =
        Join({Accompany(verseChords, stabs, kChordFloor),
              Accompany(chorusChords, "X . . . . . X . . . X . . . . .", kChordFloor),
              Accompany(verseChords, stabs, kChordFloor),
              Accompany(bridgeChords, "X . X . X . X . X . X . X . X .", kChordFloor)});
    // Root and octave in turn on every other step. The bridge bass instead alternates the root
    // with L, the fifth below the root.
    const std::string_view pump = "R . O . R . O . R . O . R . O .";
    const std::string bass =
        Join({Accompany(verseChords, pump, kBassFloor), Accompany(chorusChords, pump, kBassFloor),
              Accompany(verseChords, pump, kBassFloor),
              Accompany(bridgeChords, "R . . . . . . . L . . . R . . .", kBassFloor)});

    const std::string_view rock = "k . . . s . . k k . . . s . . . |";
    const std::string_view rockFill = "k . . . s . . k k . s . s . s s |";
    const std::string verseDrums = Join({Repeat(rock, 7), rockFill});
    // Twenty-four bars of rock beat cover verse, chorus and verse; then come seven half-time bars
    // and a fill for the bridge. The last string has no closing bar line, but Join's trailing
    // space still keeps it apart, and a bar line never counts as a step.
    const std::string drums =
        Join({verseDrums, verseDrums, verseDrums, Repeat("k . . . . . . . s . . . . . . . |", 7),
              "k . . . s . . . s . s . s s s s"});
    // Twenty-four bars with an open hat at the end of each, then eight bars of straight sixteenths
    // under the bridge.
    const std::string hats =
        Repeat("h - h - h - h - h - h - h - o . |", 24) + Repeat("h h h h h h h h h h h h h h h h |", 8);
    return {.stepSamples = Ms(100),
            .loops = true,
            .tracks = {{lead, &kLeadB, {}},
                       {chords, &kChordsB, {}},
                       {bass, &kTriangleBass, {}},
                       {drums, nullptr, kKit},
                       {hats, nullptr, kKit}}};
}

// ---------------------------------------------------------------------------------------------
// MusicC: the echoing grotto. A minor in three, slow, soft square lead with a long echo,
// broken chords and water drips.

const Instrument kLeadC{.wave = Wave::Pulse,
                        .duty = 128,
                        .volume = 5500,
                        .attackMs = 25,
                        .decayMs = 300,
                        .sustain = 160,
                        .releaseMs = 60,
                        .vibratoDepth = 50,
                        .vibratoPeriodMs = 220,
                        .vibratoDelayMs = 350,
                        .echoes = {{3, 90}, {6, 40}}};
// An echo replays each note delaySteps later at level/256 of the instrument's volume. Here that is
// three steps later at 70/256, about 27 percent.
const Instrument kBrokenChordC{.wave = Wave::Pulse,
                               .duty = 64,
                               .volume = 2400,
                               .attackMs = 4,
                               .decayMs = 200,
                               .sustain = 60,
                               .releaseMs = 30,
                               .echoes = {{3, 70}}};
// The long attack and decay make the bass swell and fade rather than pluck. It settles at 150/256
// of full level.
const Instrument kBassC{
    .wave = Wave::Triangle, .volume = 8000, .attackMs = 20, .decayMs = 900, .sustain = 150, .releaseMs = 80};
// A positive slide bends each drip upward by 160 × 20 / 256 = 12.5 semitones per 20 ms, stopping
// at 14 semitones. Its two echoes follow 2 and 4 steps later at falling levels.
const Instrument kDrip{.wave = Wave::Pulse,
                       .duty = 128,
                       .volume = 2200,
                       .attackMs = 1,
                       .decayMs = 70,
                       .sustain = 0,
                       .releaseMs = 10,
                       .slide = 160,
                       .slideLimit = 14,
                       .echoes = {{2, 110}, {4, 50}}};

// Three steps to a beat and twelve to a bar. Theme, middle and reprise are eight bars each, 24
// bars or 288 steps in all, and each chord name covers one bar through the twelve-slot rhythms.
Piece MusicC() {
    const std::string theme = // Am Am F F G G Em E
        "E5 . . . . . . . A5 . B5 . | C6 . . . . . B5 . A5 . . . |"
        "A5 . . . . . . . G5 . F5 . | E5 . . . . . . . - - - - |"
        "D5 . . . . . . . G5 . A5 . | B5 . . . . . A5 . G5 . . . |"
        "B5 . . . . . . . E5 . G5 . | G#5 . . . . . . . - - - - |";
    const std::string middle = // Dm Dm Am Am Bb Bb E E
        "F5 . . . . . . . A5 . . . | D6 . . . . . C6 . A5 . . . |"
        "C6 . . . . . . . B5 . A5 . | E5 . . . . . . . - - - - |"
        "D5 . . . . . F5 . . . Bb5 . | A5 . . . . . . . F5 . . . |"
        "G#5 . . . . . B5 . . . D6 . | B5 . . . . . . . - - - - |";
    const std::string reprise = // Am Am F F G G E E
        "A4 . . . C5 . E5 . A5 . . . | G5 . . . E5 . . . C5 . . . |"
        "F5 . . . . . E5 . F5 . A5 . | C6 . . . . . . . - - - - |"
        "B5 . . . . . A5 . G5 . . . | D5 . . . . . . . G5 . F5 . |"
        "E5 . . . . . . . G#5 . B5 . | E6 . . . . . . . - - - - |";
    const std::string lead = Join({theme, middle, reprise});

    // Join returns an owning string here; Accompany only reads it during the call.
    const std::string chordNames = Join({"Am Am F F G G Em E", "Dm Dm Am Am Bb Bb E E", "Am Am F F G G E E"});
    // T is the chord's third. The floor of 50 places these roots between MIDI 50 and 61, below the
    // 57 to 68 range kChordFloor gives the chord tracks of the other tunes.
    const std::string broken = Accompany(chordNames, "R . T . F . O . F . T .", 50);
    // Floor 36, with the root on the first step of each bar and L, the fifth below the root, on
    // the ninth.
    const std::string bass = Accompany(chordNames, "R . . . . . . . L . . .", 36);
    // Two bars of kick and rim, repeated twelve times: 24 bars.
    const std::string drums = Repeat("k . . . . . r . . . r . | k . . . . . r . . . r r |", 12);
    // Eight bars of mostly rests with one drip in each pair of bars, repeated three times: 24
    // bars. Each drip is a single step cut off by the next '-', though its echoes still sound
    // after it.
    const std::string drips = Repeat("- - - - - - - - - G6 - - | - - - - - - - - - - - - |"
                                     "- - - - - D7 - - - - - - | - - - - - - - - - - - - |"
                                     "- - - - - - - - - A6 - - | - - - - - - - - - - - - |"
                                     "- - - - - - - - - - - - | - - E7 - - - - - - - - - |",
                                     3);
    return {.stepSamples = Ms(140),
            .loops = true,
            .tracks = {{lead, &kLeadC, {}},
                       {broken, &kBrokenChordC, {}},
                       {bass, &kBassC, {}},
                       {drums, nullptr, kKit},
                       {drips, &kDrip, {}}}};
}

// ---------------------------------------------------------------------------------------------
// MusicD: the Bat King. D minor with a Neapolitan E flat, 150 bpm, sixteenth-note bass, a
// thin nasal lead.

const Instrument kLeadD{.wave = Wave::Pulse,
                        .duty = 32,
                        .volume = 6000,
                        .attackMs = 2,
                        .decayMs = 80,
                        .sustain = 200,
                        .releaseMs = 20,
                        .vibratoDepth = 60,
                        .vibratoPeriodMs = 110,
                        .vibratoDelayMs = 180};
// The shortest arpMs of the four tunes, so these chords turn fastest.
const Instrument kChordsD{.wave = Wave::Pulse,
                          .duty = 64,
                          .volume = 2600,
                          .attackMs = 2,
                          .decayMs = 50,
                          .sustain = 80,
                          .releaseMs = 15,
                          .arpMs = 12};
const Instrument kBassD{
    .wave = Wave::Triangle, .volume = 8000, .attackMs = 2, .decayMs = 60, .sustain = 160, .releaseMs = 15};

// Sixteen steps to a bar. Riff, climb and frenzy are eight bars each, 24 bars or 384 steps on
// every track.
Piece MusicD() {
    const std::string riff = // Dm Dm Bb A Dm Dm Eb A7
        "D5 . . D5 . . F5 . . E5 . . D5 . C#5 . | D5 . . . . . . . A4 . . . - - - - |"
        "F5 . . F5 . . A5 . . G5 . . F5 . E5 . | E5 . . . . . . . C#5 . . . A4 . . . |"
        "D5 . . D5 . . F5 . . A5 . . D6 . C6 . | A5 . . . . . . . F5 . . . D5 . . . |"
        "G5 . . . F5 . . . Eb5 . . . D5 . . . | C#5 . . . . . . . E5 . G5 . A5 . . . |";
    const std::string climb = // Gm A Bb C Gm A Bb A
        "Bb5 . . . A5 . . . G5 . . . D5 . . . | E5 . . . . . . . C#5 . . . E5 . . . |"
        "F5 . . . . . . . D5 . F5 . Bb5 . . . | A5 . . . G5 . . . E5 . . . C5 . . . |"
        "D5 . G5 . Bb5 . D6 . . . . . C6 . Bb5 . | A5 . . . . . . . E5 . . . C#5 . . . |"
        "D5 . F5 . Bb5 . D6 . F6 . . . D6 . Bb5 . | A5 . G#5 . G5 . F#5 . F5 . E5 . D#5 . E5 . |";
    const std::string frenzy = // Dm Dm Bb A Dm Dm Eb A
        "D6 . D6 . - - C6 . D6 . - - F6 . E6 . | D6 . . . A5 . . . - - - - - - - - |"
        "D6 . D6 . - - C6 . D6 . - - F6 . G6 . | E6 . . . C#6 . . . - - - - - - - - |"
        "A5 . F5 . D5 . F5 . A5 . D6 . F6 . D6 . | A5 . F5 . D5 . F5 . A5 . D6 . F6 . A6 . |"
        "G6 . . . F6 . . . Eb6 . . . D6 . . . | C#6 . . . . . . . - - - - A5 . . . |";
    const std::string lead = Join({riff, climb, frenzy});

    const std::string_view riffChords = "Dm Dm Bb A Dm Dm Eb A7";
    const std::string_view climbChords = "Gm A Bb C Gm A Bb A";
    const std::string_view frenzyChords = "Dm Dm Bb A Dm Dm Eb A";
    // A chord on every other step. The frenzy rhythm starts a new one-step chord on every step,
    // and Pitch counts the arpeggio from each note's own start, so each chord restarts at its
    // root.
    const std::string_view stabs = "X . X . X . X . X . X . X . X .";
    const std::string chords =
        Join({Accompany(riffChords, stabs, kChordFloor),
              Accompany(climbChords, "X . . X . . X . X . . X . . X .", kChordFloor),
              Accompany(frenzyChords, "X X X X X X X X X X X X X X X X", kChordFloor)});
    // R R O on consecutive steps gives the galloping bass: two roots and an octave, repeated.
    const std::string_view gallop = "R R O R R O R O R R O R R O R O";
    const std::string bass = Join({Accompany(riffChords, gallop, kBassFloor),
                                   Accompany(climbChords, "R . R R O . R R R . R R O . F .", kBassFloor),
                                   Accompany(frenzyChords, gallop, kBassFloor)});

    const std::string_view march = "k . . k s . . k k . k . s . . k |";
    // 't' and 'u' are the higher and lower tom of the kit.
    const std::string_view tomFill = "k . t . t . u . u . s s s s s s |";
    const std::string_view drive = "k . s k k . s . k . s k k s s s |";
    // Riff: seven march bars and a fill. Climb: seven plain bars and a fill. Frenzy: three drive
    // bars, a tom bar, three drive bars and a fill. That makes 24 bars.
    const std::string drums =
        Join({Repeat(march, 7), tomFill, Repeat("k . . . s . . . k . . . s . . . |", 7), tomFill,
              Repeat(drive, 3), "k . t . t . u . k . t . t . u . |", Repeat(drive, 3), tomFill});
    // Eight bars each for riff, climb and frenzy.
    const std::string hats = Repeat("h h o . h h o . h h o . h h o . |", 8) +
                             Repeat("h - h - h - h - h - h - h - h - |", 8) +
                             Repeat("h h h h h h h h h h h h o . o . |", 8);
    return {.stepSamples = Ms(100),
            .loops = true,
            .tracks = {{lead, &kLeadD, {}},
                       {chords, &kChordsD, {}},
                       {bass, &kBassD, {}},
                       {drums, nullptr, kKit},
                       {hats, nullptr, kKit}}};
}

// ---------------------------------------------------------------------------------------------
// Win: the victory fanfare, C major, four bars that go round and round.

const Instrument kFanfare{.wave = Wave::Pulse,
                          .duty = 64,
                          .volume = 7000,
                          .attackMs = 2,
                          .decayMs = 100,
                          .sustain = 190,
                          .releaseMs = 25,
                          .vibratoDepth = 40,
                          .vibratoPeriodMs = 130,
                          .vibratoDelayMs = 250};
const Instrument kFanfareChords{.wave = Wave::Pulse,
                                .duty = 128,
                                .volume = 2600,
                                .attackMs = 2,
                                .decayMs = 80,
                                .sustain = 110,
                                .releaseMs = 20,
                                .arpMs = 17};

// Four bars of sixteen steps, 64 steps on each of the four tracks. This piece has no separate hat
// track.
Piece Win() {
    const std::string lead = "C5 . C5 . C5 . G5 . . . . . E5 . G5 . | A5 . . . . . F5 . A5 . C6 . . . . . |"
                             "B5 . . . G5 . B5 . D6 . . . B5 . D6 . | C6 . . . . . . . G5 . E5 . C5 . - - |";
    // One chord per bar under the four lead bars.
    const std::string_view chordNames = "C F G C";
    return {.stepSamples = Ms(100),
            .loops = true,
            .tracks = {
                {lead, &kFanfare, {}},
                {Accompany(chordNames, "X . X . X . X . X . X . X . X .", kChordFloor), &kFanfareChords, {}},
                {Accompany(chordNames, "R . R . O . R . R . R . O . F .", kBassFloor), &kTriangleBass, {}},
                {Join({Repeat("k . s . k . s . k . s . k . s . |", 3), "k . s . k . s . s s s s s s s s"}),
                 nullptr, kKit}}};
}

// ---------------------------------------------------------------------------------------------
// The short sounds.

const Instrument kCoinBlip{.wave = Wave::Pulse,
                           .duty = 64,
                           .volume = 18000,
                           .attackMs = 1,
                           .decayMs = 200,
                           .sustain = 0,
                           .releaseMs = 12};

// Six steps: A5 for one step, then E6 held for five. loops is false and kCoinBlip has no echoes,
// so LengthOf keeps the sound at exactly six steps.
Piece Coin() {
    return {.stepSamples = Ms(40), .loops = false, .tracks = {{"A5 E6 . . . .", &kCoinBlip, {}}}};
}

// slideLimit 3 keeps each note of the falling run within three semitones of its written pitch.
const Instrument kDeathRun{.wave = Wave::Pulse,
                           .duty = 64,
                           .volume = 12000,
                           .attackMs = 1,
                           .decayMs = 70,
                           .sustain = 120,
                           .releaseMs = 10,
                           .slide = -10,
                           .slideLimit = 3};
// At -4 the fall drops 80/256 semitone every 20 ms, so its 14-semitone limit would take about 900
// ms. Meanwhile the level decays over decayMs down to zero sustain.
const Instrument kDeathFall{.wave = Wave::Pulse,
                            .duty = 128,
                            .volume = 12000,
                            .attackMs = 3,
                            .decayMs = 800,
                            .sustain = 0,
                            .releaseMs = 60,
                            .slide = -4,
                            .slideLimit = 14,
                            .vibratoDepth = 90,
                            .vibratoPeriodMs = 110};
const Instrument kDeathBass{.wave = Wave::Triangle,
                            .volume = 10000,
                            .attackMs = 3,
                            .decayMs = 800,
                            .sustain = 0,
                            .releaseMs = 60,
                            .slide = -4,
                            .slideLimit = 14};

// Eighteen steps per track. The run plays eight one-step notes and then rests, while the fall and
// its bass an octave below come in on the ninth step and hold for ten. loops is false, so a note
// past the end is dropped, not wrapped.
Piece Death() {
    return {.stepSamples = Ms(80),
            .loops = false,
            .tracks = {{"E6 C6 A5 F#5 D#5 C5 A4 F#4 - - - - - - - - - -", &kDeathRun, {}},
                       {"- - - - - - - - D#4 . . . . . . . . .", &kDeathFall, {}},
                       {"- - - - - - - - D#3 . . . . . . . . .", &kDeathBass, {}}}};
}

// Deep, fast vibrato, 150/256 semitone each way, on top of a downward slide.
const Instrument kCry{.wave = Wave::Pulse,
                      .duty = 32,
                      .volume = 16000,
                      .attackMs = 2,
                      .decayMs = 260,
                      .sustain = 70,
                      .releaseMs = 30,
                      .slide = -15,
                      .slideLimit = 16,
                      .vibratoDepth = 150,
                      .vibratoPeriodMs = 35};
const Instrument kGrunt{
    .wave = Wave::Noise, .volume = 8000, .attackMs = 1, .decayMs = 110, .sustain = 0, .releaseMs = 10};

// Five steps on each track: the cry holds all five, and the grunt sounds for two, then rests. G7
// only sets how fast the grunt's noise is clocked.
Piece Hurt() {
    return {.stepSamples = Ms(60),
            .loops = false,
            .tracks = {{"C6 . . . .", &kCry, {}}, {"G7 . - - -", &kGrunt, {}}}};
}

} // namespace

// Names must match kSoundFiles exactly, case included. Each call builds a fresh Piece.
Piece SoundPiece(std::string_view fileName) {
    if (fileName == "MusicA.wav") return MusicA();
    if (fileName == "MusicB.wav") return MusicB();
    if (fileName == "MusicC.wav") return MusicC();
    if (fileName == "MusicD.wav") return MusicD();
    if (fileName == "Coin.wav") return Coin();
    if (fileName == "Death.wav") return Death();
    if (fileName == "Hurt.wav") return Hurt();
    if (fileName == "Win.wav") return Win();
    throw std::invalid_argument("no sound called " + std::string(fileName));
}

// Render throws std::invalid_argument if a score has a malformed step or tracks of different
// lengths.
std::vector<std::int16_t> SoundSamples(std::string_view fileName) {
    return Render(SoundPiece(fileName));
}

// EncodeWav is given the same kSampleRate the synth renders at.
std::vector<std::uint8_t> SoundFileBytes(std::string_view fileName) {
    return EncodeWav(SoundSamples(fileName), kSampleRate);
}

} // namespace md::wavgen
