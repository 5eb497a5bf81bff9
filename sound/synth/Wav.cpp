/*
 * Encodes mono 16-bit samples as a complete WAVE file in memory. EncodeWav sizes the buffer once,
 * to the header plus the data. A Writer then walks it from the start with a cursor, writing the
 * RIFF header, the format chunk, the data chunk header and each sample. Writer never grows the
 * vector, so every write must land inside that size.
 */
#include "sound/synth/Wav.h"

#include <cstddef>

namespace md::wavgen {
namespace {

// Writes little-endian fields into a buffer sized in advance.
class Writer {
  public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    void Put16(std::uint16_t value) {
        // Low byte first. The cast keeps only the low 8 bits, so 0x1234 is written as 34 12.
        out_[at_++] = static_cast<std::uint8_t>(value);
        out_[at_++] = static_cast<std::uint8_t>(value >> 8);
    }
    void Put32(std::uint32_t value) {
        Put16(static_cast<std::uint16_t>(value));
        Put16(static_cast<std::uint16_t>(value >> 16));
    }
    void PutTag(const char (&tag)[5]) {
        for (int i = 0; i < 4; ++i) out_[at_++] = static_cast<std::uint8_t>(tag[i]);
    }

  private:
    std::vector<std::uint8_t>& out_;
    std::size_t at_ = 0;
};

} // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBitsPerSample = 16;
    constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
    // Two bytes per mono sample, so 22050 samples make 44100 data bytes.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);

    std::vector<std::uint8_t> out(kWavHeaderBytes + dataBytes);
    Writer writer(out);
    writer.PutTag("RIFF");
    // The RIFF size leaves out the 8 bytes of the tag and this field itself: 36 plus the data
    // bytes.
    writer.Put32(kWavHeaderBytes - 8 + dataBytes);
    writer.PutTag("WAVE");
    writer.PutTag("fmt ");
    writer.Put32(16); // size of the format chunk
    writer.Put16(1);  // integer PCM
    writer.Put16(kChannels);
    writer.Put32(static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 22050 Hz times a 2-byte block gives 44100.
    writer.Put32(static_cast<std::uint32_t>(sampleRate) * kBlockAlign);
    writer.Put16(kBlockAlign);
    writer.Put16(kBitsPerSample);
    writer.PutTag("data");
    writer.Put32(dataBytes);
    // The cast keeps the two's-complement bits, so -1 is written as FF FF.
    for (const std::int16_t sample : samples) writer.Put16(static_cast<std::uint16_t>(sample));
    return out;
}

} // namespace md::wavgen
