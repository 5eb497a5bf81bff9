// The WAV reader of the virtual audio: any bytes give a duration of at least a millisecond, or
// none.
#include "sound/VirtualAudio.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    if (const auto ms = md::WavDurationMs(in); ms && *ms < 1) std::abort();
    return 0;
}
