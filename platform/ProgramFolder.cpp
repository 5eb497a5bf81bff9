#include "platform/ProgramFolder.h"

#include <cstdlib>

namespace md::platform {

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path SoundFolder(const std::filesystem::path& programFolder) {
    std::error_code ec;
    const std::filesystem::path installed = programFolder.parent_path() / "share" / "murkdelve";
    if (!std::filesystem::exists(programFolder / "MusicA.wav", ec) &&
        std::filesystem::exists(installed / "MusicA.wav", ec))
        return installed;
    return programFolder;
}

std::filesystem::path DataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "murkdelve";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "murkdelve";
    return {};
}

} // namespace md::platform
