// The game's eight sound files: four level tunes, the coin, death and hurt sounds and the
// victory fanfare. Mono, 16-bit, 22050 Hz.
#pragma once

#include "sound/synth/Synth.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace md::wavgen {

inline constexpr std::array<std::string_view, 8> kSoundFiles = {
    "MusicA.wav", "MusicB.wav", "MusicC.wav", "MusicD.wav", "Coin.wav", "Death.wav", "Hurt.wav", "Win.wav"};

// The score of one file; throws std::invalid_argument for a name not in kSoundFiles.
Piece SoundPiece(std::string_view fileName);

// The samples and the complete file of one sound.
std::vector<std::int16_t> SoundSamples(std::string_view fileName);
std::vector<std::uint8_t> SoundFileBytes(std::string_view fileName);

} // namespace md::wavgen
