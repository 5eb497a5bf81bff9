// The program's folder and the player's data folder on Windows. The sound files and the fonts lie
// beside the program; progress is kept there too when that folder can be written (an unpacked
// zip), else in %APPDATA%\Murkdelve (a game installed in Program Files), where the settings are
// kept too.
#include "platform/ProgramFolder.h"

#include "platform/windows/Unicode.h"

#include <windows.h>

#include <cstdlib>

namespace md::platform {

std::filesystem::path ProgramFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return std::filesystem::current_path();
        if (n < name.size()) {
            name.resize(n);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

std::filesystem::path SoundFolder(const std::filesystem::path& programFolder) {
    return programFolder;
}

bool InstalledProgram(const std::filesystem::path&) {
    // Whether the program's folder can be written decides, as for a game run from its folder.
    return false;
}

std::vector<std::filesystem::path> DataFolders(const EnvReader& env) {
    // %APPDATA% is UTF-8 here: the program's manifest makes UTF-8 its code page.
    if (const char* appData = env("APPDATA"); appData && *appData) {
        const std::filesystem::path folder = windows::PathOf(appData);
        if (folder.is_absolute()) return {folder / "Murkdelve"};
    }
    return {};
}

std::filesystem::path DataFolder() {
    const auto folders = DataFolders([](const char* name) { return std::getenv(name); });
    return folders.empty() ? std::filesystem::path{} : folders.front();
}

std::filesystem::path SettingsFolder(const EnvReader& env) {
    // The settings go with the player's data: %APPDATA%\Murkdelve.
    const auto folders = DataFolders(env);
    return folders.empty() ? std::filesystem::path{} : folders.front();
}

} // namespace md::platform
