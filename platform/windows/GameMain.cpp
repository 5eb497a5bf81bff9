// The game's entry point on Windows, a program with a window and no console. It calls the game's
// main (platform/main.cpp, which SDL's header names SDL_main here) with the arguments in UTF-8.
// Started as players start it, with no standard error, what the game says there goes to a log,
// %APPDATA%\Murkdelve\murkdelve.log (else the temporary folder), and a game that ends on an error
// shows what it said in a message box. Started with standard error given (a console that
// redirects it, Wine from a terminal), it writes there as on Linux.
#define SDL_MAIN_HANDLED
#include "platform/ProgramFolder.h"
#include "platform/windows/Arguments.h"
#include "platform/windows/Unicode.h"

#include <SDL_main.h>
#include <windows.h>

#include <io.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sends standard error to a new log file in the first folder that takes it; the file, or nothing.
fs::path LogStandardError() {
    fs::path folders[] = {md::platform::DataFolder(), {}};
    wchar_t temp[MAX_PATH + 1];
    if (const DWORD n = GetTempPathW(MAX_PATH + 1, temp); n > 0 && n <= MAX_PATH) folders[1] = temp;
    for (const fs::path& folder : folders) {
        if (folder.empty()) continue;
        std::error_code ec;
        fs::create_directories(folder, ec);
        const fs::path log = folder / "murkdelve.log";
        const int fd = _wopen(log.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, 0644);
        if (fd < 0) continue;
        // A program with no console starts with a standard error the C library never opened (its
        // descriptor is -2), which freopen will not take: the log becomes descriptor 2, and the
        // stream is pointed at it and marked open for writing.
        const bool moved = _dup2(fd, 2) == 0;
        _close(fd);
        if (!moved) continue;
        stderr->_file = 2;
        stderr->_flag = _IOWRT;
        std::setvbuf(stderr, nullptr, _IONBF, 0);
        return log;
    }
    return {};
}

// The last lines of the log, as many as a message box shows well.
std::string Tail(const fs::path& log) {
    std::ifstream in(log, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    constexpr std::size_t kMost = 2000;
    if (text.size() > kMost) text = "..." + text.substr(text.size() - kMost);
    return text;
}

void ShowError(int status, const fs::path& log) {
    std::string text = log.empty() ? std::string() : Tail(log);
    if (text.empty()) text = "The game ended with status " + std::to_string(status) + ".\n";
    if (!log.empty()) text += "\nThis is kept in " + md::platform::windows::Utf8(log.native()) + ".";
    MessageBoxW(nullptr, md::platform::windows::Wide(text).c_str(), L"Murkdelve", MB_OK | MB_ICONERROR);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const HANDLE given = GetStdHandle(STD_ERROR_HANDLE);
    const bool hasStandardError = given != nullptr && given != INVALID_HANDLE_VALUE;
    const fs::path log = hasStandardError ? fs::path() : LogStandardError();
    md::platform::windows::Arguments args;
    SDL_SetMainReady();
    const int status = SDL_main(args.Count(), args.Values());
    if (status != 0 && !hasStandardError) {
        std::fflush(stderr);
        ShowError(status, log);
    }
    return status;
}
