// RIFF/WAVE encoding of mono 16-bit PCM.
#pragma once

#include <cstdint>
#include <vector>

namespace md::wavgen {

inline constexpr int kWavHeaderBytes = 44;

// A complete file: the 44-byte canonical header (format 1, one channel, `sampleRate`, 16 bits)
// followed by the samples, little-endian.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate);

} // namespace md::wavgen
