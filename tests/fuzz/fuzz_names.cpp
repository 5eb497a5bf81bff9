// From the player's name to the progress file's name: the file never leaves the folder, is never
// empty nor longer than 255 bytes, and two names that differ beyond case never share a file. The
// input is two names, split at the first byte 0xFF.
#include "shell/GameValues.h"
#include "shell/ProgressFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(const std::string& file) {
    if (file.empty() || file.size() > 255 || file.find('/') != std::string::npos ||
        file.find('\0') != std::string::npos || file == "." || file == ".." ||
        !file.starts_with("Murkdelve-"))
        std::abort();
}

std::string NameFrom(const std::string& raw) {
    return md::GetUsername([&](const char* variable) -> const char* {
        return std::string_view(variable) == "LOGIN" ? raw.c_str() : nullptr;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\xFF');
    const std::string a = input.substr(0, split),
                      b = split == std::string::npos ? "" : input.substr(split + 1);
    // The names as the environment gives them: a C string ends at its first NUL.
    const std::string nameA = NameFrom(a.c_str()), nameB = NameFrom(b.c_str());
    const std::string fileA = md::ProgressFileName(nameA), fileB = md::ProgressFileName(nameB);
    Check(fileA);
    Check(fileB);
    // Raw names too, NUL and all, as a caller might pass them.
    Check(md::ProgressFileName(a));
    if (nameA != nameB && fileA == fileB) std::abort();
    if (a != b && md::ProgressFileName(a) == md::ProgressFileName(b)) std::abort();
    if (md::ProgressTempName(a).size() > 64) std::abort();
    return 0;
}
