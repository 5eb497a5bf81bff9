// The progress file's reader: any bytes give a number or none, and a number read back from its
// own written form is the same number.
#include "shell/ProgressFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto level = md::ParseProgress(text)) {
        if (md::ParseProgress(md::FormatProgress(*level)) != level) std::abort();
    }
    return 0;
}
