/*
 * Locates the folders the game uses. The program's folder comes from /proc/self/exe. The sound
 * folder is chosen by where MusicA.wav lies. The player's data and settings folders follow XDG
 * variables, read through an EnvReader that DataFolder fills with getenv.
 */
#include "platform/ProgramFolder.h"

#include <cstdlib>

namespace md::platform {

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    // Where the link cannot be read, as on a system without /proc, the working folder is returned.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path SoundFolder(const std::filesystem::path& programFolder) {
    std::error_code ec;
    const std::filesystem::path installed = programFolder.parent_path() / "share" / "murkdelve";
    // Sounds beside the program win; the installed folder is used only when it has MusicA.wav and
    // the program's folder does not. Otherwise the program's folder is returned even when it lacks
    // the file.
    if (!std::filesystem::exists(programFolder / "MusicA.wav", ec) &&
        std::filesystem::exists(installed / "MusicA.wav", ec))
        return installed;
    return programFolder;
}

bool InstalledProgram(const std::filesystem::path& programFolder) {
    std::error_code ec;
    return std::filesystem::is_directory(programFolder.parent_path() / "share" / "murkdelve", ec);
}

std::vector<std::filesystem::path> DataFolders(const EnvReader& env) {
    std::vector<std::filesystem::path> folders;
    // An empty or relative XDG_DATA_HOME fails the test for a leading '/' and is skipped.
    if (const char* data = env("XDG_DATA_HOME"); data && *data == '/')
        folders.push_back(std::filesystem::path(data) / "murkdelve");
    if (const char* home = env("HOME"); home && *home) {
        std::filesystem::path fallback = std::filesystem::path(home) / ".local" / "share" / "murkdelve";
        // The HOME default is not listed twice when XDG_DATA_HOME names the same place:
        // "/h/./.local/share" and HOME "/h" normalise alike.
        if (folders.empty() || folders.front().lexically_normal() != fallback.lexically_normal())
            folders.push_back(std::move(fallback));
    }
    return folders;
}

std::filesystem::path DataFolder() {
    const auto folders = DataFolders([](const char* name) { return std::getenv(name); });
    return folders.empty() ? std::filesystem::path{} : folders.front();
}

// The same rule as for data, but only one folder is returned, with no fallback list.
std::filesystem::path SettingsFolder(const EnvReader& env) {
    if (const char* config = env("XDG_CONFIG_HOME"); config && *config == '/')
        return std::filesystem::path(config) / "murkdelve";
    if (const char* home = env("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "murkdelve";
    return {};
}

} // namespace md::platform
